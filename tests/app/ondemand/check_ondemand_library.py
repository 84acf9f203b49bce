"""The program starts without its on-demand features (the history window, the
report, the help viewer), which it loads from a library of their own at their
first use, and that library finds in the program everything it leaves to it.

    check_ondemand_library.py <program> <library>
"""

import re
import subprocess
import sys
import unittest

PROGRAM, LIBRARY = sys.argv[1], sys.argv[2]

# A class or function of each feature, which only the library holds.
FEATURE_CODE = ("HistoryWindow::", "HistoryReport::", "HtmlHelp(", "ChmBrowser::")


def output(*command):
    return subprocess.run(command, capture_output=True, text=True, check=True).stdout


def needed_libraries(binary):
    return set(re.findall(r"=> (/\S+)", output("ldd", binary)))


def dynamic_symbols(binary, undefined):
    symbols = set()
    for line in output("nm", "-D", "--undefined-only" if undefined else "--defined-only",
                       binary).splitlines():
        fields = line.split()
        # Weak references may stay unresolved; the loader binds them to nothing.
        if undefined and fields[0] != "U":
            continue
        symbols.add(fields[-1].split("@")[0])
    return symbols


class OnDemandLibrary(unittest.TestCase):
    def test_the_program_neither_links_the_library_nor_holds_the_features_code(self):
        libraries = output("ldd", PROGRAM)
        self.assertNotIn("libTrombloOnDemand", libraries)
        self.assertNotIn("libchm", libraries)
        code = output("nm", "-C", "--defined-only", PROGRAM)
        for name in FEATURE_CODE:
            self.assertFalse(name in code, "the program holds " + name)
        self.assertIn("HistoryWindow::", output("nm", "-C", "--defined-only", LIBRARY))

    def test_what_the_library_leaves_to_the_program_the_program_has(self):
        provided = dynamic_symbols(PROGRAM, undefined=False)
        for library in needed_libraries(PROGRAM) | needed_libraries(LIBRARY):
            provided |= dynamic_symbols(library, undefined=False)
        missing = sorted(dynamic_symbols(LIBRARY, undefined=True) - provided)
        self.assertEqual(output("c++filt", *missing).splitlines() if missing else [], [])


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)

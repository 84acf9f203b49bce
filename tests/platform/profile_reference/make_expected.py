#!/usr/bin/env python3
"""Asks the Windows profile functions, as Wine runs them, what each case of
cases.json gives, and writes the answers to expected.json for the INI file
tests.

Needs the mingw-w64 cross compiler and wine (Debian packages mingw-w64 and
wine). Wine runs in a prefix made for the run in a temporary folder, or in
the prefix given as first argument (the first start in a new prefix takes
tens of seconds; a prefix can be made once and given again).

A case is a file (or none), in an encoding, and a list of calls:
  ["read", section, key, default]   GetPrivateProfileString, 2048 characters
  ["write", section, key, value]    WritePrivateProfileString
  ["erase", section]                WritePrivateProfileString(section, NULL, NULL)
expected.json holds each case with "reads", the value of each read in turn,
and "result", the file after the calls (null when there is no file).
"""

import json
import os
import pathlib
import subprocess
import sys
import tempfile

HERE = pathlib.Path(__file__).resolve().parent

BYTE_ORDER_MARKS = [
    ("utf-8-bom", b"\xef\xbb\xbf", "utf-8"),
    ("utf-16le", b"\xff\xfe", "utf-16-le"),
    ("utf-16be", b"\xfe\xff", "utf-16-be"),
]


def encode(text, encoding):
    for name, bom, codec in BYTE_ORDER_MARKS:
        if name == encoding:
            return bom + text.encode(codec)
    return text.encode("cp1252")


def decode(data):
    for name, bom, codec in BYTE_ORDER_MARKS:
        if data.startswith(bom):
            return {"encoding": name, "text": data[len(bom):].decode(codec)}
    return {"encoding": "windows-1252", "text": data.decode("cp1252")}


ESCAPES = {"\\": "\\\\", "\t": "\\t", "\n": "\\n", "\r": "\\r"}


def escape(field):
    return "".join(ESCAPES.get(c, c) for c in field)


def unescape(field):
    plain = {"t": "\t", "n": "\n", "r": "\r"}
    out, chars = [], iter(field)
    for c in chars:
        out.append(plain.get(next(chars, ""), "\\") if c == "\\" else c)
    return "".join(out)


def windows_path(path):
    return "Z:" + str(path).replace("/", "\\")


def main():
    cases = json.loads((HERE / "cases.json").read_text(encoding="utf-8"))
    with tempfile.TemporaryDirectory() as temp:
        temp = pathlib.Path(temp)
        program = temp / "profile_calls.exe"
        subprocess.run(["x86_64-w64-mingw32-gcc", "-O2", "-Wall", "-o", program,
                        HERE / "profile_calls.c"], check=True)
        lines = []
        for number, case in enumerate(cases):
            ini = temp / f"case{number}.ini"
            if case.get("file") is not None:
                ini.write_bytes(encode(case["file"], case.get("encoding", "windows-1252")))
            for call in case["calls"]:
                fields = {"read": "R", "write": "W", "erase": "E"}[call[0]]
                lines.append("\t".join([fields] + [escape(f) for f in
                                                    [windows_path(ini)] + call[1:]]))
        calls = temp / "calls.txt"
        calls.write_text("\n".join(lines) + "\n", encoding="utf-8")
        prefix = sys.argv[1] if len(sys.argv) > 1 else str(temp / "prefix")
        env = dict(os.environ, WINEPREFIX=os.path.abspath(prefix), WINEDEBUG="-all",
                   LC_ALL="fr_FR.UTF-8")
        output = subprocess.run(["wine", program, windows_path(calls)], env=env, check=True,
                                stdout=subprocess.PIPE).stdout.decode("utf-8")
        subprocess.run(["wineserver", "-w"], env=env, check=True)
        values = [unescape(line[1:-1]) for line in output.replace("\r\n", "\n").split("\n")
                  if line.startswith("<")]
        reads = iter(values)
        for number, case in enumerate(cases):
            case["reads"] = [next(reads) for call in case["calls"] if call[0] == "read"]
            ini = temp / f"case{number}.ini"
            case["result"] = decode(ini.read_bytes()) if ini.exists() else None
        if next(reads, None) is not None:
            sys.exit("more answers than reads")
    (HERE / "expected.json").write_text(
        json.dumps(cases, ensure_ascii=False, indent=1) + "\n", encoding="utf-8")


if __name__ == "__main__":
    main()

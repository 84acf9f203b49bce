#!/usr/bin/env python3
"""Fails when a locale the tests run under is not installed on this machine.

A program started with LC_ALL naming a missing locale falls back to "C"
without a word, so its tests would pass without testing what they were
meant to: under fr_FR.UTF-8, the comma that strtod then expects.

    scripts/check_locale.py fr_FR.UTF-8
"""

import locale
import sys


def require_locale(name):
    """Raises RuntimeError, saying how to install it, when the locale is missing."""
    saved = locale.setlocale(locale.LC_ALL)
    try:
        locale.setlocale(locale.LC_ALL, name)
        return locale.localeconv()["decimal_point"]
    except locale.Error:
        raise RuntimeError(
            "the locale %s is not installed: run scripts/install-deps.sh "
            "(or localedef -i %s -f UTF-8 %s as root)"
            % (name, name.split(".")[0], name)) from None
    finally:
        locale.setlocale(locale.LC_ALL, saved)


def main(names):
    if not names:
        print("usage: check_locale.py <locale>...", file=sys.stderr)
        return 2
    status = 0
    for name in names:
        try:
            point = require_locale(name)
            print("%s is installed; its decimal point is '%s'" % (name, point))
        except RuntimeError as error:
            print("error: %s" % error, file=sys.stderr)
            status = 1
    return status


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

"""The locale a session runs the program under must be installed."""

import subprocess
import sys
from pathlib import Path

# The repository's own check, which the test set also runs before the tests
# of each locale.
CHECK_LOCALE = Path(__file__).resolve().parents[3] / "scripts" / "check_locale.py"


def require_locale(name):
    """Raises RuntimeError, saying how to install it, when the locale is missing:
    the program would fall back to "C" and the test pass without testing."""
    result = subprocess.run([sys.executable, str(CHECK_LOCALE), name], capture_output=True,
                            text=True, timeout=30)
    if result.returncode != 0:
        raise RuntimeError(result.stderr.strip())

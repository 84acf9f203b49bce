"""Another day for the program (Debian's libfaketime)."""

from pathlib import Path


def faketime_library():
    """The library that makes a program see another day (Debian's faketime)."""
    found = sorted(Path("/usr/lib").glob("*/faketime/libfaketime.so.1"))
    if not found:
        raise RuntimeError("libfaketime is missing: scripts/install-deps.sh installs it")
    return str(found[0])


def remove_stale_faketime_files():
    """libfaketime keeps a semaphore and a shared memory per process id, which a
    killed program leaves behind: a later program that gets the same id (or the
    same id as another user) cannot start. Those of ended processes go."""
    for path in Path("/dev/shm").glob("*faketime_s[eh][m]_*"):
        pid = path.name.rsplit("_", 1)[-1]
        if pid.isdigit() and not Path("/proc", pid).exists():
            try:
                path.unlink()
            except OSError:
                pass  # another user's, or removed meanwhile

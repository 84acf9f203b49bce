"""A copy of the built program in a folder of its own: the program and what it
loads or reads beside itself, as the build folder holds them."""

import shutil
from pathlib import Path

# The program, its companion library (libTromblo.so and its versioned names),
# the library of its on-demand features, the help reader and the help file.
PROGRAM_FILES = ("tromblo", "tromblo-chm-reader", "Tromblo.chm", "libTrombloOnDemand.so")


def copy_program(build_dir, folder):
    """Copies the program's files from build_dir into folder; the program to
    start there."""
    folder = Path(folder)
    for item in Path(build_dir).iterdir():
        if item.name in PROGRAM_FILES or item.name.startswith("libTromblo.so"):
            shutil.copy2(item, folder / item.name, follow_symlinks=False)
    return folder / "tromblo"

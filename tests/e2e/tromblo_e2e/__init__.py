"""Drives the real Tromblo program on a virtual X screen, as a user would.

A Session copies the built program into a folder of its own, starts Xvfb and
the program, types and clicks with xdotool, and reads window titles, the
clipboard, the patient file, screenshots and, through the accessibility bus,
the texts and the places of the window's parts. Every wait is on a condition
with a deadline on the monotonic clock (waiting.py)."""

from .faketime import faketime_library, remove_stale_faketime_files
from .pictures import color_counts, image_size
from .print_server import PrintServer, Unavailable
from .session import Session
from .waiting import settled, wait_until

__all__ = ["PrintServer", "Session", "Unavailable", "color_counts", "faketime_library",
           "image_size", "remove_stale_faketime_files", "settled", "wait_until"]

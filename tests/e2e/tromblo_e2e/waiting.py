"""Waiting on what the program shows or keeps, never for a fixed time.

Every wait asks a condition again and again until it holds or its deadline,
taken on the monotonic clock (which a changed or faked wall clock does not
move), has passed."""

import time

# How long to leave the program between two looks: short beside any of the
# deadlines, long enough not to crowd it with the tools that look.
POLL_INTERVAL = 0.05


def wait_until(condition, timeout=10, what="condition"):
    """The first true value of condition(), or TimeoutError(what) at the deadline."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() >= deadline:
            raise TimeoutError(what)
        time.sleep(POLL_INTERVAL)


def settled(produce, accept, timeout=10):
    """produce()'s first value that accept() takes, or its last one at the
    deadline, for the caller's own assertion to judge."""
    deadline = time.monotonic() + timeout
    while True:
        value = produce()
        if accept(value) or time.monotonic() >= deadline:
            return value
        time.sleep(POLL_INTERVAL)

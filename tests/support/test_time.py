"""The tests' time factor for the stand-ins: WL_TEST_TIME_FACTOR (1 unless set to a number above
0) applied to a ceiling or a stall, as the C++ tests' waits apply it."""
import math
import os


def scaled(seconds):
    try:
        factor = float(os.environ.get("WL_TEST_TIME_FACTOR", "1"))
    except ValueError:
        factor = 1.0
    if not math.isfinite(factor) or factor <= 0:
        factor = 1.0
    return seconds * factor

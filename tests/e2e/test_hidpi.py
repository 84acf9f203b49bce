"""The real program on a screen of device pixel ratio 2 (QT_SCALE_FACTOR=2): the
chart is drawn at the screen's resolution, not as its 1x picture blown up."""

import subprocess
import tempfile
import unittest
from pathlib import Path

from e2e_case import CHART, E2ECase, MAIN_TITLE, patient_file
from tromblo_e2e import settled

SCALE = 2


def mixed_blocks(png_path, geometry):
    """The 2 x 2 blocks of pixels of a region that are not all of one colour,
    and all the blocks: a picture with every pixel doubled has no mixed one."""
    raw = subprocess.run(["convert", str(png_path), "-crop", geometry, "+repage", "-depth", "8",
                          "rgb:-"], capture_output=True, check=True).stdout
    width, height = (int(v) for v in geometry.split("+")[0].split("x"))
    mixed = total = 0
    for y in range(0, height - 1, 2):
        for x in range(0, width - 1, 2):
            block = {raw[3 * ((y + dy) * width + x + dx):3 * ((y + dy) * width + x + dx) + 3]
                     for dy in (0, 1) for dx in (0, 1)}
            total += 1
            mixed += len(block) > 1
    return mixed, total


class HiDpi(E2ECase):
    def test_the_chart_is_drawn_at_the_screens_resolution(self):
        s = self.session(patient_file(["2,1", "2,6", "3,4", "1,8", "2,9"]), start=False,
                         accessibility=True)
        s.program = s.launch(env={"QT_SCALE_FACTOR": str(SCALE)})
        window = s.wait_window(MAIN_TITLE)
        s.activate(window)
        width = s.geometry(window)[2]
        # The whole window at twice its size: 2 x 532 device pixels wide.
        self.assertEqual(width, 1064)
        # The program lays its parts out in pixels of ratio 1, and tells a
        # screen reader where they stand in them.
        x, y, chart_width, chart_height = s.extents(window, CHART)
        region = "%dx%d+%d+%d" % (SCALE * chart_width, SCALE * chart_height, SCALE * x,
                                  SCALE * y)
        shots = Path(tempfile.mkdtemp(prefix="tromblo-shots-"))
        mixed, total = settled(lambda: mixed_blocks(s.screenshot(shots / "ratio2.png"), region),
                               lambda blocks: blocks[0] > 800)
        self.assertEqual(total, chart_width * chart_height)
        # Sloped lines, markers and texts at device resolution mix colours
        # within many blocks (about 2,400 here); doubled pixels mix none.
        self.assertGreater(mixed, 800)


if __name__ == "__main__":
    unittest.main()

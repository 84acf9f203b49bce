"""The follow-up chart of the real program: lines and bars, copied to the clipboard."""

import tempfile
import unittest
from pathlib import Path

from e2e_case import CHART, E2ECase, patient_file
from tromblo_e2e import color_counts, image_size, settled

BLUE, LIME, RED, WHITE = (0, 0, 255), (0, 255, 0), (255, 0, 0), (255, 255, 255)


class Chart(E2ECase):
    def setUp(self):
        self.shots = Path(tempfile.mkdtemp(prefix="tromblo-shots-"))

    def chart_colors(self, s, chart, name):
        shot = s.screenshot(self.shots / name)
        return color_counts(shot, chart)

    def test_five_results_show_as_lines_then_as_bars_and_copy_as_a_picture(self):
        s, window = self.open_window(patient_file(["2,1", "2,6", "3,4", "1,8", "2,9"]),
                                     accessibility=True)
        chart = s.region(window, CHART)
        lines = settled(lambda: self.chart_colors(s, chart, "lines.png"),
                        lambda shown: all(shown.get(color, 0) > 100
                                          for color in (BLUE, LIME, RED)))
        for color in (BLUE, LIME, RED):
            self.assertGreater(lines.get(color, 0), 100, color)

        s.key("alt+e")
        s.key("Down", "Down", "Return")  # Courbe en barres
        bars = settled(lambda: self.chart_colors(s, chart, "bars.png"),
                       lambda shown: all(shown.get(color, 0) > 2 * lines.get(color, 0)
                                         for color in (BLUE, LIME, RED)))
        for color in (BLUE, LIME, RED):
            # Filled bars cover far more of each colour than 2-pixel lines.
            self.assertGreater(bars.get(color, 0), 2 * lines.get(color, 0), color)

        s.key("alt+e")
        s.key("g")  # Copier le Graphique
        picture = s.wait_for(lambda: s.clipboard("image/png"), what="a picture on the clipboard")
        copied = self.shots / "copied.png"
        copied.write_bytes(picture)
        self.assertEqual(image_size(copied), (281, 113))
        copied_colors = color_counts(copied)
        self.assertGreater(copied_colors.get(BLUE, 0), 2 * lines.get(BLUE, 0))
        self.assertGreater(copied_colors.get(WHITE, 0), 281 * 113 // 3)


if __name__ == "__main__":
    unittest.main()

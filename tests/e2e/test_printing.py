"""The chart printed from the real program, through the print dialog, on a CUPS queue.

The queue is a cups-pdf one on a print server of the test's own: the PDF that
comes out is the page a printer would have printed.
"""

import re
import subprocess
import tempfile
import unittest
from pathlib import Path

from e2e_case import E2ECase, MAIN_TITLE, patient_file
from tromblo_e2e import PrintServer, Unavailable
from test_history import history_file, open_history

PRINT_DIALOG = "^Imprimer$"  # Qt's dialog, in French as all of the program
BOX_TITLE = "^Tromblo 1\\.0$"
BLUE, LIME, RED = (0, 0, 255), (0, 255, 0), (255, 0, 0)
# The resolution the queue states for itself, at which its dots are the chart's pixels.
QUEUE_RESOLUTION = 300


class Page:
    """A printed page rendered as pixels, without smoothing so colours stay pure."""

    def __init__(self, pdf, resolution):
        ppm = subprocess.run(
            ["pdftoppm", "-r", str(resolution), "-aa", "no", "-aaVector", "no", "-singlefile",
             str(pdf)], capture_output=True, check=True).stdout
        # P6 <width> <height> 255 <pixels>
        magic, width, height, _, self.pixels = ppm.split(maxsplit=4)
        assert magic == b"P6"
        self.width, self.height = int(width), int(height)

    def row(self, y):
        return self.pixels[3 * self.width * y:3 * self.width * (y + 1)]

    def columns_of(self, color, y):
        """The columns of a row where the colour stands."""
        row, wanted, found = self.row(y), bytes(color), []
        at = row.find(wanted)
        while at >= 0:
            if at % 3 == 0:
                found.append(at // 3)
            at = row.find(wanted, at + 1)
        return found

    def bounds(self, color):
        """Left, top, right and bottom of where the colour stands on the page."""
        left, top, right, bottom = self.width, self.height, -1, -1
        for y in range(self.height):
            columns = self.columns_of(color, y)
            if columns:
                left, right = min(left, columns[0]), max(right, columns[-1])
                top, bottom = min(top, y), y
        return left, top, right, bottom

    def count_in_column(self, color, x, top, bottom):
        """How many pixels of a column between two rows have the colour."""
        return sum(self.row(y)[3 * x:3 * x + 3] == bytes(color) for y in range(top, bottom + 1))


class Printing(E2ECase):
    def setUp(self):
        try:
            self.server = PrintServer()
        except Unavailable as reason:
            self.skipTest(str(reason))
        self.addCleanup(self.server.close)
        self.shots = Path(tempfile.mkdtemp(prefix="tromblo-shots-"))

    def start(self, accessibility=False, history=None):
        s = self.session(patient_file(["2,1", "2,6", "3,4", "1,8", "2,9"]), day="2026-12-16",
                         start=False, accessibility=accessibility)
        if history:
            (s.folder / "tromblo-historique.csv").write_bytes(history)
        s.env["CUPS_SERVER"] = str(self.server.socket)
        s.start()
        window = s.wait_window(MAIN_TITLE)
        s.activate(window)
        return s

    def print_through_the_dialog(self, s):
        s.key("alt+f")
        s.key("i")  # Imprimer le graphique
        dialog = s.wait_window(PRINT_DIALOG)
        s.activate(dialog)
        s.screenshot(self.shots / "print-dialog.png")
        s.key("Return")  # the dialog's default button prints
        s.wait_no_window(PRINT_DIALOG)

    def test_the_chart_lands_on_an_a4_page_with_its_markers_seen_at_the_queue_resolution(self):
        s = self.start()
        self.print_through_the_dialog(s)
        printed = self.server.printed()
        self.assertEqual(len(printed), 1)
        info = subprocess.run(["pdfinfo", str(printed[0])], capture_output=True, text=True,
                              check=True).stdout
        self.assertRegex(info, r"Pages:\s+1\n")
        self.assertRegex(info, r"Page size:\s+[\d.]+ x [\d.]+ pts \(A4\)")
        self.assertIn("Tromblo - Jean Test", self.server.job_names())

        page = Page(printed[0], QUEUE_RESOLUTION)
        self.assertEqual((page.width, page.height), (2480, 3509))  # A4 at 300 dpi
        lower, upper, inr = page.bounds(LIME), page.bounds(RED), page.bounds(BLUE)
        # The plot starts at 8 % of the page's width and 10 % of its height;
        # the values reach towards the right edge and keep to the upper 85 %.
        for left, top, right, bottom in (lower, upper, inr):
            self.assertGreater(left, page.width * 8 // 100)
            self.assertGreater(right, page.width * 3 // 4)
            self.assertGreater(top, page.height // 10)
            self.assertLess(bottom, page.height * 85 // 100)
        self.assertLess(upper[3], lower[1], "the upper norm stands above the lower one")
        self.assertLess(inr[1], upper[1], "3,4 stands above the upper norm")
        self.assertGreater(inr[3], lower[3], "1,8 stands below the lower norm")
        # Marker to marker the lower norm is a line two dots thick; each of its
        # five values a diamond three dots each side of its point, outlined.
        left, top, right, bottom = lower
        self.assertEqual(page.count_in_column(LIME, left + (right - left) // 8, top, bottom), 2)
        self.assertIn(bottom - top + 1, (7, 8))

    def test_the_history_window_prints_the_report_for_the_doctor(self):
        s = self.start(history=history_file())
        open_history(s)
        s.key("alt+i")
        dialog = s.wait_window(PRINT_DIALOG)
        s.activate(dialog)
        s.key("Return")
        s.wait_no_window(PRINT_DIALOG)
        printed = self.server.printed()
        self.assertEqual(len(printed), 1)
        self.assertIn("Tromblo - Suivi du traitement de Jean Test", self.server.job_names())
        # The queue's PDF keeps no text that can be read back (its fonts are
        # re-encoded on the way); the saved PDF's text is checked elsewhere.
        info = subprocess.run(["pdfinfo", str(printed[0])], capture_output=True, text=True,
                              check=True).stdout
        # The head and the figures of the period, the chart, then the table,
        # which runs onto a second page.
        self.assertRegex(info, r"Pages:\s+2\n")
        self.assertRegex(info, r"Page size:\s+[\d.]+ x [\d.]+ pts \(A4\)")
        # The chart, seen from its top (the key below it and the reminder at the
        # foot of the page share its colours): the INR climbs to 4,5 above the
        # upper bound, which stands above the lower one.
        page = Page(printed[0], 100)
        lower, upper, inr = page.bounds(LIME), page.bounds(RED), page.bounds(BLUE)
        for left, top, right, bottom in (lower, upper, inr):
            self.assertGreater(right - left, page.width // 2)
        self.assertLess(inr[1], upper[1])
        self.assertLess(upper[1], lower[1])

    def test_a_queue_that_rejects_jobs_says_it_cannot_print(self):
        self.server.reject()
        s = self.start(accessibility=True)
        self.print_through_the_dialog(s)
        box = s.wait_window(BOX_TITLE)
        title, text = s.message_box(box)
        self.assertEqual(title, "Tromblo 1.0")
        self.assertEqual(text, "Impossible d'imprimer sur %s." % PrintServer.QUEUE)
        s.key("Return")
        s.wait_no_window(BOX_TITLE)
        self.assertTrue(s.running())
        self.assertEqual(self.server.queued_jobs(), [])

    def test_a_stopped_queue_keeps_the_job_until_it_starts_again(self):
        # A stopped printer (out of paper, say) queues jobs: nothing is lost.
        self.server.disable()
        s = self.start()
        self.print_through_the_dialog(s)
        jobs = s.wait_for(self.server.queued_jobs, what="the job in the queue")
        self.assertEqual(len(jobs), 1)
        self.assertEqual(s.xdotool("search", "--onlyvisible", "--name", BOX_TITLE, check=False),
                         "", "no error box")
        self.server.enable()
        self.assertEqual(len(self.server.printed()), 1)


if __name__ == "__main__":
    unittest.main()

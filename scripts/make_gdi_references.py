#!/usr/bin/env python3
"""Makes the canvas's reference pictures with Windows GDI, as run by Wine.

Writes tests/fixtures/gdi/cases.txt (one drawing a line: "name: operation; ...")
and tests/fixtures/gdi/references.txt (each case's 40 x 40 pixels as text:
'.' background, '#' pen, 'o' brush). Needs mingw-w64 and wine; the tests read
the committed files only.
"""
import math
import os
import pathlib
import subprocess
import tempfile

ROOT = pathlib.Path(__file__).resolve().parent.parent
FIXTURES = ROOT / "tests" / "fixtures" / "gdi"
SOURCE = ROOT / "scripts" / "gdi_reference" / "draw_cases.c"

# Ends of lines from (20, 20): two in every octant (shallow and steep
# slopes, both signs), the axes, the diagonals, and lines whose pixels fall
# half-way between two rows or columns.
LINE_ENDS = [(35, 24), (35, 33), (24, 35), (31, 35), (16, 35), (9, 33), (5, 24), (5, 11),
             (5, 16), (9, 5), (16, 5), (24, 5), (31, 5), (35, 9), (35, 16), (35, 20), (5, 20),
             (20, 35), (20, 5), (35, 35), (5, 5), (35, 5), (5, 35), (36, 23), (23, 36), (17, 36),
             (4, 23), (4, 17), (17, 4), (23, 4), (36, 17), (38, 29), (2, 11)]


def cases():
    for width in (1, 2, 3):
        for x, y in LINE_ENDS:
            yield f"line_w{width}_to_{x}_{y}", f"pen {width}; move 20 20; line {x} {y}"
        yield f"line_w{width}_zero", f"pen {width}; move 20 20; line 20 20"
        yield f"polyline_w{width}", f"pen {width}; move 5 30; line 12 10; line 20 25; line 34 8"
    # A wide line is a polygon whose corners depend on the line's direction:
    # lines in 64 directions around the circle, and short ones.
    for width in (2, 3):
        for step in range(64):
            angle = step * math.pi / 32
            x, y = round(20 + 17 * math.cos(angle)), round(20 + 17 * math.sin(angle))
            yield f"fan_w{width}_{step}", f"pen {width}; move 20 20; line {x} {y}"
        for x, y in [(21, 21), (22, 21), (21, 22), (23, 21), (18, 21), (21, 17), (22, 18)]:
            yield f"short_w{width}_to_{x}_{y}", f"pen {width}; move 20 20; line {x} {y}"
    for x, y in [(35, 20), (5, 20), (20, 35), (20, 5), (35, 27), (30, 5)]:
        yield f"dot_to_{x}_{y}", f"dotpen 1; move 20 20; line {x} {y}"
    # Lines reaching out of the picture keep the pixels and dots of the whole line.
    yield "dot_from_outside", "dotpen 1; move -7 20; line 30 20; move 45 30; line 3 30"
    yield "line_from_outside", "pen 1; move -10 -3; line 30 20; move 50 45; line 10 30"
    yield "dot_grid", "dotpen 1; move 2 10; line 38 10; move 2 20; line 38 20; move 30 2; line 30 38"
    for width in (1, 2, 3):
        yield f"rect_w{width}", f"pen {width}; rect 5 8 30 25"
        yield f"rect_w{width}_reversed", f"pen {width}; rect 30 25 5 8"
        yield f"rect_w{width}_one_pixel", f"pen {width}; rect 5 5 6 6"
        yield f"rect_w{width}_two_pixels", f"pen {width}; rect 5 5 7 7"
        yield f"rect_w{width}_thin", f"pen {width}; rect 5 5 30 7"
    yield "polygon_triangle", "pen 1; poly 5 5 34 12 12 34"
    yield "polygon_star", "pen 1; poly 20 3 30 36 4 14 36 14 10 36"
    yield "polygon_w2_star", "pen 2; poly 20 3 30 36 4 14 36 14 10 36"
    yield "polygon_w3_star", "pen 3; poly 20 3 30 36 4 14 36 14 10 36"
    yield "polygon_flat", "pen 1; poly 5 20 30 20 18 20"
    for name, box in [("even", "4 4 36 36"), ("odd", "4 4 35 35"), ("wide", "2 10 38 30"),
                      ("tall", "10 2 31 37")]:
        yield f"pie_{name}_quarter", f"pen 1; pie {box} 39 20 20 0"
        yield f"pie_{name}_wedge", f"pen 1; pie {box} 39 10 5 39"
        yield f"pie_{name}_whole", f"pen 1; pie {box} 39 20 39 20"
        yield f"pie_{name}_w2", f"pen 2; pie {box} 0 30 39 30"
    # A pie's rays in 16 directions, each to the ray straight down, on boxes
    # of even and odd sides, then rays right through pixels of the ellipse
    # (along the axes, the diagonals and near them) at the start and at the end.
    pie_boxes = [("even", "4 4 36 36", (20, 20)), ("odd", "4 4 35 35", (19, 19)),
                 ("flat", "2 12 38 28", (20, 20))]
    for name, box, _ in pie_boxes:
        for step in range(16):
            angle = (2 * step + 0.3) * math.pi / 16
            x, y = round(20 + 30 * math.cos(angle)), round(20 - 30 * math.sin(angle))
            yield f"pie_{name}_ray_{step}", f"pen 1; pie {box} {x} {y} 20 60"
    through = [(30, 0), (30, -30), (0, -30), (-30, -30), (-30, 0), (-30, 30), (0, 30), (30, 30),
               (30, -2), (-30, 2), (2, 30), (-2, -30), (30, -15), (-15, 30)]
    for name, box, (cx, cy) in pie_boxes:
        for step, (dx, dy) in enumerate(through):
            angle = math.atan2(-dy, dx)
            later = angle + math.radians(100)
            earlier = angle - math.radians(100)
            ex, ey = round(cx + 1000 * math.cos(later)), round(cy - 1000 * math.sin(later))
            sx, sy = round(cx + 1000 * math.cos(earlier)), round(cy - 1000 * math.sin(earlier))
            yield (f"pie_{name}_start_on_{step}",
                   f"pen 1; pie {box} {cx + dx} {cy + dy} {ex} {ey}")
            yield (f"pie_{name}_end_on_{step}", f"pen 1; pie {box} {sx} {sy} {cx + dx} {cy + dy}")
    yield "pie_w3", "pen 3; pie 4 6 35 34 39 30 10 0"
    # Boxes a few pixels wide or high, and one given by its other corners.
    for name, box in [("w1", "19 4 20 36"), ("w2", "19 4 21 36"), ("w3", "19 4 22 36"),
                      ("w4", "19 4 23 36"), ("w5", "19 4 24 36"), ("h1", "4 19 36 20"),
                      ("h2", "4 19 36 21"), ("h3", "4 19 36 22"), ("h4", "4 19 36 23"),
                      ("1x1", "10 10 11 11"), ("2x2", "10 10 12 12"), ("3x3", "10 10 13 13"),
                      ("4x4", "10 10 14 14"), ("reversed", "30 30 10 10")]:
        yield f"pie_small_{name}", f"pen 1; pie {box} 39 10 0 10"
    yield "pie_small_w3_pen2", "pen 2; pie 19 4 22 36 39 10 0 10"
    # GDI walks its ellipse a pixel at a time, which in narrow boxes stops
    # short of the ends: every box 1 to 8 pixels wide and high, whole (both
    # rays one way) and cut, with wider pens on some.
    for width in range(1, 9):
        for height in range(1, 9):
            box = f"10 10 {10 + width} {10 + height}"
            yield f"pie_{width}x{height}_whole", f"pen 1; pie {box} 39 11 39 11"
            yield f"pie_{width}x{height}_cut", f"pen 1; pie {box} 39 0 0 30"
            if width in (1, 2, 3, 5, 8) and height in (1, 2, 3, 5, 8):
                for pen in (2, 3):
                    yield f"pie_{width}x{height}_w{pen}", f"pen {pen}; pie {box} 39 0 0 30"
    # A pixel or two wide, every pixel lies on both axes: from a ray below
    # the centre on the right to one above it, none lies between them.
    yield "pie_1x7_between_rays_w3", "pen 3; pie 32 28 33 35 90 47 75 27"
    yield "pie_2x7_between_rays_w2", "pen 2; pie 10 10 12 17 39 30 39 0"
    # Rays in eight directions, a third of a turn apart, on narrow boxes.
    for width, height in [(2, 7), (3, 8), (5, 5), (6, 4), (8, 3)]:
        box = f"10 10 {10 + width} {10 + height}"
        for step in range(8):
            start = math.radians(45 * step + 10)
            end = start + math.radians(120)
            sx, sy = round(12 + 100 * math.cos(start)), round(12 - 100 * math.sin(start))
            ex, ey = round(12 + 100 * math.cos(end)), round(12 - 100 * math.sin(end))
            yield f"pie_{width}x{height}_ray_{step}", f"pen 1; pie {box} {sx} {sy} {ex} {ey}"
    # Larger boxes where the walk leaves the pixel nearest the exact ellipse.
    for width, height in [(9, 10), (12, 14), (7, 36), (36, 7), (10, 32), (20, 26)]:
        left, top = 20 - width // 2, 20 - height // 2
        box = f"{left} {top} {left + width} {top + height}"
        yield f"pie_{width}x{height}_walked", f"pen 1; pie {box} 39 20 39 20"
    # 3-pixel lines along an axis whose half width, worked out as a fraction
    # of the length, lands a hair on either side of 1.5 in floating point;
    # their far ends lie outside the picture.
    for length in (47, 94, 173, 187):
        yield f"long_w3_right_{length}", f"pen 3; move 5 20; line {5 + length} 20"
        yield f"long_w3_left_{length}", f"pen 3; move 34 20; line {34 - length} 20"
    for length in (187, 273, 305):
        yield f"long_w3_down_{length}", f"pen 3; move 20 5; line 20 {5 + length}"
        yield f"long_w3_up_{length}", f"pen 3; move 20 34; line 20 {34 - length}"
    # Outlines with the dotted pen: the pattern runs on from edge to edge.
    yield "dot_rect", "dotpen 1; rect 5 8 30 25"
    yield "dot_rect_reversed", "dotpen 1; rect 30 25 5 8"
    yield "dot_rect_small", "dotpen 1; rect 5 5 9 8"
    yield "dot_rect_one_wide", "dotpen 1; rect 10 5 11 30"
    yield "dot_polygon_triangle", "dotpen 1; poly 5 5 34 12 12 34"
    yield "dot_polygon_star", "dotpen 1; poly 20 3 30 36 4 14 36 14 10 36"
    yield "dot_polygon_diamond", "dotpen 1; poly 20 17 23 20 20 23 17 20"
    yield "dot_pie_wedge", "dotpen 1; pie 4 4 36 36 39 10 5 39"
    yield "dot_pie_whole", "dotpen 1; pie 4 4 35 35 39 20 39 20"
    yield "dot_pie_quarter", "dotpen 1; pie 2 10 38 30 39 20 20 0"
    yield "dot_rect_w2", "dotpen 2; rect 5 8 30 25"
    # The dashed pen: 18 on, 6 off.
    yield "dash_line", "dashpen 1; move 1 20; line 39 20; move 1 25; line 39 38"
    yield "dash_line_back", "dashpen 1; move 38 10; line 0 10; move 10 0; line 10 39"
    yield "dash_rect", "dashpen 1; rect 3 3 37 37"
    yield "dash_polygon", "dashpen 1; poly 2 2 37 10 20 37"
    # Rectangles a pixel wide or high, and empty ones, with every pen.
    for width in (1, 2, 3):
        yield f"rect_w{width}_one_wide", f"pen {width}; rect 10 5 11 30"
        yield f"rect_w{width}_one_high", f"pen {width}; rect 5 10 30 11"
        yield f"rect_w{width}_one_wide_reversed", f"pen {width}; rect 11 30 10 5"
        yield f"rect_w{width}_empty_wide", f"pen {width}; rect 10 5 10 30"
        yield f"rect_w{width}_empty_high", f"pen {width}; rect 5 10 30 10"
        yield f"rect_w{width}_empty_point", f"pen {width}; rect 10 10 10 10"
        yield f"polygon_w{width}_one_point", f"pen {width}; poly 20 20"
        yield f"polygon_w{width}_two_points", f"pen {width}; poly 5 20 30 24"
    # Pies whose box is wider or higher than 65,536 pixels: the edge of a
    # huge circle crossing the picture, a flat ellipse and a tall one.
    yield "pie_huge_circle", "pen 1; pie -69980 -34980 20 35020 39 39 39 0"
    yield "pie_huge_circle_w2", "pen 2; pie -69980 -34980 20 35020 39 39 39 0"
    yield "pie_huge_circle_whole", "pen 1; pie -69980 -34980 20 35020 39 20 39 20"
    yield "pie_huge_flat", "pen 1; pie -50000 10 50040 30 39 0 0 0"
    yield "pie_huge_tall", "pen 1; pie 10 -50000 30 50040 0 39 39 39"
    yield "pie_huge_left", "pen 1; pie 20 -40000 100020 40040 0 30 0 10"
    yield "pie_huge_dotted", "dotpen 1; pie -69980 -34980 20 35020 39 39 39 0"
    yield "pie_huge_w3", "pen 3; pie 10 -50000 30 50040 0 39 39 39"
    # Pies whose box is wider or higher than 2^22 pixels, up to GDI's range
    # of coordinates: flat and tall ones across the picture, the curved end of
    # an ellipse 8 million pixels wide, with every pen. (Wine's GDI counts the
    # walk in 64 bits, which a box passes where eight times the square of one
    # side times the other passes 2^63: none is round, and the tallest is
    # narrow.)
    yield "pie_vast_flat", "pen 1; pie -5000000 10 5000040 30 39 0 0 0"
    yield "pie_vast_tall", "pen 1; pie 10 -5000000 30 5000040 0 39 39 39"
    yield "pie_vast_tall_of_the_range", "pen 1; pie 15 -134217000 25 134217040 0 39 39 39"
    yield "pie_vast_end", "pen 1; pie -7999980 -4480 20 4520 39 39 39 0"
    yield "pie_vast_end_below", "pen 1; pie -7999980 -4470 20 4530 39 0 39 39"
    yield "pie_vast_end_dotted", "dotpen 1; pie -7999980 -4480 20 4520 39 39 39 0"
    yield "pie_vast_flat_dotted", "dotpen 1; pie -5000000 10 5000040 30 39 0 0 0"
    yield "pie_vast_end_w3", "pen 3; pie -7999980 -4480 20 4520 39 39 39 0"
    yield "pie_vast_tall_w2", "pen 2; pie 10 -5000000 30 5000040 0 39 39 39"
    # A tall pie cut by a thin wedge, whose arc leaves the picture at its top
    # and its bottom.
    yield "pie_huge_tall_thin_wedge", "dotpen 1; pie 20 -11749 40 74464 34 28 58 53"
    yield "pie_huge_tall_thin_wedge_solid", "pen 1; pie 12 -11749 32 74464 26 28 50 53"
    # The chart's shapes: 2-pixel series lines and 7-pixel diamond markers.
    yield "chart_series", "pen 2; move 3 30; line 10 12; line 18 22; line 26 6; line 36 18"
    yield "chart_axes", "pen 2; move 4 4; line 4 35; line 36 35"
    yield "chart_diamond", "pen 1; poly 20 17 23 20 20 23 17 20"
    yield "chart_diamond_w2", "pen 2; poly 20 17 23 20 20 23 17 20"


def main():
    FIXTURES.mkdir(parents=True, exist_ok=True)
    case_list = FIXTURES / "cases.txt"
    with open(case_list, "w") as out:
        out.write("# name: operations (pen, dotpen and dashpen take a width; rect, poly, pie as in GDI)\n")
        for name, operations in cases():
            out.write(f"{name}: {operations}\n")
    env = dict(os.environ, WINEDEBUG="-all")
    env.setdefault("WINEPREFIX", "/tmp/wine-gdi")
    with tempfile.TemporaryDirectory() as work:
        program = pathlib.Path(work) / "draw_cases.exe"
        subprocess.run(["x86_64-w64-mingw32-gcc", "-O1", "-Wall", "-o", str(program),
                        str(SOURCE), "-lgdi32"], check=True)
        drawn = subprocess.run(["wine", str(program), str(case_list)], env=env, check=True,
                               capture_output=True, text=True).stdout
    (FIXTURES / "references.txt").write_text(drawn.replace("\r\n", "\n"))


if __name__ == "__main__":
    main()

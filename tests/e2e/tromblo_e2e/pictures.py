"""Colours and sizes of screenshots and copied pictures (ImageMagick)."""

import subprocess


def color_counts(png_path, geometry=None):
    """How many pixels of each colour a PNG holds, as {(r, g, b): count}."""
    command = ["convert", str(png_path)]
    if geometry:
        command += ["-crop", geometry, "+repage"]
    command += ["-depth", "8", "-format", "%c", "histogram:info:-"]
    output = subprocess.run(command, capture_output=True, text=True, check=True).stdout
    counts = {}
    for line in output.splitlines():
        # "   1234: (  0,  0,255) #0000FF blue"
        count, _, rest = line.partition(":")
        values = rest[rest.index("(") + 1:rest.index(")")].split(",")
        rgb = tuple(int(float(v)) for v in values[:3])
        counts[rgb] = counts.get(rgb, 0) + int(count)
    return counts


def image_size(png_path):
    output = subprocess.run(["identify", "-format", "%w %h", str(png_path)],
                            capture_output=True, text=True, check=True).stdout
    width, height = output.split()
    return int(width), int(height)

#!/usr/bin/env python3
"""Reads the program's pictures back, with tools that did not draw them.

  picture_check.py svg FILE.svg FILE.csv CYCLES
      each cycle of CYCLES (letters of P, S, I) is a curve whose points follow
      100 sin(2 pi t / P) across the CSV's days (half a day beyond the first
      and the last), highest on a day the CSV says is highest; the zero, +100 and -100 lines lie where the curves' scale puts
      them; the other cycles are absent
  picture_check.py marks FILE.svg FILE.csv BIRTH TODAY
      (a chart of all cycles) weekends shaded and weekdays not, a line
      through the plot on each birthday (BIRTH is the birth date, YYYY-MM-DD)
      and on TODAY, and each critical day's mark on the zero line between
      the day and the next, in its cycle's colour
  picture_check.py png FILE.png FILE.svg CYCLES
      the PNG (decoded by cairo's PNG reader) shows each cycle's colour along
      that cycle's curve in the SVG of the same chart and size, no other
      cycle's colour, and is not blank
Exits 0 when all holds, else 1 with the reasons on standard error.
"""
import csv
import math
import re
import sys
import xml.etree.ElementTree as ET

# The colours the manual page names for the cycles, and their periods.
CYCLES = {
    "P": ("physical", 23, (0xD5, 0x5E, 0x00)),
    "S": ("sensitivity", 28, (0x00, 0x9E, 0x73)),
    "I": ("intellectual", 33, (0x00, 0x72, 0xB2)),
}
failures = []


def fail(message):
    failures.append(message)


def colour_of(style, key):
    match = re.search(key + r":rgb\(([\d.]+)%,([\d.]+)%,([\d.]+)%\)", style or "")
    if not match:
        return None
    return tuple(float(v) * 255 / 100 for v in match.groups())


def near(a, b, tolerance=3):
    return a is not None and all(abs(x - y) <= tolerance for x, y in zip(a, b))


def points_of(d):
    numbers = [float(v) for v in re.findall(r"-?[\d.]+(?:e-?\d+)?", d)]
    return list(zip(numbers[0::2], numbers[1::2]))


def svg_paths(path):
    """(stroke colour, fill colour, points) of every path outside the glyphs."""
    tree = ET.parse(path)
    ns = "{http://www.w3.org/2000/svg}"
    glyphs = {id(p) for s in tree.iter(ns + "symbol") for p in s.iter(ns + "path")}
    paths = []
    for element in tree.iter(ns + "path"):
        if id(element) in glyphs:
            continue
        style = element.get("style", "")
        paths.append((colour_of(style, "stroke"), colour_of(style, "fill"), points_of(element.get("d", ""))))
    return paths


def curve(paths, rgb):
    """The cycle's curve: the path of its colour with the most points."""
    mine = [p for stroke, _, p in paths if near(stroke, rgb)]
    return max(mine, key=len) if mine else None


def check_svg(svg, csv_path, letters):
    rows = list(csv.DictReader(open(csv_path, newline="")))
    if not rows:
        fail("the CSV has no days")
        return
    first = float(rows[0]["days_since_birth"])
    paths = svg_paths(svg)
    for letter, (name, period, rgb) in CYCLES.items():
        line = curve(paths, rgb)
        if letter not in letters:
            if line is not None or any(near(fill, rgb) for _, fill, _ in paths):
                fail(f"{name} is drawn though not chosen")
            continue
        if line is None or len(line) < len(rows):
            fail(f"no {name} curve with a point a day")
            continue
        # The curve runs from half a day before the first day to half a day
        # after the last.
        x0, x1 = line[0][0], line[-1][0]

        def t_of(x):
            return first - 0.5 + (x - x0) / (x1 - x0) * len(rows)

        values = [100 * math.sin(2 * math.pi * t_of(x) / period) for x, _ in line]
        ys = [y for _, y in line]
        # y = a + b * value, fitted; every point within a hundredth of the scale.
        n = len(values)
        mv, my = sum(values) / n, sum(ys) / n
        b = sum((v - mv) * (y - my) for v, y in zip(values, ys)) / sum((v - mv) ** 2 for v in values)
        a = my - b * mv
        worst = max(abs(a + b * v - y) for v, y in zip(values, ys))
        if b >= 0:
            fail(f"{name}: higher values are drawn lower")
        if worst > abs(b):
            fail(f"{name}: a point lies {worst:.2f} off 100 sin(2 pi t / {period}) (1 is {abs(b):.2f})")
        # The highest point among whole days, against the CSV's highest days.
        column = [float(r[name + "_value"]) for r in rows]
        whole = [(y, round(t_of(x) - first)) for x, y in line if abs(t_of(x) - round(t_of(x))) < 1e-3]
        top_day = min(whole)[1]
        if column[top_day] < max(column) - 0.05:
            fail(f"{name}: highest on {rows[top_day]['date']} ({column[top_day]}), the CSV says {max(column)}")
        # The zero line and the +100 and -100 marks, across the plot.
        for value in (0, 100, -100):
            y = a + b * value
            level = [p for stroke, _, p in paths
                     if stroke and len(p) >= 2 and all(abs(py - y) < 0.6 for _, py in p)
                     and abs(p[-1][0] - p[0][0]) >= 0.9 * (x1 - x0)]
            if not level:
                fail(f"no line across the plot at {value}")


def check_marks(svg, csv_path, birth, today):
    rows = list(csv.DictReader(open(csv_path, newline="")))
    paths = svg_paths(svg)
    first = float(rows[0]["days_since_birth"])
    # The days' scale, from the physical curve.
    line = curve(paths, CYCLES["P"][2])
    x0, x1 = line[0][0], line[-1][0]
    width = (x1 - x0) / len(rows)

    def centre(i):
        return x0 + (i + 0.5) * width

    ys = [y for _, y in line]
    top, bottom = min(ys), max(ys)
    zero = (top + bottom) / 2
    # The weekend bands: light grey rectangles, four corners each.
    bands = []
    for stroke, fill, points in paths:
        if fill and stroke is None and all(abs(c - fill[0]) < 1 for c in fill) and 225 < fill[0] < 250:
            for k in range(0, len(points) - 3, 4):
                xs = [p[0] for p in points[k:k + 4]]
                bands.append((min(xs), max(xs)))
    for i, row in enumerate(rows):
        shaded = any(a <= centre(i) <= b for a, b in bands)
        weekend = row["weekday"] in ("Saturday", "Sunday")
        if shaded != weekend:
            fail(f"{row['date']} ({row['weekday']}) is {'' if shaded else 'not '}shaded")

    def vertical_at(x):
        return any(len(p) == 2 and abs(p[0][0] - x) < 0.5 and abs(p[1][0] - x) < 0.5
                   and abs(p[0][1] - p[1][1]) >= 0.9 * (bottom - top) for _, _, p in paths)

    birthdays = [i for i, r in enumerate(rows) if r["date"][5:] == birth[5:] and r["date"] > birth]
    if not birthdays:
        fail("the chart spans no birthday to check")
    for i, row in enumerate(rows):
        marked = vertical_at(centre(i))
        if (i in birthdays or row["date"] == today) != marked:
            fail(f"{row['date']} is {'' if marked else 'not '}marked by a line")
    if today not in [r["date"] for r in rows]:
        fail("the chart does not span today, to check its line")
    for letter, (name, _, rgb) in CYCLES.items():
        marks = [p for _, fill, p in paths if near(fill, rgb) and p]
        for i, row in enumerate(rows):
            if row[name + "_critical"] != "true":
                continue
            # Marks sit on the zero line between the day and the next.
            found = [m for m in marks
                     if centre(i) - 1 <= sum(x for x, _ in m) / len(m) <= centre(i) + width + 1
                     and abs(sum(y for _, y in m) / len(m) - zero) < width]
            if not found:
                fail(f"{name}: no mark on the critical day {row['date']}")
        critical = sum(r[name + "_critical"] == "true" for r in rows)
        if len(marks) != critical + 1:  # and the legend's
            fail(f"{name}: {len(marks)} marks for {critical} critical days and the legend")


def check_png(png, svg, letters):
    import cairo

    image = cairo.ImageSurface.create_from_png(png)
    width, height, stride = image.get_width(), image.get_height(), image.get_stride()
    data = image.get_data()

    def pixel(x, y):
        i = y * stride + x * 4
        return (data[i + 2], data[i + 1], data[i])  # BGRA in memory

    seen = {}
    for y in range(0, height, 2):
        for x in range(0, width, 2):
            p = pixel(x, y)
            seen[p] = seen.get(p, 0) + 1
    white = seen.get((255, 255, 255), 0) / sum(seen.values())
    if white > 0.97 or len(seen) < 10:
        fail(f"the picture is nearly blank ({white:.0%} white, {len(seen)} colours)")
    paths = svg_paths(svg)
    for letter, (name, _, rgb) in CYCLES.items():
        matching = sum(count for colour, count in seen.items() if near(colour, rgb, 12))
        if letter not in letters:
            if matching > 0:
                fail(f"{name}'s colour shows though it is not chosen")
            continue
        line = curve(paths, rgb)
        if line is None:
            fail(f"no {name} curve in the SVG to compare with")
            continue
        hits = 0
        for x, y in line:
            around = [pixel(px, py) for px in range(int(x) - 3, int(x) + 4) for py in range(int(y) - 3, int(y) + 4)
                      if 0 <= px < width and 0 <= py < height]
            hits += any(near(p, rgb, 12) for p in around)
        if hits < 0.6 * len(line):
            fail(f"{name}'s colour is at {hits} of its curve's {len(line)} points")


def main():
    kind, picture, other, letters = sys.argv[1:5]
    if kind == "svg":
        check_svg(picture, other, letters)
    elif kind == "marks":
        check_marks(picture, other, letters, sys.argv[5])
    else:
        check_png(picture, other, letters)
    for message in failures:
        print("FAIL: " + message, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

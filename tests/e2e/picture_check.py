#!/usr/bin/env python3
"""Reads the program's pictures back, with tools that did not draw them.

  picture_check.py svg FILE.svg FILE.csv CYCLES
      each cycle of CYCLES (letters of P, S, I) is a curve of Bezier segments,
      fewer than the days, that follows 100 sin(2 pi t / P) across the CSV's
      days (half a day beyond the first and the last) and goes through the
      CSV's value on each day; the zero, +-50 and +-100 lines lie where the
      curves' scale puts them; the other cycles are absent; the texts are
      <text> elements in a named font family, the SVG has a <title> naming the
      chart's span and a <desc>, and no glyph outlines
  picture_check.py marks FILE.svg FILE.csv BIRTH TODAY
      (a chart of all cycles) weekends shaded and weekdays not, a line
      through the plot on each birthday (BIRTH is the birth date, YYYY-MM-DD)
      and on TODAY, and each critical day's mark on the zero line between
      the day and the next, in its cycle's colour; the legend gives each
      cycle's value today and whether it is rising or falling, as the CSV has
      them, and has an entry for the critical days' marks
  picture_check.py texts FILE.svg...
      no <text> element's box (measured with cairo's own text extents in the
      family named) covers another's
  picture_check.py pdfwords FILE.pdf
      no word's box on any page (from pdftotext -bbox) covers another's
  picture_check.py pdfend FILE.pdf PAGE LAST [DAY_WIDTH]
      the last day numbered below the plot on that page is LAST, and (drawn
      by pdftoppm) no cycle's colour and no weekend shading lies left of the
      first day numbered or right of the last, and the curves reach the last
      day's end; DAY_WIDTH (in points) where the page numbers only one day
  picture_check.py png FILE.png FILE.svg CYCLES
      the PNG (decoded by cairo's PNG reader) shows each cycle's colour along
      that cycle's curve in the SVG of the same chart and size, no other
      cycle's colour, and the SVG's zero and +-100 lines on their rows, and is
      not blank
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
MONTHS = ["January", "February", "March", "April", "May", "June", "July", "August", "September", "October",
          "November", "December"]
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


NS = "{http://www.w3.org/2000/svg}"
BEZIER_SAMPLES = 8


def subpaths_of(d):
    """The subpaths of a path's d, each as points along it (a Bezier segment
    sampled at BEZIER_SAMPLES points), and the count of Bezier segments."""
    tokens = re.findall(r"[MLCZmlcz]|-?[\d.]+(?:e-?\d+)?", d)
    subpaths, points, beziers, i, command = [], [], 0, 0, None
    while i < len(tokens):
        if tokens[i].isalpha():
            command = tokens[i].upper()
            i += 1
            if command == "Z":
                if points:
                    points.append(points[0])
                continue
        if command == "M":
            if len(points) > 1:
                subpaths.append(points)
            points = [(float(tokens[i]), float(tokens[i + 1]))]
            i += 2
            command = "L"
        elif command == "L":
            points.append((float(tokens[i]), float(tokens[i + 1])))
            i += 2
        elif command == "C":
            p0 = points[-1]
            p1, p2, p3 = [(float(tokens[i + k]), float(tokens[i + k + 1])) for k in (0, 2, 4)]
            for n in range(1, BEZIER_SAMPLES + 1):
                t = n / BEZIER_SAMPLES
                a, b, c, e = (1 - t) ** 3, 3 * (1 - t) ** 2 * t, 3 * (1 - t) * t ** 2, t ** 3
                points.append(tuple(a * q0 + b * q1 + c * q2 + e * q3 for q0, q1, q2, q3 in zip(p0, p1, p2, p3)))
            beziers += 1
            i += 6
        else:
            i += 1
    if len(points) > 1:
        subpaths.append(points)
    return subpaths, beziers


def svg_paths(path):
    """(stroke colour, fill colour, points, Bezier segments) of every subpath."""
    tree = ET.parse(path)
    paths = []
    for element in tree.iter(NS + "path"):
        if any(element in list(c.iter(NS + "path")) for c in tree.iter(NS + "clipPath")):
            continue
        style = element.get("style", "")
        subpaths, beziers = subpaths_of(element.get("d", ""))
        for points in subpaths:
            paths.append((colour_of(style, "stroke"), colour_of(style, "fill"), points, beziers))
    return paths


def curve(paths, rgb):
    """The cycle's curve: the stroked subpath of its colour with the most points."""
    mine = [p for p in paths if near(p[0], rgb)]
    return max(mine, key=lambda p: len(p[2])) if mine else None


def check_svg(svg, csv_path, letters):
    rows = list(csv.DictReader(open(csv_path, newline="")))
    if not rows:
        fail("the CSV has no days")
        return
    first = float(rows[0]["days_since_birth"])
    check_svg_texts(svg, rows)
    paths = svg_paths(svg)
    for letter, (name, period, rgb) in CYCLES.items():
        found = curve(paths, rgb)
        if letter not in letters:
            if found is not None or any(near(fill, rgb) for _, fill, _, _ in paths):
                fail(f"{name} is drawn though not chosen")
            continue
        if found is None or found[3] == 0:
            fail(f"no {name} curve of Bezier segments")
            continue
        line, beziers = found[2], found[3]
        if beziers >= max(len(rows), 12):
            fail(f"{name}: {beziers} Bezier segments for {len(rows)} days")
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
        # Through the CSV's value at each day's centre, within a unit.
        width = (x1 - x0) / len(rows)
        for i, row in enumerate(rows):
            x = x0 + (i + 0.5) * width
            k = next(k for k in range(1, len(line)) if line[k][0] >= x)
            (xa, ya), (xb, yb) = line[k - 1], line[k]
            y = ya + (yb - ya) * (x - xa) / (xb - xa) if xb > xa else ya
            value = (y - a) / b
            if abs(value - float(row[name + "_value"])) > 1:
                fail(f"{name}: {value:.1f} on {row['date']}, the CSV says {row[name + '_value']}")
                break
        # The zero line and the lines at +-50 and +-100, across the plot.
        for value in (0, 50, -50, 100, -100):
            y = a + b * value
            level = [p for stroke, _, p, _ in paths
                     if stroke and len(p) >= 2 and all(abs(py - y) < 0.6 for _, py in p)
                     and abs(p[-1][0] - p[0][0]) >= 0.9 * (x1 - x0)]
            if not level:
                fail(f"no line across the plot at {value}")


def check_marks(svg, csv_path, birth, today):
    rows = list(csv.DictReader(open(csv_path, newline="")))
    paths = svg_paths(svg)
    first = float(rows[0]["days_since_birth"])
    # The days' scale, from the physical curve.
    line = curve(paths, CYCLES["P"][2])[2]
    x0, x1 = line[0][0], line[-1][0]
    width = (x1 - x0) / len(rows)

    def centre(i):
        return x0 + (i + 0.5) * width

    ys = [y for _, y in line]
    top, bottom = min(ys), max(ys)
    zero = (top + bottom) / 2
    # The weekend bands: light grey rectangles, four corners each.
    bands = []
    for stroke, fill, points, _ in paths:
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
                   and abs(p[0][1] - p[1][1]) >= 0.9 * (bottom - top) for _, _, p, _ in paths)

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
        marks = [p for _, fill, p, _ in paths if near(fill, rgb) and p]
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
    # Today's values and directions in the legend, from the CSV's today and
    # the day after it.
    texts = [t for t, _ in svg_texts(svg)]
    day = [r["date"] for r in rows].index(today) if today in [r["date"] for r in rows] else None
    if day is None or day + 1 >= len(rows):
        fail("the chart does not span today and the day after, to check the legend")
        return
    for letter, (name, period, _) in CYCLES.items():
        entry = [t for t in texts if t.startswith(name.capitalize() + f" ({period} days)")]
        now, then = float(rows[day][name + "_value"]), float(rows[day + 1][name + "_value"])
        said = re.fullmatch(name.capitalize() + f" \\({period} days\\): (\u2212?)(\\d+) %, (rising|falling)",
                            entry[0] if len(entry) == 1 else "")
        if not said:
            fail(f"the legend says {entry} for {name}, not its value and direction today")
            continue
        value = int(said.group(2)) * (-1 if said.group(1) else 1)
        if abs(value - now) > 0.51 or said.group(1) and value == 0:
            fail(f"the legend says {name} is {value} % today, the CSV {now}")
        if said.group(3) != ("rising" if then > now else "falling"):
            fail(f"the legend says {name} is {said.group(3)}, the CSV goes from {now} to {then}")
    if "critical day" not in texts:
        fail("the legend has no entry for the critical days' marks")


def svg_texts(svg):
    """(text, attributes with the family inherited) of every <text> element."""
    tree = ET.parse(svg)
    found = []

    def walk(element, family):
        family = element.get("font-family", family)
        if element.tag == NS + "text":
            found.append(("".join(element.itertext()), dict(element.attrib, **{"font-family": family})))
        for child in element:
            walk(child, family)

    walk(tree.getroot(), None)
    return found


def check_svg_texts(svg, rows):
    tree = ET.parse(svg)
    root = tree.getroot()
    if list(root.iter(NS + "symbol")) or list(root.iter(NS + "use")):
        fail("the SVG holds glyph outlines")
    title = root.find(NS + "title")
    first, last = rows[0]["date"], rows[-1]["date"]

    def long_date(iso):
        year, month, day = (int(v) for v in iso.split("-"))
        return f"{MONTHS[month - 1]} {day}, {year}"

    wanted = f"Biorhythm chart, {long_date(first)} to {long_date(last)}"
    if title is None or title.text != wanted:
        fail(f"the SVG's title is {None if title is None else title.text!r}, not {wanted!r}")
    desc = root.find(NS + "desc")
    if desc is None or len(desc.text or "") < 40 or "born" not in desc.text:
        fail("the SVG has no <desc> that says what it shows")
    texts = svg_texts(svg)
    if not texts or any(not attributes["font-family"] for _, attributes in texts):
        fail("the SVG's texts are not <text> elements in a named family")
    words = {t for t, _ in texts}
    months = {MONTHS[int(r["date"][5:7]) - 1] for r in rows}
    if not {wanted, "+100", "0"} <= words or not any(m in words or m[:3] in words for m in months):
        fail(f"the SVG's texts lack the title, the values or the months: {sorted(words)[:20]}")


def text_boxes(svg):
    import cairo

    context = cairo.Context(cairo.ImageSurface(cairo.FORMAT_ARGB32, 1, 1))
    options = cairo.FontOptions()
    options.set_hint_metrics(cairo.HINT_METRICS_OFF)
    context.set_font_options(options)
    boxes = []
    for words, attributes in svg_texts(svg):
        family = attributes["font-family"].split(",")[0].strip()
        bold = attributes.get("font-weight") == "bold"
        context.select_font_face(family, cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD if bold else cairo.FONT_WEIGHT_NORMAL)
        context.set_font_size(float(attributes["font-size"]))
        ascent, descent = context.font_extents()[:2]
        width = context.text_extents(words).x_advance
        x, y = float(attributes["x"]), float(attributes["y"])
        anchor = attributes.get("text-anchor", "start")
        left = x - (width / 2 if anchor == "middle" else width if anchor == "end" else 0)
        boxes.append((words, left, y - ascent, left + width, y + descent))
    return boxes


def overlaps(boxes, where):
    """Fails for each pair of boxes that cover each other by more than a
    rounding's worth."""
    ordered = sorted(boxes, key=lambda b: b[1])
    for i, a in enumerate(ordered):
        for b in ordered[i + 1:]:
            if b[1] >= a[3] - 0.3:
                break
            if min(a[4], b[4]) - max(a[2], b[2]) > 0.3 and min(a[3], b[3]) - max(a[1], b[1]) > 0.3:
                fail(f"{where}: {a[0]!r} covers {b[0]!r}")


def check_texts(files):
    for svg in files:
        overlaps(text_boxes(svg), svg)


def pdf_pages(pdf):
    """The words of each page of the PDF, as (word, xMin, yMin, xMax, yMax)."""
    import subprocess

    html = subprocess.run(["pdftotext", "-bbox", pdf, "-"], capture_output=True, check=True).stdout
    tree = ET.fromstring(html)
    return [[(w.text, *(float(w.get(k)) for k in ("xMin", "yMin", "xMax", "yMax")))
             for w in page.iter("{http://www.w3.org/1999/xhtml}word")]
            for page in tree.iter("{http://www.w3.org/1999/xhtml}page")]


def check_pdf_words(pdf):
    for number, words in enumerate(pdf_pages(pdf), 1):
        overlaps(words, f"{pdf} page {number}")


def check_pdf_end(pdf, page, last, day_width=None):
    import subprocess
    import cairo

    words = pdf_pages(pdf)[page - 1]
    # The day numbers stand in the row below the plot: the lowest words
    # that are numbers from 1 to 31 above the month names.
    def centre(w):
        return (w[1] + w[3]) / 2

    minus100 = [w for w in words if w[0] == "\u2212100"]
    if not minus100 or not any(w[0] == "+100" for w in words):
        fail(f"page {page} lacks the +100 or \u2212100 mark")
        return
    days = sorted((w for w in words if w[0].isdigit() and 1 <= int(w[0]) <= 31 and w[2] > minus100[0][4]),
                  key=centre)
    if not days or days[-1][0] != last:
        fail(f"page {page} numbers the days {[w[0] for w in days]}, not up to {last}")
        return
    if day_width is None:
        if len(days) < 2:
            fail(f"page {page} numbers one day, and no day width was given")
            return
        day_width = (centre(days[-1]) - centre(days[0])) / (len(days) - 1)
    start, end = centre(days[0]) - day_width / 2, centre(days[-1]) + day_width / 2
    scale = 2  # pixels a point
    subprocess.run(["pdftoppm", "-r", str(72 * scale), "-f", str(page), "-l", str(page), "-png", "-singlefile", pdf,
                    pdf + ".page"], check=True)
    image = cairo.ImageSurface.create_from_png(pdf + ".page.png")
    width, stride, data = image.get_width(), image.get_stride(), image.get_data()
    # Between the top of +100 and the bottom of -100 only the plot is drawn,
    # besides the labels at its left.
    plus100 = [w for w in words if w[0] == "+100"]
    top, bottom = int(plus100[0][2] * scale), int(minus100[0][4] * scale)

    def pattern(rgb, tolerance):
        # A pixel is blue, green, red and a spare byte in memory.
        return re.compile(b"".join(b"[" + re.escape(bytes([max(0, c - tolerance)])) + b"-" +
                                   re.escape(bytes([min(255, c + tolerance)])) + b"]" for c in reversed(rgb)) + b".",
                          re.DOTALL)

    looks = {name: pattern(rgb, 40) for name, (_, _, rgb) in CYCLES.items()}
    # Shading: a run of its grey, wider than a letter's edge.
    looks["shading"] = re.compile(b"(?:[\xeb-\xed]{3}.){4}", re.DOTALL)
    extents = {}
    for y in range(top, bottom):
        row = bytes(data[y * stride:y * stride + width * 4])
        for what, look in looks.items():
            for found in look.finditer(row):
                if found.start() % 4 == 0:
                    low, high = extents.get(what, (width, 0))
                    extents[what] = (min(low, found.start() // 4), max(high, (found.end() - 1) // 4))
    for what, (low, high) in extents.items():
        if low / scale < start - 1 or high / scale > end + 1:
            fail(f"page {page}: {what} from {low / scale:.1f} to {high / scale:.1f}, the days from {start:.1f} to {end:.1f}")
    reach = max(high for what, (_, high) in extents.items() if what != "shading") / scale if extents else 0
    if reach < end - 2:
        fail(f"page {page}: the curves end at {reach:.1f}, the last day at {end:.1f}")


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
        found = curve(paths, rgb)
        if found is None:
            fail(f"no {name} curve in the SVG to compare with")
            continue
        line = found[2]
        hits = 0
        for x, y in line:
            around = [pixel(px, py) for px in range(int(x) - 3, int(x) + 4) for py in range(int(y) - 3, int(y) + 4)
                      if 0 <= px < width and 0 <= py < height]
            hits += any(near(p, rgb, 12) for p in around)
        if hits < 0.6 * len(line):
            fail(f"{name}'s colour is at {hits} of its curve's {len(line)} points")
    # The level lines, wherever the picture was cut to be drawn: each of the
    # SVG's horizontal lines across most of the width in black (zero) or dark
    # grey (+-100, dashed) is dark on its row of the PNG for a third of it.
    widest = max(p[-1][0] - p[0][0] for _, _, p, _ in paths if len(p) >= 2)
    for stroke, _, points, _ in paths:
        if (stroke is None or len(points) != 2 or abs(points[0][1] - points[1][1]) > 0.01
                or abs(points[1][0] - points[0][0]) < 0.9 * widest
                or not all(abs(c - stroke[0]) < 1 for c in stroke) or stroke[0] > 120):
            continue
        y, (xa, xb) = points[0][1], sorted(p[0] for p in points)
        dark = sum(any(max(pixel(x, yy)) < 200 for yy in (int(y) - 1, int(y), int(y) + 1) if 0 <= yy < height)
                   for x in range(int(xa) + 1, int(xb) - 1))
        if dark < 0.33 * (xb - xa - 2):
            fail(f"the line at y = {y:.1f} shows on {dark} of its {int(xb - xa)} pixels")


def main():
    kind, arguments = sys.argv[1], sys.argv[2:]
    checks = {
        "svg": lambda: check_svg(*arguments[:3]),
        "marks": lambda: check_marks(*arguments[:4]),
        "png": lambda: check_png(*arguments[:3]),
        "texts": lambda: check_texts(arguments),
        "pdfwords": lambda: check_pdf_words(arguments[0]),
        "pdfend": lambda: check_pdf_end(arguments[0], int(arguments[1]), arguments[2],
                                        float(arguments[3]) if len(arguments) > 3 else None),
    }
    checks[kind]()
    for message in failures:
        print("FAIL: " + message, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

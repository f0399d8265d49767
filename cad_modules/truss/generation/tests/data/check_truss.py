#!/usr/bin/python3
"""Reads `truss_dump --build` output and checks each truss with shapely, independently of the
generators: every web's cutting segment has one end on the bottom chord's setting-out line (A-M-B)
and the other on a top chord's underside line (the key points moved down by the chord depth over
the cosine of the pitch), within 0.01; and every web member lies inside the truss outline
A-M-B-D-F-E-C (but for the shapes of types 5 and 7, whose only web is a post hanging below the
member's end). Prints one line per failure and "ok <n> trusses" when all pass."""
import re
import sys
from math import cos, radians

from shapely.geometry import LineString, Point, Polygon


def trusses(text):
    block = []
    for line in text.splitlines():
        if line.startswith("truss ") and block:
            yield block
            block = []
        block.append(line)
    if block:
        yield block


def point(text):
    x, y = text.split(",")
    return float(x), float(y)


def check(block, failures):
    name = block[0]
    pts, webs, segments = {}, [], []
    pitches = depth = None
    for line in block:
        words = line.split()
        if words[0] == "point":
            pts[words[1]] = point(words[2])
        elif words[0] == "span":
            pitches = float(words[3]), float(words[4])
        elif words[0] == "web":
            webs.append((point(words[2]), point(words[3])))
        elif words[0] == "web_segment":
            segments.append((point(words[2]), point(words[3])))
        elif words[0] == "top_material":
            depth = float(re.match(r"top_material \[\S+ (\S+)", line).group(1))
    dl = depth / cos(radians(pitches[0]))
    dr = depth / cos(radians(pitches[1]))

    def down(p, by):
        return (p[0], p[1] - by)

    bottom = LineString([pts["A"], pts["M"], pts["B"]])
    tops = [LineString([down(pts["G"], dl), down(pts["E"], dl)]),
            LineString([down(pts["F"], dr), down(pts["H"], dr)]),
            LineString([down(pts["E"], dl), down(pts["F"], dr)])]
    tops = [line for line in tops if line.length > 0]
    for a, b in segments:
        low, high = (a, b) if a[1] < b[1] else (b, a)
        if bottom.distance(Point(low)) > 0.01:
            failures.append(f"{name}: web segment end {low} off the bottom chord")
        if not tops or min(line.distance(Point(high)) for line in tops) > 0.01:
            failures.append(f"{name}: web segment end {high} off the top chord undersides")
    if re.search(r" type [57] ", name):
        return
    outline = Polygon([pts[k] for k in "AMBDFEC"]).buffer(0)
    room = outline.buffer(0.5)
    for a, b in webs:
        if not room.contains(LineString([a, b])):
            failures.append(f"{name}: web {a}-{b} outside the outline")


def main():
    text = open(sys.argv[1]).read() if len(sys.argv) > 1 else sys.stdin.read()
    failures, n = [], 0
    for block in trusses(text):
        check(block, failures)
        n += 1
    for f in failures:
        print(f)
    if not failures:
        print(f"ok {n} trusses")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

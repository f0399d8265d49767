#!/usr/bin/python3
"""Reads `truss_dump --build` output and checks each truss with shapely, independently of the
generators:
- every web member has a cutting segment, one end on the bottom chord's setting-out line (A-M-B)
  and the other on a top chord's underside line (the key points moved down by the chord depth
  over the cosine of the pitch; a gable frame, type 6, lies flat along its top chord C-D, so its
  underside is the chord depth below C-D, and so does a truncated truss's horizontal chord, the
  chord depth below E-F), within 0.01;
- where a top chord's cutting segment crosses the bottom chord's line (A-M-B carried on beyond A
  and B), it crosses it on the bottom chord's cutting segment: the heel is a joint of both chords;
- every web member lies inside the truss outline A-M-B-D-F-E-C.
The shapes of types 5 and 7 are only checked for the first two: their one web is a post hanging
below the member's end, without a cutting segment. Prints one line per failure and
"ok <n> trusses" when all pass."""
import re
import sys
from math import cos, radians

from shapely.geometry import LineString, Point, Polygon
from shapely.ops import unary_union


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
    pts, webs, segments, bottoms, top_lines = {}, [], [], [], []
    pitches = depth = None
    horizontal = False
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
        elif words[0] == "bottom_segment":
            bottoms.append(LineString([point(words[2]), point(words[3])]))
        elif words[0] == "top_segment":
            top_lines.append(LineString([point(words[2]), point(words[3])]))
        elif words[0] == "horizontal_segment":
            horizontal = True
        elif words[0] == "top_material":
            depth = float(re.match(r"top_material \[\S+ (\S+)", line).group(1))
    post = re.search(r" type 5 ", name) is not None
    flat = re.search(r" type 6 ", name) is not None
    dl = depth / cos(radians(pitches[0]))
    dr = depth / cos(radians(pitches[1]))

    def down(p, by):
        return (p[0], p[1] - by)

    bottom = LineString([pts["A"], pts["M"], pts["B"]])
    if flat:  # laid out flat, its top chord from C to D
        tops = [LineString([down(pts["C"], depth), down(pts["D"], depth)])]
    else:
        # A horizontal chord lies flat: its underside is its own depth below the plateau E-F.
        plateau = (LineString([down(pts["E"], depth), down(pts["F"], depth)]) if horizontal else
                   LineString([down(pts["E"], dl), down(pts["F"], dr)]))
        tops = [LineString([down(pts["G"], dl), down(pts["E"], dl)]),
                LineString([down(pts["F"], dr), down(pts["H"], dr)]), plateau]
    tops = [line for line in tops if line.length > 0]
    if not post and len(segments) != len(webs):
        failures.append(f"{name}: {len(webs)} webs but {len(segments)} web cutting segments")
    for a, b in segments:
        low, high = (a, b) if a[1] < b[1] else (b, a)
        if bottom.distance(Point(low)) > 0.01:
            failures.append(f"{name}: web segment end {low} off the bottom chord")
        if not tops or min(line.distance(Point(high)) for line in tops) > 0.01:
            failures.append(f"{name}: web segment end {high} off the top chord undersides")
    if bottoms:
        a, m, b = pts["A"], pts["M"], pts["B"]

        def beyond(p, q):  # p carried on 10 m away from q
            length = Point(p).distance(Point(q)) or 1
            return (p[0] + (p[0] - q[0]) * 10000 / length, p[1] + (p[1] - q[1]) * 10000 / length)

        line = LineString([beyond(a, m if m != a else b), a, m, b, beyond(b, m if m != b else a)])
        cut = unary_union(bottoms)
        for top in top_lines:
            crossing = top.intersection(line)
            for p in getattr(crossing, "geoms", [crossing]):
                if not p.is_empty and p.geom_type == "Point" and cut.distance(p) > 0.01:
                    failures.append(f"{name}: a top chord meets the bottom chord's line at "
                                    f"({p.x:.2f}, {p.y:.2f}), off its cutting segment")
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

#!/usr/bin/python3
"""The screws of the web-to-chord joints of the builder's truss sheets against the member outlines
they join, read by ezdxf and measured by shapely.

usage: joint_screws.py drawing.dxf LABEL...

A joint's screw is a circle on layer "Truss_part" whose "Truss Fixing" record begins "SUB"; the
record's last letter says the chord it fixes a web to: "B" the bottom chord, "T" a top chord (or a
horizontal chord). The web is the one whose centre line (between the middles of the two short
sides of its outline) passes nearest the screw, the chord the nearest outline of that kind. The screw holds only
where its whole circle lies inside both outlines, clear of their edges.

Prints one line per screw that does not, "sheet LABEL screws N" per sheet and "ok" when all hold."""
import re
import sys

import ezdxf
from shapely.geometry import LineString, Point, Polygon

doc = ezdxf.readfile(sys.argv[1])
labels = sys.argv[2:]
msp = doc.modelspace()
CHORDS = {"B": ("truss bchord",), "T": ("truss tchord", "truss hchord")}


def box(points):
    xs, ys = [p[0] for p in points], [p[1] for p in points]
    return min(xs), min(ys), max(xs), max(ys)


def inside(b, p):
    return b[0] <= p[0] <= b[2] and b[1] <= p[1] <= b[3]


sheets = {}
for e in msp.query("LWPOLYLINE"):
    if e.has_xdata("takeoff data"):
        fields = re.findall(r'"[^"]*"|\S+', e.get_xdata("takeoff data")[0][1])
        sheets[fields[2]] = box([v[:2] for v in e.get_points()])

failures = []
for label in labels:
    if label not in sheets:
        failures.append(f"no sheet {label}")
        continue
    b = sheets[label]
    outlines = {}
    for e in msp.query("LWPOLYLINE"):
        points = [v[:2] for v in e.get_points()]
        if not points or not all(inside(b, p) for p in points):
            continue
        for kind in ("truss bchord", "truss tchord", "truss hchord", "truss wchord"):
            if e.has_xdata(kind) and len(points) == 4:
                outlines.setdefault(kind, []).append(points)
    screws = []
    for c in msp.query("CIRCLE"):
        if c.dxf.layer != "Truss_part" or not c.has_xdata("truss fixing"):
            continue
        record = c.get_xdata("truss fixing")[0][1].strip()
        centre = (c.dxf.center.x, c.dxf.center.y)
        if record.startswith("SUB") and inside(b, centre):
            screws.append((centre, c.dxf.radius, record[-1].upper()))
    for centre, radius, mark in screws:
        p = Point(centre)

        def centre_line_distance(points):
            ends = [((points[0][0] + points[1][0]) / 2, (points[0][1] + points[1][1]) / 2),
                    ((points[2][0] + points[3][0]) / 2, (points[2][1] + points[3][1]) / 2)]
            return LineString(ends).distance(p)

        webs = outlines.get("truss wchord", [])
        chords = [o for kind in CHORDS.get(mark, ()) for o in outlines.get(kind, [])]
        if not webs or not chords:
            failures.append(f"sheet {label}: screw at {centre[0]:.1f},{centre[1]:.1f} ({mark}) has no web or chord")
            continue
        web = Polygon(min(webs, key=centre_line_distance))
        chord = Polygon(min(chords, key=lambda o: Polygon(o).distance(p)))
        for name, outline in (("web", web), ("chord", chord)):
            # Inside, the distance to the outline's edges; outside, its negative.
            clearance = outline.exterior.distance(p) * (1 if outline.contains(p) else -1)
            if clearance < radius:
                failures.append(f"sheet {label}: screw at {centre[0]:.1f},{centre[1]:.1f} ({mark}) of radius "
                                f"{radius:g} stands {clearance:.1f} inside its {name}")
    print(f"sheet {label} screws {len(screws)}")
for f in failures:
    print(f)
if not failures:
    print("ok")

#!/usr/bin/python3
"""The screws of the joints of the builder's truss sheets against the member outlines they stand
in, and the dimples of the machine file against the screws, read by ezdxf and Python's csv module
and measured by shapely.

usage: joint_screws.py drawing.dxf [--csv machine.csv] LABEL... | all

A joint's screw is a circle on layer "Truss_part" whose "Truss Fixing" record begins "SUB" or
"MAI"; field 11 of its record is the screw's diameter d. A screw holds where its whole circle lies
inside every member outline it reaches into (at least one web or chord it joins), and its centre
stands at least 1.5 d from each end (short side) of each of them, the edge distance AS/NZS 4600
gives a screw.

With --csv, every COMPONENT of the first copy of a truss ("LABEL[1]-MARK", or "LABEL-MARK") is the
member of its sheet whose record's field 18 ends in "-MARK"; each DIMPLE (a distance along the
member from its start point, fields 8 and 9, towards its end point, fields 10 and 11) stands at a
screw of that member (the screw's centre projected on the member's line within 1 mm), and each
screw has a dimple on every member it stands in.

Prints one line per screw or dimple that does not, "sheet LABEL screws N [dimples M]" per sheet,
and "ok" when all hold."""
import csv
import math
import re
import sys

import ezdxf
from shapely.geometry import LineString, Point, Polygon

args = sys.argv[1:]
machine = None
if "--csv" in args:
    at = args.index("--csv")
    machine = args[at + 1]
    del args[at:at + 2]
doc = ezdxf.readfile(args[0])
msp = doc.modelspace()
KINDS = ("truss bchord", "truss tchord", "truss hchord", "truss wchord", "truss rchord")


def fields(text):
    return re.findall(r'"[^"]*"|\S+', text)


def box(points):
    xs, ys = [p[0] for p in points], [p[1] for p in points]
    return min(xs), min(ys), max(xs), max(ys)


def inside(b, p):
    return b[0] <= p[0] <= b[2] and b[1] <= p[1] <= b[3]


sheets = {}
for e in msp.query("LWPOLYLINE"):
    if e.has_xdata("takeoff data"):
        sheets[fields(e.get_xdata("takeoff data")[0][1])[2]] = box([v[:2] for v in e.get_points()])
labels = sorted(sheets) if args[1:] == ["all"] else args[1:]

dimples = {}  # (label, mark) -> (start, end, [positions])
if machine:
    with open(machine, newline="") as f:
        for row in csv.reader(f):
            if not row or row[0] != "COMPONENT" or row[1] == "Scrap":
                continue
            m = re.fullmatch(r"(.+?)(?:\[(\d+)\])?-(.+)", row[1])
            if not m or (m.group(2) or "1") != "1":
                continue
            places = [float(row[k + 1]) for k in range(13, len(row) - 1, 2) if row[k] == "DIMPLE"]
            dimples[(m.group(1), m.group(3))] = ((float(row[8]), float(row[9])), (float(row[10]), float(row[11])), places)

failures = []
for label in labels:
    if label not in sheets:
        failures.append(f"no sheet {label}")
        continue
    b = sheets[label]
    members = []
    for e in msp.query("LWPOLYLINE"):
        points = [v[:2] for v in e.get_points()]
        if len(points) != 4 or not all(inside(b, p) for p in points):
            continue
        for kind in KINDS:
            if e.has_xdata(kind):
                full = fields(e.get_xdata(kind)[0][1])[18]
                members.append((full.rsplit("-", 1)[-1], points))
    screws = []
    for c in msp.query("CIRCLE"):
        if c.dxf.layer != "Truss_part" or not c.has_xdata("truss fixing"):
            continue
        record = fields(c.get_xdata("truss fixing")[0][1])
        centre = (c.dxf.center.x, c.dxf.center.y)
        if record[0].startswith(("SUB", "MAI")) and inside(b, centre):
            screws.append((centre, c.dxf.radius, float(record[11])))
    held = {}  # member mark -> the screws standing in it
    for centre, radius, d in screws:
        p = Point(centre)
        circle = p.buffer(radius)
        where = f"sheet {label}: screw at {centre[0]:.1f},{centre[1]:.1f}"
        into = [(mark, points) for mark, points in members if Polygon(points).intersection(circle).area > 1e-6]
        if not into:
            failures.append(f"{where} stands in no member")
        for mark, points in into:
            outline = Polygon(points)
            clearance = outline.exterior.distance(p) * (1 if outline.contains(p) else -1)
            end = min(LineString(points[0:2]).distance(p), LineString(points[2:4]).distance(p))
            if clearance < radius - 1e-6:
                failures.append(f"{where} of radius {radius:g} stands {clearance:.2f} inside {mark}")
            if end < 1.5 * d - 1e-6:
                failures.append(f"{where} stands {end:.2f} from an end of {mark}, under 1.5 d = {1.5 * d:g}")
            held.setdefault(mark, []).append(centre)
    counted = 0
    if machine:
        for mark, _ in members:
            if (label, mark) not in dimples:
                failures.append(f"sheet {label}: member {mark} is not in the machine file")
                continue
            start, end, places = dimples[(label, mark)]
            counted += len(places)
            length = math.dist(start, end)
            ux, uy = (end[0] - start[0]) / length, (end[1] - start[1]) / length
            along = [(s[0] - start[0]) * ux + (s[1] - start[1]) * uy for s in held.get(mark, [])]
            for place in places:
                if not any(abs(place - a) <= 1.0 for a in along):
                    failures.append(f"sheet {label}: {mark} has a dimple at {place:g} with no screw there")
            for a, s in zip(along, held.get(mark, [])):
                if not any(abs(place - a) <= 1.0 for place in places):
                    failures.append(f"sheet {label}: the screw at {s[0]:.1f},{s[1]:.1f} has no dimple on {mark}")
    print(f"sheet {label} screws {len(screws)}" + (f" dimples {counted}" if machine else ""))
for f in failures:
    print(f)
if not failures:
    print("ok")

#!/usr/bin/python3
"""The statics of a whole roof from the drawing alone (ezdxf): where each support reaction the
trusses keep on their plan lines ("zt_reactions": per support its place from the line's start and
its G Q Wu Wd S, kN) stands, and the roof's load worked by hand from the loading set.

usage: house_statics.py drawing.dxf system.da6 LOADING WIDTH LENGTH PITCH
       house_statics.py drawing.dxf system.da6 LOADING outline.dxf - PITCH

A kept support stands on a support line within 50 mm of it (a wall), else on the nearest other
truss's plan line within 50 mm (the truss it rests on). Prints, per truss carrying others, the kept
reactions standing on its plan line that carries most, "on LABEL G Q FROM...", then the sums of the
kept reactions standing on walls, on trusses and on nothing, "walls|trusses|nothing G Q Wu", the
plan lines keeping none, "unkept LABEL...", the members' weight of each drawn truss, "members
LABEL kN", and the roof's load by hand, "roof G Q": the loading
set's roof dead and live over the roof's sloping area (WIDTH x LENGTH mm in plan at PITCH degrees,
no overhangs; given the outline drawing the house was traced over, the plan inside the largest
closed ring of its lines, every face of the roof at PITCH), its ceiling dead over the plan, and the members' weight of each plan line's truss
(each drawn sheet's member outlines, their records' mass per metre, a doubled member's second
piece, "B" in field 17, at field 11)."""
import math
import re
import shlex
import sys

import ezdxf

doc = ezdxf.readfile(sys.argv[1])
msp = doc.modelspace()


def text(entity, app):
    """The entity's text of the application; a long text kept in pieces after its marker joined."""
    if not entity.has_xdata(app):
        return None
    values = [str(v) for code, v in entity.get_xdata(app) if code == 1000]
    if len(values) > 1 and values[0] == "MORVANTA_LONG_TEXT":
        return "".join(values[1:])
    return " ".join(values)


def gap(p, a, b):
    dx, dy = b[0] - a[0], b[1] - a[1]
    n = math.hypot(dx, dy)
    t = max(0.0, min(n, ((p[0] - a[0]) * dx + (p[1] - a[1]) * dy) / n))
    return math.hypot(p[0] - a[0] - t * dx / n, p[1] - a[1] - t * dy / n)


supports = [(l.dxf.start, l.dxf.end) for l in msp.query("LINE") if l.has_xdata("support_line")]
trusses = []
for l in msp.query("LINE"):
    label = text(l, "zt_labeled")
    if label is None or text(l, "zt_ty") is None:
        continue
    words = (text(l, "zt_reactions") or "").split()
    # The record's count of supports, then six numbers a support and the five totals.
    assert not words or len(words) == 1 + 6 * int(words[0]) + 5, words
    kept = [float(x) for x in words[1:1 + 6 * int(words[0])]] if words else []
    trusses.append((label, l.dxf.start, l.dxf.end, [kept[i:i + 6] for i in range(0, len(kept), 6)]))

sums = {k: [0.0, 0.0, 0.0] for k in ("walls", "trusses", "nothing")}
on = {}  # (label, line index) -> [G, Q, from...]
for i, (label, s, e, reactions) in enumerate(trusses):
    n = math.hypot(e[0] - s[0], e[1] - s[1])
    for r in reactions:
        p = (s[0] + (e[0] - s[0]) * r[0] / n, s[1] + (e[1] - s[1]) * r[0] / n)
        near = [(gap(p, a, b), "wall", None) for a, b in supports]
        d, kind, j = min(near, key=lambda x: x[0], default=(1e9, None, None))
        if d > 50:
            near = [(gap(p, ts, te), "truss", j) for j, (tl, ts, te, _) in enumerate(trusses) if j != i and tl != label]
            d, kind, j = min(near, key=lambda x: x[0], default=(1e9, None, None))
        where = "nothing" if d > 50 else "walls" if kind == "wall" else "trusses"
        for k, v in enumerate((r[1], r[2], r[3])):
            sums[where][k] += v
        if where == "trusses":
            c = on.setdefault(j, [0.0, 0.0, []])
            c[0] += r[1]
            c[1] += r[2]
            c[2].append(label)
best = {}
for j, c in on.items():
    label = trusses[j][0]
    if label not in best or c[0] + c[1] > best[label][0] + best[label][1]:
        best[label] = c
for label in sorted(best):
    c = best[label]
    print("on %s %.4f %.4f %s" % (label, c[0], c[1], " ".join(sorted(c[2]))))
for k in ("walls", "trusses", "nothing"):
    print("%s %.4f %.4f %.4f" % ((k,) + tuple(sums[k])))
print("unkept", " ".join(sorted({t[0] for t in trusses if not t[3]})))

# The roof by hand.
load = None
for line in open(sys.argv[2], encoding="latin-1"):
    f = shlex.split(line)
    if len(f) > 8 and f[0] == "AVAILABLE_LOAD" and f[1] == sys.argv[3]:
        load = f
live, roof_dead, ceiling_dead = float(load[4]), float(load[6]), float(load[8])
pitch = math.radians(float(sys.argv[6]))


def outline_area(path):
    """The area (m2) inside the largest closed ring of the drawing's lines."""
    ends = {}
    for l in ezdxf.readfile(path).modelspace().query("LINE"):
        a, b = (round(l.dxf.start[0], 3), round(l.dxf.start[1], 3)), (round(l.dxf.end[0], 3), round(l.dxf.end[1], 3))
        ends.setdefault(a, []).append(b)
        ends.setdefault(b, []).append(a)
    seen, best = set(), 0.0
    for start in ends:
        if start in seen:
            continue
        ring, prev, here = [start], None, start
        while True:
            seen.add(here)
            nxt = [p for p in ends[here] if p != prev]
            if not nxt or nxt[0] == start:
                break
            prev, here = here, nxt[0]
            ring.append(here)
        area = abs(sum(p[0] * q[1] - q[0] * p[1] for p, q in zip(ring, ring[1:] + ring[:1]))) / 2
        best = max(best, area)
    return best / 1e6


if sys.argv[4].endswith(".dxf"):
    plan = outline_area(sys.argv[4])
else:
    plan = float(sys.argv[4]) * float(sys.argv[5]) / 1e6
sheets = []
for e in msp.query("LWPOLYLINE"):
    if e.has_xdata("takeoff data"):
        fields = re.findall(r'"[^"]*"|\S+', e.get_xdata("takeoff data")[0][1])
        pts = [v[:2] for v in e.get_points()]
        xs, ys = [p[0] for p in pts], [p[1] for p in pts]
        sheets.append([fields[2], (min(xs), min(ys), max(xs), max(ys)), 0.0])
for m in msp.query("LWPOLYLINE"):
    record = None
    for app in ("truss bchord", "truss tchord", "truss hchord", "truss rchord", "truss wchord"):
        record = record or text(m, app)
    if record is None:
        continue
    f = shlex.split(record)
    pts = [(p[0], p[1]) for p in m.get_points("xy")]
    mass = float(f[11] if f[17].upper() == "B" else f[6])
    for s in sheets:
        x0, y0, x1, y1 = s[1]
        if x0 <= pts[0][0] <= x1 and y0 <= pts[0][1] <= y1:
            s[2] += mass * math.hypot(pts[-1][0] - pts[0][0], pts[-1][1] - pts[0][1]) / 1000 * 9.81 / 1000
            break
weight = {s[0]: s[2] for s in sheets}
own = sum(weight.get(t[0], 0.0) for t in trusses)
print("roof %.4f %.4f" % (roof_dead * plan / math.cos(pitch) + ceiling_dead * plan + own, live * plan / math.cos(pitch)))
print("own %.4f" % own)
for label in sorted(weight):
    print("members %s %.4f" % (label, weight[label]))
print("plan %.4f" % plan)

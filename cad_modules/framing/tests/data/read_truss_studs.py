# Where each truss of a saved drawing lands on the studs of the load-bearing wall under it, read from
# the drawing's geometry alone: the truss lines ("zt_ty"), the wall traces ("panel code", "panel
# load" field 1 "L") and the stud outlines ("panel stud", their plan footprint projected on the
# wall's centre line; an outline drawn hidden is a stud over an opening, which the frame cuts into
# cripples). Prints one line per truss crossing a load-bearing wall:
#   <wall> <truss label> <type> <truss length> <along the wall> <off> <span> <over an opening: 1/0>
# `off` is the distance from the crossing to the nearest stud's footprint (0 on a stud), `span`
# the clear span between the faces of the studs either side of it (0 on a stud), mm.
#
# usage: read_truss_studs.py plan.dxf
import math
import sys

import ezdxf

from truss_plan import centre_line, crossing
from xdata_fields import fields, record

d = ezdxf.readfile(sys.argv[1])
m = d.modelspace()


walls, openings = [], []
for t in m.query("TRACE"):
    v = [t.dxf.vtx0, t.dxf.vtx1, t.dxf.vtx2, t.dxf.vtx3]
    code, load = record(t, "panel code"), record(t, "panel load")
    if code is not None and load is not None and fields(load)[1] == "L":
        c = fields(code)
        a, b = centre_line(v)
        n = math.hypot(b[0] - a[0], b[1] - a[1])
        walls.append({"label": c[5] + c[6], "a": a, "u": ((b[0] - a[0]) / n, (b[1] - a[1]) / n), "n": n,
                      "width": min(math.hypot(v[1][0] - v[0][0], v[1][1] - v[0][1]),
                                   math.hypot(v[2][0] - v[0][0], v[2][1] - v[0][1])), "studs": [], "openings": []})
    elif record(t, "panel opening") is not None:
        openings.append(centre_line(v))


def along(w, p):
    return (p[0] - w["a"][0]) * w["u"][0] + (p[1] - w["a"][1]) * w["u"][1]


def across(w, p):
    return abs((p[1] - w["a"][1]) * w["u"][0] - (p[0] - w["a"][0]) * w["u"][1])


for s in m.query("LWPOLYLINE[layer=='panel_stud']"):
    pts = [(p[0], p[1]) for p in s.get_points()]
    cx, cy = sum(p[0] for p in pts) / len(pts), sum(p[1] for p in pts) / len(pts)
    for w in walls:
        if across(w, (cx, cy)) <= w["width"] / 2 + 1 and -1 <= along(w, (cx, cy)) <= w["n"] + 1:
            u = [along(w, p) for p in pts]
            w["studs"].append((min(u), max(u)))
            break
for a, b in openings:
    for w in walls:
        mid = ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2)
        if across(w, mid) <= w["width"] / 2 + 1:
            w["openings"].append(sorted((along(w, a), along(w, b))))

for t in m.query("LINE"):
    kind = record(t, "zt_ty")
    if kind is None:
        continue
    s, e = t.dxf.start, t.dxf.end
    label = record(t, "zt_labeled") or "-"
    for w in walls:
        b = (w["a"][0] + w["u"][0] * w["n"], w["a"][1] + w["u"][1] * w["n"])
        at = crossing(s, e, w["a"], b)
        if at is None:
            continue
        x = (s[0] + at * (e[0] - s[0]), s[1] + at * (e[1] - s[1]))
        p = along(w, x)
        off = min([0 if lo <= p <= hi else min(abs(p - lo), abs(p - hi)) for lo, hi in w["studs"]] or [math.inf])
        over = any(lo < p < hi for lo, hi in w["openings"])
        left = [hi for lo, hi in w["studs"] if hi < p]
        right = [lo for lo, hi in w["studs"] if lo > p]
        span = min(right) - max(left) if off > 0 and left and right else 0
        print("%s %s %s %.0f %.1f %.1f %.1f %d" % (w["label"], label.split()[0] if label.split() else "-", kind,
                                                   math.hypot(e[0] - s[0], e[1] - s[1]), p, off, span,
                                                   1 if over else 0))

"""Checks a laid-out roof plan independently of the layout's own arithmetic (ezdxf and shapely).

usage: check_layout.py drawing.dxf X0 Y0 X1 Y1

Prints the number of plan truss lines of each type ("type NAME N"), then
  jacks N ON   N jack lines (LINEs carrying "zt_jack"), ON of them ending on a hip line
               (a LINE carrying "zt_hip") within 0.01;
  coincide K   K pairs of plan truss lines that lie on one another over more than 1 unit;
  outside K    K plan truss lines not inside the widened block X0 Y0 X1 Y1 (0.01 allowed).
Plan truss lines are the LINEs carrying "zt_truss" except the eave lines ("zt_eave")."""
import collections
import sys

import ezdxf
from shapely.geometry import LineString, Point, box

doc = ezdxf.readfile(sys.argv[1])
block = box(*[float(v) for v in sys.argv[2:6]]).buffer(0.01)
trusses, hips, jacks = [], [], []
types = collections.Counter()
for e in doc.modelspace().query("LINE"):
    if not e.has_xdata("zt_truss") or e.has_xdata("zt_eave"):
        continue
    line = LineString([tuple(e.dxf.start)[:2], tuple(e.dxf.end)[:2]])
    trusses.append(line)
    types[e.get_xdata("zt_ty")[0].value] += 1
    if e.has_xdata("zt_hip"):
        hips.append(line)
    if e.has_xdata("zt_jack"):
        jacks.append(line)
for name in sorted(types):
    print("type", name, types[name])
on = sum(1 for j in jacks if any(h.distance(Point(j.coords[-1])) < 0.01 for h in hips))
print("jacks", len(jacks), on)
coincide = 0
for i, a in enumerate(trusses):
    for b in trusses[i + 1:]:
        shared = a.intersection(b)
        if shared.length > 1:
            coincide += 1
print("coincide", coincide)
print("outside", sum(1 for t in trusses if not block.contains(t)))

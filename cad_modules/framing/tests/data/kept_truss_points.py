# The reactions the truss module's builder kept on a traced house's truss lines against the truss
# points the wall module put on its walls, from the drawing alone (ezdxf):
#   supports <number of support lines>
#   status <sheet status> <truss lines of that status> <of them keeping reactions>
# where a truss line's status is the "Engineering Status" text on the sheet of its label, and for
# each wall given, the kept supports standing on it (a truss line crossing its centre line, the
# support within the wall's trace: within half its width of the centre line and along its length)
# and its "panel truss points" (place from the wall's start, G Q Wu Wd S, the label):
#   wall <label> <kept> <points> <kept G> <points G> <largest kept 1.2 G + Wd> <kept without a point>
#        <line G>
# a kept support's point being the one of the same truss at the same place along the wall (1 mm)
# carrying at least its G and Wd (0.0001 kN: the stud takes the larger of the truss's share and its
# kept reaction), the kept supports without one listed ("-": none), and the dead
# line load the wall is designed on (its load group's G3, "panel load" field 4) times its length. A support
# at the end of its truss's line where another truss's line crosses the wall (a hip's end on the
# common it meets) stands on that truss, not on the wall.
#
# usage: kept_truss_points.py plan.dxf WALL...
import math
import shlex
import sys

import ezdxf

from truss_plan import centre_line, crossing, sheet_boxes
from xdata_fields import record as text, truss_supports

d = ezdxf.readfile(sys.argv[1])
msp = d.modelspace()

print("supports %d" % sum(1 for e in msp.query("LINE") if e.has_xdata("support_line")))

boxes = sheet_boxes(msp)
status = {}
for t in msp.query("TEXT"):
    if t.dxf.text.startswith("Engineering Status = "):
        x, y = t.dxf.insert[0], t.dxf.insert[1]
        for label, (x0, y0, x1, y1) in boxes:
            if x0 <= x <= x1 and y0 <= y <= y1:
                status[label] = t.dxf.text[len("Engineering Status = "):].split()[0]

lines = []
counts = {}
for t in msp.query("LINE"):
    label = text(t, "zt_labeled")
    if label is None or text(t, "zt_ty") is None:
        continue
    kept = truss_supports(text(t, "zt_reactions"))
    lines.append((label, t.dxf.start, t.dxf.end, [kept[i:i + 6] for i in range(0, len(kept), 6)]))
    c = counts.setdefault(status.get(label, "none"), [0, 0])
    c[0] += 1
    c[1] += 1 if kept else 0
for s in sorted(counts):
    print("status %s %d %d" % (s, counts[s][0], counts[s][1]))

for e in msp.query("TRACE"):
    code = text(e, "panel code")
    if code is None or "".join(code.split()[5:7]) not in sys.argv[2:]:
        continue
    v = [e.dxf.vtx0, e.dxf.vtx1, e.dxf.vtx2, e.dxf.vtx3]
    a, b = centre_line(v)
    n = math.hypot(b[0] - a[0], b[1] - a[1])
    ux, uy = (b[0] - a[0]) / n, (b[1] - a[1]) / n
    half = max(abs((p[1] - a[1]) * ux - (p[0] - a[0]) * uy) for p in v)
    points = []
    for p in ([value for c, value in e.get_xdata("panel truss points") if c == 1000]
              if e.has_xdata("panel truss points") else []):
        f = shlex.split(p)
        points.append(([float(x) for x in f[:6]], f[6]))
    kept = []
    for label, s, t, reactions in lines:
        if crossing(s, t, a, b) is None:
            continue
        length = math.hypot(t[0] - s[0], t[1] - s[1])
        for r in reactions:
            x, y = s[0] + (t[0] - s[0]) * r[0] / length, s[1] + (t[1] - s[1]) * r[0] / length
            off = abs((y - a[1]) * ux - (x - a[0]) * uy)
            along = (x - a[0]) * ux + (y - a[1]) * uy
            if off <= half + 0.5 and -0.5 <= along <= n + 0.5:
                kept.append((label, along, r, r[0] <= 1 or r[0] >= length - 1))
    # A support standing on another truss's line too (a hip's end on the common it meets) is that
    # truss's to carry, not the wall's.
    crossings = []
    for label, s, t, _ in lines:
        u = crossing(s, t, a, b)
        if u is not None:
            crossings.append((label, (s[0] + (t[0] - s[0]) * u - a[0]) * ux + (s[1] + (t[1] - s[1]) * u - a[1]) * uy))
    kept = [k for k in kept if not (k[3] and any(l != k[0] and abs(x - k[1]) <= 1 for l, x in crossings))]
    unmatched = [label for label, along, r, _ in kept
                 if not any(l == label and abs(p[0] - along) <= 1 and p[1] >= r[1] - 1e-4 and
                            p[4] >= r[4] - 1e-4 for p, l in points)]
    g3 = float(shlex.split(text(e, "panel load"))[4].split()[3])
    print("wall %s %d %d %.4f %.4f %.4f %s %.4f" % ("".join(code.split()[5:7]), len(kept), len(points),
                                                   sum(r[1] for _, _, r, _ in kept), sum(p[1] for p, _ in points),
                                                   max((1.2 * r[1] + r[4] for _, _, r, _ in kept), default=0),
                                                   ",".join(unmatched) or "-", g3 * n / 1000))

# Reads a rough-in plan round the outline "x,y x,y ..." set in by the offset: whether the set-in
# outline left in the drawing is shapely's buffer(-offset) of the outline with mitred corners, the
# guide lines (ends, linetype, colour), the piers and posts of each kind, how many guide-line ends
# an engaged pier is centred on (its edge on the perimeter halved by the end), and how many
# interior piers are centred on a guide line.
import sys
from collections import Counter

import ezdxf
from shapely.geometry import LineString, Point, Polygon

doc = ezdxf.readfile(sys.argv[1])
msp = doc.modelspace()
outline = Polygon([tuple(float(v) for v in p.split(",")) for p in sys.argv[2].split()])
offset = float(sys.argv[3])
set_in = [e for e in msp.query("LWPOLYLINE") if e.dxf.layer != "outline"]
if not set_in:
    print("set-in none")
for e in set_in:
    made = Polygon([(x, y) for x, y in e.get_points("xy")])
    wanted = outline.buffer(-offset, join_style=2)
    print("set-in", "matches" if made.symmetric_difference(wanted).area < 1e-6 else "differs")


def g(v):
    return "%g" % (round(v, 3) + 0)


guides = [e for e in msp.query("LINE") if e.has_xdata("zf_ibearer")]
for e in guides:
    print("guide %s,%s %s,%s %s %d" % (g(e.dxf.start.x), g(e.dxf.start.y), g(e.dxf.end.x), g(e.dxf.end.y),
                                        e.dxf.linetype, e.dxf.color))
kinds = Counter()
engaged, interior = [], []
for t in msp.query("TRACE[layer=='zf_pier']"):
    app = next(a for a in ("zf_engaged_pier", "zf_isolated_pier", "zf_steel_post") if t.has_xdata(a))
    kinds[app] += 1
    c = [(t.dxf.get(f"vtx{i}").x, t.dxf.get(f"vtx{i}").y) for i in range(4)]
    (engaged if app == "zf_engaged_pier" else interior).append(c)
print(" ".join("%s:%d" % kv for kv in sorted(kinds.items())))
ends = [p for e in guides for p in (e.dxf.start, e.dxf.end)]
centred = sum(1 for p in ends if any(Point((c[0][0] + c[1][0]) / 2, (c[0][1] + c[1][1]) / 2).distance(Point(p.x, p.y))
                                     < 1e-6 for c in engaged))
print("engaged on guide ends %d/%d" % (centred, len(ends)))
lines = [LineString([(e.dxf.start.x, e.dxf.start.y), (e.dxf.end.x, e.dxf.end.y)]) for e in guides]
on = sum(1 for c in interior if any(l.distance(Point((c[0][0] + c[3][0]) / 2, (c[0][1] + c[3][1]) / 2)) < 1e-6
                                    for l in lines))
print("interior on guides %d/%d" % (on, len(interior)))

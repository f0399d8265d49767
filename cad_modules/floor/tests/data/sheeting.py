# Reads a sheeted floor: the entity types with their layers; each sheeting hatch with its pattern,
# colour, quantities and area (against shapely's area of the outline "x,y x,y ..." when given) and,
# for a pattern of parallel lines, its angle, base point and spacing; each deck sheet outline with
# its corners (from the lowest, leftmost one) and quantities; the sheet labels, edge former pieces (with their order length and
# edge former name) and edge labels. Application names are compared without letter case, as the
# host registers them.
import sys
from collections import Counter

import ezdxf
from shapely.geometry import Polygon


def g(v):
    return "%g" % (round(v, 3) + 0)


def xdata(e, app):
    if e.xdata is None:
        return None
    for name, tags in e.xdata.data.items():
        if name.lower() == app.lower():
            return "".join(str(t.value) for t in tags if t.code == 1000)
    return None


doc = ezdxf.readfile(sys.argv[1])
msp = doc.modelspace()
print(" ".join("%s:%s:%d" % (t, l, n) for (t, l), n in sorted(Counter((e.dxftype(), e.dxf.layer) for e in msp).items())))
for h in msp.query("HATCH"):
    line = "hatch %s colour %d qty %s area %s" % (h.dxf.pattern_name, h.dxf.color, xdata(h, "fsheet_qty"),
                                                  g(float(xdata(h, "fsheet_area"))))
    if len(sys.argv) > 2:
        outline = Polygon([tuple(float(v) for v in p.split(",")) for p in sys.argv[2].split()])
        line += " shapely %s" % g(outline.area / 1e6)
    print(line)
    if h.dxf.pattern_name == "_USER":
        for p in h.pattern.lines:
            print("  lines at %s through %s,%s every %s" % (g(p.angle), g(p.base_point[0]), g(p.base_point[1]),
                                                           g(ezdxf.math.Vec2(p.offset).magnitude)))
for p in msp.query("LWPOLYLINE[layer=='Floor_Sheet']"):
    corners = [(round(x, 3) + 0, round(y, 3) + 0) for x, y in p.get_points("xy")]
    first = corners.index(min(corners, key=lambda c: (c[1], c[0])))  # from the lowest, leftmost corner
    corners = corners[first:] + corners[:first]
    print("sheet", " ".join("%s,%s" % (g(x), g(y)) for x, y in corners), "qty", xdata(p, "fsheet_qty"))
for t in msp.query("TEXT"):
    print("text %s %s at %s,%s" % (t.dxf.layer, t.dxf.text, g(t.dxf.align_point.x), g(t.dxf.align_point.y)))
for e in msp.query("LINE[layer=='Floor_edge']"):
    print("edge %s,%s %s,%s order %s %s" % (g(e.dxf.start.x), g(e.dxf.start.y), g(e.dxf.end.x), g(e.dxf.end.y),
                                            g(float(xdata(e, "Edge_length"))), xdata(e, "Floor_edge")))

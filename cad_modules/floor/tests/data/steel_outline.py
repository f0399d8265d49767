# Reads the outlines a steel section or purlin command drew: for each LWPOLYLINE its vertices
# "x,y" (with "~bulge" on arcs), "closed" and, when it closes, its area by shapely over the path ezdxf follows
# through the arcs; each CIRCLE's centre and radius; each LINE; each TEXT's insertion point, height,
# rotation and text; each DIMENSION's text or measurement; then each group's entity types.
# Numbers are rounded to 3 decimals. The arcs are followed on their circles (ezdxf's bulge_to_arc),
# 20000 steps to a full turn; areas to 2 decimals.
import math
import sys

import ezdxf
from ezdxf.math import bulge_to_arc
from shapely.geometry import Polygon


def flatten(vertices, closed):
    out = []
    pairs = list(zip(vertices, vertices[1:] + (vertices[:1] if closed else [])))
    for (x0, y0, b), (x1, y1, _) in pairs:
        out.append((x0, y0))
        if abs(b) > 1e-12:
            centre, start, end, radius = bulge_to_arc((x0, y0), (x1, y1), b)
            sweep = (end - start) % (2 * math.pi)
            steps = max(2, int(20000 * sweep / (2 * math.pi)))
            for k in range(1, steps):
                a = start + sweep * k / steps if b > 0 else end - sweep * k / steps
                out.append((centre.x + radius * math.cos(a), centre.y + radius * math.sin(a)))
    if not closed:
        out.append(vertices[-1][:2])
    return out


def n(v):
    s = "%.3f" % v
    s = s.rstrip("0").rstrip(".")
    return "0" if s == "-0" else s


doc = ezdxf.readfile(sys.argv[1])
msp = doc.modelspace()
for e in msp:
    t = e.dxftype()
    if t == "LWPOLYLINE":
        points = []
        for x, y, s, _, b in e.get_points("xyseb"):
            points.append("%s,%s" % (n(x), n(y)) + ("~%s" % n(b) if abs(b) > 1e-9 else ""))
        flat = flatten([(x, y, b) for x, y, b in e.get_points("xyb")], e.closed)
        area = Polygon(flat).area if len(flat) >= 3 else 0.0
        ring = e.closed or points[0].split("~")[0] == points[-1].split("~")[0]
        print("LWPOLYLINE%s %s" % (" closed" if e.closed else "", " ".join(points)) + (" area %.2f" % area if ring else ""))
        for app in ("Purlin_start", "Purlin_data"):
            if e.has_xdata(app):
                print("  %s %s" % (app, " ".join(str(v) if c == 1000 else "%s,%s" % (n(v[0]), n(v[1]))
                                                 for c, v in e.get_xdata(app))))
    elif t == "CIRCLE":
        print("CIRCLE %s,%s r%s" % (n(e.dxf.center.x), n(e.dxf.center.y), n(e.dxf.radius)))
    elif t == "LINE":
        print("LINE %s,%s %s,%s" % (n(e.dxf.start.x), n(e.dxf.start.y), n(e.dxf.end.x), n(e.dxf.end.y)))
    elif t == "TEXT":
        at = e.dxf.align_point if e.dxf.halign or e.dxf.valign else e.dxf.insert
        print("TEXT %s,%s h%s r%s %s" % (n(at.x), n(at.y), n(e.dxf.height), n(e.dxf.rotation), e.dxf.text))
    elif t == "DIMENSION":
        print("DIMENSION %s layer %s text %s" % (n(e.dxf.actual_measurement), e.dxf.layer, e.dxf.text))
    else:
        print(t)
for name, group in doc.groups:
    print("group", " ".join(sorted(g.dxftype() for g in group)))

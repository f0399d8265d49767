#!/usr/bin/python3
"""What a drawn truss sheet holds, one line per entity, for the truss drawing's tests: the audit's
errors, the border's applications in order and its size, every text (layer, text, height and
rotation in text sizes and degrees, colour, justification, applications), every polyline (layer,
vertex count, closed, colour, height in text sizes, applications; for member outlines the record's
fields 17 and 18 and the length of the edge drawn from), circles, views, and for each fastener
count its offset above (+) or below (-) the fixing in drawing units.

usage: read_sheet.py drawing.dxf"""
import math
import sys

import ezdxf

doc = ezdxf.readfile(sys.argv[1])
auditor = doc.audit()
print("audit errors", len(auditor.errors))
msp = doc.modelspace()


def apps(e):
    return ",".join(e.xdata.data.keys()) if e.xdata else ""


def field(record, n):
    import shlex
    try:
        f = shlex.split(record)
    except ValueError:
        f = record.split()
    return f[n] if n < len(f) else ""


t = 1.0
for e in msp.query("LWPOLYLINE"):
    if e.has_xdata("border size"):
        t = float(e.get_xdata("text size")[0][1])
        pts = e.get_points("xy")
        print("border apps", apps(e))
        print("border", "x0 %.2f y0 %.2f w %.2f h %.2f t %.4f" % (pts[0][0], pts[0][1], pts[2][0] - pts[0][0],
                                                                 pts[2][1] - pts[0][1], t),
              "view", e.get_xdata("view name")[0][1])
circles = []
for e in msp:
    kind = e.dxftype()
    if kind == "TEXT":
        print("text %s %r h %.2f rot %.2f colour %d just %d %d apps %s" %
              (e.dxf.layer, e.dxf.text, e.dxf.height / t, e.dxf.rotation % 360, e.dxf.get("color", 256),
               e.dxf.halign, e.dxf.valign, apps(e)))
    elif kind == "LWPOLYLINE" and not e.has_xdata("border size"):
        pts = e.get_points("xy")
        ys = [p[1] for p in pts]
        line = "poly %s n %d closed %d colour %d height %.3f apps %s" % (
            e.dxf.layer, len(pts), e.closed, e.dxf.get("color", 256), (max(ys) - min(ys)) / t, apps(e))
        for app in ("truss bchord", "truss tchord", "truss hchord", "truss rchord", "truss wchord"):
            if e.has_xdata(app):
                record = e.get_xdata(app)[0][1]
                line += " member %s %s edge %.2f" % (field(record, 18), field(record, 17),
                                                     math.dist(pts[0], pts[3]))
        print(line)
    elif kind == "CIRCLE":
        circles.append(e)
        print("circle %s r %.2f apps %s" % (e.dxf.layer, e.dxf.radius, apps(e)))
    elif kind == "HATCH":
        print("hatch %s %s apps %s" % (e.dxf.layer, e.dxf.pattern_name, apps(e)))
for e in msp.query("TEXT"):
    if e.has_xdata("fixing qty"):
        p = e.dxf.align_point
        c = min(circles, key=lambda c: math.dist((c.dxf.center.x, c.dxf.center.y), (p.x, p.y)))
        print("count %s dy %+.1f" % (e.dxf.text, p[1] - c.dxf.center[1]))
for v in doc.views:
    print("view", v.dxf.name, "apps", apps(v))

#!/usr/bin/python3
"""What a detailing command left in a drawing, one entity a line in drawing order: type, layer,
colour, its points (a trace's groups 10..13, a circle's centre and radius, a text's alignment
point, height, rotation and justification, a polyline's vertices), then each application with its
first value. Numbers are rounded to two decimals. Then the groups with their entity types, and
the job record's applications.

usage: read_sheet.py drawing.dxf"""
import sys

import ezdxf

doc = ezdxf.readfile(sys.argv[1])


def n(v):
    v = round(float(v), 2)
    return ("%.2f" % (0.0 if v == 0 else v)).rstrip("0").rstrip(".")


def pt(p):
    return n(p[0]) + "," + n(p[1])


for e in doc.modelspace():
    t = e.dxftype()
    if t == "INSERT":
        continue
    parts = [t, e.dxf.layer, str(e.dxf.get("color", 256))]
    if t == "TRACE":
        parts.append(" ".join(pt(e.dxf.get(v)) for v in ("vtx0", "vtx1", "vtx2", "vtx3")))
    elif t == "LWPOLYLINE":
        parts.append(" ".join(pt(p) for p in e.get_points("xy")))
    elif t == "LINE":
        parts.append(pt(e.dxf.start) + " " + pt(e.dxf.end))
    elif t == "CIRCLE":
        parts.append(pt(e.dxf.center) + " r" + n(e.dxf.radius))
    elif t == "TEXT":
        at = e.dxf.align_point if e.dxf.get("halign", 0) or e.dxf.get("valign", 0) else e.dxf.insert
        parts.append("'%s' at %s h%s rot%s j%d/%d" % (e.dxf.text, pt(at), n(e.dxf.height), n(e.dxf.get("rotation", 0)),
                                                     e.dxf.get("halign", 0), e.dxf.get("valign", 0)))
    elif t == "HATCH":
        parts.append(e.dxf.pattern_name + " " + n(e.dxf.get("pattern_angle", 0)))
    elif t == "POINT":
        parts.append(pt(e.dxf.location))
    if e.xdata:
        for name in e.xdata.data:
            values = e.get_xdata(name)
            parts.append("[%s=%s]" % (name, values[0][1] if values else ""))
    print(" ".join(parts))
for name, group in doc.groups:
    print("GROUP", " ".join(sorted(x.dxftype() for x in group)))
layer = doc.layers.get("0")
if layer.xdata:
    for name in layer.xdata.data:
        values = layer.get_xdata(name)
        print("JOB [%s=%s]" % (name, values[0][1] if values else ""))

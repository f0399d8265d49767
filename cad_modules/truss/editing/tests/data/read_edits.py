#!/usr/bin/python3
"""What the edit commands left in a drawing, one entity a line in drawing order, for the entities
on the truss's layers (members, fixings, supports, loads, restraints, texts, lists, hatches):
type, layer, colour, its points (vertices, a circle's centre and radius, a text's alignment point,
height, rotation and justifications), then each application with its first value. Numbers are
rounded to two decimals. Then the groups with their entity types, and the job record's marks.

usage: read_edits.py drawing.dxf"""
import sys

import ezdxf

doc = ezdxf.readfile(sys.argv[1])


def n(v):
    v = round(float(v), 2)
    return "%g" % (0.0 if v == 0 else v)


def pt(p):
    return n(p[0]) + "," + n(p[1])


LAYERS = {"truss_member", "truss_part", "support_point", "truss_point", "restraint_point", "truss_text", "cutting_list", "0"}
for e in doc.modelspace():
    if e.dxf.layer.lower() not in LAYERS:
        continue
    t = e.dxftype()
    parts = [t, e.dxf.layer, str(e.dxf.get("color", 256))]
    if t == "LWPOLYLINE":
        parts.append(("closed " if e.closed else "") + " ".join(pt(p) for p in e.get_points("xy")))
    elif t == "CIRCLE":
        parts.append(pt(e.dxf.center) + " r" + n(e.dxf.radius))
    elif t == "TEXT":
        at = e.dxf.align_point if e.dxf.get("halign", 0) or e.dxf.get("valign", 0) else e.dxf.insert
        parts.append("'%s' at %s h%s rot%s j%d/%d" % (e.dxf.text, pt(at), n(e.dxf.height), n(e.dxf.get("rotation", 0)),
                                                     e.dxf.get("halign", 0), e.dxf.get("valign", 0)))
    elif t == "HATCH":
        parts.append(e.dxf.pattern_name)
    if e.xdata:
        for name in e.xdata.data:
            values = e.get_xdata(name)
            parts.append("[%s=%s]" % (name, values[0][1] if values else ""))
    print(" ".join(parts))
for name, group in doc.groups:
    print("GROUP", " ".join(sorted(x.dxftype() for x in group)))
layer = doc.layers.get("0")
print("zt_2010", "yes" if layer.has_xdata("zt_2010") else "no")

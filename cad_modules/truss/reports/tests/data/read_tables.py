#!/usr/bin/python3
"""The summary tables in a drawing: every entity on layer "Report", one a line (type, colour, a
text's contents and alignment point or a polyline's vertices, to three decimals), then each group
as GROUP <entity count> <how many of them lie on "Report">.

usage: read_tables.py drawing.dxf"""
import sys

import ezdxf

doc = ezdxf.readfile(sys.argv[1])


def n(v):
    return ("%.3f" % v).rstrip("0").rstrip(".")


for e in doc.modelspace():
    if e.dxf.layer != "Report":
        continue
    t = e.dxftype()
    parts = [t, str(e.dxf.get("color", 256))]
    if t == "TEXT":
        at = e.dxf.align_point if e.dxf.get("halign", 0) or e.dxf.get("valign", 0) else e.dxf.insert
        parts += ["'%s'" % e.dxf.text, n(at[0]) + "," + n(at[1])]
    elif t == "LWPOLYLINE":
        parts += [n(p[0]) + "," + n(p[1]) for p in e.get_points("xy")]
    print(" ".join(parts))
for name, group in doc.groups:
    members = list(group)
    print("GROUP", len(members),
          sum(1 for x in members if x.dxf.layer == "Report"))

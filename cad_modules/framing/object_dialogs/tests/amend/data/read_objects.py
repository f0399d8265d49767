"""Prints the framing objects of a saved drawing as an independent reader sees them.

usage: read_objects.py DRAWING.dxf
One line per entity that carries extended data or lies on a framing layer:
  TYPE layer colour geometry | app=text ...
geometry: TRACE its four corners, CIRCLE centre and radius, LWPOLYLINE its vertices, TEXT its text;
numbers to three decimals.
"""
import sys

import ezdxf


def n(v):
    s = f"{v:.3f}"
    return "0.000" if s == "-0.000" else s


def p(pt):
    return f"({n(pt[0])},{n(pt[1])})"


doc = ezdxf.readfile(sys.argv[1])
for e in doc.modelspace():
    kind = e.dxftype()
    if kind == "TRACE":
        geometry = "".join(p(e.dxf.get(f"vtx{i}")) for i in range(4))
    elif kind == "CIRCLE":
        geometry = p(e.dxf.center) + " r" + n(e.dxf.radius)
    elif kind == "LWPOLYLINE":
        geometry = "".join(p(v) for v in e.get_points("xy"))
    elif kind == "TEXT":
        geometry = '"' + e.dxf.text + '"'
    else:
        geometry = ""
    apps = []
    if e.xdata:
        for app in e.xdata.data:
            tags = e.get_xdata(app)
            apps.append(app + "=" + " ".join(str(t.value) for t in tags if t.code in (1000, 1070, 1040)))
    print(kind, e.dxf.layer, e.dxf.get("color", 256), geometry, "|", " ; ".join(apps))

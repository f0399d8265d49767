#!/usr/bin/python3
"""What a drawing of drawn trusses holds, for the truss builder's end-to-end tests: the job
record's "zt_2010" mark, each border with its take-off record's label, the member outlines by
kind, the supports, each engineering status text with its colour, and a point on the outline of
the first web (for an edit that picks it).

usage: read_truss_details.py drawing.dxf"""
import sys

import ezdxf

doc = ezdxf.readfile(sys.argv[1])
msp = doc.modelspace()
layer = doc.layers.get("0")
print("zt_2010", layer.get_xdata("zt_2010")[0][1] if layer.has_xdata("zt_2010") else "none")
kinds = {}
web = None
for e in msp:
    if e.dxftype() == "LWPOLYLINE" and e.has_xdata("takeoff data"):
        print("border", e.get_xdata("takeoff data")[0][1].split()[2], "size", e.get_xdata("border size")[0][1])
    for kind in ("truss bchord", "truss tchord", "truss hchord", "truss wchord", "truss rchord"):
        if e.has_xdata(kind):
            kinds[kind] = kinds.get(kind, 0) + 1
    if web is None and e.dxftype() == "LWPOLYLINE" and e.has_xdata("truss wchord"):
        (x0, y0), (x1, y1) = [p[:2] for p in e.get_points()][:2]
        web = ((x0 + x1) / 2, (y0 + y1) / 2)
    if e.dxftype() == "LWPOLYLINE" and e.has_xdata("zt_support"):
        kinds["supports"] = kinds.get("supports", 0) + 1
for kind, count in sorted(kinds.items()):
    print(kind, count)
for e in msp.query("TEXT"):
    if e.has_xdata("engineer data"):
        print("status", repr(e.dxf.text), "colour", e.dxf.color, "data", repr(e.get_xdata("engineer data")[0][1]))
if web is not None:
    print(f"web at {web[0]:.3f},{web[1]:.3f}")

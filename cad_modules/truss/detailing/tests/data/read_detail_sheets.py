#!/usr/bin/python3
"""What the sheet commands left in a drawing, one item a line: each insert (block, insertion
point, y scale, then tag=value of its attributes), each named view (name, centre, width, height, its applications with their first value),
each line (its ends; TEMPLINE on layer "temp"), the header's USERI1, USERI2 and USERI5, and the job record's
applications with their first value. Numbers are rounded to two decimals.

usage: read_detail_sheets.py drawing.dxf"""
import sys

import ezdxf

doc = ezdxf.readfile(sys.argv[1])


def n(v):
    v = round(float(v), 2)
    return ("%.2f" % (0.0 if v == 0 else v)).rstrip("0").rstrip(".")


def pt(p):
    return n(p[0]) + "," + n(p[1])


for e in doc.modelspace():
    if e.dxftype() == "INSERT":
        attribs = " ".join("%s=%s" % (a.dxf.tag, a.dxf.text) for a in e.attribs)
        print("INSERT %s %s s%s %s" % (e.dxf.name, pt(e.dxf.insert), n(e.dxf.get("yscale", 1)), attribs))
    elif e.dxftype() == "LINE":
        kind = "TEMPLINE" if e.dxf.layer.lower() == "temp" else "LINE"
        print("%s %s %s" % (kind, pt(e.dxf.start), pt(e.dxf.end)))
for v in doc.views:
    apps = "".join(" [%s=%s]" % (a, v.get_xdata(a)[0][1]) for a in (v.xdata.data if v.xdata else []))
    print("VIEW %s %s w%s h%s%s" % (v.dxf.name, pt(v.dxf.center), n(v.dxf.width), n(v.dxf.height), apps))
for var in ("$USERI1", "$USERI2", "$USERI5"):
    print(var[1:], doc.header.get(var, "unset"))
layer = doc.layers.get("0")
if layer.xdata:
    for name in layer.xdata.data:
        values = layer.get_xdata(name)
        print("JOB [%s=%s]" % (name, values[0][1] if values else ""))

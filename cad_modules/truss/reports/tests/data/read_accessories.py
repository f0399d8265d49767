#!/usr/bin/python3
"""The accessories table of a drawing: each text carrying "toa data" with that record, one a line,
then the frame's width and height and the count of groups.

usage: read_accessories.py drawing.dxf"""
import sys

import ezdxf

doc = ezdxf.readfile(sys.argv[1])
for e in doc.modelspace().query("TEXT"):
    if e.has_xdata("toa data"):
        print("ROW", e.get_xdata("toa data")[0].value)
for p in doc.modelspace().query("LWPOLYLINE"):
    xs = [v[0] for v in p.get_points("xy")]
    ys = [v[1] for v in p.get_points("xy")]
    print("FRAME %.3f %.3f" % (max(xs) - min(xs), max(ys) - min(ys)))
print("GROUPS", len(list(doc.groups)))

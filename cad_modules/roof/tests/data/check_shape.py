# Checks a c:rrs drawing with shapely: the support outline (lines on Support_line, first four or
# all) against its eave outline (roof lines without HIP): prints the outline's extent and centre
# and the area left between the eaves and shapely's mitred buffer of the support outline.
import sys

import ezdxf
from shapely.geometry import Polygon

d = ezdxf.readfile(sys.argv[1])
eave_width = float(sys.argv[2])
lines = list(d.modelspace().query("LINE"))
support = [e for e in lines if e.dxf.layer == "Support_line"][:4]
eaves = [e for e in lines if e.dxf.layer == "roof_line" and not e.has_xdata("HIP")]
outline = Polygon([(e.dxf.start.x, e.dxf.start.y) for e in support])
eave = Polygon([(e.dxf.start.x, e.dxf.start.y) for e in eaves])
x0, y0, x1, y1 = outline.bounds
print("outline %.2f x %.2f at %.2f,%.2f" % (x1 - x0, y1 - y0, (x0 + x1) / 2, (y0 + y1) / 2))
print("eave difference %.6f" % outline.buffer(eave_width, join_style=2).symmetric_difference(eave).area)
print("eave lengths", " ".join("%.2f" % e.dxf.start.distance(e.dxf.end) for e in eaves))
print("support lengths", " ".join("%.2f" % e.dxf.start.distance(e.dxf.end) for e in lines if e.dxf.layer == "Support_line"))
print("hips", " ".join("%.2f" % e.dxf.start.distance(e.dxf.end) for e in lines if e.has_xdata("HIP")))

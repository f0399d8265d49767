# Prints the lines of a drawing: end points, layer and roof-line applications; other entities by
# type.
import sys

import ezdxf

APPS = ("roof_line", "zt_limit", "zt_truss", "RIDGE", "HIP", "VALLEY", "BARGE", "DUTCH", "SADDLE")
d = ezdxf.readfile(sys.argv[1])
for e in d.modelspace():
    if e.dxftype() != "LINE":
        print(e.dxftype().lower())
        continue
    marks = " ".join(a + "=" + e.get_xdata(a)[0].value for a in APPS if e.has_xdata(a))
    print("%.2f,%.2f-%.2f,%.2f %s %s" % (e.dxf.start.x, e.dxf.start.y, e.dxf.end.x, e.dxf.end.y, e.dxf.layer, marks))

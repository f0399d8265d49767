# Prints, per TRACE, its corners 10 and 12 and its width (the distance from 10 to 11).
import math
import sys

import ezdxf

doc = ezdxf.readfile(sys.argv[1])
for t in doc.modelspace().query("TRACE"):
    v = [t.dxf.vtx0, t.dxf.vtx1, t.dxf.vtx2, t.dxf.vtx3]
    x0, y0, x2, y2 = (round(c, 1) + 0.0 for c in (v[0].x, v[0].y, v[2].x, v[2].y))
    print("%.1f,%.1f %.1f,%.1f %.3f" % (x0, y0, x2, y2, math.dist(v[0], v[1])))

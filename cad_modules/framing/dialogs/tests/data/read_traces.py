"""Prints each TRACE of a DXF drawing: its layer, colour, the distance between corners 10 and 11
and between 12 and 13, and the applications of its extended data."""
import math
import sys

import ezdxf

doc = ezdxf.readfile(sys.argv[1])
for e in doc.modelspace().query("TRACE"):
    v = e.vertices()  # corners 10, 11, 12, 13
    d1 = math.hypot(v[0].x - v[1].x, v[0].y - v[1].y)
    d2 = math.hypot(v[2].x - v[3].x, v[2].y - v[3].y)
    apps = sorted(e.xdata.data.keys()) if e.xdata else []
    print(f"trace {e.dxf.layer} {e.dxf.get('color', 256)} {d1:.3f} {d2:.3f} {','.join(apps)}")

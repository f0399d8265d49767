# Writes a drawing of floor outlines: each argument "x,y x,y ..." is one outline, drawn as one
# closed LWPOLYLINE when it begins "poly:", else as LINEs.
import sys

import ezdxf

doc = ezdxf.new("R2000")
msp = doc.modelspace()
for spec in sys.argv[2:]:
    poly = spec.startswith("poly:")
    points = [tuple(float(v) for v in p.split(",")) for p in spec.removeprefix("poly:").split()]
    if poly:
        msp.add_lwpolyline(points, close=True, dxfattribs={"layer": "outline"})
    else:
        for a, b in zip(points, points[1:] + points[:1]):
            msp.add_line(a, b, dxfattribs={"layer": "outline"})
doc.saveas(sys.argv[1])

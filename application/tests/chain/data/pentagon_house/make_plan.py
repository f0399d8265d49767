# Writes a pentagon house plan on its walls' outer faces: a regular pentagon of 5,000 sides, each
# corner 108 degrees (each turning 72), the first side along the x axis from the origin, as lines
# on layer "Plan" (millimetres), the drawing units decimal.
import math
import sys

import ezdxf

d = ezdxf.new("R2000")
d.header["$LUNITS"] = 2
d.header["$INSUNITS"] = 4
d.layers.new("Plan")
m = d.modelspace()
outline = [(0.0, 0.0)]
for k in range(5):
    x, y = outline[-1]
    outline.append((x + 5000 * math.cos(math.radians(72 * k)), y + 5000 * math.sin(math.radians(72 * k))))
outline[-1] = (0.0, 0.0)
for a, b in zip(outline, outline[1:]):
    m.add_line(a, b, dxfattribs={"layer": "Plan"})
d.saveas(sys.argv[1])

# Writes a 7,000 x 6,000 house plan on its walls' centre lines with two internal walls from the
# front wall to the back one, butting into both at an angle: one leaving the front 500 from its
# left end at 60 degrees, one leaving it 6,800 along at 110 degrees, as lines on layer "Plan"
# (millimetres), the drawing units decimal.
import math
import sys

import ezdxf

d = ezdxf.new("R2000")
d.header["$LUNITS"] = 2
d.header["$INSUNITS"] = 4
d.layers.new("Plan")
m = d.modelspace()
lines = [((0, 0), (7000, 0)), ((7000, 0), (7000, 6000)), ((7000, 6000), (0, 6000)), ((0, 6000), (0, 0))]
for start, degrees in ((500, 60), (6800, 110)):
    lines.append(((start, 0), (start + 6000 / math.tan(math.radians(degrees)), 6000)))
for a, b in lines:
    m.add_line(a, b, dxfattribs={"layer": "Plan"})
d.saveas(sys.argv[1])

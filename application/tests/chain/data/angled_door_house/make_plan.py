# Writes a 12,000 x 4,000 house plan on its walls' centre lines with two internal walls from the
# front wall to the back one, butting into both at 45 degrees: one leaving the front 500 from its
# left end at 45 degrees, one leaving it 11,500 along at 135 degrees, as lines on layer "Plan"
# (millimetres), the drawing units decimal.
import math
import sys

import ezdxf

d = ezdxf.new("R2000")
d.header["$LUNITS"] = 2
d.header["$INSUNITS"] = 4
d.layers.new("Plan")
m = d.modelspace()
lines = [((0, 0), (12000, 0)), ((12000, 0), (12000, 4000)), ((12000, 4000), (0, 4000)), ((0, 4000), (0, 0))]
for start, degrees in ((500, 45), (11500, 135)):
    lines.append(((start, 0), (start + 4000 / math.tan(math.radians(degrees)), 4000)))
for a, b in lines:
    m.add_line(a, b, dxfattribs={"layer": "Plan"})
d.saveas(sys.argv[1])

# Writes a Z-shaped house plan on its walls' centre lines: an 8,000 x 4,000 block whose back steps
# up 2,000 to a 6,000-deep block on the left through a wall at 30 degrees to the two square walls it
# joins (one corner of 150 degrees, one re-entrant of 210), as lines on layer "Plan" (millimetres),
# the drawing units decimal.
import math
import sys

import ezdxf

d = ezdxf.new("R2000")
d.header["$LUNITS"] = 2
d.header["$INSUNITS"] = 4
d.layers.new("Plan")
m = d.modelspace()
run = 2000 / math.tan(math.radians(30))
outline = [(0, 0), (8000, 0), (8000, 4000), (5000, 4000), (5000 - run, 6000), (0, 6000), (0, 0)]
for a, b in zip(outline, outline[1:]):
    m.add_line(a, b, dxfattribs={"layer": "Plan"})
d.saveas(sys.argv[1])

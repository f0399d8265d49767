# Writes a triangular house plan on its walls' centre lines: a 7,000 front wall, a 5,461 wall
# leaving its left end at 20 degrees and a 2,641 wall leaving its right end at 135 degrees, meeting
# at an acute point of 20 degrees, one of 45 and a corner of 115, as lines on layer "Plan"
# (millimetres), the drawing units decimal.
import math
import sys

import ezdxf

d = ezdxf.new("R2000")
d.header["$LUNITS"] = 2
d.header["$INSUNITS"] = 4
d.layers.new("Plan")
m = d.modelspace()
side = 7000 * math.sin(math.radians(45)) / math.sin(math.radians(115))
apex = (side * math.cos(math.radians(20)), side * math.sin(math.radians(20)))
outline = [(0, 0), (7000, 0), apex, (0, 0)]
for a, b in zip(outline, outline[1:]):
    m.add_line(a, b, dxfattribs={"layer": "Plan"})
d.saveas(sys.argv[1])

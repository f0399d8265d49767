# Writes a 12,000 x 8,000 house plan on its walls' centre lines whose front steps out into an
# octagonal bay: three 1,500 sides of a regular octagon, the two sides leaving the front at 45
# degrees, each of the bay's four corners turning 45 degrees, as lines on layer "Plan"
# (millimetres), the drawing units decimal.
import math
import sys

import ezdxf

d = ezdxf.new("R2000")
d.header["$LUNITS"] = 2
d.header["$INSUNITS"] = 4
d.layers.new("Plan")
m = d.modelspace()
s = 1500 / math.sqrt(2)
outline = [(0, 0), (4500, 0), (4500 + s, -s), (6000 + s, -s), (6000 + 2 * s, 0), (12000, 0), (12000, 8000), (0, 8000),
           (0, 0)]
for a, b in zip(outline, outline[1:]):
    m.add_line(a, b, dxfattribs={"layer": "Plan"})
d.saveas(sys.argv[1])

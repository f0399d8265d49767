# Writes a house plan with a hexagonal bay on its walls' centre lines: a 9,000 x 5,000 block whose
# front steps out 866 into a bay of three 1,000, 2,000 and 1,000 walls, each corner of the bay
# turning 60 degrees (two of 120 degrees, two re-entrant of 240), as lines on layer "Plan"
# (millimetres), the drawing units decimal.
import math
import sys

import ezdxf

d = ezdxf.new("R2000")
d.header["$LUNITS"] = 2
d.header["$INSUNITS"] = 4
d.layers.new("Plan")
m = d.modelspace()
deep = 1000 * math.sin(math.radians(60))
outline = [(0, 0), (3000, 0), (3500, -deep), (5500, -deep), (6000, 0), (9000, 0), (9000, 5000), (0, 5000), (0, 0)]
for a, b in zip(outline, outline[1:]):
    m.add_line(a, b, dxfattribs={"layer": "Plan"})
d.saveas(sys.argv[1])

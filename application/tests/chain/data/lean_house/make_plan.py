# Writes a house plan on its walls' centre lines whose side wall leans: an 8,000 x 4,000 outline
# whose right wall runs from the front's end at 75 degrees to it (a corner turning by 105 degrees,
# inside 75, and one turning by 75, inside 105), as lines on layer "Plan" (millimetres), the
# drawing units decimal.
import math
import sys

import ezdxf

d = ezdxf.new("R2000")
d.header["$LUNITS"] = 2
d.header["$INSUNITS"] = 4
d.layers.new("Plan")
m = d.modelspace()
lean = 4000 / math.tan(math.radians(75))
outline = [(0, 0), (8000, 0), (8000 - lean, 4000), (0, 4000), (0, 0)]
for a, b in zip(outline, outline[1:]):
    m.add_line(a, b, dxfattribs={"layer": "Plan"})
d.saveas(sys.argv[1])

# Writes a house plan with a bay on its walls' centre lines: a 9,000 x 5,000 block whose front
# steps out 600 into a 1,800 bay between two walls at 45 degrees to the front and to the bay's own
# front (two corners of 135 degrees, two re-entrant of 225), as lines on layer "Plan"
# (millimetres), the drawing units decimal.
import sys

import ezdxf

d = ezdxf.new("R2000")
d.header["$LUNITS"] = 2
d.header["$INSUNITS"] = 4
d.layers.new("Plan")
m = d.modelspace()
outline = [(0, 0), (3000, 0), (3600, -600), (5400, -600), (6000, 0), (9000, 0), (9000, 5000), (0, 5000), (0, 0)]
for a, b in zip(outline, outline[1:]):
    m.add_line(a, b, dxfattribs={"layer": "Plan"})
d.saveas(sys.argv[1])

# Writes an L-shaped house plan (12 x 8 m, the notch 6 x 4 m at the upper right) and a 500 mm stub
# wall, as lines on layer "Plan" (millimetres), the drawing units decimal.
import sys
import ezdxf

d = ezdxf.new("R2000")
d.header["$LUNITS"] = 2
d.header["$INSUNITS"] = 4
d.layers.new("Plan")
m = d.modelspace()
outline = [(0, 0), (12000, 0), (12000, 4000), (6000, 4000), (6000, 8000), (0, 8000), (0, 0)]
for a, b in zip(outline, outline[1:]):
    m.add_line(a, b, dxfattribs={"layer": "Plan"})
m.add_line((75, 6000), (575, 6000), dxfattribs={"layer": "Plan"})
d.saveas(sys.argv[1])

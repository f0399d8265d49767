# Writes a U-shaped house plan (16 x 9 m, the notch 6 x 5 m open at the top), an internal wall
# between the bottom wall and the notch's wall, and a 550 mm stub wall, as lines on layer "Plan"
# (millimetres), the drawing units decimal.
import sys
import ezdxf

d = ezdxf.new("R2000")
d.header["$LUNITS"] = 2
d.header["$INSUNITS"] = 4
d.layers.new("Plan")
m = d.modelspace()
outline = [(0, 0), (16000, 0), (16000, 9000), (11000, 9000), (11000, 4000), (5000, 4000), (5000, 9000), (0, 9000),
           (0, 0)]
for a, b in zip(outline, outline[1:]):
    m.add_line(a, b, dxfattribs={"layer": "Plan"})
m.add_line((8000, 75), (8000, 3925), dxfattribs={"layer": "Plan"})
m.add_line((75, 6000), (625, 6000), dxfattribs={"layer": "Plan"})
d.saveas(sys.argv[1])

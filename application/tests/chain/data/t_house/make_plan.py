# Writes a T-shaped house plan on its walls' centre lines (the bar 13,850 x 6,000, the stem 4,850
# wide and 5,000 long below it) and an internal wall across the bar 3,165 from its left end, as
# lines on layer "Plan" (millimetres), the drawing units decimal.
import sys
import ezdxf

d = ezdxf.new("R2000")
d.header["$LUNITS"] = 2
d.header["$INSUNITS"] = 4
d.layers.new("Plan")
m = d.modelspace()
outline = [(4500, 0), (9350, 0), (9350, 5000), (13850, 5000), (13850, 11000), (0, 11000), (0, 5000), (4500, 5000),
           (4500, 0)]
for a, b in zip(outline, outline[1:]):
    m.add_line(a, b, dxfattribs={"layer": "Plan"})
m.add_line((3165, 5000), (3165, 11000), dxfattribs={"layer": "Plan"})
d.saveas(sys.argv[1])

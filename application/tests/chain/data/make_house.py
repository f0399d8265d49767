# Writes the plan of the wall chain's house: a 10 x 6 m outline and an internal wall at x = 4000,
# drawn as lines on layer "Plan" in millimetres, with the drawing units decimal.
import sys
import ezdxf

d = ezdxf.new("R2000")
d.header["$LUNITS"] = 2
d.header["$INSUNITS"] = 4
d.layers.new("Plan")
m = d.modelspace()
for a, b in (((0, 0), (10000, 0)), ((10000, 0), (10000, 6000)), ((10000, 6000), (0, 6000)), ((0, 6000), (0, 0)),
             ((4000, 0), (4000, 6000))):
    m.add_line(a, b, dxfattribs={"layer": "Plan"})
d.saveas(sys.argv[1])

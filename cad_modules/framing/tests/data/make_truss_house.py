# Writes the outline a house under trusses is traced over: 9 x 12 m, the trusses' span along x,
# drawn as lines on layer "Plan" (millimetres), with the drawing units decimal.
import sys
import ezdxf

d = ezdxf.new("R2000", setup=["linetypes"])
d.header["$LUNITS"] = 2
d.header["$INSUNITS"] = 4
d.layers.new("Plan")
m = d.modelspace()
for a, b in (((0, 0), (9000, 0)), ((9000, 0), (9000, 12000)), ((9000, 12000), (0, 12000)), ((0, 12000), (0, 0))):
    m.add_line(a, b, dxfattribs={"layer": "Plan"})
d.saveas(sys.argv[1])

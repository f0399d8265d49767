# Writes the outline a house of the wall engineering tests is traced over: 12 x 8 m, drawn as lines
# on layer "Plan" (millimetres), with the drawing units decimal.
import sys
import ezdxf

d = ezdxf.new("R2000")
d.header["$LUNITS"] = 2
d.header["$INSUNITS"] = 4
d.layers.new("Plan")
m = d.modelspace()
for a, b in (((0, 0), (12000, 0)), ((12000, 0), (12000, 8000)), ((12000, 8000), (0, 8000)), ((0, 8000), (0, 0))):
    m.add_line(a, b, dxfattribs={"layer": "Plan"})
d.saveas(sys.argv[1])

# Writes the outline a house of the wall engineering tests is traced over: 12 x 8 m (or the width
# and depth given after the file name), drawn as lines on layer "Plan" (millimetres), with the
# drawing units decimal.
import sys
import ezdxf

d = ezdxf.new("R2000")
d.header["$LUNITS"] = 2
d.header["$INSUNITS"] = 4
d.layers.new("Plan")
m = d.modelspace()
w, h = (float(sys.argv[2]), float(sys.argv[3])) if len(sys.argv) > 3 else (12000, 8000)
for a, b in (((0, 0), (w, 0)), ((w, 0), (w, h)), ((w, h), (0, h)), ((0, h), (0, 0))):
    m.add_line(a, b, dxfattribs={"layer": "Plan"})
d.saveas(sys.argv[1])

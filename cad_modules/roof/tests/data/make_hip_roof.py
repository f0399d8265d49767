# A 6000 x 10000 hip roof of roof lines: the eaves, four hips and the ridge (3000,3000)-(3000,7000)
# marked RIDGE. DIMZIN 0.
import sys

import ezdxf

d = ezdxf.new("R2010")
d.header["$DIMZIN"] = 0
m = d.modelspace()
for app in ("roof_line", "RIDGE", "HIP"):
    d.appids.new(app)


def roof_line(a, b, kind=None):
    e = m.add_line(a, b)
    e.set_xdata("roof_line", [(1000, "1")])
    if kind:
        e.set_xdata(kind, [(1000, "1")])


corners = [(0, 0), (6000, 0), (6000, 10000), (0, 10000)]
for i in range(4):
    roof_line(corners[i], corners[(i + 1) % 4])
for a, b in (((0, 0), (3000, 3000)), ((6000, 0), (3000, 3000)), ((6000, 10000), (3000, 7000)), ((0, 10000), (3000, 7000))):
    roof_line(a, b, "HIP")
roof_line((3000, 3000), (3000, 7000), "RIDGE")
d.saveas(sys.argv[1])

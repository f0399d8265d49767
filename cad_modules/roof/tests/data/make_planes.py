# Two roof planes as c:r3d leaves them: polyface meshes on "3d_roof" with zr_planes (field 1 the
# pitch), zr_start and zr_end; a triangle with corner x 1234.5678 and heights 0, 0, 1500, and a
# square at height 0. DIMZIN 0.
import sys

import ezdxf

d = ezdxf.new("R2010")
d.header["$DIMZIN"] = 0
m = d.modelspace()
for app in ("zr_planes", "zr_start", "zr_end"):
    d.appids.new(app)
d.layers.add("3d_roof")


def plane(corners, pitch, start, end):
    p = m.add_polyface(dxfattribs={"layer": "3d_roof"})
    p.append_face(corners)
    p.optimize()
    p.set_xdata("zr_planes", [(1000, '"1" "%s"' % pitch)])
    p.set_xdata("zr_start", [(1011, start)])
    p.set_xdata("zr_end", [(1011, end)])


plane([(1234.5678, 0, 0), (6000, 0, 0), (3000, 3000, 1500)], "22.5", (3000, 0, 0), (3000, 3000, 0))
plane([(0, 10000, 0), (4000, 10000, 0), (4000, 14000, 0), (0, 14000, 0)], "15", (2000, 10000, 0), (2000, 14000, 0))
d.saveas(sys.argv[1])

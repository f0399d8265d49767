# An L-shaped hip roof at 45 degrees (height = distance from the eave) whose roof planes c:r3d made
# but whose roof lines were never drawn: the main roof 12000 x 6000 from 0,0 and a wing 6000 wide
# running south from its east end to y -6000; ridges at height 3000 meet at 9000,3000, the valley
# runs from the inner corner 6000,0 to them. Sheet runs as c:rsa leaves them (cut to 45 on the plane
# they lie on), one over each plane from its eave to its ridge, one inside the main north
# plane and one on the east plane overhanging its eave. DIMZIN 0, DIMTXT 250.
import sys

import ezdxf

d = ezdxf.new("R2010")
d.header["$DIMZIN"] = 0
d.header["$DIMTXT"] = 250
m = d.modelspace()
for app in ("zr_planes", "zr_start", "zr_end", "zr_roof_sheet", "zr_runs", "zr_basics", "zr_cut_pitch"):
    d.appids.new(app)
for layer in ("3d_roof", "zr_sheet"):
    d.layers.add(layer)
BASICS = '"45" "15" "6000" "400" "900" "600" "Steel" "0" "Soffit" "Steel" "Steel"'

PLANES = [
    [(0, 6000, 0), (12000, 6000, 0), (9000, 3000, 3000), (3000, 3000, 3000)],  # north
    [(0, 0, 0), (0, 6000, 0), (3000, 3000, 3000)],  # west hip end
    [(0, 0, 0), (6000, 0, 0), (9000, 3000, 3000), (3000, 3000, 3000)],  # south of the main roof
    [(6000, -6000, 0), (6000, 0, 0), (9000, 3000, 3000), (9000, -3000, 3000)],  # west of the wing
    [(6000, -6000, 0), (12000, -6000, 0), (9000, -3000, 3000)],  # south hip end
    [(12000, -6000, 0), (12000, 6000, 0), (9000, 3000, 3000), (9000, -3000, 3000)],  # east
]
for corners in PLANES:
    p = m.add_polyface(dxfattribs={"layer": "3d_roof"})
    p.append_face(corners)
    p.optimize()
    p.set_xdata("zr_planes", [(1000, '"1" "45"')])
    p.set_xdata("zr_start", [(1011, corners[0])])
    p.set_xdata("zr_end", [(1011, corners[1])])

# Each run as c:rsa draws it: the first edge along the eave it starts from, then up its plane.
RUNS = [
    [(0, 6000), (12000, 6000), (12000, 3000), (0, 3000)],  # north
    [(0, 0), (0, 6000), (3000, 6000), (3000, 0)],  # west hip end
    [(0, 0), (9000, 0), (9000, 3000), (0, 3000)],  # south of the main roof
    [(6000, -6000), (6000, 3000), (9000, 3000), (9000, -6000)],  # west of the wing
    [(6000, -6000), (12000, -6000), (12000, -3000), (6000, -3000)],  # south hip end
    [(12000, -6000), (12000, 6000), (9000, 6000), (9000, -6000)],  # east
    [(4000, 6000), (8000, 6000), (8000, 3000), (4000, 3000)],  # inside the north plane
    [(12500, -1000), (12500, 1000), (9500, 1000), (9500, -1000)],  # on the east plane, over its eave
]
for corners in RUNS:
    s = m.add_lwpolyline(corners, close=True, dxfattribs={"layer": "zr_sheet"})
    s.set_xdata("zr_roof_sheet", [(1000, "|zr_roof_sheet|Corro|RS01| 45.000p|lm|10|4250|RS|")])
    s.set_xdata("zr_runs", [(1000, "5.00")])
    s.set_xdata("zr_basics", [(1000, BASICS)])
    s.set_xdata("zr_cut_pitch", [(1000, "45.00 plane")])
d.saveas(sys.argv[1])

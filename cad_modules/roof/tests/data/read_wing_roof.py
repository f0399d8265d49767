# For each sheet run of a drawing (in drawing order): its first corner and the area of its rectangle
# beyond the roof plane under its middle, in m2 (shapely); then the sheet rows of its Materials
# Summary, sorted.
import sys

import ezdxf
from shapely.geometry import Point, Polygon

d = ezdxf.readfile(sys.argv[1])
m = d.modelspace()
planes = [Polygon([(v.dxf.location[0], v.dxf.location[1]) for v in p.vertices if v.is_poly_face_mesh_vertex])
          for p in m.query("POLYLINE") if p.has_xdata("zr_planes")]
for run in m.query('LWPOLYLINE[layer=="zr_sheet"]'):
    rect = Polygon(run.get_points("xy"))
    own = [p for p in planes if p.contains(Point(rect.centroid))]
    x, y = run.get_points("xy")[0]
    print("%.1f,%.1f %.2f" % (x, y, rect.difference(own[0]).area / 1e6 if own else -1))
print("\n".join(sorted(t.dxf.text for t in m.query('TEXT[layer=="zr_report"]') if t.dxf.text.startswith("Corro"))))

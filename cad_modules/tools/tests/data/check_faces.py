# Checks the wall faces left by the door and arch tools against shapely: check_faces.py DXF X1,X2
# [X1,X2 ...]. The wall of make_plans.py "wall" has its faces on y 0 and y 100 from x 0 to 6000;
# each opening X1..X2 takes both faces' parts between its jambs. Prints "faces match", or what
# differs.
import sys
import ezdxf
from shapely.geometry import LineString, MultiLineString, box
from shapely.ops import unary_union

d = ezdxf.readfile(sys.argv[1])
faces = []
for e in d.modelspace().query("LINE LWPOLYLINE"):
    points = [e.dxf.start, e.dxf.end] if e.dxftype() == "LINE" else [p[:2] for p in e.get_points("xy")]
    if all(abs(p[1]) < 1e-6 for p in points) or all(abs(p[1] - 100) < 1e-6 for p in points):
        if len({(round(p[0], 6), round(p[1], 6)) for p in points}) > 1:
            faces.append(LineString([(p[0], p[1]) for p in points]))
actual = unary_union(faces)
expected = MultiLineString([((0, 0), (6000, 0)), ((0, 100), (6000, 100))])
for opening in sys.argv[2:]:
    x1, x2 = (float(v) for v in opening.split(","))
    expected = expected.difference(box(x1, -1, x2, 101))
diff = actual.symmetric_difference(expected)
print("faces match" if diff.length < 1e-6 else "faces differ by %s" % diff)

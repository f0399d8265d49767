# Reads the 3D floor: each polyface mesh on "3d_floor" with its colour, vertex and face counts,
# the levels its vertices stand at, and its width across the member (the largest Y spread, the
# members running along X).
import sys

import ezdxf


def g(v):
    return "%g" % (round(v, 3) + 0)


doc = ezdxf.readfile(sys.argv[1])
for p in doc.modelspace().query("POLYLINE[layer=='3d_floor']"):
    if not p.is_poly_face_mesh:
        continue
    vertices = [v for v in p.vertices if v.is_poly_face_mesh_vertex]
    faces = [v for v in p.vertices if v.is_face_record]
    ys = [v.dxf.location.y for v in vertices]
    levels = sorted(set(g(v.dxf.location.z) for v in vertices), key=float)
    print("mesh colour %d vertices %d faces %d levels %s width %s" % (p.dxf.color, len(vertices), len(faces),
                                                                     ",".join(levels), g(max(ys) - min(ys))))

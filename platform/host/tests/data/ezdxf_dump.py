"""Reads a DXF file with ezdxf and prints what the host's drafting tests check, one item a line:

  errors N                       the audit's error count (then "error <message>" lines)
  LINE x1,y1 x2,y2
  POINT x,y
  LWPOLYLINE closed x,y,bulge;...
  PFACE x,y,z;... | 1,2,3;...    vertices, then faces (vertex numbers from 1)
  DIMENSION measurement | texts of its block
  HATCH pattern paths
  ARC cx,cy r start end
  CIRCLE cx,cy r
  TEXT rotation x,y text         (x,y: the insertion point)
  INSERT name rotation
  other entities: their type
Paper-space entities follow, each line starting "PAPER ".
"""
import sys

import ezdxf


def n(v):
    v = round(float(v), 6)
    return repr(0.0 if v == 0 else v)


def line_of(e):
    t = e.dxftype()
    if t == "LINE":
        return "LINE %s,%s %s,%s" % (n(e.dxf.start.x), n(e.dxf.start.y), n(e.dxf.end.x), n(e.dxf.end.y))
    if t == "POINT":
        return "POINT %s,%s" % (n(e.dxf.location.x), n(e.dxf.location.y))
    if t == "LWPOLYLINE":
        pts = ";".join("%s,%s,%s" % (n(x), n(y), n(b)) for x, y, _, _, b in e.get_points("xyseb"))
        return "LWPOLYLINE %d %s" % (1 if e.closed else 0, pts)
    if t == "POLYLINE" and e.is_poly_face_mesh:
        verts = [v for v in e.vertices if v.is_poly_face_mesh_vertex]
        faces = [f for f in e.vertices if f.is_face_record]
        vs = ";".join("%s,%s,%s" % (n(v.dxf.location.x), n(v.dxf.location.y), n(v.dxf.location.z)) for v in verts)
        fs = ";".join(",".join(str(f.dxf.get(k, 0)) for k in ("vtx0", "vtx1", "vtx2", "vtx3") if f.dxf.get(k, 0))
                      for f in faces)
        return "PFACE %s | %s" % (vs, fs)
    if t == "DIMENSION":
        texts = [x.dxf.text for x in e.get_geometry_block() if x.dxftype() == "TEXT"]
        return "DIMENSION %s | %s" % (n(e.get_measurement()), ",".join(texts))
    if t == "HATCH":
        return "HATCH %s %d" % (e.dxf.pattern_name, len(e.paths))
    if t == "ARC":
        return "ARC %s,%s %s %s %s" % (n(e.dxf.center.x), n(e.dxf.center.y), n(e.dxf.radius),
                                     n(e.dxf.start_angle), n(e.dxf.end_angle))
    if t == "CIRCLE":
        return "CIRCLE %s,%s %s" % (n(e.dxf.center.x), n(e.dxf.center.y), n(e.dxf.radius))
    if t == "TEXT":
        return "TEXT %s %s,%s %s" % (n(e.dxf.rotation), n(e.dxf.insert.x), n(e.dxf.insert.y), e.dxf.text)
    if t == "INSERT":
        return "INSERT %s %s" % (e.dxf.name, n(e.dxf.rotation))
    return t


def main(path):
    doc = ezdxf.readfile(path)
    auditor = doc.audit()
    out = ["errors %d" % len(auditor.errors)]
    out += ["error %s" % e.message for e in auditor.errors]
    out += [line_of(e) for e in doc.modelspace()]
    out += ["PAPER " + line_of(e) for e in doc.layout()]  # the active paper-space layout
    print("\n".join(out))


if __name__ == "__main__":
    main(sys.argv[1])

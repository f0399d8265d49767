# Prints what a first wall job left in a saved drawing, one line per item, for the end-to-end test.
#   plan  DXF: the audit's error count; each wall panel (TRACE on "Wall") with its length, panel
#         code fields 0-3 and 7 and panel load fields 0-2 and 6-8 (stud spacing, stud type,
#         governing spacing); the opening texts; the panel labels; the wind force marker's texts.
#   sheet DXF: the audit's error count; per numbered view, the number of members (TRACEs with a
#         "detail material" record) inside it and the panel label texts.
import math
import sys
import ezdxf

from xdata_fields import fields, record


def plan(d):
    m = d.modelspace()
    walls = []
    for t in m.query("TRACE"):
        code, load = record(t, "panel code"), record(t, "panel load")
        if code is None or load is None:
            continue
        p = [t.dxf.vtx0, t.dxf.vtx1, t.dxf.vtx2, t.dxf.vtx3]
        length = max(math.dist((p[0].x, p[0].y), (p[2].x, p[2].y)), math.dist((p[1].x, p[1].y), (p[3].x, p[3].y)))
        c, l = fields(code), fields(load)
        xs = sorted(round(v[0]) for v in p)
        ys = sorted(round(v[1]) for v in p)
        walls.append("wall %d,%d-%d,%d len %d code %s load %s" % (
            xs[0], ys[0], xs[-1], ys[-1], round(length), " ".join(c[0:4] + [c[7]]),
            " ".join(l[0:3] + l[6:9])))
    for w in sorted(walls):
        print(w)
    for t in m.query("TEXT"):
        if t.dxf.layer == "opening_text":
            print("opening", t.dxf.text)
    print("labels", " ".join(sorted(t.dxf.text for t in m.query("TEXT") if t.dxf.layer == "w_label")))
    marker = [t.dxf.text for t in m.query("TEXT") if t.dxf.layer == "Brace_Marker"]
    print("marker", " | ".join(marker))


def sheet(d):
    m = d.modelspace()
    members = [t for t in m.query("TRACE") if t.has_xdata("detail material")]
    for v in sorted(d.views, key=lambda v: v.dxf.name):
        cx, cy = v.dxf.center[0], v.dxf.center[1]
        w, h = v.dxf.width / 2, v.dxf.height / 2
        inside = [t for t in members if abs(t.dxf.vtx0[0] - cx) < w and abs(t.dxf.vtx0[1] - cy) < h]
        print("view", v.dxf.name, "members", len(inside))
    print("labels", " ".join(sorted(t.dxf.text for t in m.query("TEXT") if t.has_xdata("detail label"))))


d = ezdxf.readfile(sys.argv[2])
print("errors", len(d.audit().errors))
plan(d) if sys.argv[1] == "plan" else sheet(d)

# Reads the on-page tables a command drew: each LWPOLYLINE not on "Floor_Sheet" with its vertex
# count and its extent in text heights (the second argument), each TEXT with its justification,
# its alignment point relative to the box's top left corner in text heights and its text (with
# the "job_data" it carries), and each group's entity types.
import sys

import ezdxf

doc = ezdxf.readfile(sys.argv[1])
h = float(sys.argv[2])
msp = doc.modelspace()


def n(v):
    s = "%.3f" % v
    s = s.rstrip("0").rstrip(".")
    return "0" if s == "-0" else s


left = top = None
for p in msp.query("LWPOLYLINE"):
    if p.dxf.layer == "Floor_Sheet":
        continue
    xs = [v[0] for v in p.get_points("xy")]
    ys = [v[1] for v in p.get_points("xy")]
    left, top = min(xs), max(ys)
    print("LWPOLYLINE %d points %s x %s at %s,%s" % (len(xs), n((max(xs) - left) / h), n((top - min(ys)) / h),
                                                   n(left), n(top)))
justify = {(4, 0): "m", (1, 2): "mc", (0, 2): "ml", (2, 2): "mr"}
for t in msp.query("TEXT"):
    j = justify.get((t.dxf.halign, t.dxf.valign), "?")
    at = t.dxf.align_point
    data = "".join(v for c, v in t.get_xdata("job_data") if c == 1000) if t.has_xdata("job_data") else ""
    print("TEXT %s %s,%s %s%s" % (j, n((at.x - left) / h), n((top - at.y) / h), t.dxf.text,
                                  " [" + data + "]" if data else ""))
for name, group in doc.groups:
    types = [g.dxftype() for g in group]
    print("group %d: %s" % (len(types), " ".join(sorted(set(types)))))

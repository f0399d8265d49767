# Prints what a person checks in a saved drawing of the tools module's tests: the audit's error
# count; each polyline with its points (and widths where they are not 0), line, circle and TEXT
# (alignment, point, height, value), each with its layer where that is not "0"; and each group
# with the number of its entities.
import sys
import ezdxf

d = ezdxf.readfile(sys.argv[1])
print("errors", len(d.audit().errors))
m = d.modelspace()


def num(v):
    return ("%.4f" % v).rstrip("0").rstrip(".").replace("-0", "0") if abs(v) > 5e-5 else "0"


def pt(p):
    return "%s,%s" % (num(p[0]), num(p[1]))


def on(e):
    return "" if e.dxf.layer == "0" else " [%s]" % e.dxf.layer


for e in m:
    kind = e.dxftype()
    if kind == "LWPOLYLINE":
        points = []
        for x, y, s, w, b in e.get_points("xyseb"):
            points.append(pt((x, y)) + ("" if s == 0 and w == 0 else "(%s-%s)" % (num(s), num(w))))
        print("polyline", " ".join(points) + on(e))
    elif kind == "LINE":
        print("line", pt(e.dxf.start), pt(e.dxf.end) + on(e))
    elif kind == "CIRCLE":
        print("circle", pt(e.dxf.center), num(e.dxf.radius) + on(e))
    elif kind == "TEXT":
        align = "%d/%d" % (e.dxf.halign, e.dxf.valign)
        at = e.dxf.align_point if (e.dxf.halign or e.dxf.valign) else e.dxf.insert
        print("text", align, pt(at), num(e.dxf.height), e.dxf.text + on(e))
for name, group in d.groups:
    print("group", len(list(group)))

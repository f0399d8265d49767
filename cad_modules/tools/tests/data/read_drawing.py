# Prints what a person checks in a saved drawing of the tools module's tests: the audit's error
# count, each polyline with its points, each TEXT with its alignment, point, height and value, and
# each group with the number of its entities.
import sys
import ezdxf

d = ezdxf.readfile(sys.argv[1])
print("errors", len(d.audit().errors))
m = d.modelspace()


def num(v):
    return ("%.4f" % v).rstrip("0").rstrip(".").replace("-0", "0") if abs(v) > 5e-5 else "0"


for e in m:
    if e.dxftype() == "LWPOLYLINE":
        print("polyline", " ".join("%s,%s" % (num(p[0]), num(p[1])) for p in e.get_points("xy")))
    elif e.dxftype() == "TEXT":
        align = "%d/%d" % (e.dxf.halign, e.dxf.valign)
        at = e.dxf.align_point if (e.dxf.halign or e.dxf.valign) else e.dxf.insert
        print("text", align, "%s,%s" % (num(at.x), num(at.y)), num(e.dxf.height), e.dxf.text)
for name, group in d.groups:
    print("group", len(list(group)))

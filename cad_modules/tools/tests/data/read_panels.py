# Prints what a person checks in a saved drawing of the panel tools' tests: the audit's error
# count, the "panel Status" record of layer "0", and each entity in drawing order: a TRACE with its
# four corners (10 11 12 13), a LINE, LWPOLYLINE, TEXT, INSERT or HATCH with its points, layer and
# colour, each followed by its extended-data texts ("  app: text").
import sys
import ezdxf

d = ezdxf.readfile(sys.argv[1])
print("errors", len(d.audit().errors))


def num(v):
    return ("%.2f" % v).rstrip("0").rstrip(".").replace("-0", "0") if abs(v) > 5e-3 else "0"


def pt(p):
    return "%s,%s" % (num(p[0]), num(p[1]))


def xdata(e):
    if not e.xdata:
        return
    for app in e.xdata.data:
        texts = [v for c, v in e.get_xdata(app) if c == 1000]
        print("  %s: %s" % (app, " | ".join(texts)))


status = d.layers.get("0")
if status.has_xdata("panel Status"):
    print("status", status.get_xdata("panel Status")[0][1])
for e in d.modelspace():
    kind = e.dxftype()
    tail = " [%s/%d]" % (e.dxf.layer, e.dxf.color) if (e.dxf.layer != "0" or e.dxf.color != 256) else ""
    if kind == "TRACE":
        print("trace", " ".join(pt(e.dxf.get("vtx%d" % i)) for i in range(4)) + tail)
    elif kind == "LINE":
        print("line", pt(e.dxf.start), pt(e.dxf.end) + tail)
    elif kind == "LWPOLYLINE":
        print("polyline", " ".join(pt(p) for p in e.get_points("xy")) + (" closed" if e.closed else "") + tail)
    elif kind == "TEXT":
        at = e.dxf.align_point if (e.dxf.halign or e.dxf.valign) else e.dxf.insert
        print("text", pt(at), num(e.dxf.height), e.dxf.text + tail)
    elif kind == "INSERT":
        print("insert", e.dxf.name, pt(e.dxf.insert) + tail)
    elif kind == "HATCH":
        print("hatch", e.dxf.pattern_name + tail)
    else:
        print(kind.lower() + tail)
    xdata(e)

# Prints what a person checks in a saved drawing of the panel and plan tools' tests: the audit's
# error count, the "panel Status" record of layer "0", and each entity in drawing order: a TRACE
# with its four corners (10 11 12 13), a LINE, LWPOLYLINE (bulges as "(b...)"), TEXT (with its
# rotation when turned), INSERT or HATCH with its points, layer, colour and linetype where not
# by layer, each followed by its extended-data texts ("  app: text"); then each group's size.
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
    if e.dxf.get("linetype", "BYLAYER").upper() != "BYLAYER":
        tail += " " + e.dxf.linetype
    if kind == "TRACE":
        print("trace", " ".join(pt(e.dxf.get("vtx%d" % i)) for i in range(4)) + tail)
    elif kind == "LINE":
        print("line", pt(e.dxf.start), pt(e.dxf.end) + tail)
    elif kind == "LWPOLYLINE":
        points = [pt((x, y)) + ("(b%s)" % num(b) if abs(b) > 5e-3 else "") for x, y, b in e.get_points("xyb")]
        print("polyline", " ".join(points) + (" closed" if e.closed else "") + tail)
    elif kind == "TEXT":
        at = e.dxf.align_point if (e.dxf.halign or e.dxf.valign) else e.dxf.insert
        turned = " @%s" % num(e.dxf.rotation) if abs(e.dxf.rotation) > 5e-3 else ""
        print("text", pt(at), num(e.dxf.height) + turned, e.dxf.text + tail)
    elif kind == "INSERT":
        print("insert", e.dxf.name, pt(e.dxf.insert) + tail)
    elif kind == "HATCH":
        print("hatch", e.dxf.pattern_name, num(e.dxf.pattern_scale), num(e.dxf.pattern_angle) + tail)
    else:
        print(kind.lower() + tail)
    xdata(e)
for name, group in d.groups:
    print("group", len(list(group)))

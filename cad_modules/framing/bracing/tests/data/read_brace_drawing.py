# Prints what a saved drawing holds on the layers named (comma-separated, all when omitted): one line
# per entity with its type, layer and colour, its points rounded to 2 decimals, a TEXT's text, height,
# rotation in degrees and alignment, and the records "panel brace", "panel bdata" and "panel stud";
# then each group's size and layers, the text styles, and the audit's error count.
import sys
import ezdxf

d = ezdxf.readfile(sys.argv[1])
layers = set(sys.argv[2].split(",")) if len(sys.argv) > 2 and sys.argv[2] else None


def num(v):
    v = round(v, 2) + 0.0
    return ("%.2f" % v).rstrip("0").rstrip(".")


def pt(p):
    return "%s,%s" % (num(p[0]), num(p[1]))


def xtext(e, app):
    if not e.has_xdata(app):
        return None
    return "".join(value for code, value in e.get_xdata(app) if code == 1000)


def records(e):
    out = ""
    for app in ("panel brace", "panel bdata", "panel stud"):
        t = xtext(e, app)
        if t is not None:
            out += " | %s: %s" % (app, t)
    return out


for e in d.modelspace():
    if layers and e.dxf.layer not in layers:
        continue
    t = e.dxftype()
    head = "%s %s %d" % (t, e.dxf.layer, e.dxf.get("color", 256))
    if t == "TRACE":
        print(head, " ".join(pt(e.dxf.get("vtx%d" % i)) for i in range(4)) + records(e))
    elif t == "TEXT":
        at = e.dxf.get("align_point", e.dxf.insert)
        print("%s '%s' at %s h %s rot %s align %d %d" % (head, e.dxf.text, pt(at), num(e.dxf.height),
                                                       num(e.dxf.get("rotation", 0)), e.dxf.get("halign", 0),
                                                       e.dxf.get("valign", 0)))
    elif t == "CIRCLE":
        print(head, pt(e.dxf.center), "r", num(e.dxf.radius))
    elif t == "LWPOLYLINE":
        print(head, " ".join(pt(p) for p in e.get_points("xy")) + records(e))
    else:
        print(head)
for name, g in d.groups:
    print("group", len(g), ",".join(sorted({m.dxf.layer for m in g})))
for s in d.styles:
    if s.dxf.name not in ("Standard", "STANDARD"):
        print("style", s.dxf.name, s.dxf.font)
print("errors", len(d.audit().errors))

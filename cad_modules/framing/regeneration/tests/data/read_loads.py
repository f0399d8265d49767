# Prints what the imposed load update writes: the "panel load" record of every wall (by its
# label, "panel code" fields 5 and 6) with its heaviest truss reaction ("panel truss load") where it
# has one, the "panel opening" record with the trusses standing on its head of every opening (by its
# position), then the layer "0" records "zeltwall version" and "panel Status".
import sys
import ezdxf


def text(e, app):
    if not e.has_xdata(app):
        return None
    return "".join(v for c, v in e.get_xdata(app) if c == 1000)


d = ezdxf.readfile(sys.argv[1])
print("errors", len(d.audit().errors))
for e in d.modelspace():
    code, load, opening = text(e, "panel code"), text(e, "panel load"), text(e, "panel opening")
    if load is not None:
        f = code.split()
        print("wall %s%s load '%s'" % (f[5], f[6], load))
        truss = text(e, "panel truss load")
        if truss is not None:
            print("wall %s%s truss '%s'" % (f[5], f[6], truss))
    if opening is not None:
        x = min(p[0] for p in (e.dxf.vtx0, e.dxf.vtx1, e.dxf.vtx2, e.dxf.vtx3))
        y = e.dxf.vtx0[1] + 15
        print("opening %g,%g '%s'" % (x, y, opening))
        if e.has_xdata("panel opening loads"):
            for c, v in e.get_xdata("panel opening loads"):
                if c == 1000:
                    print("opening %g,%g truss '%s'" % (x, y, v))
layer = d.layers.get("0")
for app in ("zeltwall version", "panel Status"):
    print("%s: %s" % (app, text(layer, app) if layer.has_xdata(app) else "none"))

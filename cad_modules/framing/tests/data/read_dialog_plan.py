# Prints what a person checks in a drawing saved after the dialog commands: the audit's error
# count, the frozen layers, bars (TRACEs without "panel trace") with corners 1 and 4 and their
# "truck_stack", texts with their justification, inserts with their block, place, scale,
# rotation, layer and "panel snx", and the changed fields of the panel and detail records.
import sys
import ezdxf

d = ezdxf.readfile(sys.argv[1])
print("errors", len(d.audit().errors))
print("frozen", " ".join(sorted(l.dxf.name for l in d.layers if l.is_frozen())))


def xdata(e, app):
    return e.get_xdata(app)[0][1] if e.has_xdata(app) else ""


def field(text, n):
    f = text.split()
    return f[n] if n < len(f) else "-"


for e in d.modelspace():
    t = e.dxftype()
    if t == "TRACE" and not e.has_xdata("panel trace"):
        a, b = e.dxf.vtx0, e.dxf.vtx3
        stack = xdata(e, "truck_stack")
        print("bar %g,%g %g,%g%s" % (a.x, a.y, b.x, b.y, " stack '%s'" % stack if stack else ""))
    elif t == "TRACE":
        print("panel", field(xdata(e, "panel trace"), 7), field(xdata(e, "panel code"), 11))
    elif t == "TEXT" and e.has_xdata("detail tdata"):
        print("detail", field(xdata(e, "detail tdata"), 7), field(xdata(e, "detail cdata"), 11))
    elif t == "TEXT":
        print("text %s h%d v%d" % (e.dxf.text, e.dxf.halign, e.dxf.valign))
    elif t == "INSERT":
        p = e.dxf.insert
        circles = [c.dxf.radius for c in d.blocks.get(e.dxf.name) if c.dxftype() == "CIRCLE"]
        print("insert %s r%g at %g,%g scale %g rotation %g layer %s snx '%s'" % (
            e.dxf.name, circles[0] if circles else 0, p.x, p.y, e.dxf.xscale, e.dxf.rotation, e.dxf.layer,
            xdata(e, "panel snx")))

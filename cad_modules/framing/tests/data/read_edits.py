# Prints what a person would check after the panel and beam edits: the audit's error count, each
# TRACE's corners in order with the fields of its records, each circle with its "panel lap" tag,
# and each text with its alignment point.
import sys
import ezdxf

d = ezdxf.readfile(sys.argv[1])
m = d.modelspace()
print("errors", len(d.audit().errors))


def num(v):
    return "%g" % (round(v, 3) + 0.0)


def xtext(e, app):
    return " ".join(e.get_xdata(app)[0][1].split()) if e.has_xdata(app) else None


for t in m.query("TRACE"):
    corners = " ".join(num(v.x) + "," + num(v.y) for v in (t.dxf.vtx0, t.dxf.vtx1, t.dxf.vtx2, t.dxf.vtx3))
    records = ["%s: %s" % (app, xtext(t, app)) for app in ("panel code", "panel beam", "panel load")
               if xtext(t, app)]
    print("trace", corners, "|", " | ".join(records))
for c in m.query("CIRCLE"):
    print("circle", c.dxf.layer, c.dxf.color, num(c.dxf.center.x) + "," + num(c.dxf.center.y), num(c.dxf.radius),
          xtext(c, "panel lap"))
for t in m.query("TEXT"):
    print("text", t.dxf.text, num(t.dxf.align_point.x) + "," + num(t.dxf.align_point.y))

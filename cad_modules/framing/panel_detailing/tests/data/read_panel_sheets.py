"""Prints what ezdxf finds on the built panel sheets: per layer the entity count, each trace's
corners with its colour and material record, the section marks' vertices, the label and its
records, the texts of the other layers, the views and the audit's error count."""
import sys

import ezdxf

doc = ezdxf.readfile(sys.argv[1])
msp = doc.modelspace()


def xdata(entity, app):
    if not entity.has_xdata(app):
        return "-"
    return "|".join(str(v) for code, v in entity.get_xdata(app) if code in (1000, 1011))


def pt(p):
    return "%.2f,%.2f" % (p[0], p[1])


counts = {}
for e in msp:
    key = e.dxftype() + "@" + e.dxf.layer
    counts[key] = counts.get(key, 0) + 1
for key in sorted(counts):
    print("count", key, counts[key])
for t in msp.query("TRACE"):
    print("trace", t.dxf.color, " ".join(pt(t.dxf.get(v)) for v in ("vtx0", "vtx1", "vtx2", "vtx3")),
          xdata(t, "detail material"))
for pl in msp.query("LWPOLYLINE[layer=='Panel_mark']"):
    print("mark", " ".join(pt(p) for p in pl.get_points()))
for t in msp.query("TEXT"):
    if t.dxf.layer in ("border_text",):
        continue
    extra = ""
    if t.dxf.layer == "panel_dims" and t.has_xdata("detail label"):
        extra = " " + " ".join(a + "=" + xdata(t, a) for a in
                               ("detail label", "detail cdata", "detail mdata", "detail mdata b",
                                "corner_a", "corner_d"))
    for a in ("detail hhole", "panel fail"):
        if t.has_xdata(a):
            extra += " " + a + "=" + xdata(t, a)
    print("text", t.dxf.layer, t.dxf.color, repr(t.dxf.text) + extra)
for c in msp.query("CIRCLE"):
    print("circle", pt(c.dxf.center), "%.2f" % c.dxf.radius, xdata(c, "detail part"))
for v in doc.views:
    print("view", v.dxf.name, xdata(v, "detail text"))
layer0 = doc.layers.get("0")
print("job", xdata(layer0, "vd_client"), "stamp", xdata(layer0, "zeltwall version") != "-")
print("audit errors", len(doc.audit().errors))

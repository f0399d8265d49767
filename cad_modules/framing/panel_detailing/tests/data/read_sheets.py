"""Prints what a person's DXF reader finds on the panel sheets of a saved drawing: each sheet
outline with its vertices and sheet number, each view with its size and text height, each title
text with its record, and the audit's error count."""
import sys

import ezdxf

doc = ezdxf.readfile(sys.argv[1])
msp = doc.modelspace()


def xdata(entity, app):
    if not entity.has_xdata(app):
        return "-"
    return "|".join(str(v) for code, v in entity.get_xdata(app) if code == 1000)


for pl in msp.query("LWPOLYLINE"):
    pts = " ".join("%.2f,%.2f" % (x, y) for x, y, *_ in pl.get_points())
    print("border", pl.dxf.layer, pl.dxf.color, xdata(pl, "detail border"), pts)
for view in doc.views:
    print("view", view.dxf.name, view.dxf.flags, "%.2f %.2f" % (view.dxf.width, view.dxf.height),
          "%.2f,%.2f" % (view.dxf.center[0], view.dxf.center[1]), xdata(view, "detail text"))
for text in msp.query("TEXT"):
    apps = [a for a in ("bor7_company", "bor7_view", "bor7_dwg", "bor7_client", "bor7_job") if text.has_xdata(a)]
    print("text", text.dxf.layer, text.dxf.halign, text.dxf.valign, "%.3f" % text.dxf.height,
          "%.2f,%.2f" % (text.dxf.align_point[0], text.dxf.align_point[1]), repr(text.dxf.text),
          " ".join(a + "=" + xdata(text, a) for a in apps))
auditor = doc.audit()
print("audit errors", len(auditor.errors))

"""Prints what ezdxf finds of the cutting lists in a saved drawing: each entity on the layer
"panel_list", in drawing order (texts with colour, justification, height, alignment point (the
insertion point of a left-aligned one), text and
"detail list"; polylines with colour, closed flag, vertices and "detail list"), and the audit's
error count."""
import sys

import ezdxf

doc = ezdxf.readfile(sys.argv[1])
msp = doc.modelspace()


def mark(e):
    if not e.has_xdata("detail list"):
        return "-"
    return "|".join(str(v) for code, v in e.get_xdata("detail list") if code == 1000)


def pt(x, y):
    return "%.2f,%.2f" % (x, y)


for e in msp.query("*[layer=='panel_list']"):
    if e.dxftype() == "TEXT":
        at = e.dxf.align_point if e.dxf.halign or e.dxf.valign else e.dxf.insert
        print("text", e.dxf.color, e.dxf.halign, e.dxf.valign, "%.3f" % e.dxf.height, pt(at[0], at[1]),
              repr(e.dxf.text), mark(e))
    elif e.dxftype() == "LWPOLYLINE":
        print("box", e.dxf.color, int(e.closed), " ".join(pt(x, y) for x, y, *_ in e.get_points()), mark(e))
    else:
        print(e.dxftype())
print("audit errors", len(doc.audit().errors))

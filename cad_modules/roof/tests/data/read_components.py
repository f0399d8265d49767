# Prints the roofing components of a drawing: each polyline's layer, vertex count and records,
# and each label with its layer and whether its zr_ent names a polyline's handle; then the
# drawing's current colours.
import sys

import ezdxf

APPS = ("zr_roof_sheet", "zr_cbatten", "zr_roof_batten", "zr_roof_insulation", "zr_runs", "zr_basics", "zr_colour")
d = ezdxf.readfile(sys.argv[1])
handles = set()
for e in d.modelspace().query("LWPOLYLINE POLYLINE"):
    handles.add(e.dxf.handle)
    print(e.dxftype().lower(), e.dxf.layer, e.dxf.color, len(list(e.vertices())) if e.dxftype() == "POLYLINE" else len(e))
    for app in APPS:
        if e.has_xdata(app):
            print(" ", app, e.get_xdata(app)[0].value)
    print("  own handle", e.has_xdata(e.dxf.handle) and e.get_xdata("zr_ent")[0].value == e.dxf.handle)
for t in d.modelspace().query("TEXT"):
    owner = t.get_xdata("zr_ent")[0].value if t.has_xdata("zr_ent") else ""
    print("text", t.dxf.text, t.dxf.layer, t.dxf.color, owner in handles and t.has_xdata(owner))
layer = d.layers.get("0")
if layer.has_xdata("zr_current_colours"):
    print("colours", layer.get_xdata("zr_current_colours")[0].value)

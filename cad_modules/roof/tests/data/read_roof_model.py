# Prints what the roof model commands left in a drawing: the lines with their lengths and roofing
# marks, the entities' layers, SNAPANG, the OLD_WALL layer's flags and the LAYER "0" values.
import sys

import ezdxf

d = ezdxf.readfile(sys.argv[1])
for e in d.modelspace():
    if e.dxftype() == "LINE":
        marks = [a + "=" + e.get_xdata(a)[0].value for a in ("support_line", "roof_line", "zt_truss") if e.has_xdata(a)]
        print("line %.2f %s %s" % (e.dxf.start.distance(e.dxf.end), e.dxf.layer, " ".join(marks)))
    else:
        print(e.dxftype().lower(), e.dxf.layer)
print("snapang %.6f" % d.header.get("$SNAPANG", 0))
if "OLD_WALL" in d.layers:
    print("old_wall flags", d.layers.get("OLD_WALL").dxf.flags)
layer = d.layers.get("0")
for app in ("zr_system", "ZR_MAIN_A", "zr_main_b", "zr_main_c", "zr_main_d", "zr_tol_a", "zr_tol_b"):
    if layer.has_xdata(app):
        print(app, layer.get_xdata(app)[0].value)

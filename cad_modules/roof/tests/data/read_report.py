# Prints the Materials Summary tables of a drawing: each text on layer "zr_report" with its
# alignment point, height and zr_report_data, each polyline with its vertices, and the groups.
import sys

import ezdxf

d = ezdxf.readfile(sys.argv[1])
for e in d.modelspace().query('*[layer=="zr_report"]'):
    if e.dxftype() == "TEXT":
        p = e.dxf.align_point if e.dxf.hasattr("align_point") else e.dxf.insert
        data = e.get_xdata("zr_report_data")[0].value if e.has_xdata("zr_report_data") else "-"
        print("text %s %.0f,%.0f h%.0f c%d %s" % (e.dxf.text, p[0], p[1], e.dxf.height, e.dxf.color, data))
    else:
        pts = e.get_points("xy") if e.dxftype() == "LWPOLYLINE" else [v.dxf.location for v in e.vertices]
        print(e.dxftype().lower(), " ".join("%.0f,%.0f" % (p[0], p[1]) for p in pts))
print("groups", [len(list(g)) for _, g in d.groups])

#!/usr/bin/python3
"""The roof plan of the batten hold-down tests, made or read by ezdxf.

make: holddown_plan.py make OUT.dxf CODE [BATTENS [ROOF_LOAD [SPACING]]]
  DIMTXT 100; two truss lines carrying "zt_sp" 600 and SPACING (900); on layer "0" the job's truss
  settings (system "Generic", roof load ROOF_LOAD, "W35N-SHEET"), the loading set "SHEET" of the
  design code CODE and its batten settings BATTENS (first batten TS61, next TS40, end spacing 900,
  intermediate 1200).
read: holddown_plan.py read IN.dxf
  Each polyline's vertices, each text's justification point, justification and text.
"""
import sys

import ezdxf

if sys.argv[1] == "make":
    battens = sys.argv[4] if len(sys.argv) > 4 else '"TS61" "TS40" 6100 200 6100 200 900 1200 "None" 6100 200 EOL'
    roof_load = sys.argv[5] if len(sys.argv) > 5 else "W35N-SHEET"
    spacing = sys.argv[6] if len(sys.argv) > 6 else "900"
    doc = ezdxf.new("R2000")
    doc.header["$DIMTXT"] = 100.0
    for app in ("zt_sp", "zt_main", "zt_load_SHEET", "zt_batten_SHEET"):
        doc.appids.new(app)
    msp = doc.modelspace()
    for y, each in ((0, "600"), (900, spacing)):
        msp.add_line((0, y), (8000, y)).set_xdata("zt_sp", [(1000, each)])
    zero = doc.layers.get("0")
    zero.set_xdata("zt_main", [(1000, "TRUSS_SET Generic 900 900 900 1500 " + roof_load + " 22500 0001 200 3 200 1100 "
                                       "1 0 2440 0 0 0 EOL 0")])
    zero.set_xdata("zt_load_SHEET", [(1000, '"' + sys.argv[3] + '" SHEET 0.25 0 0.1 0 0.1 2000 20 20 0.9 1 0 1 1 '
                                              "0 0 1 1 0.3 1")])
    zero.set_xdata("zt_batten_SHEET", [(1000, battens)])
    doc.saveas(sys.argv[2])
    sys.exit(0)

doc = ezdxf.readfile(sys.argv[2])


def p(v):
    return f"{v[0]:.2f},{v[1]:.2f}"


for e in doc.modelspace():
    if e.dxftype() == "LWPOLYLINE":
        print("LWPOLYLINE", " ".join(p(v) for v in e.get_points("xy")))
    elif e.dxftype() == "POLYLINE":
        print("POLYLINE", " ".join(p(v.dxf.location) for v in e.vertices))
    elif e.dxftype() == "TEXT":
        aligned = e.dxf.get("halign", 0) or e.dxf.get("valign", 0)
        at = e.dxf.align_point if aligned else e.dxf.insert
        print("TEXT", p(at), e.dxf.get("halign", 0), e.dxf.get("valign", 0), f"{e.dxf.height:g}", e.dxf.text)

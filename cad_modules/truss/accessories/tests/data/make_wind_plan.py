"""A plan for the wind and racking check: a standard truss line along X (zt_prop, zt_ty STD), a
roof block line along X of length 10000 at pitch 25 for W35N-SHEET, two top chord braces of a
double cross (capacity 2000 N) at right angles across the truss, one bottom chord brace, and the
job's SHEET loading set with the wind factor 0.9 (field 10).

usage: make_wind_plan.py out.dxf"""
import sys

import ezdxf

doc = ezdxf.new("R2010")
doc.header["$LUNITS"] = 2
doc.header["$DIMTXT"] = 100
for app in ("zt_prop", "zt_ty", "TRUSS_ROOF_BLOCK", "zt_pi", "zt_wl", "zt_brace", "zt_load_SHEET"):
    doc.appids.new(app)
msp = doc.modelspace()
truss = msp.add_line((0, 0), (10000, 0))
truss.set_xdata("zt_prop", [(1000, "1")])
truss.set_xdata("zt_ty", [(1000, "STD")])
block = msp.add_line((0, 5000), (10000, 5000))
block.set_xdata("TRUSS_ROOF_BLOCK", [(1000, "10000")])
block.set_xdata("zt_pi", [(1000, "25")])
block.set_xdata("zt_wl", [(1000, "W35N-SHEET")])
record = '"Strap 30" 2 6000 150 "ST30" BR1 1.0 SC1 4.0 SC2 2.0 2000 ENDRB'
for x, tag in ((2000, "TC"), (4000, "TC"), (6000, "BC")):
    brace = msp.add_line((x, -1000), (x, 1000))
    brace.set_xdata("zt_brace", [(1000, record + " " + tag)])
doc.layers.get("0").set_xdata("zt_load_SHEET", [(1000, '"AS 1170" SHEET 1 0 1 0 1 1000 20 20 0.9 EOL')])
doc.saveas(sys.argv[1])

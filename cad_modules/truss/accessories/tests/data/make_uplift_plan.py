"""The plan of the uplift plan test: two sheet borders (inserts of "BOR7" marked "vd_sheet") at
0,0 and 100000,0, the loading set SHEET on the job record, and in the first border a roof line, a
support line, eave lines and labelled truss lines with their extended data:
  A: a standard truss 10000,5000-16000,5000 supported at both ends, eaves of 600 and 450, spacing 1200
  B: the same truss without eaves at y 8000 and spacing 50
  H1: a hip 10000,12000-13000,14000 with an eave touching its start, H2: a hip 17000,8000-23000,8000
  G: a girder 20000,5000-20000,11000 supported at both ends, spacing 600, crossed by H2
and in the second border a stray line. DIMTXT 100 (text height 83.33).

usage: make_uplift_plan.py out.dxf"""
import math
import sys

import ezdxf

doc = ezdxf.new("R2010", setup=["linetypes"])
doc.header["$DIMTXT"] = 100.0
for app in ("vd_sheet", "zt_load_SHEET", "roof_line", "support_line", "zt_eave", "zt_girder", "zt_labeled",
            "zt_ty", "zt_rhsup", "zt_wl", "zt_sp", "zt_pi"):
    doc.appids.new(app)
reach = 49700
far = (reach * math.cos(math.radians(35.1621)), reach * math.sin(math.radians(35.1621)))
border = doc.blocks.new("BOR7")
border.add_lwpolyline([(0, 0), (far[0], 0), far, (0, far[1])], close=True)
msp = doc.modelspace()
for x in (0, 100000):
    msp.add_blockref("BOR7", (x, 0)).set_xdata("vd_sheet", [(1000, "A1")])
doc.layers.get("0").set_xdata(
    "zt_load_SHEET",
    [(1000, '"AS/NZS 4600:2005-N" SHEET 0.25 0 0.1 0 0.05 2000 20 20 0.9 1 0 1 1 0 0 1 1 0.3 1')])


def line(a, b, app, **attribs):
    e = msp.add_line(a, b, dxfattribs=attribs)
    e.set_xdata(app, [(1000, "1")])
    return e


def truss(a, b, kind, spacing, both_ends=True, girder=False):
    e = line(a, b, "zt_labeled")
    for app, value in (("zt_ty", kind), ("zt_wl", "W41N-SHEET"), ("zt_sp", spacing), ("zt_pi", "20")):
        e.set_xdata(app, [(1000, value)])
    if both_ends:
        e.set_xdata("zt_rhsup", [(1000, "1")])
    if girder:
        e.set_xdata("zt_girder", [(1000, "1")])


line((9000, 4000), (17000, 4000), "roof_line", color=5, linetype="DASHED")
line((24000, 4000), (24000, 6000), "support_line", color=1)
line((9400, 5000), (10000, 5000), "zt_eave")
line((16000, 5000), (16450, 5000), "zt_eave")
line((10000, 12000), (9500, 11700), "zt_eave")
truss((10000, 12000), (13000, 14000), "HIP", "1200", both_ends=False)
truss((17000, 8000), (23000, 8000), "hip", "1200", both_ends=False)
truss((10000, 5000), (16000, 5000), "STD", "1200")
truss((10000, 8000), (16000, 8000), "STD", "50")
truss((20000, 5000), (20000, 11000), "GIRDER", "600", girder=True)
msp.add_line((110000, 3000), (111000, 3000))
doc.saveas(sys.argv[1])

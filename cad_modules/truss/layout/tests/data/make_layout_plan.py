"""Drawings for the layout commands' tests.

usage: make_layout_plan.py out.dxf LUNITS [JOB_SETTINGS] [--outline X0 Y0 X1 Y1]

An empty plan (DIMTXT 250) in the linear units given; the job truss settings, when given, on the
record of layer "0" as "zt_main"; with --outline, four roof lines round the rectangle."""
import sys

import ezdxf

args = sys.argv[1:]
outline = None
if "--outline" in args:
    at = args.index("--outline")
    outline = [float(v) for v in args[at + 1:at + 5]]
    del args[at:at + 5]
doc = ezdxf.new("R2010", setup=["linetypes"])
doc.header["$LUNITS"] = int(args[1])
doc.header["$DIMTXT"] = 250
if len(args) > 2:
    doc.appids.new("zt_main")
    doc.layers.get("0").set_xdata("zt_main", [(1000, args[2])])
if outline:
    doc.appids.new("roof_line")
    x0, y0, x1, y1 = outline
    msp = doc.modelspace()
    for a, b in (((x0, y0), (x1, y0)), ((x1, y0), (x1, y1)), ((x1, y1), (x0, y1)), ((x0, y1), (x0, y0))):
        msp.add_line(a, b, dxfattribs={"layer": "roof_line"}).set_xdata("roof_line", [(1000, "1")])
doc.saveas(args[0])

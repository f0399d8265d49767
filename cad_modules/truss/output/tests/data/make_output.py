#!/usr/bin/python3
"""A drawing for the truss output command's end-to-end tests.

usage: make_output.py out.dxf SYSTEM [CLIENT] [JOB] [--no-sheet] [--no-member]

One LINE carries the roll-forming system (zt_sy); the job record (layer "0") the client and job.
Sheet "1" (a view over -500..5000 x -500..3000) holds the label text of truss T1 (quantity 1) and
a bottom chord TRACE 4500 x 90 from (0, 0), section C7510 (its material record 75 x 40), mark B1.
With --no-sheet there is no view "1"; with --no-member neither view nor label nor chord, only the
system's LINE.
"""
import sys

import ezdxf

no_member = "--no-member" in sys.argv
no_sheet = "--no-sheet" in sys.argv or no_member
args = [a for a in sys.argv if a not in ("--no-sheet", "--no-member")]
out, system = args[1], args[2]
client = args[3] if len(args) > 3 else ""
job = args[4] if len(args) > 4 else ""
doc = ezdxf.new("R2000")
for app in ("zt_sy", "vd_client", "vd_job", "zt_data", "zt_cnc_mark", "zt_mc", "zt_mt", "zt_type", "bottom_chord"):
    doc.appids.new(app)
layer = doc.layers.get("0")
if client:
    layer.set_xdata("vd_client", [(1000, client)])
if job:
    layer.set_xdata("vd_job", [(1000, job)])
msp = doc.modelspace()
msp.add_line((0, -2000), (100, -2000)).set_xdata("zt_sy", [(1000, system)])
if not no_sheet:
    doc.views.new("1", dxfattribs={"center": (2250, 1250), "height": 3500, "width": 5500})
if no_member:
    doc.saveas(out)
    sys.exit(0)
record = "STD 0 0 0 0 0 0 T1" + " x" * 19 + " 1"
msp.add_text("T1", dxfattribs={"insert": (100, 2500), "height": 50}).set_xdata("zt_data", [(1000, record)])
chord = msp.add_trace([(0, 45), (0, -45), (4500, 45), (4500, -45)])
material = 'MATERIAL_C7510 75 "C7510" "C7510" LC 3 1.34 12000 XX XX XX 0 0 "75 40 10 1.5 1.0 550 550" 00000 X 2007'
for app, text in (("bottom_chord", "1"), ("zt_mc", "C7510"), ("zt_mt", material), ("zt_cnc_mark", "B1"),
                  ("zt_type", "STD")):
    chord.set_xdata(app, [(1000, text)])
doc.saveas(out)

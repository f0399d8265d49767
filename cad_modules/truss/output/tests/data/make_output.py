#!/usr/bin/python3
"""A drawing for the truss output command's end-to-end tests.

usage: make_output.py out.dxf SYSTEM [CLIENT] [JOB] [--no-sheet] [--no-member] [--status TEXT]
                      [--second STATUS]

One LINE carries the roll-forming system (zt_sy); the job record (layer "0") the client and job.
Sheet "1" (a view over -500..5000 x -500..3000) holds the label text of truss T1 (quantity 1), its
analysis status text ("zt_status", "Analysis Status = Passed 40%", or "Analysis Status = TEXT"
with --status; none with --status none) and a bottom chord TRACE 4500 x 90 from (0, 0), section
C7510 (its material record 75 x 40), mark B1. With --second a sheet "2" 6000 to the right holds
truss T2 with the status given and a chord marked B2. With --no-sheet there is no view "1"; with
--no-member neither view nor label nor chord, only the system's LINE.
"""
import sys

import ezdxf

no_member = "--no-member" in sys.argv
no_sheet = "--no-sheet" in sys.argv or no_member
args = [a for a in sys.argv if a not in ("--no-sheet", "--no-member")]
options = {}
for name in ("--status", "--second"):
    if name in args:
        at = args.index(name)
        options[name] = args[at + 1]
        del args[at:at + 2]
out, system = args[1], args[2]
client = args[3] if len(args) > 3 else ""
job = args[4] if len(args) > 4 else ""
doc = ezdxf.new("R2000")
for app in ("zt_sy", "vd_client", "vd_job", "zt_data", "zt_status", "zt_cnc_mark", "zt_mc", "zt_mt", "zt_type",
            "bottom_chord"):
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
MATERIAL = 'MATERIAL_C7510 75 "C7510" "C7510" LC 3 1.34 12000 XX XX XX 0 0 "75 40 10 1.5 1.0 550 550" 00000 X 2007'


def truss(label, x, status, mark):
    record = "STD 0 0 0 0 0 0 " + label + " x" * 19 + " 1"
    msp.add_text(label, dxfattribs={"insert": (x + 100, 2500), "height": 50}).set_xdata("zt_data", [(1000, record)])
    if status != "none":
        msp.add_text("Analysis Status = " + status, dxfattribs={"insert": (x + 100, 2400), "height": 50}).set_xdata(
            "zt_status", [(1000, status[:1])])
    chord = msp.add_trace([(x, 45), (x, -45), (x + 4500, 45), (x + 4500, -45)])
    for app, text in (("bottom_chord", "1"), ("zt_mc", "C7510"), ("zt_mt", MATERIAL), ("zt_cnc_mark", mark),
                      ("zt_type", "STD")):
        chord.set_xdata(app, [(1000, text)])


truss("T1", 0, options.get("--status", "Passed 40%"), "B1")
if "--second" in options:
    doc.views.new("2", dxfattribs={"center": (8250, 1250), "height": 3500, "width": 5500})
    truss("T2", 6000, options["--second"], "B2")
doc.saveas(out)

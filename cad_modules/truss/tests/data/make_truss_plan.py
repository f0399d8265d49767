#!/usr/bin/python3
"""A roof plan for the truss builder's end-to-end tests: walls (support lines) at x 0, 7000 and
16000, and one truss line per span given, 1200 apart, labelled T1, T2 ... of system "E" with heels of 100.
A span given as SPAN:LABEL@Y lays its line at y = Y with that label (several lines of one label are
one design).

usage: make_truss_plan.py out.dxf SPAN[:LABEL@Y] ..."""
import sys

import ezdxf

doc = ezdxf.new("R2010")
msp = doc.modelspace()
for app in ("support_line", "zt_sy", "zt_labeled", "zt_wl", "zt_ty", "zt_sp", "zt_pi", "zt_toe", "tstart", "tend"):
    doc.appids.new(app)
for x in (0, 7000, 16000):
    msp.add_line((x, -1000), (x, 20000), dxfattribs={"layer": "walls"}).set_xdata("support_line", [(1000, "1")])
for i, given in enumerate(sys.argv[2:]):
    span, label, y = float(given.split(":")[0]), f"T{i + 1}", 1200 * i
    if ":" in given:
        label, at = given.split(":")[1].split("@")
        y = float(at)
    line = msp.add_line((0, y), (span, y), dxfattribs={"layer": "trusses"})
    for app, value in (("zt_sy", "E"), ("zt_labeled", label), ("zt_wl", "N2-SHEET"), ("zt_ty", "STD"),
                       ("zt_sp", "600"), ("zt_pi", "20"), ("zt_toe", "100")):
        line.set_xdata(app, [(1000, value)])
    line.set_xdata("tstart", [(1011, (0, y, 0))])
    line.set_xdata("tend", [(1011, (span, y, 0))])
doc.saveas(sys.argv[1])

#!/usr/bin/python3
"""What a portal-frame build on the shipped system left in its drawing, read by ezdxf: the audit's
errors, the linetypes entities name that the drawing's table lacks, the border inserts, the sheets'
cautions that the frame is not engineered and the portal members drawn.

usage: read_portal_job.py drawing.dxf"""
import sys

import ezdxf

doc = ezdxf.readfile(sys.argv[1])
held = {lt.dxf.name.upper() for lt in doc.linetypes}
named = set()
for layout in [doc.modelspace()] + [b for b in doc.blocks]:
    for e in layout:
        if e.dxf.hasattr("linetype"):
            named.add(e.dxf.linetype.upper())
print("missing linetypes", " ".join(sorted(named - held - {"BYLAYER", "BYBLOCK"})) or "none")
print("audit errors", len(doc.audit().errors))
msp = doc.modelspace()
print("borders", sum(1 for e in msp.query("INSERT") if e.dxf.name.upper() == "LCH_BORDER"))
print("cautions", sum(1 for e in msp.query("TEXT") if e.dxf.text.startswith("NOT ENGINEERED")))
for layer in ("lchm_column", "lchm_rafter"):
    print(layer, sum(1 for e in msp.query("LWPOLYLINE") if e.dxf.layer == layer))

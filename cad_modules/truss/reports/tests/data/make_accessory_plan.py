#!/usr/bin/python3
"""A plan for the accessories table: two support lines of 6000 under two standard trusses coded
as the layout codes them, and the system file "Generic.da6" of plate, truss accessory, part and
fastener records in the library folder.

usage: make_accessory_plan.py drawing.dxf library-folder"""
import sys

import ezdxf

doc = ezdxf.new("R2010")
msp = doc.modelspace()
for app in ("support_line", "zt_truss", "zt_std", "zt_ty", "zt_sp", "zt_pi", "zt_wl", "zt_sy"):
    doc.appids.new(app)


def line(a, b, data):
    e = msp.add_line(a, b)
    for app, text in data:
        e.set_xdata(app, [(1000, text)])


for y in (0, 1000):
    line((0, y), (6000, y), [("support_line", "1")])
for x in (1000, 1600):
    line((x, -100), (x, 1100), [("zt_truss", "1"), ("zt_std", "1"), ("zt_ty", "STD"), ("zt_sp", "600"),
                                ("zt_pi", "0"), ("zt_wl", "W35N-SHEET"), ("zt_sy", "Generic")])
doc.saveas(sys.argv[1])
with open(sys.argv[2] + "/Generic.da6", "w") as f:
    f.write('PLATE W35N-SHEET "Pitching Plate" PP-100 1200 0 PBRK 5 PSCR 10\n'
            "ACCESSORIES TRUSS W35N-SHEET TBRK 1 NONE 0 TBRK 1 NONE 0 NONE 0 NONE 0 NONE 0 NONE 0\n"
            'PART PBRK "Plate Bracket" PB-1 1 1\n'
            'PART TBRK "Truss Bracket" TB-1 1 1\n'
            'SCREW PSCR "Plate Screw" PS-1 1 1\n')

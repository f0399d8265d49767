#!/usr/bin/python3
"""Detailed truss sheets for the usage, notching and optimisation reports.

usage: make_sheets.py out.dxf LAYOUT [dwgname]

A sheet is an insert of block "bor7" (13301 x 9448 at scale 1) holding a label TEXT whose zt_data
record has the label in field 7 and the number of trusses in field 27. A member is a TRACE whose
points 10, 11 are the corners c1, c2 of its start end and 12, 13 the corners c3, c4 of its far end;
it carries zt_ma (its section), zt_mt (its material record), zt_cnc_mark and its kind.

  usage    sheet A at (0, 0): T1 of 2 with W3 (C7510, 1.2 kg/m) 2400.4 long, B1 (C9010, 1.25 kg/m)
           3000 long, a part BRACKET (capacity field 2 of 100), a part SCREW (100.5), and supports of
           truss T1 at x 500 (uplift 950) and x 300 (uplift 12000); sheet B at (20000, 0): T1 of 3
           with W3 again; sheet C at (40000, 0) at scale 2 with no label and one member of 900
  single   sheet A only
  notch    sheet at (0, 0), T1 of 2: a bottom chord 3000 x 90 at y 0; webs 75 wide whose lower ends
           lie 60 (W1 at x 1000), 20 (W2 at x 2000) and 3 (W3 at x 2500) inside it; W4 at x 500
           whose lower end lies 60 inside the chord and 15 inside a horizontal chord H1 from y 20
           to 45; a top chord from x 4000 to 6000 and a rail from x 4000 to 6000 at y 2000, both
           ending 100 inside an upright hor_chord V1 (x 3950 to 4100)
  cut      sheet A at (0, 0), T1 of 3: C7510 (stock 6000) members of 2400 and 1150 and one of 8;
           sheet B at (20000, 0), T2 of 1: C7510 3000, OLD90 2400 (older record, stock "XX"),
           NEW07 1000 ("2007" record with stock "XX")"""
import sys

import ezdxf

RECORDS = {
    "C7510": "MATERIAL_C7510 75 C7510 C7510-CODE LC 4 1.2 6000 C7510B x x 2.4 6000 x x x 2007",
    "C9010": "MATERIAL_C9010 90 C9010 C9010-CODE LC 5 1.25 6000 C9010B x x 2.5 6000 x x x 2007",
    "OLD90": "MATERIAL_OLD90 90 x OLD-CODE 3 OLD90 x x x x x x 1.5 x x x 1999 x x x x x x x OLD90B 3.0 x x x XX",
    "NEW07": "MATERIAL_NEW07 90 NEW07 N-CODE LC 5 1.0 XX x x x 2.0 x x x x 2007",
}

out, layout = sys.argv[1], sys.argv[2]
doc = ezdxf.new("R2010")
doc.header["$LUNITS"] = 2
doc.header["$DIMTXT"] = 50.0
doc.header["$DIMZIN"] = 0
msp = doc.modelspace()
bor7 = doc.blocks.new("bor7")
bor7.add_lwpolyline([(0, 0), (13301, 0), (13301, 9448), (0, 9448)], close=True)


def xdata(e, name, value):
    if name not in doc.appids:
        doc.appids.new(name)
    e.set_xdata(name, [(1000, str(value))])


def sheet(x, label=None, trusses=1, scale=1):
    msp.add_blockref("bor7", (x, 0), dxfattribs={"xscale": scale, "yscale": scale})
    if label:
        fields = ["f%d" % i for i in range(28)]
        fields[7], fields[27] = label, str(trusses)
        t = msp.add_text(label, dxfattribs={"insert": (x + 500, 8000), "height": 50})
        xdata(t, "zt_data", " ".join(fields))


def member(c1, c2, c3, c4, section, mark=None, kind=None):
    e = msp.add_trace([c1, c2, c3, c4])
    xdata(e, "zt_ma", section)
    xdata(e, "zt_mt", RECORDS.get(section, RECORDS["C7510"]))
    if mark:
        xdata(e, "zt_cnc_mark", mark)
    if kind:
        xdata(e, kind, "1")


def flat(x, y, length, width, section, mark=None, kind=None):
    member((x, y), (x, y + width), (x + length, y), (x + length, y + width), section, mark, kind)


def upright(x, y, length, width, section, mark=None, kind=None):
    member((x, y), (x + width, y), (x, y + length), (x + width, y + length), section, mark, kind)


def circle(x, y, apps):
    e = msp.add_circle((x, y), 10)
    for name, value in apps.items():
        xdata(e, name, value)


if layout in ("usage", "single"):
    sheet(0, "T1", 2)
    flat(1000, 1000, 2400.4, 75, "C7510", "W3", "web")
    flat(1000, 3000, 3000, 90, "C9010", "B1", "bottom_chord")
    circle(6000, 1000, {"zt_ma": "BRACKET", "zt_part": "BRACKET", "zt_capacity": "5 5 100"})
    circle(6000, 2000, {"zt_ma": "SCREW", "zt_part": "SCREW", "zt_capacity": "5 5 100.5"})
    circle(500, 500, {"zt_ma": "SUPPORT", "zt_support": "1", "zt_name": "T1", "zt_uplift": "950 0"})
    circle(300, 500, {"zt_ma": "SUPPORT", "zt_support": "1", "zt_name": "T1", "zt_uplift": "12000 0"})
    if layout == "usage":
        sheet(20000, "T1", 3)
        flat(21000, 1000, 2400.4, 75, "C7510", "W3", "web")
        sheet(40000, scale=2)
        flat(41000, 1000, 900, 75, "C7510", "W9", "web")
elif layout == "notch":
    sheet(0, "T1", 2)
    flat(0, 0, 3000, 90, "C9010", "B1", "bottom_chord")
    upright(1000, 30, 1000, 75, "C7510", "W1", "web")
    upright(2000, 70, 1000, 75, "C7510", "W2", "web")
    upright(2500, 87, 1000, 75, "C7510", "W3", "web")
    upright(500, 30, 1000, 75, "C7510", "W4", "web")
    flat(300, 20, 400, 25, "C9010", "H1", "hor_chord")
    upright(3950, -500, 3000, 150, "C9010", "V1", "hor_chord")
    flat(4000, 0, 2000, 90, "C9010", "T1", "top_chord")
    flat(4000, 2000, 2000, 90, "C9010", "R1", "rail")
elif layout == "cut":
    sheet(0, "T1", 3)
    flat(1000, 1000, 2400, 75, "C7510", "W1")
    flat(1000, 2000, 1150, 75, "C7510", "W2")
    flat(1000, 3000, 8, 75, "C7510", "W3")
    sheet(20000, "T2", 1)
    flat(21000, 1000, 3000, 75, "C7510", "W1")
    flat(21000, 2000, 2400, 90, "OLD90", "W2")
    flat(21000, 3000, 1000, 90, "NEW07", "W3")
doc.saveas(out)

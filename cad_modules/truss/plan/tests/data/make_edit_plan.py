"""Plans for the tests of the layout edits (datum levels, splits, packers, find), by name.

usage: make_edit_plan.py out.dxf NAME

  levels    two STD trusses 10000 long at pitch 22.5 (y = 0 at RL 2440, y = 3000 at RL 2340), a
            HALF truss (y = 6000) and an STD without a pitch (y = 9000), each with its span points
            at its line ends, and an eave line at the first truss's start
  split     a GABLE of height 2400 (y = 0) and a TRUNC of height 2400 (y = 3000), 10000 long, pitch
            25, toe 115, RL 2440, and a BRACE (y = 6000)
  packers   three STD trusses x = 0, 1200, 2400 from y = 0 to 6000
  find      two GABLE lines labelled T1 and one labelled t1, an STD labelled N1 and a truss text
            with a bracketed record of a GABLE T1
  border    a border block inserted at (0,0) and at (60000,0); a support line, a truss and a
            dimension line inside the first one, a truss outside both
  empty     nothing

Every drawing keeps trailing zeros (DIMZIN 0).
"""
import sys

import ezdxf

name = sys.argv[2]
doc = ezdxf.new("R2010")
doc.header["$LUNITS"] = 2
doc.header["$DIMTXT"] = 250
doc.header["$DIMZIN"] = 0
msp = doc.modelspace()


def app(e, name, value):
    if name not in doc.appids:
        doc.appids.new(name)
    e.set_xdata(name, [(1011, value)] if isinstance(value, tuple) else [(1000, value)])


def truss(a, b, kind, label="", layer="Truss", **apps):
    e = msp.add_line(a, b, dxfattribs={"layer": layer})
    values = {"zt_truss": "1", "zt_sy": "Generic", "zt_ty": kind, "zt_pi": "25", "zt_sp": "1200",
              "zt_wl": "W35N-SHEET", "zt_rl": "2440", "zt_or": "1.570796", "zt_toe": "115",
              "tstart": a, "tend": b}
    if label:
        values["zt_labeled"] = label
    values.update(apps)
    for k, v in values.items():
        if v is not None:
            app(e, k, v)
    return e


if name == "levels":
    truss((0, 0), (10000, 0), "STD", zt_pi="22.5")
    truss((0, 3000), (10000, 3000), "STD", zt_pi="22.5", zt_rl="2340")
    truss((0, 6000), (10000, 6000), "HALF", zt_pi="22.5")
    truss((0, 9000), (10000, 9000), "STD", zt_pi=None)
    eave = msp.add_line((0, 0), (0, -600), dxfattribs={"layer": "Truss"})
    for k, v in (("zt_truss", "1"), ("zt_eave", "1"), ("zt_ty", "eave")):
        app(eave, k, v)
if name == "split":
    truss((0, 0), (10000, 0), "GABLE", zt_hi="2400")
    truss((0, 3000), (10000, 3000), "TRUNC", zt_hi="2400")
    truss((0, 6000), (10000, 6000), "BRACE")
if name == "packers":
    for x in (0, 1200, 2400):
        truss((x, 0), (x, 6000), "STD", zt_or="0")
if name == "find":
    truss((0, 0), (6000, 0), "GABLE", "T1")
    truss((0, 1200), (6000, 1200), "GABLE", "T1")
    truss((0, 2400), (6000, 2400), "GABLE", "t1")
    truss((0, 3600), (6000, 3600), "STD", "N1")
    text = msp.add_text("T1", dxfattribs={"insert": (20000, 0), "layer": "Truss_text"})
    app(text, "zt_data", '(1 "Generic" 0 0 GABLE 6000 0 T1 0)')
if name == "border":
    block = doc.blocks.new("SHEET")
    block.add_lwpolyline([(0, 0), (40631, 0), (40631, 28622), (0, 28622)], close=True)
    msp.add_blockref("SHEET", (0, 0), dxfattribs={"layer": "Border"})
    msp.add_blockref("SHEET", (60000, 0), dxfattribs={"layer": "Border"})
    msp.add_line((1000, 1000), (9000, 1000), dxfattribs={"layer": "Support_line"})
    truss((1000, 2000), (9000, 2000), "STD", "N1", layer="Truss")
    msp.add_line((1000, 3000), (9000, 3000), dxfattribs={"layer": "Truss_dim"})
    truss((1000, 40000), (9000, 40000), "STD", "N2", layer="Truss")
doc.saveas(sys.argv[1])

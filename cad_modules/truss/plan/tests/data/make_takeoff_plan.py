"""Labelled plans for the take-off's tests, by name.

usage: make_takeoff_plan.py out.dxf NAME

  mixed     three identical STD trusses N1 6000 long (y = 0, 1200, 2400), an STD N2 7000 long
            (y = 3600) and a VSUPPORT V1 (y = 4800), all of the loading W35N-SHEET whose record
            the job holds; an on-page list text with "toa data"
  girder    a GIRDER G1 from (0,0) to (6000,0) with the STD trusses T4 and T5 starting on it at
            x = 1060 and 2260 and running to -Y
  imperial  in inches: an STD N1 100 long
  empty     nothing (DIMTXT 250)"""
import sys

import ezdxf

name = sys.argv[2]
doc = ezdxf.new("R2010")
doc.header["$LUNITS"] = 4 if name == "imperial" else 2
doc.header["$DIMTXT"] = 250
msp = doc.modelspace()


def app(e, name, value):
    if name not in doc.appids:
        doc.appids.new(name)
    e.set_xdata(name, [(1011, value)] if isinstance(value, tuple) else [(1000, value)])


def truss(a, b, kind, label, **apps):
    e = msp.add_line(a, b, dxfattribs={"layer": "Truss"})
    values = {"zt_truss": "1", "zt_sy": "Generic", "zt_ty": kind, "zt_pi": "25", "zt_sp": "1200",
              "zt_wl": "W35N-SHEET", "zt_rl": "2440", "zt_or": "1.570796", "zt_toe": "115",
              "zt_labeled": label, "tstart": a, "tend": b}
    values.update(apps)
    for k, v in values.items():
        app(e, k, v)


if name == "mixed":
    for y in (0, 1200, 2400):
        truss((0, y), (6000, y), "STD", "N1", zt_std="1")
    truss((0, 3600), (7000, 3600), "STD", "N2", zt_std="1")
    truss((0, 4800), (6000, 4800), "VSUPPORT", "V1")
    app(doc.layers.get("0"), "zt_load_SHEET", '"AS/NZS 4600:2005-S" SHEET 0.1 0.25 0.1 0 0.05 2000 20 20 0.9')
    app(msp.add_text("N1 3", dxfattribs={"insert": (0, -2000)}), "toa data", "N1 3 6000")
if name == "girder":
    truss((0, 0), (6000, 0), "GIRDER", "G1", zt_girder="1", zt_or="4.712389")
    truss((1060, 0), (1060, -5000), "STD", "T4", zt_std="1", zt_or="0")
    truss((2260, 0), (2260, -5000), "STD", "T5", zt_std="1", zt_or="0")
if name == "imperial":
    truss((0, 0), (100, 0), "STD", "N1")
doc.saveas(sys.argv[1])

#!/usr/bin/python3
"""Drawn trusses of the current model for the edit commands' tests: a border carrying the
truss's data records, member outlines carrying their records under their kind applications (the
vertices c1, c2, c4, c3 of a member whose long edges are c1-c3, the outer edge of a chord, and
c2-c4), fixing circles carrying fixing records, and the engineering status text. The system is
EDIT (EDIT.da6 beside this file).

usage: make_drawn_truss.py out.dxf LAYOUT [key=value ...]

  truss     bottom chord y 0..90 over x 0..6000; a top chord pitched 30 degrees, outer edge from
            (0,1000) to (3000,2732.05); a horizontal chord, outer edge y 2732.05, over x
            3000..6000; web W1 upright at x 1500 from y 5 to 1860, web W2 from (2500,5) to
            (4500,2725), both 75 deep; the hole fixing of W1 in the bottom chord at (1500,60), a
            chord fixing at (1540,60) touching W1, a text linked to W1 by its handle
  lists     two top chords (y 1000..1090, x 0..3000 and 3000..6000), webs at x 500 and 2000 (y
            100..950) and one of 150 at x 4000, and two fixings: one of 4 fasteners whose second
            count is 2, one whose counts are equal
  fixings   the two fixings of "lists" alone
  bare      the bottom chord of "truss" alone
  labels    no truss: label texts ("zt_data") and status texts for the label finders and c:tsf

  keys: mark=1 (the job record's "zt_2010"; 0 leaves it off), lunits=2, text=50 (the border's text
  size), qty=3 (take-off field 24), g<n>=value (Geometry data field n), s<n>=value (Shape data
  field n), status="Passed 50%" (the status text's record), both=1 (it carries "zt_status" too),
  mass=value (the C9010 material's mass per metre, field 6), count=value (the first fixing's
  fastener count, field 9), cut=1 (the C9010 members' records end before their state, field 17)"""
import sys

import ezdxf

out, layout = sys.argv[1], sys.argv[2]
opts = dict(a.split("=", 1) for a in sys.argv[3:])
doc = ezdxf.new("R2010")
doc.header["$LUNITS"] = int(opts.get("lunits", "2"))
doc.header["$LUPREC"] = 0
doc.header["$DIMTXT"] = 7.5
doc.header["$DIMZIN"] = 0
msp = doc.modelspace()
view = doc.viewports.get("*Active")[0]
view.dxf.center = (4000, 3000)
view.dxf.height = 8000


def app(name):
    if name not in doc.appids:
        doc.appids.new(name)


def xdata(e, name, value):
    app(name)
    if isinstance(value, list):
        e.set_xdata(name, [(1000, v) for v in value])
    else:
        e.set_xdata(name, [(1011, value)] if isinstance(value, tuple) else [(1000, str(value))])


if opts.get("mark", "1") == "1":
    xdata(doc.layers.get("0"), "zt_2010", "2010")

MATERIALS = {
    "C9010": 'MATERIAL_C9010 90 C9010 1.0 LC 2 1.25 x C9010-BOX x S 2.50 0.75 "90 40 10 1.5 1.0 550 550" x x 2007',
    "C7510": 'MATERIAL_C7510 75 C7510 0.95 LC 4 1.05 x C7510-BOX x S 2.10 0.75 "75 40 10 1.5 0.95 550 550" x x 2007',
}


def member(kind, c1, c2, c3, c4, material="C9010", colour=2):
    e = msp.add_lwpolyline([c1, c2, c4, c3], close=True, dxfattribs={"layer": "Truss_member", "color": colour})
    cut = opts.get("cut") == "1" and material == "C9010"
    xdata(e, "truss " + kind, MATERIALS[material] + ("" if cut else " S 0"))
    return e


def web(x1, y1, x2, y2, depth=75):
    import math

    a = math.atan2(y2 - y1, x2 - x1)
    dx, dy = math.cos(a - math.pi / 2) * depth / 2, math.sin(a - math.pi / 2) * depth / 2
    # s1 = P to the right, s2 = P to the left, s3 = Q to the left, s4 = Q to the right
    s1, s2, s3, s4 = (x1 + dx, y1 + dy), (x1 - dx, y1 - dy), (x2 - dx, y2 - dy), (x2 + dx, y2 + dy)
    return member("wchord", s1, s2, s4, s3, "C7510", 4)


def fixing(x, y, record, radius=6):
    e = msp.add_circle((x, y), radius, dxfattribs={"layer": "Truss_part"})
    xdata(e, "truss fixing", record)
    return e


def record(fields, overrides, prefix):
    for k, v in opts.items():
        if k.startswith(prefix) and k[1:].isdigit():
            overrides[int(k[1:])] = v
    for n, v in overrides.items():
        while len(fields) <= n:
            fields.append("0")
        fields[n] = v
    return " ".join(fields)


FIX_A = 'SUB SUB SCREW SB12 SJ12 2 4 6 0 4 "M12 Bolt" 12 20 "12g x 20" 5.5 20 0 0 0 0 0 0 0 100 300'
if "count" in opts:
    FIX_A = FIX_A.replace(" 6 0 4 ", " 6 0 %s " % opts["count"], 1)
if "mass" in opts:
    MATERIALS["C9010"] = MATERIALS["C9010"].replace(" 1.25 ", " %s " % opts["mass"], 1)
FIX_B = 'SUB SUB SCREW SB12 SJ12 4 4 6 0 4 "M12 Bolt" 12 20 "12g x 20" 5.5 20 0 0 0 0 0 0 0 100 300'

if layout == "labels":
    for text, apps, at in (
        ("first label", {"zt_data": "(T1 EDIT x x x x x LABEL1 " + "x " * 19 + "7)"}, (100, 100)),
        ("second label", {"zt_data": "T2 EDIT x x x x x LABEL2 " + "x " * 19 + "9"}, (100, 300)),
        ("plain label", {"zt_data": "T3 EDIT x x x x x LABEL3 " + "x " * 18 + "x"}, (5000, 100)),
        ("damaged label", {"zt_data": "T4 EDIT x x x x x LABEL4 " + "x " * 19 + "9O"}, (7000, 100)),
        ("twice label", {"zt_data": ["T5 EDIT x x x x x LABEL5 " + "x " * 19 + "2",
                                     "T5 EDIT x x x x x LABEL5 " + "x " * 19 + "4"]}, (7000, 300)),
        ("Passed 40%", {"zt_status": "Passed 40%"}, (1000, 1000)),
        ("Failed 120%", {"zt_status": "Failed 120%"}, (1000, 2000)),
        ("Suspect 99%", {"engineer data": "Suspect 99%"}, (1000, 3000)),
        ("Support Failure", {"zt_status": "Support Failure"}, (1000, 4000)),
        ("both", {"zt_status": "Passed 10%", "engineer data": "Failed 130%"}, (1000, 5000)),
    ):
        e = msp.add_text(text, dxfattribs={"insert": at, "height": 50})
        for name, value in apps.items():
            xdata(e, name, value)
    doc.saveas(out)
    sys.exit(0)

takeoff = record(["T1", "EDIT", "GABLE", "SET", "STANDARD"] + ["x"] * 19 + [opts.get("qty", "3")], {}, "t")
shape = "SHAPE_STANDARD 1 2 STD C9010 C9010 C7510 C7510 1 1 1200 5000 0 4 4 4 M P SUB SUB SUB SCREW BOXBOLT 100 300"
shape = record(shape.split(), {}, "s")
geometry = record(["GEOMETRY_STD"] + ["0"] * 36,
                  {1: "0", 4: "40", 5: "45", 6: "45", 7: "20", 8: "5", 14: "1", 15: "1", 19: "10", 35: "600", 36: "150"},
                  "g")
border = msp.add_lwpolyline([(-1000, -1000), (9000, -1000), (9000, 6070), (-1000, 6070)], close=True)
xdata(border, "border size", "10000")
for name, value in (("takeoff data", takeoff), ("shape data", shape), ("geometry data", geometry),
                    ("load data", "LOADS 0.4 0.25"), ("batten data", "BATTENS x"),
                    ("engineer data", opts.get("status", "Passed 50%"))):
    xdata(border, name, value)
xdata(border, "truss reference", (0, 0, 0))
xdata(border, "text size", opts.get("text", "50"))
status = msp.add_text("Engineering Status = " + opts.get("status", "Passed 50%"), dxfattribs={"insert": (-500, 5500), "height": 100, "color": 2})
xdata(status, "engineer data", opts.get("status", "Passed 50%"))
if opts.get("both") == "1":
    xdata(status, "zt_status", opts.get("status", "Passed 50%"))

if layout in ("truss", "bare"):
    member("bchord", (0, 0), (0, 90), (6000, 0), (6000, 90))
if layout == "truss":
    # 90 square to the 30 degree chord: 90 x (sin 30, -cos 30) = (45, -77.94)
    member("tchord", (0, 1000), (45, 922.06), (3000, 2732.05), (3045, 2654.11))
    member("hchord", (3000, 2732.05), (3000, 2642.05), (6000, 2732.05), (6000, 2642.05))
    w1 = web(1500, 5, 1500, 1860)
    web(2500, 5, 4500, 2725)
    fixing(1500, 60, FIX_A)
    fixing(1540, 60, FIX_A)
    linked = msp.add_text("W1 note", dxfattribs={"insert": (1600, 900), "height": 50})
    xdata(linked, w1.dxf.handle, w1.dxf.handle)
if layout == "lists":
    member("tchord", (0, 1090), (0, 1000), (3000, 1090), (3000, 1000))
    member("tchord", (3000, 1090), (3000, 1000), (6000, 1090), (6000, 1000))
    web(2000, 100, 2000, 950)
    web(500, 100, 500, 950)
    web(4000, 500, 4000, 650)
if layout in ("lists", "fixings"):
    fixing(1000, 1045, FIX_A)
    fixing(5000, 1045, FIX_B)
doc.saveas(out)

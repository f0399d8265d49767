#!/usr/bin/python3
"""Sheets of trusses drawn member by member (the older truss model) for the detailing commands'
tests, and the system data file DETAIL.da6 they read.

usage: make_sheet.py out.dxf LAYOUT [key=value ...]
       make_sheet.py --system out.da6 [d<n>=value ...] [cut=N] [boxing=RECORD] [nomaterial=1] [long=1]

The system file holds OLD90, the detail record SYS_DETAIL_STD (fields d<n> changed), the other
materials (none with nomaterial=1) and a boxing record when given; long=1 puts a line of 1605
characters before the detail record; cut=N ends the detail record before its field N.

A member is a TRACE whose groups 10, 11 are the start end's corners and 12, 13 the far end's; a
chord of width w from (x1, y) to (x2, y) has c1 = (x1, y), c2 = (x1, y + w). The sheet's border is
an insert of block "bor7" at (0, 0) (13301 x 9448), the view centre (6000, 4000), DIMTXT 50.

  lists   (views=1 adds the view "1" over the sheet) top chords of 3000 and 1500 (C9010), a bottom chord of 6000 (C9010), two webs of 1000
          (C7510, "WEB"), a web of 199, a boxing piece of the bottom chord, a member of the oldest
          layout without zt_mt, the label text (quantity qty=2, label T7) and two parts: a service
          hole (capacity "5 5 250") and a plate
  box     one top chord 3000 x 90 from (1000, 5000), C9010 (its partner C9010B); last=line adds a
          LINE after it; mat=C7510 gives it a material without a partner
  members a bottom chord of 3000 (y 1000), a web from (1000, 2000) to (1000, 3500) 75 wide, a
          member 199 long (y 4000), a rail (y 4500) and a top chord (y 5000), all C9010, and a
          bottom chord 240 long and 120 wide at (1000, 6000)
  pair    two bottom chords 3000 x 90 from (1000, 1000) and (1000, 1090)
  holes   a bottom chord 6000 x 90 at y 1000, a top chord 6000 x 90 at y 3000 (its outer edge
          y 3090), a web of 75 from (2000, 1045) to (2000, 3045) with an old hole at its middle, a
          boxed bottom chord at y 6000 with a web across it; crossing chords for c:tmh: a
          horizontal chord 90 wide at y 7000 and an upright top chord 90 wide from (8000, start=6500)
          to (8000, 8500)
  splice  a bottom chord 6000 x 90 at y 1000 with both notch records, a bottom chord at y 3000 with
          its boxing piece
  webs    a bottom chord 6000 x 90 at y 1000 and a top chord (outer edge y 3090) at y 3000; slope=30
          tilts the top chord by that many degrees about (0, 3000); marks=1 adds web marks at
          (1000, 1090) and (2000, 3000)
  code    lines: a top chord drawn left to right (y 5000) and right to left (y 6000), a web from
          (1000, 1000) to (1000, 3000), a rail (y 4000); label=1 adds a truss status text

  keys: lunits=2, settings=1 (the job truss settings record "zt_main" naming the system DETAIL and
  the loading W35N-SHEET), mark=1 (the job record's zt_2010), selection=TEXT (the job record's "Material
  Selection"), minscrew=N (a TEXT carrying zt_min_screw)"""
import sys

MATERIALS = {
    # "2007": 2 name, 3 code, 5 colour, 6 mass, 8 and 9 the partner's mark and code, 11 its mass, 13 the
    # section's dimensions
    "C9010": "MATERIAL_C9010 90 C9010 C9010-CODE LC 5 1.25 x C9010B C9010B-CODE x 2.50 x \"90 40 10 1.5 1.0 550 550\" x x 2007",
    "C7510": "MATERIAL_C7510 75 C7510 C7510-CODE LC 4 1.05 x XX XX XX 2.10 x \"75 40 10 1.5 1.0 550 550\" x x 2007",
    "C9010B": "MATERIAL_C9010B 90 C9010B C9010B-CODE LC 5 1.25 x XX XX XX 2.50 x \"90 40 10 1.5 1.0 550 550\" x x 2007",
    # the oldest layout: 4 colour, 5 name, 12 mass, 24 the partner's mark, 25 its mass
    "OLD90": "MATERIAL_OLD90 90 x OLD-CODE 3 OLD90 x x x x x x 1.5 x x x 1999 x x x x x x x OLD90B 3.0",
    # "2006": completed from the section descriptions of fields 4, 10 and 13 before use
    "N2006": 'MATERIAL_N2006 90 N2006 N-CODE LC 3 x x x x LC x x "90 40 10 1.5 1.0 550 550" x x 2006',
    "SPARE": "MATERIAL_SPARE 90 SPARE SP LC 5 1 x XX XX XX 2 x \"90 40 10 1.5 1.0 550 550\" x x 2007",
    # same display name and depth as C9010, later in the file
    "C9010X": "MATERIAL_C9010X 90 C9010 C9010X-CODE LC 5 1.25 x XX XX XX 2.50 x \"90 40 10 1.5 1.0 550 550\" x x 2007",
}


def system_file(path, opts):
    detail = ["SYS_DETAIL_STD"] + ["0"] * 68
    base = {4: "10", 5: "12", 6: "14", 7: "C7510", 8: "20", 9: "22", 10: "24", 12: "6", 13: "SHOLE", 15: "1",
            17: "0", 22: "13", 68: "5.5"}
    for n, v in base.items():
        detail[n] = v
    for k, v in opts.items():
        if k.startswith("d") and k[1:].isdigit():
            detail[int(k[1:])] = v
    if "cut" in opts:
        detail = detail[: int(opts["cut"])]
    lines = ["TRUSS_SYSTEM DETAIL", MATERIALS["OLD90"]]
    if opts.get("long") == "1":
        lines.append("NOTE " + "x" * 1600)
    lines.append(" ".join(detail))
    if opts.get("nomaterial") != "1":
        lines += [MATERIALS[m] for m in ("C9010", "C7510", "C9010B", "N2006", "SPARE", "C9010X")]
    if "boxing" in opts:
        lines.append(opts["boxing"])
    with open(path, "w", newline="\r\n") as f:
        f.write("\n".join(lines) + "\n")


if sys.argv[1] == "--system":
    system_file(sys.argv[2], dict(a.split("=", 1) for a in sys.argv[3:]))
    sys.exit(0)

import ezdxf  # (only the sheets need it: the system file is plain text, written without its start-up)

out, layout = sys.argv[1], sys.argv[2]
opts = dict(a.split("=", 1) for a in sys.argv[3:])
doc = ezdxf.new("R2010")
doc.header["$LUNITS"] = int(opts.get("lunits", "2"))
doc.header["$LUPREC"] = 0
doc.header["$DIMTXT"] = 50.0
doc.header["$DIMZIN"] = 0
msp = doc.modelspace()
view = doc.viewports.get("*Active")[0]
view.dxf.center = (6000, 4000)
view.dxf.height = 12000


def app(name):
    if name not in doc.appids:
        doc.appids.new(name)


def xdata(e, name, value):
    app(name)
    e.set_xdata(name, [(1000, str(value))])


layer0 = doc.layers.get("0")
if opts.get("mark") == "1":
    xdata(layer0, "zt_2010", "2010")
if opts.get("settings", "1") == "1":
    xdata(layer0, "zt_main", "TRUSS_SET DETAIL 1500 1500 1500 1500 W35N-SHEET 25000 000 200 3 200 1600 1 0 2440")
if "selection" in opts:
    xdata(layer0, "Material Selection", opts["selection"])

bor7 = doc.blocks.new("bor7")
bor7.add_lwpolyline([(0, 0), (13301, 0), (13301, 9448), (0, 9448)], close=True)
msp.add_blockref("bor7", (0, 0))
if "minscrew" in opts:
    t = msp.add_text("min screws", dxfattribs={"insert": (500, 500), "height": 50})
    xdata(t, "zt_min_screw", opts["minscrew"])


def trace(c1, c2, c3, c4, apps, colour=None, layer="Chord"):
    attribs = {"layer": layer}
    if colour is not None:
        attribs["color"] = colour
    e = msp.add_trace([c1, c2, c3, c4], dxfattribs=attribs)
    for name, value in apps.items():
        xdata(e, name, value)
    return e


def member(kind, x1, x2, y, width, material="C9010", extra=None, colour=5):
    """A horizontal member from x1 to x2, its edge c1-c3 on y, c2-c4 on y + width."""
    apps = {"zt_sy": "DETAIL", "zt_load": "STD", "zt_ma": MATERIALS[material].split()[2]}
    if kind:
        apps[kind] = "1"
    if material != "OLD90":
        apps["zt_mt"] = MATERIALS[material]
    else:
        apps["zt_ma"] = "OLD90"
    apps.update(extra or {})
    return trace((x1, y), (x1, y + width), (x2, y), (x2, y + width), apps, colour)


def upright(kind, x, y1, y2, width, material="C7510", extra=None):
    """A member from (x, y1) to (x, y2) centred on x: c1 left, c2 right of the start."""
    apps = {"zt_sy": "DETAIL", "zt_load": "STD", "zt_mt": MATERIALS[material], "zt_ma": MATERIALS[material].split()[2]}
    if kind:
        apps[kind] = "1"
    apps.update(extra or {})
    h = width / 2
    return trace((x - h, y1), (x + h, y1), (x - h, y2), (x + h, y2), apps, 4)


def label(qty="2", name="T7"):
    record = "(DETAIL W35N-SHEET 1200 23000 GABLE 7000 0 %s %s %s)" % (name, "0 " * 19, qty)
    t = msp.add_text("Mark As %s Qty = %s" % (name, qty), dxfattribs={"insert": (6000, 8000), "height": 50, "layer": "Truss_Label"})
    t2 = msp.add_text("W35N-SHEET-1200", dxfattribs={"insert": (6000, 7900), "height": 50, "layer": "Truss_Label"})
    xdata(t2, "zt_data", record)
    t3 = msp.add_text("Analysis Status = Passed", dxfattribs={"insert": (6000, 7800), "height": 50, "layer": "Truss_Label"})
    xdata(t3, "zt_status", "P")


if layout == "lists":
    member("TOP_CHORD", 1000, 4000, 5000, 90)
    member("TOP_CHORD", 5000, 6500, 5000, 90)
    member("BOTTOM_CHORD", 1000, 7000, 1000, 90)
    member("BOTTOM_CHORD", 1000, 7000, 910, 90, extra={"zt_boxed": "1", "zt_ma": "C9010B"})
    upright("WEB", 2000, 1090, 2090, 75)
    upright("WEB", 3000, 1090, 2090, 75)
    upright("WEB", 4000, 1090, 1289, 75)
    member("RAIL", 1000, 3000, 3000, 90, material="OLD90")
    hole = msp.add_circle((2000, 1045), 6, dxfattribs={"layer": "Truss_part"})
    for n, v in (("zt_part", "SHOLE"), ("zt_ma", "SHOLE"), ("zt_capacity", "5 5 250")):
        xdata(hole, n, v)
    plate = msp.add_circle((3000, 1045), 6, dxfattribs={"layer": "Truss_part"})
    for n, v in (("zt_part", "PLATE"), ("zt_ma", "PLATE")):
        xdata(plate, n, v)
    if opts.get("label", "1") == "1":
        label(opts.get("qty", "2"))
    if opts.get("views") == "1":
        doc.views.new("1", dxfattribs={"center": (6650, 4724), "width": 13301, "height": 9448})
elif layout == "box":
    member("TOP_CHORD", 1000, 4000, 5000, 90, material=opts.get("mat", "C9010"), colour=None)
    if opts.get("last") == "line":
        msp.add_line((0, 0), (100, 100))
elif layout == "members":
    member("BOTTOM_CHORD", 1000, 4000, 1000, 90)
    upright("", 1000, 2000, 3500, 75, material="C9010")
    member("BOTTOM_CHORD", 1000, 1199, 4000, 90)
    member("RAIL", 5000, 8000, 4500, 90)
    member("TOP_CHORD", 5000, 8000, 5000, 90)
    member("BOTTOM_CHORD", 1000, 1240, 6000, 120)
elif layout == "pair":
    member("BOTTOM_CHORD", 1000, 4000, 1000, 90)
    member("BOTTOM_CHORD", 1000, 4000, 1090, 90)
elif layout == "holes":
    member("bottom_chord", 0, 6000, 1000, 90)
    member("top_chord", 0, 6000, 3000, 90)
    upright("web", 2000, 1045, 3045, 75, extra={"zf_web": "x x x x 60"})
    old = msp.add_circle((2000, 2045), 6)
    xdata(old, "zt_shole", "1")
    member("bottom_chord", 0, 6000, 6000, 90, extra={"zt_boxed": "1"})
    upright("web", 3000, 5800, 6300, 75)
    member("hor_chord", 7000, 10000, 7000, 90)
    y = float(opts.get("start", "6500"))
    trace((8000, y), (8090, y), (8000, 8500), (8090, 8500),
          {"zt_sy": "DETAIL", "zt_load": "STD", "top_chord": "1"})
elif layout == "splice":
    member("BOTTOM_CHORD", 0, 6000, 1000, 90, extra={"zt_lhnotch": "L1", "zt_rhnotch": "R1"})
    member("BOTTOM_CHORD", 0, 6000, 3000, 90)
    member("BOTTOM_CHORD", 0, 6000, 3000, 90, extra={"zt_boxed": "1"})
elif layout == "webs":
    import math

    member("BOTTOM_CHORD", 0, 9000, 1000, 90)
    slope = math.radians(float(opts.get("slope", "0")))
    # the top chord's outer edge c1-c3 from (0, 3090) along the slope, c2-c4 90 below it
    c1 = (0, 3090)
    c3 = (9000 * math.cos(slope), 3090 + 9000 * math.sin(slope))
    dx, dy = 90 * math.sin(slope), -90 * math.cos(slope)
    trace(c1, (c1[0] + dx, c1[1] + dy), c3, (c3[0] + dx, c3[1] + dy),
          {"zt_sy": "DETAIL", "zt_load": "STD", "TOP_CHORD": "1", "zt_mt": MATERIALS["C9010"]})
    if opts.get("marks") == "1":
        for at in ((1000, 1090), (2000, 3000)):
            m = msp.add_point(at)
            xdata(m, "web_mark", "1")
elif layout == "code":
    msp.add_line((1000, 5000), (4000, 5000))
    msp.add_line((9000, 6000), (6000, 6000))
    msp.add_line((1000, 1000), (1000, 3000))
    msp.add_line((6000, 4000), (9000, 4000))
    if opts.get("label") == "1":
        t = msp.add_text("Analysis Status = Passed", dxfattribs={"insert": (6000, 7800), "height": 50})
        xdata(t, "zt_status", "P")
doc.saveas(out)

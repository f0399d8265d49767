"""Writes panel sheets for the cutting lists: numbered views carrying "detail text" 50, members with
"detail material" and parts with "detail part", and old list entities to be replaced.

usage: make_cut_sheets.py OUT.dxf [inch] [view2]
  view "1": window (0, 0)-(10000, 6000), view centre in it:
    TRACE studs: "C89" 2400 long (twice), "c89" 2400 long, "C89" 900 long, all 1.5 kg/m;
    a four-vertex LWPOLYLINE plate "P89" 3000 long, 2.0 kg/m;
    CIRCLE parts: "Bolt" 2, "Strap" 4, "bolt" 3, "Bolt" 5;
    an old list: three texts and a box with "detail list", and a note without it.
  view "2" (only with "view2"): window (0, 20000)-(10000, 26000), an old list text and no member.
  view "3": window (0, 10000)-(10000, 16000), parts only ("Strap" 1) and an old list text "stale 3".
  "inch" divides every length (and the text height) by 25.4 and sets LUNITS 4.
  A damage of view 1's records as a careless edit would make them: "quantity=<text>" writes the
  "Strap" part's quantity as the text, "part-twice" gives its record twice, "mass=<text>" writes
  the 900 stud's mass per metre as the text.
"""
import sys

import ezdxf

out = sys.argv[1]
f = 1 / 25.4 if "inch" in sys.argv[2:] else 1.0
doc = ezdxf.new("R2000")
doc.header["$LUNITS"] = 4 if f != 1.0 else 2
doc.header["$LUPREC"] = 0
for app in ("detail text", "detail material", "detail part", "detail list"):
    doc.appids.add(app)
msp = doc.modelspace()


def s(*p):
    return tuple(v * f for v in p)


def option(name):
    return next((a.split("=", 1)[1] for a in sys.argv[2:] if a.startswith(name + "=")), None)


def stud(x, y, length, name):
    t = msp.add_trace([s(x, y), s(x + 89, y), s(x, y + length), s(x + 89, y + length)],
                      dxfattribs={"layer": "panel_member"})
    mass = option("mass") if length == 900 and option("mass") else "1.5"
    t.set_xdata("detail material", [(1000, "STUD 0 89 0 0 0 3 %s 0 %s 0 EOL" % (name, mass))])


def part(x, y, name, quantity):
    c = msp.add_circle(s(x, y), 6 * f, dxfattribs={"layer": "panel_part"})
    damaged = name == "Strap" and y == 1000
    text = "P 0 0 %s 0 %s 0 12 C EOL" % (name, option("quantity") if damaged and option("quantity") else quantity)
    twice = damaged and "part-twice" in sys.argv[2:]
    c.set_xdata("detail part", [(1000, text)] * (2 if twice else 1))


def old_list(x, y, text):
    t = msp.add_text(text, dxfattribs={"layer": "panel_list", "insert": s(x, y), "height": 50 * f})
    t.set_xdata("detail list", [(1000, "1")])


def view(name, y0):
    v = doc.views.new(name)
    v.dxf.center = s(5000, y0 + 3000)
    v.dxf.height = 6000 * f
    v.dxf.width = 10000 * f
    v.set_xdata("detail text", [(1040, 50 * f)])


view("1", 0)
stud(1000, 200, 2400, "C89")
stud(1600, 200, 2400, "C89")
part(2000, 1000, "Bolt", 2)
part(2100, 1000, "Strap", 4)
stud(2200, 200, 2400, "c89")
part(2200, 1000, "bolt", 3)
stud(2800, 200, 900, "C89")
part(2300, 1000, "Bolt", 5)
plate = msp.add_lwpolyline([s(1000, 100), s(1000, 200), s(4000, 200), s(4000, 100)],
                           dxfattribs={"layer": "panel_member"})
plate.set_xdata("detail material", [(1000, "B_PLATE 0 89 0 0 0 3 P89 0 2.0 0 EOL")])
for i in range(3):
    old_list(8000, 5000 - 100 * i, "old %d" % i)
box = msp.add_lwpolyline([s(7900, 5100), s(9900, 5100), s(9900, 4700)], dxfattribs={"layer": "panel_list"})
box.set_xdata("detail list", [(1000, "1")])
msp.add_text("note", dxfattribs={"layer": "panel_list", "insert": s(8000, 4500), "height": 50 * f})

view("3", 10000)
part(2000, 11000, "Strap", 1)
old_list(8000, 15000, "stale 3")

if "view2" in sys.argv[2:]:
    view("2", 20000)
    old_list(8000, 25000, "stale 2")

doc.viewports.get("*Active")[0].dxf.center = s(5000, 3000)
doc.saveas(out)

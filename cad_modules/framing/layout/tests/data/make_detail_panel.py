"""Writes a small detailed panel sheet: view "1" with "detail text", a labelled panel of plates,
studs and a brace drawn one TRACE per member with "detail material", the view centre on it.

usage: make_detail_panel.py OUT.dxf [inch]
Members (millimetres; an inch drawing divides every length by 25.4):
  bottom plate 0..3000 x 0..41, top plate 0..3000 x 2359..2400,
  studs 41 wide standing on the bottom plate at x 0, 600, 602 (two apart), 1800, 2959,
  a jamb stud at 1200, a noggin at height 1200 left of the middle, a brace between 602 and 1200,
  an old dimension text "5--" and a plain note on "panel_dims".
"""
import sys

import ezdxf

out = sys.argv[1]
f = 1 / 25.4 if len(sys.argv) > 2 and sys.argv[2] == "inch" else 1.0
doc = ezdxf.new("R2000")
doc.header["$LUNITS"] = 4 if f != 1.0 else 2
for app in ("detail text", "detail material", "detail label", "detail tdata", "detail bdata", "detail service"):
    doc.appids.add(app)
msp = doc.modelspace()


def member(kind, c1, c2, c3, c4):
    t = msp.add_trace([tuple(v * f for v in c) for c in (c1, c2, c3, c4)], dxfattribs={"layer": "panel_member"})
    t.set_xdata("detail material", [(1000, kind + " 0 1 2 EOL")])


def stud(x, kind="CSTUD"):
    member(kind, (x, 41), (x + 41, 41), (x, 2359), (x + 41, 2359))


member("B_PLATE", (0, 0), (0, 41), (3000, 0), (3000, 41))
member("T_PLATE", (0, 2359), (0, 2400), (3000, 2359), (3000, 2400))
for x in (0, 600, 602, 1800, 2959):
    stud(x)
stud(1200, "JSTUD")
member("N_NOGGIN", (643, 1200), (643, 1241), (1200, 1200), (1200, 1241))
member("BRACE", (700, 300), (740, 300), (1100, 2000), (1140, 2000))
label = msp.add_text("W1", dxfattribs={"layer": "panel_label", "height": 50 * f, "insert": (0, -400 * f)})
label.set_xdata("detail label", [(1070, 1)])
label.set_xdata("detail tdata", [(1000, "TestSystem X EOL")])
label.set_xdata("detail bdata", [(1000, "BUILD_SETTINGS 1 2 3 4 5 6 7 8 9 10 11 1 EOL")])  # boxed studs allowed
msp.add_text("5--", dxfattribs={"layer": "panel_dims", "insert": (100 * f, -200 * f), "height": 50 * f})
msp.add_text("note", dxfattribs={"layer": "panel_dims", "insert": (100 * f, -300 * f), "height": 50 * f})

view = doc.views.new("1")
view.dxf.center = (3000 * f, 1200 * f)
view.dxf.height = 6000 * f
view.dxf.width = 10000 * f
view.set_xdata("detail text", [(1040, 50 * f)])
doc.viewports.get("*Active")[0].dxf.center = (1500 * f, 1200 * f)
doc.saveas(out)

"""Writes two detailed panel sheets side by side, each in a numbered view with "detail text":
panel W1 in view "1" (x 0..3000) and panel W2 in view "2" (x 10000..13000), the view centre on
W2. Each panel: bottom plate 0..41 high, studs 41 wide at x 600 (CSTUD), 1200 (JSTUD) and
1800 (STUD) from 41 to 2359 with the stud mark group "20 10 5", a noggin, and its label
"Wall W1" / "Wall W2" with "detail tdata" (system "TestSystem") and "detail cdata". One border
text carries "bor7_dwg".

usage: make_member_panels.py OUT.dxf
"""
import sys

import ezdxf

doc = ezdxf.new("R2000")
doc.header["$LUNITS"] = 2
for app in ("detail text", "detail material", "detail label", "detail tdata", "detail cdata", "bor7_dwg"):
    doc.appids.add(app)
msp = doc.modelspace()


def member(x0, kind, c1, c2, c3, c4, colour=None):
    attribs = {"layer": "panel_member"}
    if colour is not None:
        attribs["color"] = colour
    t = msp.add_trace([(c[0] + x0, c[1]) for c in (c1, c2, c3, c4)], dxfattribs=attribs)
    record = f'{kind} X 41 0 0 0 3 C7541 X 1.5 X "20 10 5" X own{kind} tail{kind}'
    t.set_xdata("detail material", [(1000, record)])
    t.set_xdata("detail tdata", [(1000, "TestSystem X EOL")])


for x0, name, number in ((0, "W", "1"), (10000, "W", "2")):
    member(x0, "B_PLATE", (0, 0), (0, 41), (3000, 0), (3000, 41))
    member(x0, "CSTUD", (600, 41), (641, 41), (600, 2359), (641, 2359), colour=3)
    member(x0, "JSTUD", (1200, 41), (1241, 41), (1200, 2359), (1241, 2359), colour=3)
    member(x0, "STUD", (1800, 41), (1841, 41), (1800, 2359), (1841, 2359), colour=3)
    member(x0, "N_NOGGIN", (641, 1200), (641, 1241), (1200, 1200), (1200, 1241))
    label = msp.add_text("Wall " + name + number, dxfattribs={"layer": "panel_label", "height": 50,
                                                              "insert": (x0, -400)})
    label.set_xdata("detail label", [(1070, 1)])
    label.set_xdata("detail tdata", [(1000, "TestSystem X EOL")])
    label.set_xdata("detail cdata", [(1000, f"0 0 0 0 0 {name} {number} EOL")])
    view = doc.views.new(number)
    view.dxf.center = (x0 + 1500, 1000)
    view.dxf.height = 6000
    view.dxf.width = 6000
    view.set_xdata("detail text", [(1040, 50.0)])
border = msp.add_text("Dwg old", dxfattribs={"layer": "border", "insert": (0, -2000), "height": 50})
border.set_xdata("bor7_dwg", [(1000, "1")])
doc.viewports.get("*Active")[0].dxf.center = (11500, 1000)
doc.saveas(sys.argv[1])

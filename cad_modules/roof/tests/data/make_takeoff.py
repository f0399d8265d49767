# Roofing components as the component commands leave them, for the materials take-off: two equal
# sheeting outlines (sheets, battens, 5 batten runs, colour Red), a hip capping line in Red that
# meets a hip roof line, a ceiling batten outline, and a border block reference with vd_bsize at
# (0, 0) scale 1. DIMZIN 0: the quantities keep their trailing zeros.
import sys

import ezdxf

d = ezdxf.new("R2010")
d.header["$DIMZIN"] = 0
d.header["$DIMTXT"] = 250
m = d.modelspace()
for app in ("zr_roof_sheet", "zr_roof_batten", "zr_runs", "zr_basics", "zr_colour", "zr_hip", "zr_cbatten",
            "roof_line", "HIP", "vd_bsize"):
    d.appids.new(app)
for layer in ("zr_sheet", "zr_flashing", "zr_cbatten", "roof_line"):
    d.layers.add(layer)
BASICS = '"22.5" "15" "6000" "400" "900" "600" "Steel" "0" "Soffit" "Steel" "Steel"'

for y in (0, 20000):
    s = m.add_lwpolyline([(0, y), (10000, y), (10000, y + 5000), (0, y + 5000)], close=True,
                         dxfattribs={"layer": "zr_sheet"})
    s.set_xdata("zr_roof_sheet", [(1000, "|zr_roof_sheet|Corro|RS01| 22.500p|lm|10|6500|RS|")])
    s.set_xdata("zr_roof_batten", [(1000, "|zr_roof_batten|Batten 40|RB40| |lm|2.00|4500|RB|")])
    s.set_xdata("zr_runs", [(1000, "5.00")])
    s.set_xdata("zr_basics", [(1000, BASICS)])
    s.set_xdata("zr_colour", [(1000, "Red")])

hip = m.add_line((0, 0), (3000, 3000), dxfattribs={"layer": "zr_flashing"})
hip.set_xdata("zr_hip", [(1000, "|zr_hip|Roll Top|HC01| |lm|3|4000|HC|")])
hip.set_xdata("zr_basics", [(1000, BASICS)])
hip.set_xdata("zr_colour", [(1000, "Red")])
line = m.add_line((0, 0), (3000, 3000), dxfattribs={"layer": "roof_line"})
line.set_xdata("roof_line", [(1000, "1")])
line.set_xdata("HIP", [(1000, "1")])

cb = m.add_lwpolyline([(20000, 0), (26000, 0), (26000, 4000)], dxfattribs={"layer": "zr_cbatten"})
cb.set_xdata("zr_cbatten", [(1000, "|zr_cbatten|CB 28|CB28| |mm|4|6000|CB|")])
cb.set_xdata("zr_basics", [(1000, BASICS)])

border = d.blocks.new("border")
border.add_lwpolyline([(0, 0), (40564, 0), (40564, 28564), (0, 28564)], close=True)
ref = m.add_blockref("border", (0, 0))
ref.set_xdata("vd_bsize", [(1000, "A1")])
d.saveas(sys.argv[1])

# With a roof system (and client) named: the system and job texts on LAYER "0", a fascia line and
# three gutter lines (Red, lengths 9000 and 10000), and the roof area's plan area text 123.45. A
# company named as well replaces "Acme, Roofing" and leaves the plan area text out.
if len(sys.argv) > 2:
    for app in ("zr_system", "vd_client", "vd_company", "zr_gutter", "zr_fascia", "zr_plan_area"):
        d.appids.new(app)
    layer = d.layers.get("0")
    layer.set_xdata("zr_system", [(1000, sys.argv[2])])
    layer.set_xdata("vd_client", [(1000, sys.argv[3])])
    layer.set_xdata("vd_company", [(1000, sys.argv[4] if len(sys.argv) > 4 else "Acme, Roofing")])
    f = m.add_line((0, -1000), (9000, -1000), dxfattribs={"layer": "zr_flashing"})
    f.set_xdata("zr_fascia", [(1000, "|zr_fascia|Pine 190|F190| |mm|1|9000|FC|")])
    for n, length in (("2", "9000"), ("1", "10000")):
        g = m.add_line((0, -2000), (float(length), -2000), dxfattribs={"layer": "zr_flashing"})
        g.set_xdata("zr_gutter", [(1000, "|zr_gutter|Quad 115|Q115| |mm|%s|%s|GU|" % (n, length))])
        g.set_xdata("zr_colour", [(1000, "Red")])
    if len(sys.argv) <= 4:
        t = m.add_text("Plan Area = 123.45m2", dxfattribs={"layer": "zr_sheet"})
        t.set_xdata("zr_plan_area", [(1000, "123.45")])
    # An eave lining whose main line names itself under zr_ent, and its label "W 1/450".
    d.appids.new("zr_soffit")
    d.appids.new("zr_ent")
    s = m.add_line((0, -5000), (6000, -5000), dxfattribs={"layer": "zr_soffit"})
    s.set_xdata("zr_soffit", [(1000, "|zr_soffit|Soffit 4.5|S45|x|m2|1.0|450|SO|")])
    s.set_xdata("zr_ent", [(1000, s.dxf.handle)])
    d.appids.new(s.dxf.handle)
    label = m.add_text("W 1/450", dxfattribs={"layer": "zr_soffit", "insert": (20000, -20000)})
    label.set_xdata(s.dxf.handle, [(1000, "W 1/450")])
    d.saveas(sys.argv[1])

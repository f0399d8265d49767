# Writes a layout for the material reports: on sheet "A" (centre 5000,5000, 10000 square) two
# identical load-bearing walls, posts labelled 3 and 12, beams labelled B12 and B3; the BRX
# delivery items (three external walls on a slab, one internal wall on steel, a rafter 3000 long at
# pitch 60 whose first end meets a 400 eave); and BRX panel texts whose field 5 is "1" and "Y".
# The job is "J7". With the word "border" after the path the drawing is instead a panel sheet:
# an insert of the title block "bor7" and one detailed member.
import sys
import ezdxf

d = ezdxf.new("R2000")
d.views.new("A", dxfattribs={"center": (5000, 5000), "width": 10000, "height": 10000})
m = d.modelspace()


def tag(e, records):
    for app, text in records:
        if app not in d.appids:
            d.appids.new(app)
        e.set_xdata(app, [(1000, text)])
    return e


def trace(x0, y0, x1, y1, width, records):
    h = width / 2
    if y0 == y1:
        pts = [(x0, y0 + h), (x0, y0 - h), (x1, y1 + h), (x1, y1 - h)]
    else:
        pts = [(x0 - h, y0), (x0 + h, y0), (x1 - h, y1), (x1 + h, y1)]
    return tag(m.add_trace(pts), records)


tag(d.layers.get("0"), [("vd_job", "J7"), ("vd_company", "Acme")])
if len(sys.argv) > 2 and sys.argv[2] == "border":
    d.blocks.new("bor7").add_line((0, 0), (100, 100))
    m.add_blockref("bor7", (0, 0))
    trace(0, 0, 2400, 0, 40, [("vd_me", "C89"), ("vd_nu", "7")])
    d.saveas(sys.argv[1])
    sys.exit(0)
code = "0 2400 2400 2400 0 L 1 E C X X 0 0 1 X X 20 EOL"
load = 'Sheet L W35 0 "0 0 23" 0 600 EOL'
for y in (1000, 2000):
    trace(1000, y, 4000, y, 90, [("panel code", code), ("panel load", load)])
trace(1000, 3000, 1090, 3000, 90, [("panel post", "0 0 0 0 SHS89 0 0 0 2700 12 EOL")])
trace(2000, 3000, 2090, 3000, 90, [("panel post", "0 0 0 0 SHS89 0 0 0 2400 3 EOL")])
trace(1000, 4000, 4000, 4000, 90, [("panel beam", "C150 1 300 75 0 Webbed X 3 Mat X 0 0 0 0 B EOL")])
trace(1000, 4500, 3000, 4500, 90, [("panel beam", "C150 1 300 75 0 Webbed X 12 Mat X 0 0 0 0 B EOL")])
# BRX delivery items, away from the sheet.
for y, bearing, floor in ((20000, "1", "C"), (21000, "3", "C"), (22000, "1", "C"), (23000, "2", "S")):
    trace(20000, y, 23000, y, 90, [("vd_bearing_type", bearing), ("vd_floor", floor)])
tag(m.add_line((20000, 25000), (23000, 25000)), [("zt_spec1", "C75"), ("zt_labeled", "R1"), ("zt_pi", "60")])
tag(m.add_line((19600, 25000), (20000, 25000)), [("zt_eave", "1")])
# BRX panel texts.
for y, external in ((30000, "1"), (30500, "Y")):
    t = m.add_text("panel", dxfattribs={"insert": (20000, y), "height": 100})
    tag(t, [("panel_data", "P%s x X 2400 3600 %s EOL" % (external, external))])
d.saveas(sys.argv[1])

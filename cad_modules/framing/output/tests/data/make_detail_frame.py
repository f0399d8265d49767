# Writes a detailed wall frame as panel detailing leaves it, for c:pcnc run by cadhost: the view
# "1" around it carrying its mark height ("detail text"), plates 41 deep along y = 0..41 and
# 2359..2400, a STUD at x = 500 and a JSTUD at x = 700 (89 wide, y = -5..2405), a noggin between
# them, two service lines, a bolt-hole mark and the panel data text of frame W12 (system LRVANE).
import sys
import ezdxf

d = ezdxf.new("R2000")
apps = ["detail text", "detail material", "detail service", "detail hhole", "detail label", "detail cdata",
        "detail ldata", "detail bdata", "detail tdata"]
for app in apps:
    d.appids.new(app)
view = d.views.new("1", dxfattribs={"center": (500, 1250), "width": 1200, "height": 2700})
view.set_xdata("detail text", [(1040, 40.0)])
m = d.modelspace()


def member(x0, y0, x1, y1, width, record):
    # Corners 1 and 3 on the left of the run, 2 and 4 on its right.
    length = ((x1 - x0) ** 2 + (y1 - y0) ** 2) ** 0.5
    nx, ny = -(y1 - y0) / length * width / 2, (x1 - x0) / length * width / 2
    t = m.add_trace([(x0 + nx, y0 + ny), (x0 - nx, y0 - ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny)],
                    dxfattribs={"layer": "panel_member"})
    t.set_xdata("detail material", [(1000, record)])


member(0, 20.5, 1000, 20.5, 41, "B_PLATE 1 41 0 20 P7510 0 C8910 EOL")
member(0, 2379.5, 1000, 2379.5, 41, "T_PLATE 1 41 0 0 P7510 0 C8910 EOL")
member(500, -5, 500, 2405, 89, "STUD 1 89 0 0 S7510 0 C8912 EOL")
member(700, -5, 700, 2405, 89, "JSTUD 1 89 0 0 S7510 0 C8912 EOL")
member(544.5, 1000, 655.5, 1000, 41, "N_NOGGIN 1 41 0 0 P7510 0 C8910 EOL")
for a, b in (((0, 1200), (1000, 1200)), ((300, 2300), (300, 2450))):
    m.add_line(a, b).set_xdata("detail service", [(1000, "1")])
hole = m.add_text("H", dxfattribs={"insert": (250, 41), "align_point": (250, 41), "halign": 1, "height": 10})
hole.set_xdata("detail hhole", [(1000, "1")])
c = '0 2400 0 x x W 12 x C x x "1000 0"' + " x" * 13 + " EOL"
panel = m.add_text("data", dxfattribs={"insert": (100, 1500), "height": 10, "layer": "panel_dims"})
for app, text in (("detail label", "1"), ("detail cdata", c), ("detail ldata", "x Y EOL"),
                  ("detail bdata", "x " * 22 + "100000 EOL"), ("detail tdata", "LRVANE x EOL")):
    panel.set_xdata(app, [(1000, text)])
d.saveas(sys.argv[1])

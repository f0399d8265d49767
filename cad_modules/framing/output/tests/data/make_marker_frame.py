# Writes a small wall frame marked with the short marker records that drawings bring from outside
# (no panel detailing records) for the marker writers run by cadhost's c:pcnc: view "1" around
# it, a panel data text naming the system (argv[2]) for the dispatcher, and per system:
#   LANTHORNE: plates "P75" 40 wide along y = 0 and 2400, a stud "S75" at x = 500 and a jack stud
#     at x = 800, both 90 wide from y = -10 to 2430, a hole mark line across the bottom plate at
#     x = 250; wall label from vd_lt "West" and vd_nu "1".
#   BRX: a bottom plate "1028" 40 wide along y = 0 carrying the panel record (panel 7, outline
#     1000 by 2700), a stud "853" 90 wide at x = 500 from y = -20 to 2720, the hole mark line.
import sys
import ezdxf

system = sys.argv[2]
d = ezdxf.new("R2000")
apps = ("vd_mc", "vd_me", "vd_bplate", "vd_tplate", "vd_cstud", "vd_jstud", "vd_hmark", "vd_lt", "vd_nu",
        "vd_pt1", "vd_pt2", "vd_pt3", "vd_pt4", "detail tdata")
for app in apps:
    d.appids.new(app)
d.views.new("1", dxfattribs={"center": (600, 1300), "width": 1600, "height": 3200})
d.header["$DIMTXT"] = 100.0
# Lengths go through the host's real-to-text conversion, which follows the drawing's zero
# suppression: keep trailing zeros (02400.0).
d.header["$DIMZIN"] = 0
m = d.modelspace()


def member(x0, y0, x1, y1, width, records):
    # Corners 1 and 3 on the left of the run, 2 and 4 on its right.
    length = ((x1 - x0) ** 2 + (y1 - y0) ** 2) ** 0.5
    nx, ny = -(y1 - y0) / length * width / 2, (x1 - x0) / length * width / 2
    t = m.add_trace([(x0 + nx, y0 + ny), (x0 - nx, y0 - ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny)])
    for app, value in records:
        t.set_xdata(app, [(1011, value)] if isinstance(value, tuple) else [(1000, value)])


label = [("vd_lt", "West"), ("vd_nu", "1")]
if system.startswith("LANTHORNE"):
    member(0, 0, 1000, 0, 40, [("vd_mc", "P75"), ("vd_me", "Bottom Plate"), ("vd_bplate", "1")] + label)
    member(0, 2400, 1000, 2400, 40, [("vd_mc", "P75"), ("vd_me", "Top Plate"), ("vd_tplate", "1")] + label)
    member(500, -10, 500, 2430, 90, [("vd_mc", "S75"), ("vd_me", "Common Stud"), ("vd_cstud", "1")] + label)
    member(800, -10, 800, 2430, 90, [("vd_mc", "S75"), ("vd_me", "Jack Stud"), ("vd_jstud", "1")] + label)
else:
    member(0, 0, 1000, 0, 40, [("vd_mc", "1028"), ("vd_bplate", "1"), ("vd_lt", "Loadbearing"), ("vd_nu", "7"),
                               ("vd_pt1", (0, 0, 0)), ("vd_pt2", (1000, 0, 0)), ("vd_pt3", (0, 2700, 0)),
                               ("vd_pt4", (1000, 2700, 0))])
    member(500, -20, 500, 2720, 90, [("vd_mc", "853")])
hole = m.add_line((250, -50), (250, 50))
hole.set_xdata("vd_hmark", [(1000, "1")])
panel = m.add_text("data", dxfattribs={"insert": (5000, 5000), "height": 10})
panel.set_xdata("detail tdata", [(1000, system + " x EOL")])
d.saveas(sys.argv[1])

# Writes two wall frames marked with the short marker records of another program for the
# PELMORN-75 order file run by cadhost's c:pcnc: views "1" and "2" each centred on a sheet border
# outline 6000 wide (window 6000 x 4242 from its lower left corner), number texts 0.8 x 100 high,
# and the panel data text naming the system for the dispatcher.
#   View 1 (border from (-500, -400), vd_nu "1"): a top plate P7510 of 3000 at y 2400, a bottom
#     plate P7510 of 2400 along y 0 with a hole mark line from its top edge at x 250, a sill P7510
#     from x 2600 to 3500 at y 1000, standard studs C7510 at x 100 and 75C10 at x 622 (2400), short
#     studs C7510 of 1390 (x 1900) and of 800 (x 2200, from y 1200), a noggin N3006 from x 81 to
#     641 at y 1200.
#   View 2 (border from (9500, -400), vd_nu "2"): a top plate P7510 of 3200 along y 0, a block
#     P7508 of 2000 at y 600, a short stud C7508 of 900 at x 11000 from y 1000.
# Plates, heads and noggins are 40 wide, studs 90.
import sys

sys.dont_write_bytecode = True  # keep the test data folder free of caches
import ezdxf  # noqa: E402
from frame_dxf import border_outline, marker_member  # noqa: E402

d = ezdxf.new("R2000")
for app in ("vd_mc", "vd_nu", "VD_TPLATE", "VD_BPLATE", "VD_BLOCK", "VD_SILL", "VD_NOGG", "VD_CSTUD", "VD_JSTUD",
            "vd_hmark", "border size", "detail tdata"):
    d.appids.new(app)
d.header["$DIMTXT"] = 100.0
m = d.modelspace()
for name, x0 in (("1", -500), ("2", 9500)):
    d.views.new(name, dxfattribs={"center": (x0 + 3000, -400 + 2121), "width": 6000, "height": 4242})
    border_outline(m, x0, -400, 6000)


def member(x0, y0, x1, y1, code, kind, nu):
    width = 90 if kind.endswith("STUD") else 40
    marker_member(m, x0, y0, x1, y1, width, [("vd_mc", code), ("vd_nu", nu), (kind, "1")])


member(0, 2400, 3000, 2400, "P7510", "VD_TPLATE", "1")
member(0, 0, 2400, 0, "P7510", "VD_BPLATE", "1")
hole = m.add_line((250, 20), (250, -80))
hole.set_xdata("vd_hmark", [(1000, "1")])
member(2600, 1000, 3500, 1000, "P7510", "VD_SILL", "1")
member(100, 0, 100, 2400, "C7510", "VD_CSTUD", "1")
member(622, 0, 622, 2400, "75C10", "VD_JSTUD", "1")
member(1900, 0, 1900, 1390, "C7510", "VD_CSTUD", "1")
member(2200, 1200, 2200, 2000, "C7510", "VD_CSTUD", "1")
member(81, 1200, 641, 1200, "N3006", "VD_NOGG", "1")

member(10000, 0, 13200, 0, "P7510", "VD_TPLATE", "2")
member(10000, 600, 12000, 600, "P7508", "VD_BLOCK", "2")
member(11000, 1000, 11000, 1900, "C7508", "VD_CSTUD", "2")

panel = m.add_text("data", dxfattribs={"insert": (5000, 20000), "height": 10})
panel.set_xdata("detail tdata", [(1000, "PELMORN-75 x EOL")])
d.saveas(sys.argv[1])

# Writes a small detailed wall frame for the customer writers run by cadhost's c:pcnc: view "1"
# around it with its mark height, plates 41 deep along y = 0..41 (inset 22.5) and 2359..2400, a
# jamb stud 89 wide at x = 455.5..544.5 from y = -5 to 2405, a hole mark on the bottom plate's
# upper edge at x = 250, and the panel data text of frame W12 naming the system (argv[2]). The
# Fintrow system reads its families from the profile field: plates P7510, the stud S7510.
import sys
import ezdxf

d = ezdxf.new("R2000")
# The writers' numbers go through the host's real-to-text conversion, which follows the
# drawing's zero suppression: keep trailing zeros, as the customers' example files show them.
d.header["$DIMZIN"] = 0
for app in ("detail text", "detail material", "detail hhole", "detail label", "detail cdata", "detail ldata",
            "detail bdata", "detail tdata"):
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


fintrow = sys.argv[2].startswith("FINTROW")
plate, stud = ("P7510", "S7510") if fintrow else ("CNCP", "CNCS")
# Tavish and Brackmoore read plate and stud profiles the same way; Lonta's sections carry its
# machine codes, and its records the job number of the layer "0" job record.
if sys.argv[2].startswith(("TAVISH", "BRACKMOORE")):
    plate, stud = "P7510", "S7510"
if sys.argv[2].startswith("LONTA"):
    plate, stud = "P10", "S10"
    d.appids.new("vd_job")
    d.layers.get("0").set_xdata("vd_job", [(1000, "4711")])
member(0, 20.5, 1000, 20.5, 41, "B_PLATE 1 41 0 22.5 %s 0 C7510 EOL" % plate)
member(0, 2379.5, 1000, 2379.5, 41, "T_PLATE 1 41 0 0 %s 0 C7510 EOL" % plate)
member(500, -5, 500, 2405, 89, ("JSTUD 89 41 0 0 %s 0 C7510 EOL" if fintrow else "JSTUD 1 89 0 0 %s 0 C7510 EOL") % stud)
hole = m.add_text("H", dxfattribs={"insert": (250, 41), "align_point": (250, 41), "halign": 1, "height": 10})
hole.set_xdata("detail hhole", [(1000, "1")])
c = '0 2400 0 x x W 12 x C x x "1000 0 300"' + " x" * 13 + " EOL"
panel = m.add_text("data", dxfattribs={"insert": (100, 1500), "height": 10, "layer": "panel_dims"})
for app, text in (("detail label", "1"), ("detail cdata", c), ("detail ldata", "x Y EOL"),
                  ("detail bdata", "x " * 22 + "100000 EOL"), ("detail tdata", sys.argv[2] + " x EOL")):
    panel.set_xdata(app, [(1000, text)])
d.saveas(sys.argv[1])

# Writes a small detailed wall frame for the Ostermay and Vandrel writers run by cadhost's c:pcnc:
# view "1" around it with its mark height 40, plates P7510 41 deep along y = 0..41 and
# 2359..2400 (1000 long), a stud S7510 90 wide at x = 455..545 from y = -5 to 2405, and the panel
# data text of wall L12 naming the system (argv[2]) with the service heights 1000 and 0 and the
# wall outline; the job records on layer "0".
import sys
import ezdxf

d = ezdxf.new("R2000")
# Keep trailing zeros in the host's real-to-text conversion, as the machine files show them.
d.header["$DIMZIN"] = 0
for app in ("detail text", "detail material", "detail label", "detail cdata", "detail ldata", "detail bdata",
            "detail tdata", "corner_a", "corner_b", "corner_c", "corner_d", "vd_company", "vd_client",
            "vd_address", "vd_address1"):
    d.appids.new(app)
layer0 = d.layers.get("0")
for app, text in (("vd_company", "Acme Steel"), ("vd_client", "Smith Homes"), ("vd_address", "1 CENTRAL WALL ST"),
                  ("vd_address1", "DARWIN NT 0800")):
    layer0.set_xdata(app, [(1000, text)])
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


member(0, 20.5, 1000, 20.5, 41, "B_PLATE 41 41 0 0 P7510 0 x EOL")
member(0, 2379.5, 1000, 2379.5, 41, "T_PLATE 41 41 0 0 P7510 0 x EOL")
member(500, -5, 500, 2405, 90, "STUD 90 41 0 0 S7510 0 x EOL")
c = '0 2400 0 x x L 12 x C x x "1000 0"' + " x" * 13 + " EOL"
panel = m.add_text("data", dxfattribs={"insert": (100, 1500), "height": 10, "layer": "panel_dims"})
for app, text in (("detail label", "1"), ("detail cdata", c), ("detail ldata", "x Y x EOL"),
                  ("detail bdata", "x " * 22 + "000000 EOL"), ("detail tdata", sys.argv[2] + " x EOL")):
    panel.set_xdata(app, [(1000, text)])
for app, point in (("corner_a", (0, 0)), ("corner_b", (1000, 0)), ("corner_c", (1000, 2400)), ("corner_d", (0, 2400))):
    panel.set_xdata(app, [(1011, point + (0,))])
d.saveas(sys.argv[1])

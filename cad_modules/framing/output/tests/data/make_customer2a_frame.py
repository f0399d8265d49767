# Writes a small detailed wall frame for the Ostermay and Vandrel writers run by cadhost's c:pcnc:
# view "1" around it with its mark height 40, plates P7510 41 deep along y = 0..41 and
# 2359..2400 (1000 long), a stud S7510 90 wide at x = 455..545 from y = -5 to 2405, and the panel
# data text of wall L12 naming the system (argv[2]) with the service heights 1000 and 0 and the
# wall outline; the job records on layer "0".
import sys

sys.dont_write_bytecode = True  # keep the test data folder free of caches
from frame_dxf import member, new_frame, panel_text  # noqa: E402

d, m = new_frame(("detail text", "detail material", "detail label", "detail cdata", "detail ldata", "detail bdata",
                  "detail tdata", "corner_a", "corner_b", "corner_c", "corner_d", "vd_company", "vd_client",
                  "vd_address", "vd_address1"))
layer0 = d.layers.get("0")
for app, text in (("vd_company", "Acme Steel"), ("vd_client", "Smith Homes"), ("vd_address", "1 CENTRAL WALL ST"),
                  ("vd_address1", "DARWIN NT 0800")):
    layer0.set_xdata(app, [(1000, text)])
member(m, 0, 20.5, 1000, 20.5, 41, "B_PLATE 41 41 0 0 P7510 0 x EOL")
member(m, 0, 2379.5, 1000, 2379.5, 41, "T_PLATE 41 41 0 0 P7510 0 x EOL")
member(m, 500, -5, 500, 2405, 90, "STUD 90 41 0 0 S7510 0 x EOL")
panel = panel_text(m, "L", 12, "1000 0", "x Y x EOL", "000000", sys.argv[2])
for app, point in (("corner_a", (0, 0)), ("corner_b", (1000, 0)), ("corner_c", (1000, 2400)), ("corner_d", (0, 2400))):
    panel.set_xdata(app, [(1011, point + (0,))])
d.saveas(sys.argv[1])

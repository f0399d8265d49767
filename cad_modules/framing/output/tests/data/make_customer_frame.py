# Writes a small detailed wall frame for the customer writers run by cadhost's c:pcnc: view "1"
# around it with its mark height, plates 41 deep along y = 0..41 (inset 22.5) and 2359..2400, a
# jamb stud 89 wide at x = 455.5..544.5 from y = -5 to 2405, a hole mark on the bottom plate's
# upper edge at x = 250 (its holes machined, but for Fintrow), and the panel data text of frame W12 naming the system (argv[2]). The
# Fintrow system reads its families from the profile field: plates P7510, the stud S7510.
import sys

sys.dont_write_bytecode = True  # keep the test data folder free of caches
from frame_dxf import hole_mark, member, new_frame, panel_text  # noqa: E402

d, m = new_frame(("detail text", "detail material", "detail hhole", "detail label", "detail cdata",
                  "detail ldata", "detail bdata", "detail tdata"))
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
member(m, 0, 20.5, 1000, 20.5, 41, "B_PLATE 1 41 0 22.5 %s 0 C7510 EOL" % plate)
member(m, 0, 2379.5, 1000, 2379.5, 41, "T_PLATE 1 41 0 0 %s 0 C7510 EOL" % plate)
member(m, 500, -5, 500, 2405, 89, ("JSTUD 89 41 0 0 %s 0 C7510 EOL" if fintrow else "JSTUD 1 89 0 0 %s 0 C7510 EOL") % stud)
hole_mark(m, 250, 41)
# The Fintrow file has no bolt hole, so its system machines none (a frame whose holes it would
# have to place is refused, FintrowTests).
panel_text(m, "W", 12, "1000 0 300", "x Y EOL", "000000" if fintrow else "100000", sys.argv[2])
d.saveas(sys.argv[1])

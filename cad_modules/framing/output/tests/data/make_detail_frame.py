# Writes a detailed wall frame as panel detailing leaves it, for c:pcnc run by cadhost: the view
# "1" around it carrying its mark height ("detail text"), plates 41 deep along y = 0..41 and
# 2359..2400, a STUD at x = 500 and a JSTUD at x = 700 (89 wide, y = -5..2405), a noggin between
# them, two service lines, a bolt-hole mark and the panel data text of frame W12 (system LRVANE).
import sys

sys.dont_write_bytecode = True  # keep the test data folder free of caches
from frame_dxf import hole_mark, member, new_frame, panel_text  # noqa: E402

d, m = new_frame(("detail text", "detail material", "detail service", "detail hhole", "detail label", "detail cdata",
                  "detail ldata", "detail bdata", "detail tdata"), keep_zeros=False)
member(m, 0, 20.5, 1000, 20.5, 41, "B_PLATE 1 41 0 20 P7510 0 C8910 EOL")
member(m, 0, 2379.5, 1000, 2379.5, 41, "T_PLATE 1 41 0 0 P7510 0 C8910 EOL")
member(m, 500, -5, 500, 2405, 89, "STUD 1 89 0 0 S7510 0 C8912 EOL")
member(m, 700, -5, 700, 2405, 89, "JSTUD 1 89 0 0 S7510 0 C8912 EOL")
member(m, 544.5, 1000, 655.5, 1000, 41, "N_NOGGIN 1 41 0 0 P7510 0 C8910 EOL")
for a, b in (((0, 1200), (1000, 1200)), ((300, 2300), (300, 2450))):
    m.add_line(a, b).set_xdata("detail service", [(1000, "1")])
hole_mark(m, 250, 41)
panel_text(m, "W", 12, "1000 0", "x Y EOL", "100000", "LRVANE")
d.saveas(sys.argv[1])

# The jamb studs and the studs over the heads (cripples) of one wall's panel sheet in a drawing the
# panel build wrote, read with ezdxf: the sheet is the one whose label ("detail label") names the
# wall, its members those standing between its label and the next sheet's above it. Prints one line
# a member, "jamb <x from> <x to>" or "cripple <x from> <x to>", in the sheet's x (mm).
#
# usage: read_sheet_studs.py sheets.dxf L8
import sys

import ezdxf

d = ezdxf.readfile(sys.argv[1])
m = d.modelspace()
labels = sorted((t.dxf.insert[1], t.dxf.text) for t in m.query("TEXT") if t.has_xdata("detail label"))
ys = [y for y, text in labels]
mine = [i for i, (y, text) in enumerate(labels) if text.split()[-1] == sys.argv[2]]
if not mine:
    sys.exit("no sheet of " + sys.argv[2])
low = ys[mine[0]]
high = ys[mine[0] + 1] if mine[0] + 1 < len(ys) else float("inf")
for t in m.query("TRACE"):
    if not t.has_xdata("detail material"):
        continue
    words = "".join(v for c, v in t.get_xdata("detail material") if c == 1000).split()
    v = [t.dxf.get(k) for k in ("vtx0", "vtx1", "vtx2", "vtx3")]
    xs, y = [p[0] for p in v], sum(p[1] for p in v) / 4
    if not words or not low <= y < high:
        continue
    kind = {"JSTUD": "jamb", "USTUD": "cripple"}.get(words[0])
    if kind:
        print("%s %.1f %.1f" % (kind, min(xs), max(xs)))

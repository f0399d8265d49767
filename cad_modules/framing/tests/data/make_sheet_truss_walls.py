# Writes a drawing of the older truss model for the walls under it: the design-code king-post truss
# T7 drawn on its sheet (span 6000, supports at both heels and under the king post; the truss
# module's own fixture, cad_modules/truss/analysis/tests/data/drawn_truss.py), and beside the
# sheet its roof plan: four lines of T7 at 900 centres, level 2700, 20 degrees, across three
# walls to be traced at x 20000, 23000 and 26000 (from y 19000 to 23000), 600 of eave past the
# outer ones.
#
# usage: make_sheet_truss_walls.py out.dxf
#        make_sheet_truss_walls.py read plan.dxf   prints each wall's label and the x of its
#        centre line ("wall L2 23037.5"), and each truss line's zt_reactions without its count of supports ("T7 <six numbers a support>")
import math
import os
import sys

import ezdxf

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "truss", "analysis",
                                "tests", "data"))
import drawn_truss  # noqa: E402


def make(out):
    drawn_truss.make(out, "2007", [2000.0, 5000.0, 8000.0], True)
    doc = ezdxf.readfile(out)
    for app in ("zt_labeled", "zt_ty", "zt_wl", "zt_rl", "zt_sp", "zt_pi", "zt_std", "tstart", "tend"):
        if app not in doc.appids:
            doc.appids.new(app)
    msp = doc.modelspace()
    for y in (19650, 20550, 21450, 22350):
        a, b = (19400, y), (26700, y)
        line = msp.add_line(a, b)
        for app, items in (("zt_labeled", [(1000, "T7")]), ("zt_ty", [(1000, "STD")]),
                           ("zt_wl", [(1000, "W35N-SHEET")]), ("zt_rl", [(1040, 2700.0)]),
                           ("zt_sp", [(1040, 900.0)]), ("zt_pi", [(1040, 20.0)]), ("zt_std", [(1000, "1")]),
                           ("tstart", [(1011, (a[0], a[1], 0))]), ("tend", [(1011, (b[0], b[1], 0))])):
            line.set_xdata(app, items)
    doc.header["$LUNITS"] = 2
    doc.header["$INSUNITS"] = 4
    doc.saveas(out)


def read(path):
    doc = ezdxf.readfile(path)
    msp = doc.modelspace()
    for e in msp.query("TRACE"):
        if not (e.has_xdata("panel code") and e.has_xdata("panel load")):
            continue
        code = "".join(v for c, v in e.get_xdata("panel code") if c == 1000).split()
        xs = [p[0] for p in (e.dxf.vtx0, e.dxf.vtx1, e.dxf.vtx2, e.dxf.vtx3)]
        print("wall %s%s %.3f" % (code[5], code[6], (min(xs) + max(xs)) / 2))
    for e in msp.query("LINE"):
        if e.has_xdata("zt_labeled") and e.has_xdata("zt_reactions"):
            words = " ".join(str(v) for _, v in e.get_xdata("zt_reactions")).split()
            assert len(words) == 1 + 6 * int(words[0]) + 5, words
            print("T7", " ".join(words[1:1 + 6 * int(words[0])]))


if __name__ == "__main__":
    if sys.argv[1] == "read":
        read(sys.argv[2])
    else:
        make(sys.argv[1])

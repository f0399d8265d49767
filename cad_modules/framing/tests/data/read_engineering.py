# Prints what the wall engineering left in a saved drawing, for the end-to-end tests: the audit's
# error count; each wall panel (TRACE with a "panel code") as its label, the lower of its start
# corners' y, its length and height, its "panel hdown" positions, and on a line of its own its label
# and "panel load" fields 6 to 8 (stud spacing, layout, governing spacing); each brace (TRACE with a "panel bdata") as its start and end points and
# its bdata fields 0, 1, 3 and 4 (quantity, resistance, brace limit, hold-down limit).
import sys
import ezdxf

from xdata_fields import fields, record


d = ezdxf.readfile(sys.argv[1])
auditor = d.audit()
print("errors %d" % len(auditor.errors))
m = d.modelspace()
for t in m.query("TRACE"):
    code = record(t, "panel code")
    bdata = record(t, "panel bdata")
    p = [t.dxf.get(k) for k in ("vtx0", "vtx1", "vtx2", "vtx3")]
    if code is not None:
        c = fields(code)
        length = ((p[2][0] - p[0][0]) ** 2 + (p[2][1] - p[0][1]) ** 2) ** 0.5
        print("panel %s%s y %.0f length %.0f height %s hdown %s" % (c[5], c[6], min(p[0][1], p[1][1]), length, c[1],
                                                                     (record(t, "panel hdown") or "").strip()))
        load = record(t, "panel load")
        if load is not None:
            print("load %s%s %s" % (c[5], c[6], " ".join(fields(load)[6:9])))
    elif bdata is not None:
        b = fields(bdata)
        s = ((p[0][0] + p[1][0]) / 2, (p[0][1] + p[1][1]) / 2)
        e = ((p[2][0] + p[3][0]) / 2, (p[2][1] + p[3][1]) / 2)
        print("brace %.1f,%.1f %.1f,%.1f bdata %s %s %s %s" % (s[0], s[1], e[0], e[1], b[0], b[1], b[3], b[4]))

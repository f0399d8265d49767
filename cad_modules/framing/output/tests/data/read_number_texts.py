# Prints the number texts a marker writer drew in a saved drawing as ezdxf reads them:
# "<app> <text> <number> <x> <y>" (the alignment point rounded), sorted, then "errors <n>" from
# ezdxf's audit.
import sys
import ezdxf

d = ezdxf.readfile(sys.argv[1])
marks = []
for t in d.modelspace().query("TEXT"):
    for app in ("zt_cnc_mark", "zf_cnc_mark", "vd_cp"):
        if t.has_xdata(app):
            p = t.dxf.align_point if t.dxf.hasattr("align_point") else t.dxf.insert
            marks.append("%s %s %s %d %d" % (app, t.dxf.text, t.get_xdata(app)[0][1], round(p[0]), round(p[1])))
for line in sorted(marks):
    print(line)
print("errors", len(d.audit().errors))

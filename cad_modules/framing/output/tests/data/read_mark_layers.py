# Prints the machine marks of a saved drawing as ezdxf reads them, sorted: "mark <text> <number>
# <layer> <colour>", then "errors <n>" from ezdxf's audit.
import sys
import ezdxf

d = ezdxf.readfile(sys.argv[1])
marks = []
for t in d.modelspace().query("TEXT"):
    if t.has_xdata("zf_cnc_mark"):
        marks.append("mark %s %s %s %s" % (t.dxf.text, t.get_xdata("zf_cnc_mark")[0][1], t.dxf.layer, t.dxf.color))
for line in sorted(marks):
    print(line)
print("errors", len(d.audit().errors))

# Prints what a person would check in a saved drawing: the audit's error count, each TEXT with its
# insertion point, and the number of LINEs.
import sys
import ezdxf

d = ezdxf.readfile(sys.argv[1])
print("errors", len(d.audit().errors))
m = d.modelspace()
for t in m.query("TEXT"):
    print("text", t.dxf.text, round(t.dxf.insert.x, 3), round(t.dxf.insert.y, 3))
print("lines", len(m.query("LINE")))

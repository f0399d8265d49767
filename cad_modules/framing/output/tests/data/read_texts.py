# Prints every TEXT of a saved drawing as ezdxf reads it: "<text>|<its applications>|<x> <y>"
# (the insertion point rounded), sorted, then "errors <n>" from ezdxf's audit.
import sys
import ezdxf

d = ezdxf.readfile(sys.argv[1])
lines = []
for t in d.modelspace().query("TEXT"):
    apps = sorted(t.xdata.data.keys()) if t.xdata else []
    p = t.dxf.insert
    lines.append("%s|%s|%d %d" % (t.dxf.text, ",".join(apps), round(p[0]), round(p[1])))
for line in sorted(lines):
    print(line)
print("errors", len(d.audit().errors))

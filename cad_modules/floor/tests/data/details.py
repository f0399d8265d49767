# Reads the connection detail drawings: each insert with its block, point and scale, and for a
# detail drawing file given, its entity types.
import sys
from collections import Counter

import ezdxf


def g(v):
    return "%g" % (round(v, 4) + 0)


doc = ezdxf.readfile(sys.argv[1])
for i in doc.modelspace().query("INSERT"):
    print("insert %s at %s,%s scale %s" % (i.dxf.name, g(i.dxf.insert.x), g(i.dxf.insert.y), g(i.dxf.xscale)))
for path in sys.argv[2:]:
    detail = ezdxf.readfile(path)
    print("detail", " ".join("%s:%d" % kv for kv in sorted(Counter(e.dxftype() for e in detail.modelspace()).items())))

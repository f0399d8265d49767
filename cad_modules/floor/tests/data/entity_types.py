# Prints the drawing's entity types with their counts, in name order.
import sys
from collections import Counter

import ezdxf

doc = ezdxf.readfile(sys.argv[1])
print(" ".join("%s:%d" % kv for kv in sorted(Counter(e.dxftype() for e in doc.modelspace()).items())))

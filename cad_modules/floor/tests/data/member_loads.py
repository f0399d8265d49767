# Prints, per member layer, how many TRACEs carry each set of loads of their "zeltfloor" record:
# dead, live, ceiling, snow (kPa) and the design point load (kN), fields 15 to 19 as
# get_record_field counts them (blank-separated, a quoted text one field).
import collections
import shlex
import sys

import ezdxf

doc = ezdxf.readfile(sys.argv[1])
counts = collections.Counter()
for t in doc.modelspace().query("TRACE"):
    record = "".join(v for code, v in t.get_xdata("zeltfloor") if code == 1000)
    fields = shlex.split(record)
    counts[(t.dxf.layer, " ".join(fields[15:20]))] += 1
for (layer, loads), n in sorted(counts.items()):
    print("%s %s x%d" % (layer, loads, n))

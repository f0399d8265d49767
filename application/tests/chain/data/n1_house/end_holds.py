# Prints, for each wall of a traced plan, how far its frame's ends stand from the nearest
# hold-down: the label, then the distances from the frame's start and from its end (mm). The
# frame runs from the start clearance of the panel build record to the wall's length less the end
# clearance; the hold-downs are the panel's "panel hdown" positions from the wall's start.
import os
import shlex
import sys

import ezdxf

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from chain_files import fields, xdata_text  # noqa: E402

for trace in ezdxf.readfile(sys.argv[1]).modelspace().query("TRACE"):
    code, build = xdata_text(trace, "panel code"), xdata_text(trace, "panel build")
    if code is None or build is None:
        continue
    c, b = fields(code), shlex.split(build)
    p = [trace.dxf.get(k) for k in ("vtx0", "vtx2")]
    length = ((p[1][0] - p[0][0]) ** 2 + (p[1][1] - p[0][1]) ** 2) ** 0.5
    start, end = float(b[0]), length - float(b[1])
    holds = [float(x) for x in (xdata_text(trace, "panel hdown") or "").split()]
    if not holds:
        print(c[5] + c[6], "none")
        continue
    print(c[5] + c[6], "%.0f %.0f" % (min(abs(h - start) for h in holds), min(abs(h - end) for h in holds)))

# Prints, per TRACE in drawing order, the y of its corner 10 and its "zf_rl" text.
import sys

import ezdxf

doc = ezdxf.readfile(sys.argv[1])
for t in doc.modelspace().query("TRACE"):
    rl = "".join(v for code, v in t.get_xdata("zf_rl") if code == 1000)
    print("%g %s" % (t.dxf.vtx0.y, rl))

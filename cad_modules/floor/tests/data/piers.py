# Prints the piers and posts of a drawing in drawing order: their application, its text and the
# corners in the order of groups 10 to 13, rounded to 0.001.
import sys

import ezdxf

APPS = ("zf_engaged_pier", "zf_isolated_pier", "zf_steel_post")


def g(v):
    return "%g" % (round(v, 3) + 0)


doc = ezdxf.readfile(sys.argv[1])
for t in doc.modelspace().query("TRACE[layer=='zf_pier']"):
    apps = [a for a in APPS if t.has_xdata(a)]
    text = "".join(str(v) for code, v in t.get_xdata(apps[0]) if code == 1000) if apps else "-"
    corners = " ".join("%s,%s" % (g(t.dxf.get(f"vtx{i}").x), g(t.dxf.get(f"vtx{i}").y)) for i in range(4))
    print(",".join(apps) or "none", text, t.dxf.color, corners)

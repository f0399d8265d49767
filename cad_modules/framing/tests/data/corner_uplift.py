# The uplift the gable trusses' kept reactions put on the corners of a traced house, from the drawing
# alone (ezdxf): for each support a truss line keeps ("zt_reactions": after its count, place from
# the line's start, G Q Wu Wd S in kN) within 100 mm of an end of a wall frame's centre line (its
# trace), whether the frame runs across the truss line (stopping at the face of the wall running
# through the corner) or along under it (the wall running through), the frame and the support's
# net uplift, Wu - 0.9 G (kN), and which way the frame runs:
#   corner <frame label> <net uplift> across|along
#
# usage: corner_uplift.py plan.dxf
import math
import sys

import ezdxf

from truss_plan import centre_line
from xdata_fields import record, truss_supports

msp = ezdxf.readfile(sys.argv[1]).modelspace()
supports = []
for t in msp.query("LINE"):
    if record(t, "zt_labeled") is None or record(t, "zt_ty") is None:
        continue
    k = truss_supports(record(t, "zt_reactions"))
    s, e = t.dxf.start, t.dxf.end
    n = math.hypot(e[0] - s[0], e[1] - s[1])
    for i in range(0, len(k), 6):
        at = k[i]
        supports.append(((s[0] + (e[0] - s[0]) * at / n, s[1] + (e[1] - s[1]) * at / n),
                         ((e[0] - s[0]) / n, (e[1] - s[1]) / n), k[i + 3] - 0.9 * k[i + 1]))
for f in msp.query("TRACE"):
    code = record(f, "panel code")
    if code is None:
        continue
    a, b = centre_line([f.dxf.vtx0, f.dxf.vtx1, f.dxf.vtx2, f.dxf.vtx3])
    n = math.hypot(b[0] - a[0], b[1] - a[1])
    u = ((b[0] - a[0]) / n, (b[1] - a[1]) / n)
    net = [(up, abs(u[0] * d[1] - u[1] * d[0]) > 0.5) for p, d, up in supports if up > 0 and
           min(math.hypot(p[0] - a[0], p[1] - a[1]), math.hypot(p[0] - b[0], p[1] - b[1])) <= 100]
    if net:
        up, across = max(net)
        print("corner %s %.4f %s" % ("".join(code.split()[5:7]), up, "across" if across else "along"))

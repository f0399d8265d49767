# The reactions the trusses of a traced house put on the studs under them, worked from the drawing
# alone: the truss lines the truss module laid (their spacing, pitch and roof type), the support
# lines coded on the walls, and the truss system's loading set. Each standard or truncated truss
# is cut midway between the walls it bears on (the walls a support line runs along); the piece a
# wall carries is G = (roof dead / cos(pitch) + ceiling + further dead) x spacing + 0.06 kN/m and
# Wd = 0.0006 V^2 (0.4 / cos(pitch) + 0.3) x spacing kN/m over its length. Prints, for each wall
# (its label), the heaviest truss's 1.2 G + Wd in kN and the truss line's spacing, and each
# load-bearing wall no support line runs along.
#
# usage: truss_house_reactions.py plan.dxf truss_system.da6
import sys

import ezdxf

from truss_plan import crossing, number, truss_line_loads, walls_and_supports
from xdata_fields import record as text


d = ezdxf.readfile(sys.argv[1])
msp = d.modelspace()
walls, supports = walls_and_supports(msp)
for w in walls:
    if w["kind"] == "L" and not w["support"]:
        print("not a support", w["label"])


heaviest = {}
for t in msp.query("LINE"):
    kind = text(t, "zt_ty")
    if kind not in ("STD", "TRUNC"):
        continue
    s, e = t.dxf.start, t.dxf.end
    loads = truss_line_loads(t, sys.argv[2])
    length, g, wd = loads["length"], loads["dead"] + 0.06, loads["wd"]
    at = sorted((crossing(s, e, w["a"], w["b"]) * length, w["label"]) for w in walls if w["support"]
                and crossing(s, e, w["a"], w["b"]) is not None)
    for k, (x, label) in enumerate(at):
        lo = (at[k - 1][0] + x) / 2 if k > 0 else 0
        hi = (x + at[k + 1][0]) / 2 if k + 1 < len(at) else length
        n = (1.2 * g + wd) * (hi - lo) / 1000
        if n > heaviest.get(label, (0, 0))[0]:
            heaviest[label] = (n, number(t, "zt_sp"))
for label in sorted(heaviest):
    print("%s %.3f %.0f" % (label, heaviest[label][0], heaviest[label][1]))

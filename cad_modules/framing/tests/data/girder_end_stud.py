# What the stud under a girder's end carries, worked from the drawing alone: the girder's support
# reactions the truss module kept on its plan line ("zt_reactions": per support its place from the
# line's start and its G Q Wu Wd S in kN) at the support over the wall, and the share of each truss
# standing on the girder that keeps no reactions (no model holds it): its line's dead load (the
# loading set's over its spacing and the 0.06 kN/m allowance for its weight) and wind down over the
# part of it nearer the girder than any wall it crosses, handed to the girder's ends by the lever
# rule between the walls the girder crosses.
#
# Prints, for each wall the girder bears on:
#   end <wall> <kept G> <kept Wd> <G> <Wd> <N*>
# the kept reaction there, then with the shares of the trusses that keep none (what the stud
# carries) and its N* in LC5 with no floor, 1.2 G + Wd (kN); and per truss that keeps none
#   unkept <label> <G> <Wd>        (what it puts on the girder, kN)
#
# usage: girder_end_stud.py plan.dxf truss_system.da6 GIRDER
import math
import sys

import ezdxf

from truss_plan import crossing, truss_line_loads, walls_and_supports
from xdata_fields import record, truss_supports

msp = ezdxf.readfile(sys.argv[1]).modelspace()
walls, _ = walls_and_supports(msp)
bearing = [w for w in walls if w["support"]]
lines = [l for l in msp.query("LINE") if record(l, "zt_labeled") is not None and record(l, "zt_ty") is not None]
girder = next(l for l in lines if record(l, "zt_labeled") == sys.argv[3])
gs, ge = girder.dxf.start, girder.dxf.end
length = math.hypot(ge[0] - gs[0], ge[1] - gs[1])

# The girder's ends: where it crosses the walls it bears on, along it (mm), each with the support
# its analysis kept there (within 300 mm).
kept = truss_supports(record(girder, "zt_reactions"))
supports = [kept[i:i + 6] for i in range(0, len(kept), 6)]
ends = []
for w in bearing:
    t = crossing(gs, ge, w["a"], w["b"])
    if t is not None:
        r = min(supports, key=lambda r: abs(r[0] - t * length))
        assert abs(r[0] - t * length) <= 300, (r, t * length)
        ends.append({"at": t * length, "wall": w["label"], "kept": r, "g": r[1], "wd": r[4]})
ends.sort(key=lambda end: end["at"])

for line in lines:
    if line is girder or record(line, "zt_reactions"):
        continue
    s, e = line.dxf.start, line.dxf.end
    t = crossing(s, e, gs, ge)
    if t is None:
        continue
    loads = truss_line_loads(line, sys.argv[2])
    n = loads["length"]
    at = sorted({crossing(s, e, w["a"], w["b"]) * n for w in bearing if crossing(s, e, w["a"], w["b"]) is not None}
                | {t * n})
    k = at.index(t * n)
    piece = ((at[k] + at[k + 1]) / 2 if k + 1 < len(at) else n) - ((at[k - 1] + at[k]) / 2 if k > 0 else 0)
    g, wd = (loads["dead"] + 0.06) * piece / 1000, loads["wd"] * piece / 1000
    print("unkept %s %.4f %.4f" % (record(line, "zt_labeled"), g, wd))
    # The lever rule between the girder's ends either side; beyond the last, the nearest end whole.
    along = crossing(gs, ge, s, e) * length
    right = next((i for i, end in enumerate(ends) if end["at"] >= along), None)
    if right is None or right == 0:
        shares = [(ends[-1 if right is None else 0], 1.0)]
    else:
        f = (along - ends[right - 1]["at"]) / (ends[right]["at"] - ends[right - 1]["at"])
        shares = [(ends[right - 1], 1 - f), (ends[right], f)]
    for end, f in shares:
        end["g"] += g * f
        end["wd"] += wd * f
for end in ends:
    print("end %s %.4f %.4f %.4f %.4f %.4f" % (end["wall"], end["kept"][1], end["kept"][4], end["g"], end["wd"],
                                              1.2 * end["g"] + end["wd"]))

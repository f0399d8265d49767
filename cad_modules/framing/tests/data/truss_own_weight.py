# What the trusses of a traced house weigh and put on the walls, worked from the drawing alone: the
# truss lines the truss module laid and the support reactions its builder kept on them
# ("zt_reactions": per support its place from the line's start and its G Q Wu Wd S in kN), the
# builder's drawn sheets (each member outline's record holds its mass per metre, field 6, or a
# doubled member's second piece, marked "B" in field 17, field 11; its line runs from the
# outline's first to its last corner), the support lines coded on the walls and the truss
# system's loading set.
#
# Prints, for each truss label:
#   truss <label> <line length mm> <dead kept kN> <roof dead kN> <members kN>
# where the roof dead is (roof dead / cos(pitch) + ceiling + further dead) x width x length, the
# width the truss's own chords carry (half the way to the truss line beside it on each side, none
# beyond the last: a gable truss on its end wall carries the half spacing inside it), and
# for each wall a support line runs along, its load group's dead and live line loads (G3, G4) and,
# by hand, its dead and live line loads and the N* of LC5 (1.2 G + Wd; no floor) of the stud under
# the heaviest truss: each truss cut midway between the walls it bears on; the line loads the sums
# over the wall's length of the kept reaction nearest the crossing where the truss keeps one (its
# model carried what stands on it; half of it to each of two frames meeting there), else the
# piece's share, load by load; the stud the same (the kept reaction for each load the truss kept
# any of, else the share):
#   wall <label> <G3> <G4> <dead kN/m> <live kN/m> <N* kN> <one|mixed>
# "one" where every truss over the wall has the same dead and live line loads over its spacing.
# and the statics: what the trusses weigh and carry, each line's kept reactions or, keeping none,
# its dead and live line loads times its length, against what the walls took, each wall's G3 and
# G4 times its length (kN):
#   total <trusses dead> <trusses live> <walls dead> <walls live>
# The dead line load of a truss is the loading set's over its spacing and its own weight along its
# line: the kept dead load beyond the roof's where there is one, else the members' weight, and no
# less than 0.06 kN/m.
#
# usage: truss_own_weight.py plan.dxf truss_system.da6
import math
import shlex
import sys

import ezdxf

from truss_plan import crossing, number, sheet_boxes, truss_line_loads, walls_and_supports
from xdata_fields import record as text, truss_supports


d = ezdxf.readfile(sys.argv[1])
msp = d.modelspace()

# The drawn sheets: members inside each border, by the border's label.
sheets = [{"label": label, "box": box, "kg": 0.0} for label, box in sheet_boxes(msp)]
for m in msp.query("LWPOLYLINE"):
    record = None
    for app in ("truss bchord", "truss tchord", "truss hchord", "truss rchord", "truss wchord"):
        record = record or text(m, app)
    if record is None:
        continue
    f = shlex.split(record)
    pts = [(p[0], p[1]) for p in m.get_points("xy")]
    mass = float(f[11] if f[17].upper() == "B" else f[6])
    length = math.hypot(pts[-1][0] - pts[0][0], pts[-1][1] - pts[0][1])
    for s in sheets:
        x0, y0, x1, y1 = s["box"]
        if x0 <= pts[0][0] <= x1 and y0 <= pts[0][1] <= y1:
            s["kg"] += mass * length / 1000
            break
members = {}
for s in sheets:
    members[s["label"]] = max(members.get(s["label"], 0), s["kg"] * 9.81 / 1000)

walls, supports = walls_and_supports(msp)
for w in walls:
    group = w["load"][4].split()
    w["g3"], w["g4"] = group[3], group[4]




def own_width(line, lines):
    """The width of roof a truss line's own chords carry (mm): on each side, half the way to the
    nearest truss line beside it that runs along it, none beyond the last (the roof's edge, a
    gable end)."""
    s, e = line.dxf.start, line.dxf.end
    length = math.hypot(e[0] - s[0], e[1] - s[1])
    ux, uy = (e[0] - s[0]) / length, (e[1] - s[1]) / length
    near = {1: None, -1: None}
    for other in lines:
        if other is line:
            continue
        a, b = other.dxf.start, other.dxf.end
        other_length = math.hypot(b[0] - a[0], b[1] - a[1])
        if abs(ux * (b[1] - a[1]) - uy * (b[0] - a[0])) > 1e-6 * other_length:
            continue  # not along it
        along = sorted(((p[0] - s[0]) * ux + (p[1] - s[1]) * uy) for p in (a, b))
        if along[1] <= 0 or along[0] >= length:
            continue  # beside none of it
        d = ux * (a[1] - s[1]) - uy * (a[0] - s[0])
        side = 1 if d > 0 else -1
        if abs(d) > 1 and (near[side] is None or abs(d) < near[side]):
            near[side] = abs(d)
    return sum(d / 2 for d in near.values() if d is not None)


truss_lines = [t for t in msp.query("LINE") if text(t, "zt_labeled") is not None and text(t, "zt_ty") is not None]
trusses = {}
truss_total = [0.0, 0.0]
per_wall = {w["label"]: {"dead": 0.0, "live": 0.0, "n": 0.0, "kinds": set()} for w in walls if w["support"]}
for t in msp.query("LINE"):
    label = text(t, "zt_labeled")
    if label is None or text(t, "zt_ty") is None:
        continue
    s, e = t.dxf.start, t.dxf.end
    loads = truss_line_loads(t, sys.argv[2])
    length, roof, live, wd = loads["length"], loads["dead"], loads["live"], loads["wd"]
    kept = truss_supports(text(t, "zt_reactions"))
    reactions = [kept[i:i + 6] for i in range(0, len(kept), 6)]
    kept_g, kept_wd = any(r[1] != 0 for r in reactions), any(r[4] != 0 for r in reactions)
    g_kept = sum(r[1] for r in reactions)
    own = g_kept / (length / 1000) - roof if reactions else members.get(label, 0) / (length / 1000)
    dead = roof + max(0.06, own)
    # The roof and ceiling its own chords carry, over its width from the plan.
    own_roof = roof / (number(t, "zt_sp") / 1000) * own_width(t, truss_lines) / 1000
    trusses[label] = (length, g_kept, own_roof * length / 1000, members.get(label, 0))
    truss_total[0] += g_kept if reactions else dead * length / 1000
    truss_total[1] += sum(r[2] for r in reactions) if reactions else live * length / 1000
    at = sorted((crossing(s, e, w["a"], w["b"]) * length, w["label"]) for w in walls
                if w["support"] and crossing(s, e, w["a"], w["b"]) is not None)
    for k, (x, wall) in enumerate(at):
        lo = (at[k - 1][0] + x) / 2 if k > 0 else 0
        hi = (x + at[k + 1][0]) / 2 if k + 1 < len(at) else length
        piece = (hi - lo) / 1000
        near = min(reactions, key=lambda r: abs(r[0] - x), default=None)
        if near is not None and abs(near[0] - x) > 300:
            near = None
        # A kept reaction where two frames of a wall meet is half each one's.
        share = 1 / sum(1 for y, _ in at if abs(y - x) <= 1)
        g = near[1] * share if near else dead * piece
        q = near[2] * share if near else live * piece
        p = per_wall[wall]
        p["dead"] += g
        p["live"] += q
        p["kinds"].add((round(dead, 6), round(live, 6)))
        # The stud under it takes the kept reaction of each load the truss kept, else the share.
        p["n"] = max(p["n"], 1.2 * (g if near and kept_g else dead * piece) +
                     (near[4] * share if near and kept_wd else wd * piece))
for label in sorted(trusses):
    print("truss %s %.1f %.4f %.4f %.4f" % ((label,) + trusses[label]))
for w in walls:
    if w["support"]:
        p = per_wall[w["label"]]
        metres = math.hypot(w["b"][0] - w["a"][0], w["b"][1] - w["a"][1]) / 1000
        print("wall %s %s %s %.6f %.6f %.4f %s" % (w["label"], w["g3"], w["g4"], p["dead"] / metres,
                                                  p["live"] / metres, p["n"], "one" if len(p["kinds"]) == 1 else "mixed"))
wall_total = [sum(float(w[k]) * math.hypot(w["b"][0] - w["a"][0], w["b"][1] - w["a"][1]) / 1000 for w in walls)
              for k in ("g3", "g4")]
print("total %.4f %.4f %.4f %.4f" % tuple(truss_total + wall_total))

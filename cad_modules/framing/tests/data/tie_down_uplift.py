# The uplift the trusses' kept reactions put on each tie-down of a traced house, from the drawing
# alone (ezdxf), by the lever rule: each support a truss line keeps ("zt_reactions": after its
# count, place from the line's start, G Q Wu Wd S in kN) pulls with its net uplift, Wu - 0.9 G, on
# every frame whose footprint it stands over (within a wall's width, 75 mm, of the frame's centre
# line, and along it between its ends or within a wall's width past them: at a corner, over the
# wall running through, it stands on both frames there; on the joint of two frames of one wall line,
# over both their end studs, it is half each one's). On a frame it goes to the tie-downs either
# side of it ("panel hdown", mm from the wall's start) in inverse proportion to its distance from
# each, whole to the end one beyond the last. The frame's ends are its trace's ends less the end
# clearances of its "panel build" record. Prints, for each frame with a tie-down so pulled, the one
# pulled hardest:
#   tie <frame label> <its place, mm from the wall's start> <force, kN>
#
# usage: tie_down_uplift.py plan.dxf
import math
import sys

import ezdxf

from xdata_fields import fields, record, truss_supports

WIDTH = 75.0

msp = ezdxf.readfile(sys.argv[1]).modelspace()
supports = []
for t in msp.query("LINE"):
    k = truss_supports(record(t, "zt_reactions"))
    s, e = t.dxf.start, t.dxf.end
    n = math.hypot(e[0] - s[0], e[1] - s[1])
    for i in range(0, len(k), 6):
        at = k[i]
        supports.append(((s[0] + (e[0] - s[0]) * at / n, s[1] + (e[1] - s[1]) * at / n), k[i + 3] - 0.9 * k[i + 1]))
frames = []
for f in msp.query("TRACE"):
    code = record(f, "panel code")
    if code is None:
        continue
    v = [f.dxf.vtx0, f.dxf.vtx1, f.dxf.vtx2, f.dxf.vtx3]
    a = ((v[0][0] + v[1][0]) / 2, (v[0][1] + v[1][1]) / 2)
    b = ((v[2][0] + v[3][0]) / 2, (v[2][1] + v[3][1]) / 2)
    n = math.hypot(b[0] - a[0], b[1] - a[1])
    u = ((b[0] - a[0]) / n, (b[1] - a[1]) / n)
    build = fields(record(f, "panel build") or "0 0")
    frames.append(("".join(code.split()[5:7]), a, u, float(build[0]), n - float(build[1]), record(f, "panel hdown")))


def place(frame, p):
    """Along and across the frame's centre line, mm."""
    a, u = frame[1], frame[2]
    return (p[0] - a[0]) * u[0] + (p[1] - a[1]) * u[1], (p[1] - a[1]) * u[0] - (p[0] - a[0]) * u[1]


def over(frame, p, beyond):
    along, across = place(frame, p)
    return abs(across) <= WIDTH and frame[3] - beyond - 1 <= along <= frame[4] + beyond + 1


for frame in frames:
    label, a, u, start, end, hdown = frame
    if not hdown or not hdown.split():
        continue
    ties = sorted(float(x) for x in hdown.split())
    force = [0.0] * len(ties)
    for p, up in supports:
        along = place(frame, p)[0]
        # Past the frame's end a support is this frame's only over a wall meeting it at an angle
        # (a corner), not over the next piece of its own wall line; on the joint of two pieces it
        # stands on both end studs, half on each.
        joint = any(g is not frame and abs(u[0] * g[2][1] - u[1] * g[2][0]) < 0.5 and over(g, p, 0) for g in frames)
        if up <= 0 or not over(frame, p, WIDTH) or (joint and not over(frame, p, 0)):
            continue
        if joint:
            up /= 2
        right = next((i for i, t in enumerate(ties) if t >= along), len(ties))
        if right == 0 or right == len(ties):
            force[0 if right == 0 else -1] += up
            continue
        l, r = ties[right - 1], ties[right]
        share = (along - l) / (r - l) if r > l else 0.5
        force[right - 1] += up * (1 - share)
        force[right] += up * share
    if max(force) > 0:
        i = force.index(max(force))
        print("tie %s %.0f %.4f" % (label, ties[i], force[i]))

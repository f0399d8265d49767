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
import math
import re
import shlex
import sys

import ezdxf


def text(e, app):
    return "".join(v for c, v in e.get_xdata(app) if c == 1000) if e.has_xdata(app) else None


def number(e, app):
    for c, v in e.get_xdata(app):
        if c in (1000, 1040):
            return float(v)
    return 0.0


def loading_set(path, name):
    for line in open(path, encoding="latin-1"):
        f = shlex.split(line)
        if len(f) > 2 and f[0] == "AVAILABLE_LOAD" and f[1] == name:
            return f[2:]
    raise SystemExit("no AVAILABLE_LOAD " + name)


def wind_speed(cls):
    # AS 4055's ultimate gust speeds of the N classes (m/s), or the speed a "W" class names.
    n = {"N1": 34, "N2": 40, "N3": 50, "N4": 61, "N5": 74, "N6": 86}
    return n[cls[:2]] if cls[:2] in n else float(re.match(r"W(\d+)", cls).group(1))


d = ezdxf.readfile(sys.argv[1])
msp = d.modelspace()
walls = []
for e in msp.query("TRACE"):
    code, load = text(e, "panel code"), text(e, "panel load")
    if code is None or load is None:
        continue
    v = [e.dxf.vtx0, e.dxf.vtx1, e.dxf.vtx2, e.dxf.vtx3]
    # The centre line joins the middles of the two short sides: of the three ways to pair the
    # corners, the one whose pair middles lie farthest apart.
    mid = lambda p, q: ((p[0] + q[0]) / 2, (p[1] + q[1]) / 2)
    a, b = max(((mid(v[i], v[j]), mid(v[k], v[l])) for i, j, k, l in ((0, 1, 2, 3), (0, 2, 1, 3), (0, 3, 1, 2))),
               key=lambda m: math.hypot(m[0][0] - m[1][0], m[0][1] - m[1][1]))
    f = code.split()
    walls.append({"label": f[5] + f[6], "a": a, "b": b, "kind": shlex.split(load)[1]})
supports = [(l.dxf.start, l.dxf.end) for l in msp.query("LINE") if l.has_xdata("support_line")]


def along(wall, line):
    (ax, ay), (bx, by) = wall["a"], wall["b"]
    n = math.hypot(bx - ax, by - ay)
    ux, uy = (bx - ax) / n, (by - ay) / n
    s, t = line
    off = [abs((p[1] - ay) * ux - (p[0] - ax) * uy) for p in (s, t)]
    if max(off) > 42.5:
        return False
    u = sorted((p[0] - ax) * ux + (p[1] - ay) * uy for p in (s, t))
    return min(n, u[1]) - max(0, u[0]) > 50


for w in walls:
    w["support"] = w["kind"] == "L" and any(along(w, s) for s in supports)
    if w["kind"] == "L" and not w["support"]:
        print("not a support", w["label"])


def crossing(s, e, a, b):
    # The parameter along s-e where it meets a-b, or None.
    dx, dy, ex, ey = e[0] - s[0], e[1] - s[1], b[0] - a[0], b[1] - a[1]
    den = dx * ey - dy * ex
    if abs(den) < 1e-9:
        return None
    t = ((a[0] - s[0]) * ey - (a[1] - s[1]) * ex) / den
    u = ((a[0] - s[0]) * dy - (a[1] - s[1]) * dx) / den
    return t if 0 <= t <= 1 and 0 <= u <= 1 else None


heaviest = {}
for t in msp.query("LINE"):
    kind = text(t, "zt_ty")
    if kind not in ("STD", "TRUNC"):
        continue
    s, e = t.dxf.start, t.dxf.end
    length = math.hypot(e[0] - s[0], e[1] - s[1])
    wind, set_name = text(t, "zt_wl").split("-", 1)
    f = loading_set(sys.argv[2], set_name)
    c = math.cos(math.radians(number(t, "zt_pi")))
    sp = number(t, "zt_sp") / 1000
    g = (float(f[4]) / c + float(f[6]) + float(f[12])) * sp + 0.06
    wd = 0.0006 * wind_speed(wind) ** 2 * (0.4 / c + 0.3) * sp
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

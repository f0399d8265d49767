# What the readers of a traced house under the truss module's trusses share: the trusses' extended
# data numbers, the truss system's loading set and wind speeds, a wall trace's centre line, where a
# truss line crosses a wall and whether a support line runs along a wall.
import math
import re
import shlex

from xdata_fields import record


def number(entity, app):
    """The first number of the entity's data of the application (0 where it carries none)."""
    for code, value in entity.get_xdata(app) if entity.has_xdata(app) else ():
        if code in (1000, 1040):
            return float(value)
    return 0.0


def loading_set(path, name):
    """The fields after the name of the truss system's AVAILABLE_LOAD line of that name."""
    for line in open(path, encoding="latin-1"):
        f = shlex.split(line)
        if len(f) > 2 and f[0] == "AVAILABLE_LOAD" and f[1] == name:
            return f[2:]
    raise SystemExit("no AVAILABLE_LOAD " + name)


def wind_speed(cls):
    # AS 4055's ultimate gust speeds of the N classes (m/s), or the speed a "W" class names.
    n = {"N1": 34, "N2": 40, "N3": 50, "N4": 61, "N5": 74, "N6": 86}
    return n[cls[:2]] if cls[:2] in n else float(re.match(r"W(\d+)", cls).group(1))


def centre_line(v):
    """A trace's centre line joins the middles of its two short sides: of the three ways to pair
    the corners, the one whose pair middles lie farthest apart."""
    mid = lambda p, q: ((p[0] + q[0]) / 2, (p[1] + q[1]) / 2)
    return max(((mid(v[i], v[j]), mid(v[k], v[l])) for i, j, k, l in ((0, 1, 2, 3), (0, 2, 1, 3), (0, 3, 1, 2))),
               key=lambda s: math.hypot(s[0][0] - s[1][0], s[0][1] - s[1][1]))


def crossing(s, e, a, b):
    """The parameter (0 to 1) along s-e where it crosses a-b, or None."""
    dx, dy, ex, ey = e[0] - s[0], e[1] - s[1], b[0] - a[0], b[1] - a[1]
    den = dx * ey - dy * ex
    if abs(den) < 1e-9:
        return None
    t = ((a[0] - s[0]) * ey - (a[1] - s[1]) * ex) / den
    u = ((a[0] - s[0]) * dy - (a[1] - s[1]) * dx) / den
    return t if 0 <= t <= 1 and 0 <= u <= 1 else None


def runs_along(a, b, line):
    """Whether the line (a support line) lies within half a 85 mm wall of the centre line a-b and
    over more than 50 mm of it."""
    (ax, ay), (bx, by) = a, b
    n = math.hypot(bx - ax, by - ay)
    ux, uy = (bx - ax) / n, (by - ay) / n
    s, t = line
    if max(abs((p[1] - ay) * ux - (p[0] - ax) * uy) for p in (s, t)) > 42.5:
        return False
    u = sorted((p[0] - ax) * ux + (p[1] - ay) * uy for p in (s, t))
    return min(n, u[1]) - max(0, u[0]) > 50


def walls_and_supports(msp):
    """The traced walls (each its label, centre line a-b, wall kind, its load record's fields and
    whether a support line runs along it while it bears load) and the support lines."""
    supports = [(l.dxf.start, l.dxf.end) for l in msp.query("LINE") if l.has_xdata("support_line")]
    walls = []
    for e in msp.query("TRACE"):
        code, load = record(e, "panel code"), record(e, "panel load")
        if code is None or load is None:
            continue
        a, b = centre_line([e.dxf.vtx0, e.dxf.vtx1, e.dxf.vtx2, e.dxf.vtx3])
        f, fields = code.split(), shlex.split(load)
        walls.append({"label": f[5] + f[6], "a": a, "b": b, "kind": fields[1], "load": fields,
                      "support": fields[1] == "L" and any(runs_along(a, b, s) for s in supports)})
    return walls, supports


def truss_line_loads(line, system):
    """A truss line's length (mm) and, per metre of it, the loading set's roof dead load (roof dead /
    cos(pitch) + ceiling + further dead), its live load and the wind down 0.0006 V^2 (0.4 / cos(pitch)
    + 0.3), each over the line's spacing (kN/m); the system is the truss system's file."""
    s, e = line.dxf.start, line.dxf.end
    wind, set_name = record(line, "zt_wl").split("-", 1)
    f = loading_set(system, set_name)
    c = math.cos(math.radians(number(line, "zt_pi")))
    sp = number(line, "zt_sp") / 1000
    return {"length": math.hypot(e[0] - s[0], e[1] - s[1]),
            "dead": (float(f[4]) / c + float(f[6]) + float(f[12])) * sp,
            "live": (float(f[2]) + float(f[3])) * sp,
            "wd": 0.0006 * wind_speed(wind) ** 2 * (0.4 / c + 0.3) * sp}


def sheet_boxes(msp):
    """The truss builder's drawn sheets: each border's truss label (its take-off record's third
    field) and its box (x0, y0, x1, y1)."""
    boxes = []
    for b in msp.query("LWPOLYLINE"):
        takeoff = record(b, "takeoff data")
        if takeoff is None:
            continue
        xs, ys = [p[0] for p in b.get_points("xy")], [p[1] for p in b.get_points("xy")]
        boxes.append((shlex.split(takeoff)[2], (min(xs), min(ys), max(xs), max(ys))))
    return boxes

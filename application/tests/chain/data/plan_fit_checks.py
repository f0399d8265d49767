# Lays every frame the roll-former database holds on the traced plan it was made from and checks
# that the frames make a house, each file read by a reader of its own: the plan with ezdxf, the
# XML import file (where each frame stands: its envelope's base line) with xmllint, the database's
# sticks with isql-fb, the plan geometry worked with shapely. Prints one line per fault and the
# counts; the exit status is 1 when there is a fault.
#
#   plan_fit_checks.py PLAN.dxf FILE-W.xml DATABASE.rfd [TOOL_CLEARANCE]
#
# A frame's plan place: along its envelope's base line from the line's start, as far as its
# database sticks reach, and across as wide as its wall's trace, on the trace's side of that line;
# at a corner where two walls meet neither square nor in line, cut on the corner's mitre (the line
# between the crossings of the two walls' faces) or, where one frame runs past the other, on the
# face it meets (chain_files.mitres), which the sticks' far corner reaches.
# - No two frames share plan area.
# - The frames cover the walls: the traces, closed over each corner where two traces leave the
#   corner square open (walls traced on their centre lines, re-entrant corners traced on the
#   outer faces); what is left uncovered is nowhere wider than the tool clearance, and no frame
#   stands outside the walls by more.
# - Every opening of the plan is framed to its coded width (the length of its trace): at its mid
#   height the nearest full studs either side stand at its two edges and none stands inside it.
# - No frame is longer than the longest panel its wall system allows (the trace record's field 4).
# - Where a frame's end meets another frame's side, the other has a full stud for the sheeting:
#   at a corner one whose flange reaches past the meeting frame's face, where that side's lining
#   or cladding ends (at a corner at an angle, where the meeting frame's cut end meets the other
#   frame's face between its ends: the inner corner); at a T one behind the meeting frame's end.
#   Studs standing face to face are one post: the sheet is fixed to the one under its edge and
#   runs on over the other.
# - Two frames that meet stand stud to stud (a full stud of each within 1 mm of the other's), and at
#   a corner turning 60 to 90 degrees a full stud stands within 12 mm of each lining edge (the inner
#   corner, and turning more than 90 the inner one only).
# - Stood up in 3D, each stick (its reach along the frame, across the wall's width, between its
#   heights) stands inside its frame's plan place and shares no place with another frame's.
import math
import sys

import ezdxf
from shapely.geometry import JOIN_STYLE, LineString, Point, Polygon
from shapely.ops import unary_union

from chain_files import cut_depths, database_sticks, fields, mitres, xdata_text, xpath

# The application's tool clearance (its "Tool_Clearance" setting, 2 mm unless changed).
TOOL_CLEARANCE = 2.0
# A place shared by less than this area (mm2) is two faces touching.
TOUCH = 1.0
# How near an opening's edge the face of its jamb must stand (mm).
JAMB = 1.0
# How far past a sheet's edge a stud's flange must reach to take its fixings (mm).
SHEET_FIXING = 10.0
# How far apart the studs of two frames that meet may stand (mm): further, the corner is not closed.
CLOSED = 1.0
# How near a lining's edge at a corner a stud must stand to take its fixings (mm).
LINING_EDGE = 12.0


def plan(path):
    walls, openings = {}, []
    for trace in ezdxf.readfile(path).modelspace().query("TRACE"):
        c = [(p[0], p[1]) for p in (trace.dxf.vtx0, trace.dxf.vtx1, trace.dxf.vtx2, trace.dxf.vtx3)]
        record = xdata_text(trace, "panel opening")
        if record is not None:
            f = fields(record)
            openings.append({"label": f[1], "head": float(f[2]), "height": float(f[3]),
                             "ends": ((c[0][0] + c[1][0]) / 2, (c[0][1] + c[1][1]) / 2, (c[2][0] + c[3][0]) / 2,
                                      (c[2][1] + c[3][1]) / 2)})
            continue
        code, trace_record = xdata_text(trace, "panel code"), xdata_text(trace, "panel trace")
        if code is None or trace_record is None:
            continue
        f = fields(code)
        build = fields(xdata_text(trace, "panel build") or "0 0")
        walls[f[5] + f[6]] = {"outline": Polygon([c[0], c[1], c[3], c[2]]), "corners": c,
                              "width": math.dist(c[0], c[1]),
                              "middle": ((c[0][0] + c[3][0]) / 2, (c[0][1] + c[3][1]) / 2),
                              "longest": float(fields(trace_record)[4]),
                              "clearances": {"start": float(build[0]), "end": float(build[1])}}
    clearances = {label: w["clearances"] for label, w in walls.items()}
    traces = {label: w["corners"] for label, w in walls.items()}
    cuts = mitres(traces, clearances)
    for label, depths in cut_depths(traces, cuts).items():
        walls[label]["cuts"] = cuts[label]
        walls[label]["depths"] = depths
    return walls, openings


def envelopes(path):
    # Per frame: the start and end of its envelope's base line in plan (the file's x and third number).
    out = {}
    for i in range(1, int(float(xpath(path, "count(//FRAME)"))) + 1):
        frame = f"(//FRAME)[{i}]"
        v = [[float(n) for n in xpath(path, f"string(({frame}/ENVELOPE/VERTEX)[{k}])").split(",")] for k in (1, 2)]
        out[xpath(path, f"string({frame}/@Name)")] = ((v[0][0], v[0][2]), (v[1][0], v[1][2]))
    return out


def database_frames(path):
    frames = {}
    for frame, name, section, points, _ in database_sticks(path):
        frames.setdefault(frame, []).append({"name": name, "section": section, "points": points})
    return frames


def footprint(wall, base, sticks):
    # The frame in plan, its axis (start, direction) and its reach along it (the sticks' x range).
    xs = [p[0] for s in sticks for p in s["points"]]
    x0, x1 = min(xs), max(xs)
    (bx, by), (dx, dy) = base
    length = math.hypot(dx - bx, dy - by)
    ux, uy = (dx - bx) / length, (dy - by) / length
    nx, ny = -uy, ux
    mx, my = wall["middle"]
    if (mx - bx) * nx + (my - by) * ny < 0:
        nx, ny = -nx, -ny
    t = wall["width"]
    # At an end cut at an angle the sticks end square where the shorter face ends: the frame's
    # lining runs on the cut's depth to the cut.
    depths = wall.get("depths", {"start": 0.0, "end": 0.0})
    a, b = -depths["start"], x1 - x0 + depths["end"]
    def band(a, b):
        return Polygon([(bx + ux * a, by + uy * a), (bx + ux * b, by + uy * b),
                        (bx + ux * b + nx * t, by + uy * b + ny * t), (bx + ux * a + nx * t, by + uy * a + ny * t)])

    rect = poly = band(a, b)
    # An end at a mitred corner is cut on the mitre: the sticks reach its far corner.
    for _, (px, py), (qx, qy) in wall.get("cuts", []):
        far = 4 * (length + t)
        dx, dy = -qy, qx
        poly = poly.intersection(Polygon([(px - dx * far, py - dy * far), (px + dx * far, py + dy * far),
                                          (px + dx * far + qx * far, py + dy * far + qy * far),
                                          (px - dx * far + qx * far, py - dy * far + qy * far)]))
    # Where a frame stops at a corner turning 60 to 90 degrees its members reach on past its cut,
    # into the corner of the runner's strip that the runner's square end leaves bare: the frame's
    # place holds its members' reach too.
    members = band(0, x1 - x0)
    return poly.union(members), rect, members, (bx, by, ux, uy), x0, x1 - x0, length


def largest(shape):
    # The one piece of a frame's place a boolean operation left, less the slivers of its rounding.
    pieces = getattr(shape, "geoms", [shape])
    return max(pieces, key=lambda g: g.area)


def stud_shapes(f):
    # A frame's full-height studs in plan: each one's reach along the frame, across the wall.
    bx, by, ux, uy = f["axis"]
    mx, my = f["wall"]["middle"]
    nx, ny = -uy, ux
    if (mx - bx) * nx + (my - by) * ny < 0:
        nx, ny = -nx, -ny
    t = f["wall"]["width"]
    ys = [p[1] for s in f["sticks"] for p in s["points"]]
    height = max(ys) - min(ys)
    out = []
    for s in f["sticks"]:
        xs, sy = [p[0] - f["x0"] for p in s["points"]], [p[1] for p in s["points"]]
        if s["section"] != "Stud" or max(sy) - min(sy) < height - 10 or max(xs) - min(xs) > max(sy) - min(sy):
            continue
        a, b = min(xs), max(xs)
        out.append(Polygon([(bx + ux * a, by + uy * a), (bx + ux * b, by + uy * b),
                            (bx + ux * b + nx * t, by + uy * b + ny * t), (bx + ux * a + nx * t, by + uy * a + ny * t)]))
    return out


def corner_closure(walls, placed, labels):
    # Two frames meeting at a corner or a T stand stud to stud: some full stud of each within
    # CLOSED of one of the other's (the two end studs at a corner, the butting frame's end stud and
    # the stud behind it at a T), the place they are screwed through. At a corner turning 60 to 90
    # degrees each lining edge (the inner corner, where the faces on the turn's side cross, and the
    # outer one) has a full stud within LINING_EDGE of it; turning more, the inner one (no stud fits
    # the acute outer corner); a mitre's frames end at its inner corner and are not asked.
    faults = []
    studs = {label: stud_shapes(placed[label]) for label in labels}

    def unit(v):
        n = math.hypot(*v)
        return v[0] / n, v[1] / n

    def meet(p, d, q, e):
        t = ((q[0] - p[0]) * e[1] - (q[1] - p[1]) * e[0]) / (d[0] * e[1] - d[1] * e[0])
        return p[0] + d[0] * t, p[1] + d[1] * t

    for i, a in enumerate(labels):
        for b in labels[i + 1:]:
            pa, pb = placed[a], placed[b]
            ua, ub = pa["axis"][2:], pb["axis"][2:]
            sine = abs(ua[0] * ub[1] - ua[1] * ub[0])
            if sine < math.sin(math.radians(1)) or pa["poly"].distance(pb["poly"]) > 0.6:
                continue
            if not studs[a] or not studs[b]:
                continue
            gap = min(x.distance(y) for x in studs[a] for y in studs[b])
            if gap > CLOSED:
                faults.append(f"{a} and {b} meet with their studs {gap:.1f} mm apart")
            # The corner: the two centre lines' crossing near an end of each.
            wa, wb = walls[a], walls[b]
            ca, cb = wa["corners"], wb["corners"]
            sa, ea = ((ca[0][0] + ca[1][0]) / 2, (ca[0][1] + ca[1][1]) / 2), ((ca[2][0] + ca[3][0]) / 2, (ca[2][1] + ca[3][1]) / 2)
            sb, eb = ((cb[0][0] + cb[1][0]) / 2, (cb[0][1] + cb[1][1]) / 2), ((cb[2][0] + cb[3][0]) / 2, (cb[2][1] + cb[3][1]) / 2)
            c = meet(sa, unit((ea[0] - sa[0], ea[1] - sa[1])), sb, unit((eb[0] - sb[0], eb[1] - sb[1])))
            near = max(wa["width"], wb["width"]) / sine + max(wa["width"], wb["width"])
            if min(math.dist(c, sa), math.dist(c, ea)) > near or min(math.dist(c, sb), math.dist(c, eb)) > near:
                continue
            # Each wall leaves the corner towards its far end.
            da = unit((ea[0] - c[0], ea[1] - c[1])) if math.dist(c, sa) < math.dist(c, ea) else unit((sa[0] - c[0], sa[1] - c[1]))
            db = unit((eb[0] - c[0], eb[1] - c[1])) if math.dist(c, sb) < math.dist(c, eb) else unit((sb[0] - c[0], sb[1] - c[1]))
            turn = math.degrees(math.acos(max(-1.0, min(1.0, -(da[0] * db[0] + da[1] * db[1])))))
            if turn < 60 - 1e-6:
                continue
            faces_a = ((ca[0], unit((ca[2][0] - ca[0][0], ca[2][1] - ca[0][1]))), (ca[1], unit((ca[3][0] - ca[1][0], ca[3][1] - ca[1][1]))))
            faces_b = ((cb[0], unit((cb[2][0] - cb[0][0], cb[2][1] - cb[0][1]))), (cb[1], unit((cb[3][0] - cb[1][0], cb[3][1] - cb[1][1]))))

            def side(face, towards):
                (p, _), o = face, c
                return (p[0] - o[0]) * towards[0] + (p[1] - o[1]) * towards[1]

            inner_a, outer_a = sorted(faces_a, key=lambda f: -side(f, db))
            inner_b, outer_b = sorted(faces_b, key=lambda f: -side(f, da))
            edges = [("inner", meet(inner_a[0], inner_a[1], inner_b[0], inner_b[1]))]
            if turn <= 90.1:
                edges.append(("outer", meet(outer_a[0], outer_a[1], outer_b[0], outer_b[1])))
            for name, e in edges:
                # A third wall there (a wall broken where another meets it) carries the lining on.
                if any(w["outline"].distance(Point(e)) <= 0.6 for x, w in walls.items() if x not in (a, b)):
                    continue
                nearest = min(shape.distance(Point(e)) for shape in studs[a] + studs[b])
                if nearest > LINING_EDGE:
                    faults.append(f"{a} and {b}: no stud within {LINING_EDGE:.0f} mm of the {name} corner's lining edge "
                                  f"at ({e[0]:.0f}, {e[1]:.0f}), the nearest {nearest:.1f} mm off")
    return faults


def stood_up(placed):
    # Every stick stood up in 3D: its plan place (its reach along the frame, across the wall's
    # width on the trace's side) between its heights. A stick stands inside its frame's plan place,
    # and no two sticks of different frames share a place at one height.
    faults, boxes = [], []
    for label, f in placed.items():
        bx, by, ux, uy = f["axis"]
        mx, my = f["wall"]["middle"]
        nx, ny = -uy, ux
        if (mx - bx) * nx + (my - by) * ny < 0:
            nx, ny = -nx, -ny
        t = f["wall"]["width"]
        for s in f["sticks"]:
            xs, ys = [p[0] - f["x0"] for p in s["points"]], [p[1] - f["base_y"] for p in s["points"]]
            a, b = min(xs), max(xs)
            shape = Polygon([(bx + ux * a, by + uy * a), (bx + ux * b, by + uy * b),
                             (bx + ux * b + nx * t, by + uy * b + ny * t), (bx + ux * a + nx * t, by + uy * a + ny * t)])
            outside = shape.difference(f["poly"]).area
            if outside > TOUCH:
                faults.append(f"{label} {s['name']}: {outside:.0f} mm2 of it stand outside its frame")
            boxes.append((label, s["name"], shape, min(ys), max(ys)))
    for i, (la, na, pa, ya0, ya1) in enumerate(boxes):
        for lb, nb, pb, yb0, yb1 in boxes[i + 1:]:
            if la == lb or min(ya1, yb1) - max(ya0, yb0) <= 0.5:
                continue
            shared = pa.intersection(pb).area
            if shared > TOUCH:
                faults.append(f"{la} {na} and {lb} {nb} share {shared:.0f} mm2 of plan at one height")
    return faults


def opening_framing(opening, frame_axis, x0, sticks, base_y):
    # The opening's edges along the frame and the faces of the full studs either side of it at its
    # mid height, in the frame's own x.
    bx, by, ux, uy = frame_axis
    ex1, ey1, ex2, ey2 = opening["ends"]
    e1 = x0 + (ex1 - bx) * ux + (ey1 - by) * uy
    e2 = x0 + (ex2 - bx) * ux + (ey2 - by) * uy
    lo, hi = min(e1, e2), max(e1, e2)
    # Head heights are measured from the frame's base.
    y = base_y + opening["head"] - opening["height"] / 2
    left, right, inside = -math.inf, math.inf, []
    for s in sticks:
        xs, ys = [p[0] for p in s["points"]], [p[1] for p in s["points"]]
        if s["section"] != "Stud" or max(xs) - min(xs) > max(ys) - min(ys) or not min(ys) <= y <= max(ys):
            continue
        if max(xs) <= lo + JAMB:
            left = max(left, max(xs))
        elif min(xs) >= hi - JAMB:
            right = min(right, min(xs))
        else:
            inside.append(s["name"])
    return lo, hi, left, right, inside


def wall_region(wall):
    # The wall's trace, cut at each end cut at an angle on that cut's line: a trace run on to the
    # point of an acute corner traced on its outer faces reaches past the other wall's outer face
    # there, out of the building (the other wall's trace covers what lies beyond the cut inside it).
    region = wall["outline"]
    size = 4 * (region.length + wall["width"])
    for _, (px, py), (qx, qy) in wall.get("cuts", []):
        dx, dy = -qy, qx
        region = region.intersection(Polygon([(px - dx * size, py - dy * size), (px + dx * size, py + dy * size),
                                              (px + dx * size + qx * size, py + dy * size + qy * size),
                                              (px - dx * size + qx * size, py - dy * size + qy * size)]))
    return region


def corner_squares(walls, reach):
    # Each wall's band lengthened past both ends by twice its width (over the sine of the angle
    # between the two), crossed with every other's:
    # where two walls that meet (their traces within reach) cross, the crossing touches both.
    def axis(w):
        # The outline runs along the start face, one side, the end face and back along the other side.
        (_, _), (bx, by), (cx, cy), _ = list(w["outline"].exterior.coords)[:4]
        n = math.hypot(cx - bx, cy - by)
        return (cx - bx) / n, (cy - by) / n

    def band(w, sine):
        # Lengthened far enough to reach the crossing of the faces at an acute corner too.
        (ax, ay), (bx, by), (cx, cy), (dx, dy) = list(w["outline"].exterior.coords)[:4]
        ux, uy = axis(w)
        e = 2 * w["width"] / sine
        return Polygon([(ax - ux * e, ay - uy * e), (bx - ux * e, by - uy * e), (cx + ux * e, cy + uy * e),
                        (dx + ux * e, dy + uy * e)])

    out, items = [], list(walls.values())
    for i, a in enumerate(items):
        for b in items[i + 1:]:
            (ax, ay), (bx, by) = axis(a), axis(b)
            # Pieces of one wall line have no corner between them.
            if abs(ax * by - ay * bx) < math.sin(math.radians(1)) or a["outline"].distance(b["outline"]) > reach:
                continue
            sine = abs(ax * by - ay * bx)
            square = band(a, sine).intersection(band(b, sine))
            if square.area > TOUCH and square.distance(a["outline"]) <= reach and \
                    square.distance(b["outline"]) <= reach:
                out.append(square)
    return out


def sheeting_fixings(placed, labels, holes):
    # Where one frame's end meets another's side, the other frame has a stud for each face's
    # sheeting: at a corner (the meeting frame's end reaching the other's end) a full stud whose
    # flange reaches SHEET_FIXING past the meeting frame's face, where the sheeting of that side
    # ends; at a T (the end between the other's ends) a full stud behind the meeting frame's end,
    # for its end stud to be fixed to, and one taking the lining's edge at each of its faces.
    faults = []

    def full_studs(f):
        # The full studs as posts: studs standing face to face take a sheet's fixings as one.
        ys = [p[1] for s in f["sticks"] for p in s["points"]]
        height = max(ys) - min(ys)
        out = []
        for s in f["sticks"]:
            xs, sy = [p[0] for p in s["points"]], [p[1] for p in s["points"]]
            if s["section"] == "Stud" and max(sy) - min(sy) > height - 10 and max(xs) - min(xs) < max(sy) - min(sy):
                out.append((min(xs), max(xs)))
        posts = []
        for lo, hi in sorted(out):
            if posts and lo <= posts[-1][1] + 0.6:
                posts[-1] = (posts[-1][0], max(posts[-1][1], hi))
            else:
                posts.append((lo, hi))
        return posts

    for a in labels:
        fa = placed[a]
        bx, by, ux, uy = fa["axis"]
        x0 = fa["x0"]
        xs = [p[0] for s in fa["sticks"] for p in s["points"]]
        lo_a, hi_a = min(xs), max(xs)
        studs = full_studs(fa)
        for b in labels:
            if b == a:
                continue
            corners = list(placed[b]["rect"].exterior.coords)[:4]
            # The footprint's end sides: from its start's near corner to its far one, and at its end;
            # at a corner at an angle, the two corners of its cut end on this frame's side.
            (_, _, vx, vy) = placed[b]["axis"]
            ends = ((corners[0], corners[3]), (corners[1], corners[2]))
            if abs(vx * uy - vy * ux) < 0.99:
                on = []
                for v in list(placed[b]["poly"].exterior.coords)[:-1]:
                    if fa["rect"].exterior.distance(Point(v)) <= 0.6 and all(math.dist(v, o) > 1 for o in on):
                        on.append(v)
                # Pieces of one wall line have no corner between them.
                ends = [tuple(on)] if len(on) == 2 and abs(vx * uy - vy * ux) > math.sin(math.radians(1)) else []
            for p, q in ends:
                if fa["rect"].exterior.distance(Point(p)) > 0.6 or fa["rect"].exterior.distance(Point(q)) > 0.6:
                    continue
                e1 = x0 + (p[0] - bx) * ux + (p[1] - by) * uy
                e2 = x0 + (q[0] - bx) * ux + (q[1] - by) * uy
                lo, hi = min(e1, e2), max(e1, e2)
                inside_lo, inside_hi = lo > lo_a + 1, hi < hi_a - 1
                if abs(vx * uy - vy * ux) < 0.99:
                    # At an end cut at an angle this frame's face ends at a corner of its cut, which
                    # may stand inside its reach: a corner there is no edge between its ends.
                    own = list(fa["poly"].exterior.coords)[:-1]
                    at_corner = [any(math.dist(v, o) <= 1 for o in own) for v in ((p, q) if e1 <= e2 else (q, p))]
                    inside_lo, inside_hi = inside_lo and not at_corner[0], inside_hi and not at_corner[1]
                if inside_lo and inside_hi:
                    if not any(s0 < hi and s1 > lo for s0, s1 in studs):
                        faults.append(f"{a}: no stud behind the end of {b}, which butts in at {lo - lo_a:.1f} "
                                      f"to {hi - lo_a:.1f}")
                    # The lining of that side ends at both of b's faces: a stud takes each edge.
                    for edge, way in ((lo, -1), (hi, 1)):
                        if way > 0:
                            reach = min([SHEET_FIXING] + [h0 - edge for h0, _ in holes[a] if h0 >= edge - 0.6])
                            fixed = any(s0 <= edge + 0.6 and s1 >= edge + reach - 0.6 for s0, s1 in studs)
                        else:
                            reach = min([SHEET_FIXING] + [edge - h1 for _, h1 in holes[a] if h1 <= edge + 0.6])
                            fixed = any(s1 >= edge - 0.6 and s0 <= edge - reach + 0.6 for s0, s1 in studs)
                        if not fixed:
                            faults.append(f"{a}: no stud takes the lining's edge at {edge - lo_a:.1f}, the face of {b} "
                                          f"butting in")
                    continue
                # The sheeting runs on from the edge to the next opening: the stud reaches the
                # fixing distance past the edge, or to the opening where that comes first.
                if inside_hi:
                    edge = hi
                    reach = min([SHEET_FIXING] + [h0 - edge for h0, _ in holes[a] if h0 >= edge - 0.6])
                    fixed = any(s0 <= edge + 0.6 and s1 >= edge + reach - 0.6 for s0, s1 in studs)
                elif inside_lo:
                    edge = lo
                    reach = min([SHEET_FIXING] + [edge - h1 for _, h1 in holes[a] if h1 <= edge + 0.6])
                    fixed = any(s1 >= edge - 0.6 and s0 <= edge - reach + 0.6 for s0, s1 in studs)
                else:
                    continue
                if not fixed:
                    faults.append(f"{a}: no stud takes the sheeting's edge at {edge - lo_a:.1f}, the face of {b} at "
                                  f"the corner")
    return faults


def main():
    plan_path, xml_path, database = sys.argv[1:4]
    tool = float(sys.argv[4]) if len(sys.argv) > 4 else TOOL_CLEARANCE
    walls, openings = plan(plan_path)
    bases, frames = envelopes(xml_path), database_frames(database)
    faults, placed = [], {}
    for label, sticks in frames.items():
        wall, base = walls.get(label), bases.get(label)
        if wall is None or base is None:
            faults.append(f"{label}: in the database, not " + ("in the plan" if wall is None else "in the import file"))
            continue
        poly, rect, members, axis, x0, length, envelope = footprint(wall, base, sticks)
        if abs(length - envelope) > 0.5:
            faults.append(f"{label}: its sticks reach {length:.1f} along a frame the import file makes {envelope:.1f} long")
        if wall["longest"] > 0 and length > wall["longest"] + 0.5:
            faults.append(f"{label}: {length:.1f} long, longer than the {wall['longest']:.0f} its wall system allows")
        placed[label] = {"poly": poly, "rect": rect, "members": members, "axis": axis, "x0": x0, "sticks": sticks,
                         "wall": wall, "base_y": min(p[1] for s in sticks for p in s["points"])}
    for label in sorted(set(walls) - set(frames)):
        faults.append(f"{label}: in the plan, not in the database")

    labels = sorted(placed)
    # A frame's members take their place from the lining of the frame beside them.
    for a in labels:
        others = [placed[b]["members"] for b in labels if b != a]
        if others:
            placed[a]["poly"] = largest(placed[a]["poly"].difference(unary_union(others)))
    for i, a in enumerate(labels):
        for b in labels[i + 1:]:
            shared = placed[a]["poly"].intersection(placed[b]["poly"]).area
            if shared > TOUCH:
                faults.append(f"{a} and {b} share {shared:.0f} mm2 of plan")

    faults += stood_up(placed)

    # The walls to be framed: the traces, and the square where two walls meet at a corner (where
    # their bands cross), which traces on the centre lines or on the outer faces of a re-entrant
    # corner leave open.
    needed = unary_union([wall_region(w) for w in walls.values()] + corner_squares(walls, tool))
    framed = unary_union([p["poly"] for p in placed.values()])
    left_open = needed.difference(framed).buffer(-tool / 2, join_style=JOIN_STYLE.mitre)
    for piece in getattr(left_open, "geoms", [left_open]):
        if piece.is_empty or piece.area <= TOUCH:
            continue
        box = piece.buffer(tool / 2, join_style=JOIN_STYLE.mitre).minimum_rotated_rectangle
        sides = sorted(LineString(box.exterior.coords[k:k + 2]).length for k in range(2))
        c = piece.centroid
        faults.append(f"wall unframed at ({c.x:.0f}, {c.y:.0f}): {sides[0]:.1f} x {sides[1]:.1f} mm")
    for label in labels:
        outside = placed[label]["poly"].difference(needed.buffer(tool, join_style=JOIN_STYLE.mitre)).area
        if outside > TOUCH:
            faults.append(f"{label}: {outside:.0f} mm2 of the frame stand outside the walls")

    # Each frame's openings between their edges along it, where no sheeting is to be fixed.
    holes = {label: [] for label in labels}
    for o in openings:
        middle = Point((o["ends"][0] + o["ends"][2]) / 2, (o["ends"][1] + o["ends"][3]) / 2)
        for label in labels:
            if placed[label]["poly"].buffer(0.5).contains(middle):
                f = placed[label]
                lo, hi, _, _, _ = opening_framing(o, f["axis"], f["x0"], f["sticks"], f["base_y"])
                holes[label].append((lo, hi))
    faults += sheeting_fixings(placed, labels, holes)
    faults += corner_closure(walls, placed, labels)

    framed_openings = 0
    for o in openings:
        middle = Point((o["ends"][0] + o["ends"][2]) / 2, (o["ends"][1] + o["ends"][3]) / 2)
        where = [label for label in labels if placed[label]["poly"].buffer(0.5).contains(middle)]
        if not where:
            faults.append(f"opening {o['label']} at ({middle.x:.0f}, {middle.y:.0f}): in no frame")
            continue
        f = placed[where[0]]
        lo, hi, left, right, inside = opening_framing(o, f["axis"], f["x0"], f["sticks"], f["base_y"])
        coded = hi - lo
        if inside:
            faults.append(f"{where[0]}: opening {o['label']} has {', '.join(inside)} standing in it")
        elif abs(left - lo) > JAMB or abs(right - hi) > JAMB:
            faults.append(f"{where[0]}: opening {o['label']} coded {coded:.0f} wide is framed {right - left:.1f} "
                          f"wide (jambs at {left:.1f} and {right:.1f}, its edges at {lo:.1f} and {hi:.1f})")
        else:
            framed_openings += 1
    print(f"frames {len(placed)} openings {len(openings)} framed to their width {framed_openings}")
    for f in faults:
        print("fault: " + f)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())

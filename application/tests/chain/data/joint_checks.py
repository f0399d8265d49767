# Checks every joint of every frame of the roll-former database against what the sticks' own
# outlines show and what the plan and its panel sheets designed, each file read by a reader of its
# own: the plan and the sheets with ezdxf, the wall system file as text, the database with
# isql-fb. Prints the counts and one line per fault; the exit status is 1 when there is a fault.
#
#   joint_checks.py PLAN.dxf SHEETS.dxf DATABASE.rfd TOOLS SECTIONS
#
# TOOLS names the machine's tools in the database's operations, "name=number:length" joined by
# commas, for bolt, swage, notch and service ("bolt=6:0,swage=5:45,notch=3:45,service=2:32"); SECTIONS the machine's
# sections by number, "number=web,flange" joined by ";".
#
# A joint is two sticks whose outlines share an area. A stud's end sits in a plate when the stud
# lies across the plate, shares an area with it and the middle of its end line lies inside the
# plate's outline. In every frame:
# - every stick is of the section the sheets' members are designed in;
# - a plate's web (the side the database's flip names: Side2 when flipped, else Side1) lies on
#   the far side from every stud whose end sits in it;
# - the swages of every such stud end cover the stretch of the stud inside the plate and reach no
#   further than SWAGE_REACH beyond it;
# - no bolt hole lies under a stud standing on the bottom plate (its hole's circle clear of the
#   stud) nor in a doorway (where the framer cuts the plate out), each lies within the wall
#   system's greatest hold-down spacing of where the plan sets its hold-down (moved past what
#   covers the edge distance round it), each frame end has a hole within that spacing where the
#   plan's hold-downs gave it one, and no two beside each other stand further apart than that
#   spacing (or than the plan sets them);
# - at every noggin row the plan's stud design counts on, a noggin meets every stud of the wall's
#   height, or one beside it standing closer than NOGGIN_BAY (the two are one post), but a post
#   at the frame's end beside a doorway, or beside a window that spans the row;
# - every noggin braces a bay: a stretch of it NOGGIN_BAY or wider stands clear of studs;
# - no service hole of a plate or noggin runs into a stud crossing it or into a notch of its own;
# - the bottom plate is notched inside each doorway beside both of its sides, the notch's whole
#   width inside the doorway.
import math
import os
import shlex
import struct
import sys

import ezdxf
from shapely.geometry import LineString, Point, Polygon

from chain_files import cut_depths, fields, isql, mitres, xdata_text

TOUCH = 1.0  # mm2: a place shared by less is two faces touching
MEETS = 0.5  # mm: a noggin that ends this near a stud's face meets it
# mm: the least bay a noggin piece needs between the studs it crosses, half a 41 stud: the notches
# over the studs either side reach past their faces, and in a narrower bay what is left of its web
# takes no fixing. Studs closer than this stand side by side, one post.
NOGGIN_BAY = 41.0 / 2
# mm: how far a window's cleared zone reaches past its sill and head (1.25 times their 41 depth),
# and the depth a noggin stands above its row: a row this near a window has no noggin beside it.
WINDOW_CLEARED = 1.25 * 41.0
NOGGIN_DEPTH = 41.0
SWAGE_REACH = 10.0  # mm a swage may reach beyond the stretch of the stud inside its plate
HOLE_RADIUS = 6.75  # the machine's bolt hole, 13.5 mm across


def database_frames(database):
    # Per frame, its sticks: name, type, flip, section number, the four outline points of the
    # drawing data (little-endian doubles) and the operations (tool, position along the stick from
    # its first point).
    rows = isql(database,
                "SELECT '#', F.NAME, S.NAME, S.SECTION, S.FLIPPED, P.SECTION_ID, "
                "CAST(SUBSTRING(S.DWG_DATA FROM 1 FOR 64) AS VARCHAR(64) CHARACTER SET OCTETS), "
                "'|' || CAST(S.TOOLS AS VARCHAR(8000)) || '|' FROM STICKS S JOIN FRAMES F ON S.FK_ID = F.PK_ID "
                "JOIN PROFILE P ON S.PROFILE_ID = P.PK_ID ORDER BY F.BUILD_ORDER, S.BUILD_ORDER;")
    frames = {}
    for line in rows.splitlines():
        parts = line.split()
        if len(parts) < 7 or parts[0] != "#":
            continue
        data = bytes.fromhex(parts[6])
        points = [struct.unpack_from("<dd", data, 16 * k) for k in range(4)]
        tools = line[line.index("|") + 1:line.rindex("|")].strip()
        operations = [(int(t.split("@")[0]), float(t.split("@")[1])) for t in tools.split(";") if "@" in t]
        frames.setdefault(parts[1], []).append({
            "name": parts[2], "type": parts[3], "flipped": parts[4] == "1", "section": int(parts[5]),
            "points": points, "operations": operations, "polygon": Polygon(points).buffer(0)})
    return frames


def axis(stick):
    # The stick's first point, its direction and its length: operations are measured from there.
    (x0, y0), (x1, y1) = stick["points"][0], stick["points"][1]
    length = math.hypot(x1 - x0, y1 - y0)
    return (x0, y0), ((x1 - x0) / length, (y1 - y0) / length), length


def web_line(stick):
    # Side1 runs from the first point to the second, Side2 from the fourth to the third.
    p = stick["points"]
    return LineString([p[3], p[2]]) if stick["flipped"] else LineString([p[0], p[1]])


def lip_line(stick):
    p = stick["points"]
    return LineString([p[0], p[1]]) if stick["flipped"] else LineString([p[3], p[2]])


def lies_along(stick):
    xs, ys = [p[0] for p in stick["points"]], [p[1] for p in stick["points"]]
    return max(xs) - min(xs) > max(ys) - min(ys)


def stud_ends_in(stud, plate):
    # The ends of the stud that sit in the plate: (the stretch inside the plate as positions along
    # the stud, the other end's middle).
    p = stud["points"]
    ends = [((p[0], p[3]), (p[1], p[2])), ((p[1], p[2]), (p[0], p[3]))]
    inside = plate["polygon"].buffer(0.05)
    origin, u, length = axis(stud)
    found = []
    for (a, b), (c, d) in ends:
        if not inside.contains(Point((a[0] + b[0]) / 2, (a[1] + b[1]) / 2)):
            continue
        piece = stud["polygon"].intersection(plate["polygon"])
        if piece.area <= TOUCH:
            continue
        along = [(x - origin[0]) * u[0] + (y - origin[1]) * u[1] for x, y in piece.exterior.coords]
        found.append(((min(along), max(along)), ((c[0] + d[0]) / 2, (c[1] + d[1]) / 2)))
    return found


def tool_spans(stick, tool, length):
    return [(at - length / 2, at + length / 2) for t, at in stick["operations"] if t == tool]


def covers(spans, lo, hi):
    # The spans (joined) reach over the whole stretch, to 0.5 mm.
    at = lo
    for a, b in sorted(spans):
        if a > at + 0.5:
            break
        at = max(at, b)
    return at >= hi - 0.5


def plan_walls(path):
    # Per wall label: start clearance, hold-downs along the wall, noggin rows, wall system and
    # the doors (their two sides along the wall, from its start).
    doc = ezdxf.readfile(path)
    walls = {}
    openings = []
    for e in doc.modelspace():
        record = xdata_text(e, "panel opening")
        if record is not None:
            openings.append((e, fields(record)))
    for trace in doc.modelspace().query("TRACE"):
        code, build = xdata_text(trace, "panel code"), xdata_text(trace, "panel build")
        load, wall_trace = xdata_text(trace, "panel load"), xdata_text(trace, "panel trace")
        if code is None or build is None or load is None or wall_trace is None:
            continue
        c = fields(code)
        b = shlex.split(build)
        # The noggin rows: a group of heights, or "None".
        heights = fields(load)[9].split() if len(fields(load)) > 9 else []
        rows = [float(h) for h in heights if h.replace(".", "", 1).isdigit()]
        v = [(p[0], p[1]) for p in (trace.dxf.vtx0, trace.dxf.vtx1, trace.dxf.vtx2, trace.dxf.vtx3)]
        start = ((v[0][0] + v[1][0]) / 2, (v[0][1] + v[1][1]) / 2)
        end = ((v[2][0] + v[3][0]) / 2, (v[2][1] + v[3][1]) / 2)
        length = math.dist(start, end)
        u = ((end[0] - start[0]) / length, (end[1] - start[1]) / length)
        outline = Polygon([v[0], v[1], v[3], v[2]]).buffer(1)  # a TRACE's corners zigzag
        doors, windows = [], []
        for entity, f in openings:
            points = opening_points(entity)
            if len(points) < 2 or not all(outline.contains(Point(p)) for p in points):
                continue
            along = sorted((p[0] - start[0]) * u[0] + (p[1] - start[1]) * u[1] for p in points)
            if float(f[2]) - float(f[3]) > 1:  # a sill: a window, from its sill to its head
                windows.append((along[0], along[-1], float(f[2]) - float(f[3]), float(f[2])))
                continue
            doors.append((along[0], along[-1]))
        walls[c[5] + c[6]] = {"start": float(b[0]), "end": float(b[1]), "corners": v, "rows": rows, "system": fields(wall_trace)[0],
                              "holds": sorted(float(x) for x in (xdata_text(trace, "panel hdown") or "").split()),
                              "doors": doors, "windows": windows, "wind": fields(load)[2], "kind": fields(load)[1], "floor": c[8],
                              "stud spacing": float(fields(load)[6] or 300)}
    # At an end cut at an angle the frame's sticks start where its shorter face ends, the cut's
    # depth in from the panel's start: the database's frame is measured from there.
    traces = {label: w["corners"] for label, w in walls.items()}
    clearances = {label: {"start": w["start"], "end": w["end"]} for label, w in walls.items()}
    depths = cut_depths(traces, mitres(traces, clearances))
    for label, w in walls.items():
        w["start"] += depths[label]["start"]
    return walls


def opening_points(entity):
    kind = entity.dxftype()
    if kind == "LINE":
        return [(entity.dxf.start[0], entity.dxf.start[1]), (entity.dxf.end[0], entity.dxf.end[1])]
    if kind == "LWPOLYLINE":
        return [(p[0], p[1]) for p in entity.get_points()]
    if kind == "TRACE":  # its centre line, from the middle of one end to the middle of the other
        v = [(p[0], p[1]) for p in (entity.dxf.vtx0, entity.dxf.vtx1, entity.dxf.vtx2, entity.dxf.vtx3)]
        return [((v[0][0] + v[1][0]) / 2, (v[0][1] + v[1][1]) / 2), ((v[2][0] + v[3][0]) / 2, (v[2][1] + v[3][1]) / 2)]
    return []


def hold_down_limits(library, wall):
    # The wall system's HDOWN line for the wall's wind class: its edge distance (field 8) and its
    # greatest spacing (fields 3 to 7 by the wall's floor letter and load kind; under 10 it counts
    # stud spaces).
    with open(os.path.join(library, wall["system"] + ".wal"), encoding="latin-1") as f:
        for line in f:
            if line.startswith("HDOWN "):
                f_ = fields(line.strip())
                if f_[1] in ("XXXX", wall["wind"]):
                    nlb = wall["kind"] == "N"
                    column = {"T": 7 if nlb else 6, "S": 6 if nlb else 5}.get(wall["floor"], 4 if nlb else 3)
                    g = float(f_[column])
                    return float(f_[8]), g * wall["stud spacing"] if g < 10 else g
    return 0.0, 0.0


def designed_sections(path):
    # The sections (web, flange) of the sheets' members that the machine makes.
    kinds = ("T_PLATE", "B_PLATE", "HEAD", "SILL", "N_NOGGIN", "S_NOGGIN", "STUD", "BLOCK", "WEB", "KBRACE", "JUNCTION")
    found = set()
    for trace in ezdxf.readfile(path).modelspace().query("TRACE"):
        m = xdata_text(trace, "detail material")
        if m is None:
            continue
        f = fields(m)
        if f[5] not in ("CNC", "GWN") or not (f[0] in kinds or f[0][1:] in kinds):
            continue
        dims = f[11].strip('"').split()
        found.add((float(dims[0]), float(dims[1])))
    return found


def check_frame(label, sticks, wall, tools, sections, designed, library, faults, counts):
    xs = [p[0] for s in sticks for p in s["points"]]
    x0 = min(xs)
    plates = [s for s in sticks if s["type"] == "Plate"]
    studs = [s for s in sticks if s["type"] == "Stud"]
    for s in sticks:
        if sections.get(s["section"]) not in designed:
            faults.append(f"{label} {s['name']}: section {s['section']} {sections.get(s['section'])}, "
                          f"designed {sorted(designed)}")
    # Stud ends in plates: the plate faces the stud, the stud end is swaged at the plate.
    bolt, swage, notch = tools["bolt"], tools["swage"], tools["notch"]
    for plate in plates:
        web, lip = web_line(plate), lip_line(plate)
        for stud in studs:
            if lies_along(stud) == lies_along(plate):
                continue
            for (lo, hi), far in stud_ends_in(stud, plate):
                counts["stud ends"] += 1
                if web.distance(Point(far)) < lip.distance(Point(far)):
                    faults.append(f"{label} {plate['name']}: its web faces {stud['name']}, whose end sits in it")
                spans = tool_spans(stud, swage[0], swage[1])
                near = [s for s in spans if s[1] > lo - SWAGE_REACH and s[0] < hi + SWAGE_REACH]
                if not covers(near, lo, hi) or any(s[0] < lo - SWAGE_REACH or s[1] > hi + SWAGE_REACH for s in near):
                    faults.append(f"{label} {stud['name']}: its end in {plate['name']} from {lo:.1f} to {hi:.1f} "
                                  f"is swaged at {[round((a + b) / 2, 1) for a, b in spans]}")
    # Bolt holes: clear of the studs standing on the plate, near where the plan sets them.
    bottom = [p for p in plates if lies_along(p) and min(q[1] for q in p["points"]) <= min(q[1] for s in sticks
                                                                                            for q in s["points"]) + 0.1]
    _, widest = hold_down_limits(library, wall)
    found = []
    for plate in bottom:
        origin, u, _ = axis(plate)
        for tool, at in plate["operations"]:
            if tool != bolt[0]:
                continue
            x = origin[0] + u[0] * at  # the plate lies along the frame
            found.append(x - x0)
            for stud in studs:
                if stud["polygon"].intersection(plate["polygon"]).area > TOUCH and \
                        min(q[0] for q in stud["points"]) - HOLE_RADIUS < x < max(q[0] for q in stud["points"]) + HOLE_RADIUS:
                    faults.append(f"{label} {plate['name']}: the bolt hole at {x - x0:.1f} lies under {stud['name']} "
                                  f"({min(q[0] for q in stud['points']) - x0:.1f} to "
                                  f"{max(q[0] for q in stud['points']) - x0:.1f})")
    counts["bolt holes"] += len(found)
    expected = [h - wall["start"] for h in wall["holds"]]
    found.sort()
    frame = max(xs) - x0
    for x, e in zip(found, expected):
        if abs(x - e) > widest + 0.6 and abs(x - min(max(e, 20), frame - 20)) > widest + 0.6:
            faults.append(f"{label}: the bolt hole at {x:.1f} is more than {widest:.0f} from the plan's hold-down at {e:.1f}")
    for end in (0.0, frame):
        if expected and min(abs(e - end) for e in expected) <= widest + 0.6 and \
                (not found or min(abs(x - end) for x in found) > widest + 0.6):
            faults.append(f"{label}: no bolt hole within {widest:.0f} of the frame's end at {end:.1f}")
    for a, b in wall["doors"]:
        lo, hi = sorted((a - wall["start"], b - wall["start"]))
        for x in found:
            if lo - HOLE_RADIUS < x < hi + HOLE_RADIUS:
                faults.append(f"{label}: the bolt hole at {x:.1f} lies in the doorway from {lo:.1f} to {hi:.1f}")
    if len(found) == len(expected):
        for (a, b), (pa, pb) in zip(zip(found, found[1:]), zip(expected, expected[1:])):
            if b - a > max(widest, pb - pa) + 0.6:
                faults.append(f"{label}: the bolt holes at {a:.1f} and {b:.1f} stand further apart than {widest:.0f}")
    # Noggins at the rows the stud design counts on.
    y0 = min(p[1] for s in sticks for p in s["points"])
    nogs = [p for p in plates if lies_along(p) and p not in bottom and
            min(q[1] for q in p["points"]) > y0 + 1 and max(q[1] for q in p["points"]) < max(q[1] for s in sticks
                                                                                               for q in s["points"]) - 1]
    height = max(p[1] for s in sticks for p in s["points"]) - y0
    length = max(xs) - x0
    for h in wall["rows"]:
        # The studs the design takes over the wall's height; the short ones above heads and below
        # sills stand in no row.
        tall = []
        for stud in studs:
            ys = [q[1] - y0 for q in stud["points"]]
            if min(ys) < h < max(ys) and max(ys) - min(ys) >= height - 10:
                sx = [q[0] - x0 for q in stud["points"]]
                tall.append((min(sx), max(sx), stud))
        # Studs standing side by side (closer than NOGGIN_BAY) are one post, fixed to each other:
        # no noggin spans the gap between them, and one meeting any of them braces the post.
        posts = []
        for a, b, stud in sorted(tall, key=lambda t: t[0]):
            if posts and a < posts[-1]["to"] + NOGGIN_BAY:
                posts[-1]["to"] = max(posts[-1]["to"], b)
                posts[-1]["studs"].append(stud)
            else:
                posts.append({"from": a, "to": b, "studs": [stud]})
        for post in posts:
            # A post at the frame's end whose other side is a doorway's (the end stud its jamb, or
            # the jamb beside the end stud), or a window's at a row the window spans, has no bay
            # beside it for a noggin: the opening on one side, the wall it meets on the other.
            sides = [side for door in wall["doors"] for side in door]
            sides += [side for a, b, sill, head in wall["windows"]
                      if sill - WINDOW_CLEARED - NOGGIN_DEPTH < h < head + WINDOW_CLEARED for side in (a, b)]
            if (post["from"] < 0.1 or post["to"] > length - 0.1) and any(
                    min(abs(side - wall["start"] - f) for f in (post["from"], post["to"])) < 1 for side in sides):
                continue
            counts["braced studs"] += len(post["studs"])
            if not any(n["polygon"].distance(stud["polygon"]) <= MEETS and
                       min(q[1] for q in n["points"]) - y0 - 1 <= h <= max(q[1] for q in n["points"]) - y0 + 1
                       for n in nogs for stud in post["studs"]):
                for stud in post["studs"]:
                    faults.append(f"{label} {stud['name']}: no noggin meets it at the row {h:.0f} the stud design counts on")
    # Every noggin holds a bay: along it, a stretch of NOGGIN_BAY or more that no stud crossing it
    # stands in; one notched over (nearly) its whole length through studs side by side braces nothing.
    for n in nogs:
        nx = [q[0] - x0 for q in n["points"]]
        crossing = sorted((min(q[0] for q in s["points"]) - x0, max(q[0] for q in s["points"]) - x0, s["name"])
                          for s in studs if s["polygon"].intersection(n["polygon"]).area > TOUCH)
        widest, at = 0.0, min(nx)
        for a, b, _ in crossing:
            widest, at = max(widest, a - at), max(at, b)
        widest = max(widest, max(nx) - at)
        if widest < NOGGIN_BAY:
            faults.append(f"{label} {n['name']}: from {min(nx):.1f} to {max(nx):.1f} it lies in "
                          f"{', '.join(c[2] for c in crossing)} but for {widest:.1f} mm: it braces no bay")
    # Service holes in plates and noggins clear of the studs crossing them, whose webs the hole
    # would run into (each hole's punches a tool's length wide about their places).
    service = tools["service"]
    for plate in plates:
        if not lies_along(plate):
            continue
        origin, u, _ = axis(plate)
        for t, at in plate["operations"]:
            if t != service[0]:
                continue
            x = origin[0] + u[0] * at
            for stud in studs:
                xs = [q[0] for q in stud["points"]]
                if lies_along(stud) or stud["polygon"].intersection(plate["polygon"]).area <= TOUCH:
                    continue
                if x + service[1] / 2 > min(xs) + 0.1 and x - service[1] / 2 < max(xs) - 0.1:
                    faults.append(f"{label} {plate['name']}: its service hole at {x - x0:.1f} runs into "
                                  f"{stud['name']} ({min(xs) - x0:.1f} to {max(xs) - x0:.1f})")
            # Nor into a notch the plate is cut with: each of the hole's punches (the tool's length
            # about its place) clear of the notch's whole width.
            for t2, n in plate["operations"]:
                if t2 == notch[0] and abs(at - n) < service[1] / 2 + notch[1] / 2 - 0.1:
                    faults.append(f"{label} {plate['name']}: its service hole at {x - x0:.1f} runs into its notch at "
                                  f"{origin[0] + u[0] * n - x0:.1f}")
    # Doorways: the bottom plate notched inside each side.
    for a, b in wall["doors"]:
        counts["doorways"] += 1
        for side, inward in ((a - wall["start"], 1), (b - wall["start"], -1)):
            cut = False
            for plate in bottom:
                origin, u, _ = axis(plate)
                for t, at in plate["operations"]:
                    centre = origin[0] + u[0] * at - x0
                    # The notch's whole width inside the doorway, none of it under the jamb.
                    if t == notch[0] and notch[1] / 2 - 0.6 <= (centre - side) * inward <= notch[1] + 1:
                        cut = True
            if not cut:
                faults.append(f"{label}: the bottom plate has no notch inside the doorway's side at {side:.1f}")


def main():
    plan, sheets, database = sys.argv[1], sys.argv[2], sys.argv[3]
    tools = {}
    for item in sys.argv[4].split(","):
        name, value = item.split("=")
        number, length = value.split(":")
        tools[name] = (int(number), float(length))
    sections = {}
    for item in sys.argv[5].split(";"):
        number, dims = item.split("=")
        web, flange = dims.split(",")
        sections[int(number)] = (float(web), float(flange))
    library = os.path.join(os.path.dirname(os.path.abspath(plan)), "..", "zeltwall", "library")
    walls, frames, designed = plan_walls(plan), database_frames(database), designed_sections(sheets)
    faults = []
    counts = {"stud ends": 0, "bolt holes": 0, "braced studs": 0, "doorways": 0}
    if len(designed) != 1:
        faults.append(f"the sheets' members are designed in {len(designed)} sections: {sorted(designed)}")
    for label, sticks in frames.items():
        if label not in walls:
            faults.append(f"{label}: no wall of that label in the plan")
            continue
        check_frame(label, sticks, walls[label], tools, sections, designed, library, faults, counts)
    print(f"frames {len(frames)} sticks {sum(len(s) for s in frames.values())} section {sorted(designed)} " +
          " ".join(f"{k} {v}" for k, v in counts.items()))
    for f in faults:
        print("fault: " + f)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())

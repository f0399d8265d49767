# Checks what a roll-former would be sent against the plan it was made from, each file read by a
# reader of its own: the traced plan with ezdxf, the roll-former database with isql-fb, the wall
# module's machine CSV as plain text. Prints one line per fault and the counts; the exit status is
# 1 when there is a fault.
#
#   frame_checks.py PLAN.dxf DATABASE.rfd BOLT_TOOL [MACHINE.csv]
#
# BOLT_TOOL is the number of the machine's bolt hole tool in the database's operations. In every
# frame of the database:
# - an end stud: a stud as high as the frame standing flush with each of its two ends (where an
#   end is cut at an angle, its sticks end square at the shorter face's end, where the end stud
#   stands);
# - every bolt hole at its plan position (the wall's hold-down list, measured from the wall's
#   start) less the start clearance the plan's panel build record gives, or moved clear of the
#   studs (and the doorways) by at most BOLT_MOVE, and at least BOLT_HOLE_TO_END from either frame
#   end; or, where the row was laid again (holes dropped or added), each frame end and each hole
#   within BOLT_MOVE of the next;
# - a stud beside every wall that butts in along the frame;
# - no two sticks whose outlines share any area;
# - the frame as high as the plan codes its wall.
# In the CSV, per panel: the studs cover both ends of the bottom plate, no two members of one
# panel overlap in the panel's elevation, and every number column is a number.
import shlex
import sys

import ezdxf
from shapely.geometry import Polygon

from chain_files import database_sticks, fields, xdata_text

BOLT_HOLE_TO_END = 20.0
# A hole that a stud standing on the plate would cover moves clear of it, no further than the
# spacing the tie-downs are checked at (the starter system's 1200 mm at most); joint_checks.py
# holds each hole to the spacing its wall's system file gives.
BOLT_MOVE = 1200.0
# The stud beside a wall that butts in stands off that wall's face by a small gap: half the
# wall's thickness and the gap from the wall's centre line, with room to spare.
JUNCTION_REACH = 60.0
# The database's coordinates are kept to 0.1 mm in the chain's reports; a place shared by less
# than this area (mm2) is two faces touching.
TOUCH = 1.0


def plan_walls(path):
    # Per wall label: the start clearance, the hold-down positions along the wall and the coded
    # heights at its two ends.
    walls = {}
    for trace in ezdxf.readfile(path).modelspace().query("TRACE"):
        code, build = xdata_text(trace, "panel code"), xdata_text(trace, "panel build")
        if code is None or build is None:
            continue
        c = fields(code)
        holds = [float(x) for x in (xdata_text(trace, "panel hdown") or "").split()]
        # Quoted fields of the build record may be empty.
        b = shlex.split(build)
        walls[c[5] + c[6]] = {"start": float(b[0]), "end": float(b[1]), "holds": sorted(holds),
                              "junctions": [float(x) for x in b[8].split()],
                              "heights": (float(c[1]), float(c[2]))}
    return walls


def database_frames(database):
    # Per frame: its sticks, each with its name, section, outline (the first four points of its
    # drawing data) and operations (tool, position along the stick from its first point).
    frames = {}
    for frame, name, section, points, tools in database_sticks(database):
        tools = tools.strip()
        operations = [(int(t.split("@")[0]), float(t.split("@")[1])) for t in tools.split(";") if "@" in t]
        frames.setdefault(frame, []).append({"name": name, "section": section, "points": points,
                                             "operations": operations})
    return frames


def check_frame(label, sticks, wall, bolt_tool, faults):
    xs = [p[0] for s in sticks for p in s["points"]]
    ys = [p[1] for s in sticks for p in s["points"]]
    x0, x1, y0, y1 = min(xs), max(xs), min(ys), max(ys)
    length, height = x1 - x0, y1 - y0
    if wall is None:
        faults.append(f"{label}: no wall of that label in the plan")
        return
    if abs(height - max(wall["heights"])) > 0.1:
        faults.append(f"{label}: frame {height:.1f} high, the plan codes {wall['heights'][0]:.0f}")
    for s in sticks:
        s["polygon"] = Polygon(s["points"]).buffer(0)
    studs = [s for s in sticks if s["section"] == "Stud" and
             max(p[1] for p in s["points"]) - min(p[1] for p in s["points"]) > height - 10]
    # At an end cut at an angle the sticks end square where its shorter face ends, at the end stud.
    for end, at in (("start", x0), ("end", x1)):
        if not any(abs(min(abs(p[0] - at) for p in s["points"])) < 0.1 for s in studs):
            faults.append(f"{label}: no end stud at the frame's {end}")
    # A wall that butts in along the frame (its centre line at a junction position of the plan's
    # panel build record) has a stud beside it or under it.
    for e in wall["junctions"]:
        at = x0 + e - wall["start"]
        if not any(min(abs(p[0] - at) for p in s["points"]) <= JUNCTION_REACH or
                   min(p[0] for p in s["points"]) <= at <= max(p[0] for p in s["points"]) for s in studs):
            faults.append(f"{label}: no stud where the wall at {e:.0f} butts in")
    # Bolt holes: on the bottom plate, measured along it from its first point.
    expected = [h - wall["start"] for h in wall["holds"]]
    found = []
    for s in sticks:
        start = min(p[0] for p in s["points"])
        for tool, at in s["operations"]:
            if tool == bolt_tool:
                found.append(start - x0 + at)
    found.sort()
    for x in found:
        if x < BOLT_HOLE_TO_END - 0.05 or x > length - BOLT_HOLE_TO_END + 0.05:
            faults.append(f"{label}: bolt hole {x:.1f} from the frame's start, nearer an end than {BOLT_HOLE_TO_END:.0f}")
    if len(found) != len(expected):
        # A row laid again where a hole had no clear place near its own: holes dropped or added,
        # each frame end and each hole within the spacing of the next.
        places = [0.0] + found + [length]
        wide = [(a, b) for a, b in zip(places, places[1:]) if b - a > BOLT_MOVE + 0.6]
        if not found or wide:
            faults.append(f"{label}: {len(found)} bolt holes, the plan has {len(expected)} hold-downs" +
                          "".join(f"; {b - a:.1f} from {a:.1f} to {b:.1f} without one" for a, b in wide))
    else:
        for x, e in zip(found, expected):
            want = min(max(e, BOLT_HOLE_TO_END), length - BOLT_HOLE_TO_END)
            if abs(x - want) > BOLT_MOVE + 0.6:
                faults.append(f"{label}: bolt hole at {x:.1f}, the plan's hold-down at {e:.1f} from the frame's start")
    # A stud stands inside the plates' channels and a head's or sill's end inside a jamb's: sticks
    # that cross nest by design; two that lie the same way may not share any place.
    def lies_along(s):
        x, y = [p[0] for p in s["points"]], [p[1] for p in s["points"]]
        return max(x) - min(x) > max(y) - min(y)

    for i, a in enumerate(sticks):
        for b in sticks[i + 1:]:
            if lies_along(a) != lies_along(b):
                continue
            shared = a["polygon"].intersection(b["polygon"]).area
            if shared > TOUCH:
                faults.append(f"{label}: {a['name']} and {b['name']} share {shared:.0f} mm2")
    return len(found)


def csv_panels(path):
    # COMPONENT,name,profile,kind,side,quantity,0,length,x1,y1,x2,y2,width,operations...
    panels = {}
    faults = []
    with open(path, newline="") as f:
        for n, line in enumerate(f, 1):
            cols = line.rstrip("\r\n").split(",")
            if cols[0] != "COMPONENT":
                continue
            try:
                length, x1, y1, x2, y2, width = (float(c) for c in cols[7:13])
            except ValueError:
                faults.append(f"{path}:{n}: a column that is not a number: {line.strip()}")
                continue
            panels.setdefault(cols[1].split("-")[0], []).append((cols[1], cols[3], length, x1, y1, x2, y2, width))
    return panels, faults


def check_csv_panel(label, members, faults):
    # The member lines along their centre lines in the sheet's drawing plane: plates horizontal,
    # studs vertical, each as wide as its width column.
    shapes = []
    for name, kind, length, x1, y1, x2, y2, width in members:
        if abs(y1 - y2) < 1e-6:
            shapes.append((name, kind, Polygon([(min(x1, x2), y1 - width / 2), (max(x1, x2), y1 - width / 2),
                                                (max(x1, x2), y1 + width / 2), (min(x1, x2), y1 + width / 2)])))
        else:
            shapes.append((name, kind, Polygon([(x1 - width / 2, min(y1, y2)), (x1 + width / 2, min(y1, y2)),
                                                (x1 + width / 2, max(y1, y2)), (x1 - width / 2, max(y1, y2))])))
    plates = [s for s in shapes if s[1] == "Bottom Plate"]
    studs = [s for s in shapes if s[1] == "Stud"]
    if plates and studs:
        lo, hi = plates[0][2].bounds[0], plates[0][2].bounds[2]
        for end, at in (("start", lo), ("end", hi)):
            if not any(min(abs(s[2].bounds[0] - at), abs(s[2].bounds[2] - at)) < 0.1 for s in studs):
                faults.append(f"{label} (CSV): no stud at the bottom plate's {end}")
    for i, (a, _, pa) in enumerate(shapes):
        for b, _, pb in shapes[i + 1:]:
            # Studs stand on the plates and heads and sills meet the studs face to face: only a
            # shared area counts, and members that cross at right angles (a plate and a stud
            # through its depth) are drawn on their centre lines, so only parallel pairs count.
            if (pa.bounds[2] - pa.bounds[0] > pa.bounds[3] - pa.bounds[1]) != (pb.bounds[2] - pb.bounds[0] > pb.bounds[3] - pb.bounds[1]):
                continue
            shared = pa.intersection(pb).area
            if shared > TOUCH:
                faults.append(f"{label} (CSV): {a} and {b} share {shared:.0f} mm2")


def main():
    plan, database, bolt_tool = sys.argv[1], sys.argv[2], int(sys.argv[3])
    walls, frames, faults = plan_walls(plan), database_frames(database), []
    holes = 0
    for label, sticks in frames.items():
        holes += check_frame(label, sticks, walls.get(label), bolt_tool, faults) or 0
    for label in sorted(set(walls) - set(frames)):
        faults.append(f"{label}: in the plan, not in the database")
    if len(sys.argv) > 4:
        panels, csv_faults = csv_panels(sys.argv[4])
        faults += csv_faults
        for label, members in sorted(panels.items()):
            check_csv_panel(label, members, faults)
    print(f"frames {len(frames)} sticks {sum(len(s) for s in frames.values())} bolt holes {holes}")
    for f in faults:
        print("fault: " + f)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())

# Compares the wall module's own machine CSV with the roll-former database member by member: the
# CSV read as plain comma-separated text (the csv module), the database with isql-fb. Both are
# made from one detailed frame, so each CSV member is a stick of the database at the same place
# (the same kind of section, the same centre line) with the same operations.
#
#   csv_route_checks.py MACHINE.csv DATABASE.rfd TOOLS
#
# TOOLS names the machine's tools by their numbers in the database's operations
# ("Dimple1=1;Service=2;..."). Prints the counts, then one line per difference; the exit status is
# 1 when there is one.
#
# What the two formats force apart, and nothing else, is allowed:
# - the roll-former cuts a stick End_Clearance (2 mm) short at an end that runs into another
#   stick, where the CSV gives the member at its length in the frame: a stick's ends may lie up to
#   END_CLEARANCE inside the member's;
# - the roll-former keeps a tool on its stick and clear of its cut ends (a swage 45 long at the
#   bottom plate's centre line, 20.5 above the foot, stands 22.5 into a stud that starts 2 up), so
#   an operation may stand up to TOOL_SHIFT from the CSV's place; it may also punch one crossing
#   twice, each within that reach of the one CSV operation;
# - where two crossings stand closer than two notches apart but further than one, each fills the
#   stretch between them with a cut of its own rule (the CSV at its middle, the roll-former a
#   notch's length from one side): a notch or lip cut that the other has not is allowed when the
#   other has one of its own within FILL_REACH (a notch's length) that it alone has, or when it
#   lies inside the other's cut (the CSV's notches are 42 long, the roll-former's 45: where two
#   crossings stand 43 to 45 apart the CSV fills a stretch the roll-former's notches already cut);
# - the CSV's scrap lines (no member) and its mitres of webs and K braces (which the database
#   makes from the sticks' own angled ends) have no counterpart.
import csv
import sys

from chain_files import database_sticks

END_CLEARANCE = 2.0
TOOL_SHIFT = 5.0
FILL_REACH = 45.0
# Half the roll-former's notch (45 long): a CSV fill cut within that of one of its notches is cut by it.
CUT_REACH = 22.5
FILLED = {"WebNotch", "LipNotch"}
# The CSV's operation names and the machine's tools they are made with.
CSV_TOOLS = {"DIMPLE": "Dimple1", "SERVICE": "Service", "NOTCH": "WebNotch", "LIP": "LipNotch", "SWAGE": "Swage",
             "BOLT": "BoltHole", "TRUSS": "WebHole"}
CSV_STUDS = {"Stud"}


def csv_members(path):
    # Per frame: (name, "Stud" or "Plate", start, end, width, {tool: [positions]}) in the sheet's
    # drawing plane, positions along the member from its start.
    frames = {}
    with open(path, newline="") as f:
        for row in csv.reader(f):
            if not row or row[0] != "COMPONENT" or row[1] == "Scrap":
                continue
            x1, y1, x2, y2, width = (float(c) for c in row[8:13])
            tools = {}
            for name, at in zip(row[13::2], row[14::2]):
                if name in CSV_TOOLS:
                    tools.setdefault(CSV_TOOLS[name], []).append(float(at))
            frames.setdefault(row[1].rsplit("-", 1)[0], []).append(
                {"name": row[1], "type": "Stud" if row[3] in CSV_STUDS else "Plate", "start": (x1, y1),
                 "end": (x2, y2), "width": width, "tools": tools})
    return frames


def along_axis(start, end):
    return 0 if abs(end[0] - start[0]) >= abs(end[1] - start[1]) else 1


def frame_of_csv(members):
    xs, ys = [], []
    for m in members:
        axis = along_axis(m["start"], m["end"])
        half = m["width"] / 2
        for p in (m["start"], m["end"]):
            xs += [p[0]] if axis == 0 else [p[0] - half, p[0] + half]
            ys += [p[1]] if axis == 1 else [p[1] - half, p[1] + half]
    x0, y0 = min(xs), min(ys)
    out = []
    for m in members:
        axis = along_axis(m["start"], m["end"])
        s = (m["start"][0] - x0, m["start"][1] - y0)
        e = (m["end"][0] - x0, m["end"][1] - y0)
        lo, hi = sorted((s[axis], e[axis]))
        ops = {t: sorted(s[axis] + p if e[axis] >= s[axis] else s[axis] - p for p in ps) for t, ps in m["tools"].items()}
        out.append({"name": m["name"], "type": m["type"], "axis": axis, "across": s[1 - axis], "lo": lo, "hi": hi,
                    "ops": ops})
    return out


def frame_of_database(sticks, tool_names):
    xs = [p[0] for s in sticks for p in s[2]]
    ys = [p[1] for s in sticks for p in s[2]]
    x0, y0 = min(xs), min(ys)
    out = []
    for name, section, points, tools in sticks:
        px = [p[0] - x0 for p in points]
        py = [p[1] - y0 for p in points]
        axis = 0 if max(px) - min(px) >= max(py) - min(py) else 1
        coords = px if axis == 0 else py
        other = py if axis == 0 else px
        first, second = coords[0], coords[1]
        ops = {}
        for t in tools.strip().split(";"):
            if "@" not in t:
                continue
            tool, at = t.split("@")
            name_of = tool_names.get(int(tool), "tool " + tool)
            ops.setdefault(name_of, []).append(first + float(at) if second >= first else first - float(at))
        out.append({"name": name, "type": section, "axis": axis, "across": (min(other) + max(other)) / 2,
                    "lo": min(coords), "hi": max(coords), "ops": {t: sorted(v) for t, v in ops.items()}})
    return out


def compare_frame(label, csv_side, db_side, differences):
    unmatched = list(db_side)
    pairs = []
    for m in csv_side:
        match = None
        for s in unmatched:
            if s["type"] != m["type"] or s["axis"] != m["axis"] or abs(s["across"] - m["across"]) > 0.6:
                continue
            if -0.6 <= s["lo"] - m["lo"] <= END_CLEARANCE + 0.6 and -0.6 <= m["hi"] - s["hi"] <= END_CLEARANCE + 0.6:
                match = s
                break
        if match is None:
            differences.append(f"{label} {m['name']}: a {m['type'].lower()} {m['lo']:.1f}-{m['hi']:.1f} at "
                               f"{m['across']:.1f}, no stick of the database there")
            continue
        unmatched.remove(match)
        pairs.append((m, match))
    for s in unmatched:
        differences.append(f"{label} {s['name']}: a {s['type'].lower()} stick {s['lo']:.1f}-{s['hi']:.1f} at "
                           f"{s['across']:.1f}, no member of the CSV there")
    operations = 0
    for m, s in pairs:
        for tool in sorted(set(m["ops"]) | set(s["ops"])):
            mine, theirs = m["ops"].get(tool, []), s["ops"].get(tool, [])
            operations += len(mine)
            alone_mine = [a for a in mine if not any(abs(a - t) <= TOOL_SHIFT for t in theirs)]
            alone_theirs = [t for t in theirs if not any(abs(a - t) <= TOOL_SHIFT for a in mine)]

            def filled(at, others, cuts):
                return tool in FILLED and (any(abs(at - o) <= FILL_REACH for o in others) or
                                           any(abs(at - o) <= CUT_REACH for o in cuts))

            for at in alone_mine:
                if not filled(at, alone_theirs, theirs):
                    differences.append(f"{label} {m['name']} / {s['name']}: {tool} at {at:.1f} in the CSV, "
                                       f"not in the database")
            for at in alone_theirs:
                if not filled(at, alone_mine, mine):
                    differences.append(f"{label} {m['name']} / {s['name']}: {tool} at {at:.1f} in the database, "
                                       f"not in the CSV")
    return len(pairs), operations


def main():
    csv_path, database, tools = sys.argv[1], sys.argv[2], sys.argv[3]
    tool_names = {int(v): k for k, v in (t.split("=") for t in tools.split(";") if t)}
    csv_frames = csv_members(csv_path)
    db_frames = {}
    for frame, name, section, points, ops in database_sticks(database):
        db_frames.setdefault(frame, []).append((name, section, points, ops))
    differences = []
    members = operations = 0
    for label in sorted(set(csv_frames) | set(db_frames)):
        if label not in db_frames:
            differences.append(f"{label}: in the CSV, not in the database")
            continue
        if label not in csv_frames:
            differences.append(f"{label}: in the database, not in the CSV")
            continue
        n, k = compare_frame(label, frame_of_csv(csv_frames[label]), frame_of_database(db_frames[label], tool_names),
                             differences)
        members += n
        operations += k
    print(f"frames {len(csv_frames)} members {members} operations {operations}")
    for d in differences:
        print("difference: " + d)
    return 1 if differences else 0


if __name__ == "__main__":
    sys.exit(main())

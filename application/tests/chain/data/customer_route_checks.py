# Compares a customer roll-former's machine file, written by the wall module from the same panel
# sheets as the XML import file, with the roll-former database operation by operation: the file
# read by its own layout (plain text), the database with isql-fb. Every stick of the database is
# one member of the file in the same frame and every member of the file one stick, and on each
# pair every operation of the one has its counterpart on the other.
#
#   customer_route_checks.py FORMAT FILE DATABASE TOOLS [--no-bolts] [--no-doorway-notches]
#
# FORMAT: "bmoore" (Brackmoore), "ostermay", "fintrow" (coded-line files: a count line, member
# lines "0001 <length> <count> ... <frame>-<letters><n>", operation lines "<code> <position>"),
# "lonta" (58-column records: a member's number ends in "00", its frame the order of the frames)
# or "cnc" (the .cnc, -W.job and Tavish files: "  <frame>-<n> <kind>" headings, tool lines
# "   <position> <code>", the length the first code-1 line). TOOLS names the machine's tools by
# their numbers in the database's operations ("Dimple1=1;Service=2;..."). --no-bolts: the file was
# written with the system's hold-down holes off, so the database's bolt holes have no counterpart;
# --no-doorway-notches: with its doorway notches off, so the bottom plates' web notches have none.
# Prints the counts, then one line per difference; the exit status is 1 when there is one.
#
# Each format codes its operations by its own machine's tooling, so an operation is compared by
# what it is for, its class:
# - a crossing (the database's dimples, web and lip notches and swages; the file's dimple, notch,
#   lip, swage and joint codes), where another member crosses: the two stand within CROSS_REACH
#   (half a 45 section and the writer's rounding), since each machine places its tool at its own
#   line within the crossing member's width;
# - a bolt hole at its place to the writer's rounding (and PLACE, the database's own rounding),
#   a service hole in a stud as well but for the PUNCH_SPREAD either side its two punches stand,
#   each up to TOOL_SHIFT off within that of the stick's ends (the roll-former keeps a tool on
#   its stick); a service hole in a plate or noggin (the
#   hole beside a jamb) within JAMB_REACH, since each machine sets it at its own distance from the
#   jamb (the database's 125 past the jamb's side, Brackmoore's and Fintrow's 200 from the jamb's
#   far side, the .cnc family's 200 from its centre line, Ostermay's of its own);
# - where two crossings stand closer than two notches (NOTCH, 45 long) apart, the roll-former
#   fills the stretch between them with web and lip notches of its own rule: one that lies between
#   two of the file's crossings that close has no counterpart;
# - codes of the format's own with no database counterpart (a Fintrow stud's mitres, the Lonta
#   plates' mid-gap fixings, 0013 on a top plate or noggin) are not compared; a Lonta 0013 stands
#   for a crossing where there is one.
# Positions are taken from the member's start as the file gives it; the database's stick is cut
# End_Clearance (2 mm) short at an end that runs into another stick, so its start lies 0 or 2 in
# from the member's, and either end of the stick may be the member's start.
import re
import sys

from chain_files import database_sticks

END_CLEARANCE = 2.0
TOOL_SHIFT = 5.0
CROSS_REACH = 22.5
PLACE = 0.6
PUNCH_SPREAD = 1.5
JAMB_REACH = 60.0
NOTCH = 45.0
FILLED = {"WebNotch", "LipNotch"}

DATABASE_CLASSES = {"Dimple1": "crossing", "WebNotch": "crossing", "LipNotch": "crossing", "Swage": "crossing",
                    "Service": "service", "BoltHole": "bolt", "WebHole": "hole"}
# Per format: code -> class ("crossing", "service", "bolt", "hole", "crossing?" for one that may
# stand for a crossing, None for the format's own).
CODES = {
    "bmoore": {"0001": "crossing", "0002": "crossing", "0005": "crossing", "0003": "service", "0006": "bolt"},
    "ostermay": {"0001": "crossing", "0002": "crossing", "0005": "crossing", "0003": "service", "0006": "bolt"},
    "fintrow": {"0001": "crossing", "0004": "crossing", "0005": "crossing", "0006": "crossing", "0003": "service",
                "0002": "hole", "0021": "crossing", "0022": "crossing", "0023": "crossing", "0029": "crossing",
                "0031": "crossing", "0024": "service", "0030": None},
    "lonta": {"0121": "bolt", "0011": "crossing", "0014": "crossing", "0013": "crossing?", "0003": "crossing",
              "0007": "service"},
    "cnc": {"2": "crossing", "5": "crossing", "3": "service", "4": "bolt"},
}
# A whole-millimetre file rounds by half a millimetre, the others by a twentieth.
ROUNDING = {"cnc": 0.5}


def coded_line_members(path):
    # (frame, length, [(code, position)]) in file order.
    out, member = [], None
    for line in open(path, encoding="latin-1").read().splitlines()[1:]:
        words = line.split()
        if len(words) >= 5 and line.startswith("0001 "):
            m = re.search(r"(\S+)-[A-Za-z]*\d+\s*$", line)
            member = (m.group(1) if m else "?", float(words[1]), [])
            out.append(member)
        elif len(words) == 2 and member is not None:
            member[2].append((words[0], float(words[1])))
    return out


def lonta_members(path, frame_names):
    # The frames are numbered in the order the views were written, the database's build order.
    out, member = [], None
    for line in open(path, encoding="latin-1").read().splitlines()[1:]:
        words = line.split()
        if len(words) < 4:
            continue
        number = int(words[-3])
        frame = frame_names[number - 1] if 0 < number <= len(frame_names) else f"frame {number}"
        if words[-1].endswith("00"):
            member = (frame, float(words[1]), [])
            out.append(member)
        elif member is not None:
            member[2].append((words[0], float(words[1])))
    return out


def cnc_members(path):
    out, member = [], None
    for line in open(path, encoding="latin-1").read().splitlines():
        m = re.match(r"^  (\S+)-\d+ (\S+)", line)
        if m:
            member = [m.group(1), None, []]
            out.append(member)
        elif member is not None and re.match(r"^   \d+ \d+$", line):
            position, code = line.split()
            if code == "1":
                if member[1] is None:
                    member[1] = float(position)
            else:
                member[2].append((code, float(position)))
    return [tuple(m) for m in out if m[1] is not None]


def database_frames(database, tool_names, bolts, doorways):
    frames, order = {}, []
    for frame, name, section, points, tools in database_sticks(database):
        if frame not in frames:
            order.append(frame)
        frames.setdefault(frame, []).append((name, points, tools))
    out = {}
    for frame, sticks in frames.items():
        rows = []
        for name, points, tools in sticks:
            xs, ys = [p[0] for p in points], [p[1] for p in points]
            axis = 0 if max(xs) - min(xs) >= max(ys) - min(ys) else 1
            coords = xs if axis == 0 else ys
            first, second = coords[0], coords[1]
            lo, hi = min(coords), max(coords)
            ops = []
            for t in tools.strip().split(";"):
                if "@" not in t:
                    continue
                tool, at = t.split("@")
                name_of = tool_names.get(int(tool), "")
                kind = DATABASE_CLASSES.get(name_of, "tool " + tool)
                if kind == "bolt" and not bolts:
                    continue
                # A bottom plate is web-notched only inside its doorways.
                if name_of == "WebNotch" and name.startswith("Bp") and not doorways:
                    continue
                ops.append((kind, (first + float(at) if second >= first else first - float(at)) - lo, name_of))
            rows.append({"name": name, "length": hi - lo, "ops": ops, "across": axis == 0})
        out[frame] = rows
    return out, order


def differences_of(stick, member, codes, rounding):
    # The fewest differences over the stick's start at 0 or End_Clearance in from the member's,
    # from either end: (count, texts).
    _, length, file_ops = member
    mine = []
    for code, at in file_ops:
        kind = codes.get(code, "code " + code)
        if kind is not None:
            mine.append((kind, at))
    best = None
    for reverse in (False, True):
        for start in (0.0, END_CLEARANCE):
            theirs = [(k, (stick["length"] - p if reverse else p) + start, t) for k, p, t in stick["ops"]]
            crossings = sorted(p for k, p in mine if k.startswith("crossing"))
            texts = []

            def near(kind, at, other, other_kinds):
                reach = {"crossing": CROSS_REACH, "service": JAMB_REACH if stick["across"] else PUNCH_SPREAD}.get(
                    kind, 0.0) + rounding + PLACE
                if min(at - start, stick["length"] + start - at) < TOOL_SHIFT + reach:
                    reach = max(reach, TOOL_SHIFT + rounding + PLACE)
                return any(k in other_kinds and abs(p - at) <= reach for k, p in other)

            def fill(at):
                return any(a < at < b and b - a < 2 * NOTCH for a, b in zip(crossings, crossings[1:]))

            for kind, at, tool in theirs:
                if tool in FILLED and fill(at):
                    continue
                kinds = {kind, kind + "?"} if kind == "crossing" else {kind}
                if not near(kind, at, mine, kinds):
                    texts.append(f"{kind} at {at:.1f} in the database, not in the file")
            for kind, at in mine:
                if kind.endswith("?"):
                    continue
                if not near(kind, at, [(k, p) for k, p, _ in theirs], {kind}):
                    texts.append(f"{kind} at {at:.1f} in the file, not in the database")
            if best is None or len(texts) < len(best):
                best = texts
    return best


def main():
    fmt, path, database, tools = sys.argv[1:5]
    bolts = "--no-bolts" not in sys.argv[5:]
    doorways = "--no-doorway-notches" not in sys.argv[5:]
    tool_names = {int(v): k for k, v in (t.split("=") for t in tools.split(";") if t)}
    frames, order = database_frames(database, tool_names, bolts, doorways)
    if fmt == "lonta":
        members = lonta_members(path, order)
    elif fmt == "cnc":
        members = cnc_members(path)
    else:
        members = coded_line_members(path)
    codes, rounding = CODES[fmt], ROUNDING.get(fmt, 0.05)
    differences, pairs, operations = [], 0, 0
    by_frame = {}
    for member in members:
        by_frame.setdefault(member[0], []).append(member)
    for frame in sorted(set(frames) | set(by_frame)):
        sticks, mine = frames.get(frame, []), by_frame.get(frame, [])
        # Every member beside every stick it may be, the pairs taken fewest differences first (then
        # closest in length), so that members of one length find the sticks they agree with.
        scored = []
        for i, member in enumerate(mine):
            for j, s in enumerate(sticks):
                if -0.6 - rounding <= member[1] - s["length"] <= 2 * END_CLEARANCE + 0.6 + rounding:
                    texts = differences_of(s, member, codes, rounding)
                    scored.append((len(texts), abs(member[1] - s["length"] - END_CLEARANCE), i, j, texts))
        taken_members, taken_sticks = set(), set()
        for _, _, i, j, texts in sorted(scored, key=lambda t: t[:4]):
            if i in taken_members or j in taken_sticks:
                continue
            taken_members.add(i)
            taken_sticks.add(j)
            pairs += 1
            operations += len(mine[i][2])
            differences += [f"{frame} {sticks[j]['name']} ({mine[i][1]:.1f}): {t}" for t in texts]
        for i, member in enumerate(mine):
            if i not in taken_members:
                differences.append(f"{frame}: a member {member[1]:.1f} long, no stick of the database that long")
        for j, s in enumerate(sticks):
            if j not in taken_sticks:
                differences.append(f"{frame} {s['name']}: a stick {s['length']:.1f} long, no member of the file")
    print(f"frames {len(frames)} members {pairs} operations {operations}")
    for d in differences:
        print("difference: " + d)
    return 1 if differences else 0


if __name__ == "__main__":
    sys.exit(main())

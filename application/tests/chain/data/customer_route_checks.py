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
# "lonta" (58-column records: a member's number ends in "00", its frame named by its label's
# number and its wall type), "cnc" (the .cnc, -W.job and Tavish files: "  <frame>-<n> <kind>"
# headings, tool lines "   <position> <code>", the length the first code-1 line), "component"
# (the Fallon and Rabeck CSV files: COMPONENT lines; FILE may be the folder of the Fallon files,
# one per profile), "wendo" (the -W.out file: "+++" frames, "$" member lines of coded items) or
# "vandrel" (the wall job file: the members of each wall with their lengths and places, whose
# tools the customer's own software lays: members only). TOOLS names the machine's tools by
# their numbers in the database's operations ("Dimple1=1;Service=2;..."). --no-bolts: the file was
# written with the system's hold-down holes off, so the database's bolt holes have no counterpart;
# --no-doorway-notches: with its doorway notches off, so the bottom plates' web notches have none;
# --noggin-joints: the file writes each noggin as its joints on the studs it crosses (the -W.job
# file's noggins coded "N"), a code-3 line where the noggin's centre line crosses the stud.
# Prints the counts, then one line per difference; the exit status is 1 when there is one.
#
# Each format codes its operations by its own machine's tooling, so an operation is compared by
# what it is for, its class:
# - a crossing (the database's dimples, web and lip notches and swages; the file's dimple, notch,
#   lip, swage and joint codes), where another member crosses: each machine places its tool at a
#   line of its own within the crossing member's width, so the file's crossing stands where the
#   format's own rule puts it in the crossing member the database has there (crossing_lines), to
#   the writer's rounding: a stud's at the plate's, noggin's, head's or sill's line 34 (Brackmoore),
#   33 (Ostermay), 29 (Lonta), 22.5 or 23.5 (Fintrow's C and S profiles) in from its first long
#   side, or on its centre line (the .cnc family's, Wendo's); a plate's of the .cnc family at the
#   stud's reference line 17.5 (the Tavish file's 18) in from its first long side (its joint) or
#   on its centre line (its stud position); the Fallon and Rabeck notches and lip cuts of a plate
#   and swages of a stud the punches of their own span rules over the crossing member. Where the
#   rule is not modelled (a brace) the two stand within CROSS_REACH (half a 45 section and the
#   writer's rounding). A dimple of the formats that put it on the crossing member's centre line,
#   where the roll-former does (DIMPLES: the Fallon and Rabeck files), stands at the database's
#   dimple to the writer's rounding; and a crossing of a plate, noggin, head or sill of the
#   formats that code it on the crossing stud's centre line (EXACT_CROSSINGS) stands at the
#   database's to the rounding (the database's second web and lip notch of an end stud,
#   End_Clearance off its dimple within a notch of the stick's end, is that crossing's), and a
#   doorway's web notch, which the database holds as two punches PUNCH_SPREAD either side of its
#   place, at that place;
# - a bolt hole at its place to the writer's rounding (and PLACE, the database's own rounding),
#   a service hole as well but for the PUNCH_SPREAD either side its two punches stand in the
#   database, each up to TOOL_SHIFT off within that of the stick's ends (the roll-former keeps a
#   tool on its stick); a service hole in a plate or noggin (the hole beside a jamb) at the
#   database's place to the rounding, or at the place the format's own
#   rule sets it (JAMB_RULES) where that lies within JAMB_REACH of the database's: the writers keep
#   their own hole where it stands that near the roll-former's and put the roll-former's where
#   none does. The database's stands 125 past the jamb's side toward the hole (moved clear of the
#   studs' notches); a format's own at a distance from the jamb's far side (Fallon's, Rabeck's and
#   Ostermay's 150, Brackmoore's and Fintrow's 200: for a jamb 41 wide, 16 and 34 short of the
#   database's) or from its centre line (the .cnc family's 200, Wendo's 150), toward the hole,
#   but never one that would run into a stud's notch (the database's goes there); Lonta's file
#   has only the database's;
# - where two crossings stand closer than two notches (NOTCH, 45 long) apart, the roll-former
#   fills the stretch between them with web and lip notches of its own rule: one that lies between
#   two of the file's crossings that close has no counterpart;
# - the codes of a format's own rule, compared with that rule worked from the database: a
#   Fintrow raked stud's mitres at its two ends (a stick of the database whose sides are neither
#   level nor plumb), the Lonta top plate's and noggin's 0013 fixings at the middle of every
#   stretch over FIXING_GAP between the studs crossing it and its ends (on a bottom plate a Lonta
#   0013 is a notch), each to the format's rounding.
# Positions are taken from the member's start as the file gives it; the database's stick is cut
# End_Clearance (2 mm) short at an end that runs into another stick, so its start lies 0 or 2 in
# from the member's, and either end of the stick may be the member's start.
import glob
import math
import os
import re
import sys

from chain_files import database_sticks

END_CLEARANCE = 2.0
TOOL_SHIFT = 5.0
CROSS_REACH = 22.5
PLACE = 0.6
PUNCH_SPREAD = 1.5
JAMB_REACH = 60.0
# Per format, where its own rule sets the hole beside a jamb: ("side", d), d from the jamb's far
# side, or ("centre", d), d from its centre line, toward the hole.
JAMB_RULES = {"component": ("side", 150.0), "ostermay": ("side", 150.0), "bmoore": ("side", 200.0),
              "fintrow": ("side", 200.0), "cnc": ("centre", 200.0), "wendo": ("centre", 150.0)}
# Formats that code a plate's, noggin's, head's and sill's crossings on the crossing stud's centre
# line, where the roll-former dimples them.
EXACT_CROSSINGS = {"bmoore", "ostermay", "lonta", "fintrow", "wendo"}
# A stud beside a plate or noggin: its outline within this of the member's.
# What a service hole takes of its member either side of its place (its 32 tool, the 1.5 its two
# punches stand apart and the roll-former's tool clearance), and that clearance.
HOLE_REACH = 19.5
TOOL_CLEARANCE = 2.0
TOUCH = 5.0
NOTCH = 45.0
FIXING_GAP = 300.0
FILLED = {"WebNotch", "LipNotch"}

DATABASE_CLASSES = {"Dimple1": "crossing", "WebNotch": "crossing", "LipNotch": "crossing", "Swage": "crossing",
                    "Service": "service", "BoltHole": "bolt", "WebHole": "hole"}
# Per format: code -> class ("crossing", "service", "bolt", "hole", "mitre", None for a code of the
# format's own that is not compared).
CODES = {
    "bmoore": {"0001": "crossing", "0002": "crossing", "0005": "crossing", "0003": "service", "0006": "bolt"},
    "ostermay": {"0001": "crossing", "0002": "crossing", "0005": "crossing", "0003": "service", "0006": "bolt"},
    "fintrow": {"0001": "crossing", "0004": "crossing", "0005": "crossing", "0006": "crossing", "0003": "service",
                "0002": "hole", "0021": "crossing", "0022": "crossing", "0023": "crossing", "0029": "crossing",
                "0031": "crossing", "0024": "service", "0030": "mitre"},
    "lonta": {"0121": "bolt", "0011": "crossing", "0014": "crossing", "0013": "crossing", "0003": "crossing",
              "0007": "service"},
    "cnc": {"2": "crossing", "5": "crossing", "3": "service", "4": "bolt"},
    "component": {"DIMPLE": "crossing", "NOTCH": "crossing", "LIP_CUT": "crossing", "SWAGE": "crossing",
                  "SERVICE_HOLE": "service", "WEB": "bolt", "END_TRUSS": None},
    "wendo": {"D": "crossing", "N": "crossing", "F": "crossing", "R": "crossing", "H": "crossing", "S": "crossing",
              "J": "crossing", "B": "crossing", "O": "crossing", "K": "crossing", "CO": "crossing",
              "CL": "crossing", "SW": "crossing", "CX": "crossing", "CY": "crossing", "SH": "service",
              "A": "bolt", "T": "hole", "MT": None},
    "vandrel": {},
}
# A whole-millimetre file rounds by half a millimetre, the others by a twentieth.
ROUNDING = {"cnc": 0.5, "vandrel": 0.5}


def coded_line_members(path):
    # (frame, length, [(code, position)]) in file order.
    out, member = [], None
    for line in open(path, encoding="latin-1").read().splitlines()[1:]:
        words = line.split()
        if len(words) >= 5 and line.startswith("0001 "):
            m = re.search(r"(\S+)-[A-Za-z]*\d+\s*$", line)
            member = (m.group(1) if m else "?", float(words[1]), [], words[3])
            out.append(member)
        elif len(words) == 2 and member is not None:
            member[2].append((words[0], float(words[1])))
    return out


def lonta_members(path, frame_names):
    # A record names its frame by the number of the frame's label in three digits and its wall
    # type (INT for an internal wall, whose label the system letters "N"): the frame of the
    # database of that number, of that type where two share it.
    def frame_of(number, wall):
        named = [f for f in frame_names if re.fullmatch(r"[A-Za-z]*0*" + str(number), f)]
        if len(named) > 1:
            named = [f for f in named if f.upper().startswith("N") == (wall == "INT")]
        return named[0] if len(named) == 1 else f"frame {number:03d} {wall}"

    out, member = [], None
    for line in open(path, encoding="latin-1").read().splitlines()[1:]:
        words = line.split()
        if len(words) < 5:
            continue
        frame = frame_of(int(words[-3]), words[-4])
        if words[-1].endswith("00"):
            member = (frame, float(words[1]), [])
            out.append(member)
        elif member is not None:
            member[2].append((words[0], float(words[1])))
    return out


def component_members(path):
    # The component CSV files (Fallon, one per profile; Rabeck, one): "COMPONENT,<frame>-<kind>-<n>,
    # <label side>,<count>,<length>" and its tools as word and position pairs. PATH is the file, or
    # the folder whose CSV files are read together.
    paths = sorted(glob.glob(os.path.join(path, "*.csv"))) if os.path.isdir(path) else [path]
    out = []
    for p in paths:
        for line in open(p, encoding="latin-1").read().splitlines():
            fields = line.split(",")
            if fields[0] != "COMPONENT" or len(fields) < 5 or len(fields) % 2 == 0:
                continue
            ops = [(fields[k], float(fields[k + 1])) for k in range(5, len(fields), 2)]
            out.append((fields[1].rsplit("-", 2)[0], float(fields[4]), ops))
    return out


def wendo_members(path):
    # "+++<letter><frame>" opens a frame and "---" closes it; a member line "$<kind>_<profile>__<n>,
    # <code>-<position>,...,L-<length>," with a span's length before its code ("48.0CO-120.0").
    out, frame = [], None
    for line in open(path, encoding="latin-1").read().splitlines():
        if line.startswith("+++"):
            frame = line[3:]
        elif line.startswith("---"):
            frame = None
        elif line.startswith("$") and frame is not None:
            items = [i for i in line.split(",")[1:] if i]
            length, ops = None, []
            for item in items:
                m = re.match(r"^([0-9.]*)([A-Z0-9]*[A-Z])-(-?[0-9.]+)$", item)
                if not m:
                    ops.append(("?" + item, 0.0))
                elif m.group(2) == "L":
                    length = float(m.group(3))
                else:
                    code = re.sub(r"^[0-9]+", "", m.group(2))
                    ops.append((code, float(m.group(3))))
            if length is not None:
                out.append((frame, length, ops))
    return out


def vandrel_members(path):
    # The members of each wall block, "WALL,W<n>,1" to "EWALL": PLATE, STUD and NOG records
    # "<kind>,W<n>-<letter><k>,<profile>,1,<length>,<corners>", with no operations; the wall's
    # name is its outline's "WL,<name>,...".
    out, block = [], []
    for line in open(path, encoding="latin-1").read().splitlines():
        fields = line.split(",")
        if fields[0] == "WALL":
            block = []
        elif fields[0] in ("PLATE", "STUD", "NOG") and len(fields) > 4:
            block.append(float(fields[4]))
        elif fields[0] == "WL" and len(fields) > 1:
            out += [(fields[1], length, []) for length in block]
            block = []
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
            # A stick whose long sides are neither level nor plumb in its frame (a raked stud or
            # brace): its ends are cut at an angle.
            d = max(((points[k][0] - points[k - 1][0], points[k][1] - points[k - 1][1]) for k in range(1, 4)),
                    key=lambda v: math.hypot(*v))
            leans = min(abs(d[0]), abs(d[1])) > 0.1 * math.hypot(*d)
            rows.append({"name": name, "length": hi - lo, "ops": ops, "across": axis == 0, "leans": leans,
                         "outline": points, "lo": lo})
        # What crosses each stick: for every stick of the other way whose outline overlaps it, the
        # stretch of the stick's centre line inside the other's outline, from the stick's low end,
        # and the other's width square to its long sides.
        for row in rows:
            row["crossers"] = []
            for other in rows:
                if other["across"] == row["across"]:
                    continue
                stretch = stretch_inside(row, other)
                if stretch is not None:
                    row["crossers"].append(stretch + (width_of(other["outline"]), other["name"][:2]))
        # The studs that cross or touch each plate and noggin, as stretches along it from its low end.
        for row in rows:
            if not row["across"]:
                continue
            px, py = [p[0] for p in row["outline"]], [p[1] for p in row["outline"]]
            row["studs"] = []
            for other in rows:
                if other["across"]:
                    continue
                sx, sy = [p[0] for p in other["outline"]], [p[1] for p in other["outline"]]
                if (min(sx) <= max(px) + TOUCH and max(sx) >= min(px) - TOUCH and min(sy) <= max(py) + TOUCH
                        and max(sy) >= min(py) - TOUCH):
                    row["studs"].append((min(sx) - row["lo"], max(sx) - row["lo"]))
        out[frame] = rows
    return out, order


def width_of(outline):
    # A stick's width square to its long sides: its outline's area over its longer side.
    area = abs(sum(outline[k][0] * outline[(k + 1) % 4][1] - outline[(k + 1) % 4][0] * outline[k][1]
                   for k in range(4))) / 2
    side = max(math.dist(outline[k], outline[(k + 1) % 4]) for k in range(4))
    return area / side if side > 0 else 0.0


def stretch_inside(row, other):
    # The stretch of row's centre line (level for a plate, plumb for a stud, halfway across its
    # outline) inside other's outline, from row's low end; None when it does not pass through it.
    axis = 0 if row["across"] else 1
    across = [p[1 - axis] for p in row["outline"]]
    at = (min(across) + max(across)) / 2
    hits = []
    pts = other["outline"]
    for k in range(4):
        a, b = pts[k], pts[(k + 1) % 4]
        if (a[1 - axis] - at) * (b[1 - axis] - at) > 0 or a[1 - axis] == b[1 - axis]:
            continue
        t = (at - a[1 - axis]) / (b[1 - axis] - a[1 - axis])
        hits.append(a[axis] + t * (b[axis] - a[axis]) - row["lo"])
    if len(hits) < 2:
        return None
    lo, hi = min(hits), max(hits)
    if hi < -TOUCH or lo > row["length"] + TOUCH:
        return None
    return lo, hi


def fixings_of(crossings, length):
    # The Lonta top plate's and noggin's fixings: one at the middle of every stretch longer than
    # FIXING_GAP between the studs that cross it (their centre lines, the database's dimples) and
    # the member's ends.
    places = sorted([0.0, length] + crossings)
    kept = [places[0]]
    for p in places[1:]:
        if p - kept[-1] > 2.0:
            kept.append(p)
    return [(a + b) / 2 for a, b in zip(kept, kept[1:]) if b - a > FIXING_GAP]


def fallon_span(a, b, length, half=24.0):
    # The Fallon file's punches, a tool 2 x half wide, over a stretch a to b of a member: its
    # edges 2 beyond the stretch but not beyond the member's start or end; where the first and
    # last punch stand under 5 apart (or cross), one punch at the lower of the two, else steps of
    # at most 2 x half.
    s, e = (a - 2 if a > 2 else 0) + half, min(length, b + 2) - half
    if e - s < 5:
        return [min(s, e)]
    n = math.ceil((e - s) / (2 * half))
    return [min(max(s + i * (e - s) / n, s), e) for i in range(n + 1)]


def rabeck_span(a, b, length, half=24.0):
    # The Rabeck file's: held half from the member's ends; a stretch too short to step is one
    # punch at its start.
    low, high = max(a - 2 + half, half), min(b + 2 - half, length - half)
    if high - low < 5:
        return [low]
    n = math.ceil((high - low) / (2 * half))
    return [max(min(low + i * (high - low) / n, high), low) for i in range(n + 1)]


def rabeck_swage(a, b, length, half=24.0):
    # The Rabeck stud's swage: where the plate's centre line crosses it, held half from its ends.
    return [min(max((a + b) / 2, half), length - half)]


SPAN_RULES = {"fallon span": fallon_span, "rabeck span": rabeck_span, "rabeck swage": rabeck_swage}
# The component file's writer: Fallon's (a folder of files) or Rabeck's (one file).
COMPONENT = "fallon"

# The sticks the panel sheet always traces on their lower face, their first long side: the bottom
# plate on the frame's foot and the top plate under the frame's top line, both drawn from left to
# right with the plate above the line. Others (noggins, heads, sills, studs) are traced on either
# face as they are laid, which the database does not keep.
LOWER_FIRST = {"Bp", "Tp"}

# The reference line of a stud in the .cnc family's files: this far in from its first long side
# (the Tavish file's 18, the others' 17.5).
STUD_REFERENCE = 17.5


def crossing_lines(fmt, stick, code, profile):
    # The lines in the crossing member's width at which a format codes the crossing, its code on
    # the stick: each an inset square to the crossing member's first long side (the side the
    # drawing traced it on, which the database does not keep: either long side), or None for its
    # centre line; None where the format's rule is not modelled (CROSS_REACH then holds).
    if stick["across"]:
        if fmt == "component":
            # The notch (first long side) and lip cut (second) punches over the stud crossing it.
            span = COMPONENT + " span"
            return {"NOTCH": [span], "LIP_CUT": [span]}.get(code)
        if fmt != "cnc":
            return None
        # A plate's joint (2) where its reference line crosses the stud's; where the stud's
        # centre line crosses its edge (5), the stud positions.
        return {"2": [STUD_REFERENCE], "5": [None]}.get(code)
    rules = {
        # The plate's line 34 in from its first long side.
        "bmoore": {"0001": [34.0]},
        # Its line 33 in.
        "ostermay": {"0001": [33.0]},
        # Its line 29 in.
        "lonta": {"0003": [29.0]},
        # The stud's reference line crossing the plate's, the plate's centre line where the system
        # sets no inset (the starter data's 0).
        "cnc": {"2": [None]},
        # The plate's first long side moved the system's inset across it, its centre line where
        # that is 0.
        "wendo": {"D": [None], "N": [None]},
    }
    if fmt == "component":
        # A stud's swages over the plate it crosses (Fallon's plate spans, Rabeck's swage on the
        # plate's centre line).
        return {"fallon": {"SWAGE": ["fallon span"]}, "rabeck": {"SWAGE": ["rabeck swage"]}}[COMPONENT].get(code)
    if fmt == "fintrow":
        # A C-profile stud is dimpled at the plate's line 22.5 in, an S-profile one at 23.5.
        return [22.5] if profile.startswith("C") else [23.5]
    return rules.get(fmt, {}).get(code)


# Formats whose dimple code is compared with the database's dimples to the rounding: they put the
# dimple on the crossing member's centre line, where the roll-former does.
DIMPLES = {"component": "DIMPLE"}


def differences_of(stick, member, codes, rounding, fmt):
    # The fewest differences over the stick's start at 0 or End_Clearance in from the member's,
    # from either end: (count, texts).
    length, file_ops = member[1], member[2]
    profile = member[3] if len(member) > 3 else ""
    fixed = fmt == "lonta" and stick["name"][:2] in ("Tp", "Ng")

    def candidates(origin, insets, placed):
        # Where the file codes the database's crossing at origin (the crossing member's centre
        # line, from the stick's low end) by the rules insets, as places on the file's member
        # (placed: from the stick's low end to the member's start): each inset line's place in the
        # crossing member's stretch, read from either of its long sides; a span rule's punches
        # over that stretch.
        inside = [c for c in stick["crossers"] if c[0] - 1.0 <= origin <= c[1] + 1.0]
        if not inside:
            return None
        a, b, width, name = min(inside, key=lambda c: abs((c[0] + c[1]) / 2 - origin))
        if width <= 0:
            return None
        centre, stretch = (a + b) / 2, b - a
        places = []
        for d in insets:
            if d in SPAN_RULES:
                places += SPAN_RULES[d](*sorted((placed(a), placed(b))), length)
                continue
            off = 0.0 if d is None else stretch * (0.5 - d / width)
            places += [placed(centre - off)] if name in LOWER_FIRST else [placed(centre - off), placed(centre + off)]
        return places

    mine = []
    for code, at in file_ops:
        kind = codes.get(code, "code " + code)
        # Lonta's 0013 is an edge notch on a bottom plate, a fixing on a top plate or noggin.
        if fmt == "lonta" and code == "0013":
            kind = "fixing" if fixed else "crossing"
        if DIMPLES.get(fmt) == code:
            kind = "dimple"
        if kind is not None:
            mine.append((kind, at, code))
    best = None
    for reverse in (False, True):
        for start in (0.0, END_CLEARANCE):
            def placed(p):
                return (stick["length"] - p if reverse else p) + start

            # Each database operation with the place it stands at from the stick's low end.
            theirs = [("dimple" if t == "Dimple1" and fmt in DIMPLES else k, placed(p), t, p)
                      for k, p, t in stick["ops"]]
            if fixed:
                studs = [p for k, p, t, _ in theirs if t == "Dimple1"]
                theirs += [("fixing", p, "Fixing", None) for p in fixings_of(studs, length)]
            # Fintrow cuts a raked stud's ends at an angle: a mitre at each end.
            if fmt == "fintrow" and stick["leans"]:
                theirs += [("mitre", 0.0, "Mitre", None), ("mitre", length, "Mitre", None)]
            if stick["name"].startswith("Bp") and fmt in EXACT_CROSSINGS:
                # A doorway's web notch: its two punches, one at their middle.
                notches = sorted(p for k, p, t, _ in theirs if t == "WebNotch")
                pairs_of = [(a, b) for a, b in zip(notches, notches[1:]) if b - a <= 2 * PUNCH_SPREAD + 0.01]
                paired = {p for pair in pairs_of for p in pair}
                theirs = [o for o in theirs if not (o[2] == "WebNotch" and o[1] in paired)]
                theirs += [("crossing", (a + b) / 2, "WebNotch", None) for a, b in pairs_of]
            crossings = sorted(p for k, p, _ in mine if k.startswith("crossing"))
            texts = []
            # The places the format's own rule sets the holes beside the jambs: beside every stud
            # crossing the member, either way (the checker cannot tell a jamb from a stud).
            own = []
            rule = JAMB_RULES.get(fmt)
            if stick["across"] and rule is not None:
                for a, b in stick.get("studs", []):
                    a, b = (stick["length"] - b, stick["length"] - a) if reverse else (a, b)
                    a, b = a + start, b + start
                    if rule[0] == "side":
                        own += [a + rule[1], b - rule[1]]
                    else:
                        own += [(a + b) / 2 + rule[1], (a + b) / 2 - rule[1]]
                # Never where the hole would run into a stud crossing the member or the notch cut
                # for it (NOTCH / 2 either side of its centre line, TOOL_CLEARANCE wider).
                cuts = [(min(a, (a + b) / 2 - NOTCH / 2) - TOOL_CLEARANCE, max(b, (a + b) / 2 + NOTCH / 2) + TOOL_CLEARANCE)
                        for a, b in ((stick["length"] - b, stick["length"] - a) if reverse else (a, b)
                                     for a, b in stick.get("studs", []))]
                own = [q for q in own if all(q + HOLE_REACH <= lo + start or q - HOLE_REACH >= hi + start
                                             for lo, hi in cuts)]

            def near(kind, at, other, other_kinds, mine_at, tag=None):
                # other: (kind, place, tag), a tag the file's code of a file's operation or the
                # place from the low end of the database's; tag the same of at's.
                tight = rounding + PLACE
                exact = kind == "crossing" and stick["across"] and fmt in EXACT_CROSSINGS
                reach = {"crossing": 0.0 if exact else CROSS_REACH, "service": PUNCH_SPREAD}.get(
                    kind, 0.0) + tight
                if min(at - start, stick["length"] + start - at) < TOOL_SHIFT + reach:
                    reach = max(reach, TOOL_SHIFT + tight)
                    tight = max(tight, TOOL_SHIFT + rounding + PLACE)

                def pairs(p, other_tag, other_kind):
                    if "joint" in (kind, other_kind):
                        # A noggin's joint: its lines where the noggin's centre line crosses.
                        return abs(p - at) <= tight
                    code, origin = (tag, other_tag) if mine_at else (other_tag, tag)
                    insets = crossing_lines(fmt, stick, code, profile) if kind == "crossing" else None
                    places = candidates(origin, insets, placed) if insets is not None and origin is not None else None
                    if places is not None:
                        # At one of the places the format's own rule codes it, to the rounding (but
                        # for TOOL_SHIFT within that of the member's ends).
                        f, base = at if mine_at else p, rounding + PLACE
                        return any(abs(f - q) <= base + (TOOL_SHIFT if min(q, length - q) < TOOL_SHIFT + base else 0)
                                   for q in places)
                    if abs(p - at) <= reach:
                        return True
                    # A hole beside a jamb at the format's own place, that near the database's.
                    f = at if mine_at else p
                    return (kind == "service" and stick["across"] and abs(p - at) <= JAMB_REACH + tight
                            and any(abs(f - q) <= tight for q in own))

                return any(k in other_kinds and pairs(p, t, k) for k, p, t in other)

            def fill(at):
                return any(a < at < b and b - a < 2 * NOTCH for a, b in zip(crossings, crossings[1:]))

            dimples = [p for k, p, t, _ in theirs if t == "Dimple1"]
            for kind, at, tool, origin in theirs:
                if tool in FILLED and fill(at):
                    continue
                # Within a notch of the stick's end the database notches the end stud a second time,
                # End_Clearance off its dimple: the file's crossing there is the dimple's.
                if (tool in FILLED and stick["across"] and fmt in EXACT_CROSSINGS
                        and min(at - start, stick["length"] + start - at) < NOTCH
                        and any(abs(abs(p - at) - END_CLEARANCE) < 0.01 for p in dimples)):
                    continue
                kinds = {"service"} if kind == "joint" else {kind}
                if not near(kind, at, mine, kinds, False, origin):
                    texts.append(f"{kind} at {at:.1f} in the database, not in the file")
            for kind, at, code in mine:
                # A noggin's joint is the codes of a service hole and a crossing (the -W.job file's 3
                # and 2 lines); these formats' notches and lip cuts span the stud their plate is
                # dimpled at.
                kinds = ({kind, "joint"} if kind == "service" else {kind, "dimple", "joint"} if kind == "crossing"
                         else {kind})
                if not near(kind, at, [(k, p, o) for k, p, _, o in theirs], kinds, True, code):
                    texts.append(f"{kind} at {at:.1f} in the file, not in the database")
            if best is None or len(texts) < len(best):
                best = texts
    return best


def main():
    global STUD_REFERENCE, COMPONENT
    fmt, path, database, tools = sys.argv[1:5]
    if fmt == "cnc" and path.endswith(".out"):
        STUD_REFERENCE = 18.0
    if fmt == "component" and not os.path.isdir(path):
        COMPONENT = "rabeck"
    bolts = "--no-bolts" not in sys.argv[5:]
    doorways = "--no-doorway-notches" not in sys.argv[5:]
    tool_names = {int(v): k for k, v in (t.split("=") for t in tools.split(";") if t)}
    frames, order = database_frames(database, tool_names, bolts, doorways)
    jointed, differences = 0, []
    if "--noggin-joints" in sys.argv[5:]:
        # Each noggin is no member of the file but a joint on every stud it runs into or across, at
        # its centre line's height (a noggin's stick may stop End_Clearance short of the stud it
        # runs into); each noggin is accounted for by its joints.
        reach = END_CLEARANCE + PLACE
        for frame, rows in frames.items():
            studs = [r for r in rows if r["name"].startswith("St")]
            for n in (r for r in rows if r["name"].startswith("Ng")):
                nx = [p[0] for p in n["outline"]]
                ny = [p[1] for p in n["outline"]]
                centre, joints = (min(ny) + max(ny)) / 2, 0
                for stud in studs:
                    sx = [p[0] for p in stud["outline"]]
                    sy = [p[1] for p in stud["outline"]]
                    if min(nx) <= max(sx) + reach and max(nx) >= min(sx) - reach and min(sy) < centre < max(sy):
                        stud["ops"].append(("joint", centre - min(sy), "Joint"))
                        joints += 1
                if joints:
                    jointed += 1
                else:
                    differences.append(f"{frame} {n['name']}: a noggin that runs into no stud, so no joint of the file")
            frames[frame] = [r for r in rows if not r["name"].startswith("Ng")]
    if fmt == "vandrel":
        # The job file gives the members and their places; the customer's software lays their tools.
        for sticks in frames.values():
            for stick in sticks:
                stick["ops"] = []
    if fmt == "lonta":
        members = lonta_members(path, order)
    elif fmt == "cnc":
        members = cnc_members(path)
    elif fmt == "component":
        members = component_members(path)
    elif fmt == "wendo":
        members = wendo_members(path)
    elif fmt == "vandrel":
        members = vandrel_members(path)
    else:
        members = coded_line_members(path)
    codes, rounding = CODES[fmt], ROUNDING.get(fmt, 0.05)
    pairs, operations = jointed, 0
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
                    texts = differences_of(s, member, codes, rounding, fmt)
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

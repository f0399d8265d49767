# Readers the chain checks share: the plan's extended data (ezdxf), the XML import file (xmllint)
# and the roll-former database's sticks (isql-fb), each read independently of the program that
# wrote them.
import math
import struct
import subprocess
import sys
import tempfile


def xdata_text(entity, app):
    if not entity.has_xdata(app):
        return None
    return "".join(value for code, value in entity.get_xdata(app) if code == 1000)


def fields(record):
    # Blank-separated fields; a double-quoted field may hold blanks.
    out, field, quoted = [], "", False
    for ch in record:
        if ch == '"':
            quoted = not quoted
        elif ch == " " and not quoted:
            if field:
                out.append(field)
            field = ""
        else:
            field += ch
    if field:
        out.append(field)
    return out


def xpath(path, query):
    # The text xmllint answers to the XPath query on the file; the script ends when it cannot.
    r = subprocess.run(["xmllint", "--nonet", "--xpath", query, path], capture_output=True, text=True)
    if r.returncode != 0:
        sys.exit(f"xmllint could not read {path}: {r.stderr.strip()}")
    return r.stdout.strip()


def isql(database, sql):
    with tempfile.NamedTemporaryFile("w", suffix=".sql") as script:
        script.write("SET HEADING OFF;\nSET LIST OFF;\n" + sql + "\n")
        script.flush()
        r = subprocess.run(["isql-fb", "-q", "-user", "SYSDBA", "-i", script.name, database],
                           capture_output=True, text=True)
    if r.returncode != 0 or "Statement failed" in r.stdout + r.stderr:
        sys.exit(f"isql-fb could not read {database}: {r.stdout.strip()} {r.stderr.strip()}")
    return r.stdout


def database_sticks(database):
    # Every stick row in build order, frame by frame: (frame, stick, section, outline, tools), the
    # outline the first four points of its drawing data (little-endian doubles), tools the text of
    # its operations ("tool@position;...").
    rows = isql(database,
                "SELECT '#', F.NAME, S.NAME, S.SECTION, CAST(SUBSTRING(S.DWG_DATA FROM 1 FOR 64) AS VARCHAR(64) CHARACTER SET "
                "OCTETS), '|' || CAST(S.TOOLS AS VARCHAR(8000)) || '|' FROM STICKS S JOIN FRAMES F ON S.FK_ID = F.PK_ID "
                "ORDER BY F.BUILD_ORDER, S.BUILD_ORDER;")
    for line in rows.splitlines():
        parts = line.split()
        if len(parts) < 5 or parts[0] != "#":
            continue
        data = bytes.fromhex(parts[4])
        points = [struct.unpack_from("<dd", data, 16 * k) for k in range(4)]
        yield parts[1], parts[2], parts[3], points, line[line.index("|") + 1:line.rindex("|")]


def mitres(traces, clearances=None):
    # The cut ends of every corner of the plan where two walls' ends meet neither square nor in
    # line, worked from the traces (label: its four corners as the TRACE holds them, the first two
    # at its start, the last two at its end, its faces from the first to the third and from the
    # second to the fourth). At a corner turning less than 60 degrees both end on the mitre: the
    # line between the two crossings of the walls' faces that lies between the two walls, the
    # corner's inner and outer corner. At one turning 60 degrees or more one frame runs past the
    # other, as at a square corner: the runner ends on the other wall's far face, the other on the
    # runner's face on its side; which runs is the one whose frame ends farther out there, by the
    # frames' end clearances (`clearances`, {label: {"start": mm, "end": mm}}; without them such
    # corners are left out). A wall butting into another's side at an angle ends on the face it
    # meets. Per label, the cut at each end it has: (which end, "start" or "end";
    # a point of the cut's line; its normal pointing into the wall).
    def sub(a, b):
        return a[0] - b[0], a[1] - b[1]

    def cross(a, b):
        return a[0] * b[1] - a[1] * b[0]

    def unit(v):
        n = math.hypot(*v)
        return v[0] / n, v[1] / n

    def meet(p, d, q, e):
        t = cross(sub(q, p), e) / cross(d, e)
        return p[0] + d[0] * t, p[1] + d[1] * t

    def facing(line, towards):
        # The normal of a line (point, direction) turned towards a point.
        (p, d) = line
        n = (-d[1], d[0])
        return n if n[0] * (towards[0] - p[0]) + n[1] * (towards[1] - p[1]) > 0 else (d[1], -d[0])

    def off(line, point):
        (p, d) = line
        return abs(cross(d, sub(point, p)))

    walls = {}
    for label, c in traces.items():
        s = ((c[0][0] + c[1][0]) / 2, (c[0][1] + c[1][1]) / 2)
        e = ((c[2][0] + c[3][0]) / 2, (c[2][1] + c[3][1]) / 2)
        walls[label] = {"s": s, "e": e, "u": unit(sub(e, s)), "width": math.dist(c[0], c[1]),
                        "faces": ((c[0], unit(sub(c[2], c[0]))), (c[1], unit(sub(c[3], c[1]))))}
    out = {label: [] for label in walls}
    labels = sorted(walls)
    for i, a in enumerate(labels):
        for b in labels[i + 1:]:
            wa, wb = walls[a], walls[b]
            sine = abs(cross(wa["u"], wb["u"]))
            if sine < math.sin(math.radians(1)) or sine > math.cos(math.radians(0.1)):
                continue
            c = meet(wa["s"], wa["u"], wb["s"], wb["u"])
            # An acute corner traced on its outer faces runs each trace on past the crossing of
            # the centre lines, by half a wall over the tangent of half the angle between them.
            half = math.atan2(sine, abs(wa["u"][0] * wb["u"][0] + wa["u"][1] * wb["u"][1])) / 2
            ends = []
            for w in (wa, wb):
                near = min(("start", "end"), key=lambda k: math.dist(c, w["s" if k == "start" else "e"]))
                ends.append(near)
                if math.dist(c, w["s" if near == "start" else "e"]) > w["width"] / 2 / math.tan(half) + w["width"] + 10:
                    break
            else:
                # Each wall leaves the corner towards its far end.
                ra = unit(sub(wa["e"] if ends[0] == "start" else wa["s"], c))
                rb = unit(sub(wb["e"] if ends[1] == "start" else wb["s"], c))
                far_a = (c[0] + ra[0] * 1000, c[1] + ra[1] * 1000)
                far_b = (c[0] + rb[0] * 1000, c[1] + rb[1] * 1000)
                # A corner drawn at 60 degrees is run, however its coordinates round.
                if -(ra[0] * rb[0] + ra[1] * rb[1]) <= 0.5 + 1e-9:
                    if clearances is None or abs(clearances[a][ends[0]] - clearances[b][ends[1]]) < 0.05:
                        continue
                    runs_a = clearances[a][ends[0]] < clearances[b][ends[1]]
                    (r, wr, er, fr), (t, wt, et, ft) = ((a, wa, ends[0], far_a), (b, wb, ends[1], far_b))[::1 if runs_a else -1]
                    # The stopper's face away from the runner's far end, the runner's on the stopper's side.
                    stop_far = max(wt["faces"], key=lambda f: off(f, fr))
                    run_near = min(wr["faces"], key=lambda f: off(f, ft))
                    out[r].append((er, stop_far[0], facing(stop_far, fr)))
                    out[t].append((et, run_near[0], facing(run_near, ft)))
                    continue
                corners = [meet(p, d, q, e) for p, d in wa["faces"] for q, e in wb["faces"]]
                # The mitre runs along the bisector of the two, between the two walls.
                bisector = unit((ra[0] + rb[0], ra[1] + rb[1]))
                p, q = min(((corners[0], corners[3]), (corners[1], corners[2])),
                           key=lambda pq: abs(cross(unit(sub(pq[1], pq[0])), bisector)))
                d = unit(sub(q, p))
                for label, w, end, r in ((a, wa, ends[0], ra), (b, wb, ends[1], rb)):
                    n = (-d[1], d[0])
                    if n[0] * r[0] + n[1] * r[1] < 0:
                        n = (d[1], -d[0])
                    out[label].append((end, p, n))
    # A wall whose end butts into another's side at an angle (neither square nor in line) ends on
    # the face it meets: its centre line's end within that wall's band, between its ends.
    for a in labels:
        wa = walls[a]
        for end in ("start", "end"):
            if any(e == end for e, _, _ in out[a]):
                continue
            x = wa["s"] if end == "start" else wa["e"]
            far = wa["e"] if end == "start" else wa["s"]
            for b in labels:
                wb = walls[b]
                sine = abs(cross(wa["u"], wb["u"]))
                if b == a or sine < math.sin(math.radians(1)) or sine > math.cos(math.radians(0.1)):
                    continue
                along = (x[0] - wb["s"][0]) * wb["u"][0] + (x[1] - wb["s"][1]) * wb["u"][1]
                length = math.dist(wb["s"], wb["e"])
                if off((wb["s"], wb["u"]), x) > wb["width"] / 2 + 1 or not wb["width"] < along < length - wb["width"]:
                    continue
                face = min(wb["faces"], key=lambda f: off(f, far))
                out[a].append((end, face[0], facing(face, far)))
                break
    return out


def cut_depths(traces, cuts):
    # How far the shorter face of each wall's frame ends in from its far corner at each end
    # ({label: {"start": mm, "end": mm}}, 0 at a square end), from the mitres of mitres().
    out = {}
    for label, c in traces.items():
        depth = {"start": 0.0, "end": 0.0}
        for end, p, n in cuts.get(label, []):
            along = []
            for a, b in ((c[0], c[2]), (c[1], c[3])):
                d = (b[0] - a[0], b[1] - a[1])
                t = ((p[0] - a[0]) * n[0] + (p[1] - a[1]) * n[1]) / (d[0] * n[0] + d[1] * n[1])
                along.append(t * math.hypot(*d))
            depth[end] = abs(along[0] - along[1])
        out[label] = depth
    return out

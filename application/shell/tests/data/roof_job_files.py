"""The files of the roof job, read as an outside program reads them and checked by hand-worked
geometry: the project with olefile (its plan streams decoded from the documented record layout),
the roll-former database with isql-fb, the machine files with read_machine_output.py, the shapes
with shapely. Nothing here asks the program how it worked anything out.

Each check function answers a list of faults, empty when the files are right."""
import math
import os
import struct
import subprocess
import sys
import tempfile

import olefile
from shapely.geometry import LineString, Point, Polygon
from shapely.ops import unary_union

HERE = os.path.dirname(os.path.abspath(__file__))

# ---- the project: plan streams ------------------------------------------------------------------


class Records:
    """An object stream: object records of a 16-bit type id (0: none; 52: the header of a stream
    with reference ids), in such a stream a 32-bit reference id, then the type's body."""

    def __init__(self, data):
        self.data, self.at, self.known, self.referencing = data, 0, {}, False

    def take(self, n):
        if self.at + n > len(self.data):
            raise ValueError("the stream ends inside a record at byte %d" % self.at)
        piece = self.data[self.at:self.at + n]
        self.at += n
        return piece

    def u8(self):
        return self.take(1)[0]

    def u16(self):
        return struct.unpack("<H", self.take(2))[0]

    def i16(self):
        return struct.unpack("<h", self.take(2))[0]

    def i32(self):
        return struct.unpack("<i", self.take(4))[0]

    def f64(self):
        return struct.unpack("<d", self.take(8))[0]

    def text(self):
        n = self.i32()
        return self.take(2 * n).decode("utf-16-le") if n > 0 else ""

    def record(self):
        kind = self.u16()
        if kind == 0:
            return None
        if kind == 52:
            self.referencing = True
            self.i32()
            return self.record()
        ref = self.i32() if self.referencing else None
        if ref is not None and ref in self.known:
            return self.known[ref]
        body = BODIES.get(kind)
        if body is None:
            raise ValueError("a record of unknown type %d at byte %d" % (kind, self.at - 2))
        value = body(self)
        if isinstance(value, dict):
            value["type"] = kind
        if ref is not None:
            self.known[ref] = value
        return value

    def collection(self, sorted_=False):
        count = self.u16()
        self.u16(), self.u16()  # limit, delta
        items = [self.record() for _ in range(count)]
        if sorted_:
            self.u8()  # duplicates
        return items


def _entity(r):
    points = r.record() or []
    r.record()  # grips
    e = {"points": [p[:2] for p in points]}
    e["closed"], e["as_polygon"] = r.u8(), r.u8()
    e["id"], e["refnum"] = r.i32(), r.i16()
    e["name"], e["layer"] = r.text(), r.text()
    r.u8()  # placed automatically
    r.f64(), r.f64(), r.u8(), r.u8()  # 3D elevation, extrusion, as 3D object, intermediate grips
    return e


def _text(r):
    e = _entity(r)
    e["size"] = r.f64()
    r.f64(), r.f64()  # angle, length
    e["text"] = r.text()
    _entity(r)  # the bounding polygon, without a type id
    r.u8()  # fixed pixel size
    return e


def _face(r):
    r.record()  # identification label
    e = _entity(r)
    e["pitch"], e["offset"] = r.f64(), r.f64()
    return e


def _roof_face(r):
    e = _face(r)
    e["pitching_elevation"], e["eave"] = r.f64(), r.f64()
    return e


def _stick(r):
    r.record()  # identification label
    e = _entity(r)
    e["width"] = r.f64()
    r.u8(), r.u8(), r.u8()  # end references, label moved
    return e


BODIES = {50: lambda r: r.collection(), 5000: lambda r: (r.f64(), r.f64()),
          5037: lambda r: (r.f64(), r.f64(), r.f64()), 5001: _entity, 5002: _entity, 5003: _entity,
          5020: _entity, 5021: _text, 5017: _face, 5027: _roof_face, 5028: _face, 5029: _roof_face,
          5030: _face, 5011: _stick, 5018: _stick}
ROOF_FACE, ROOF_PANEL, WALL_OBJECT, LINE = 5027, 5029, 5011, 5002


def project_plans(path):
    """[{name, kind, entities}] of the project's plans, each entity a dict of its stored fields."""
    ole = olefile.OleFileIO(path)
    plans = []
    for entry in sorted(ole.listdir(), key=lambda e: [(0, int(p), "") if p.isdigit() else (1, 0, p) for p in e]):
        if len(entry) != 2 or entry[1] != "Info":
            continue
        r = Records(ole.openstream(entry).read())
        name, kind = r.text(), r.u8()
        r.take(8)  # plan and next ids
        r.f64()  # elevation
        kind_of_drawing = r.u16()
        if kind_of_drawing == 52:
            r.referencing = True
            r.i32()
            kind_of_drawing = r.u16()
        if kind_of_drawing != 5010:
            raise ValueError("plan %s: its drawing is a record of type %d" % (name, kind_of_drawing))
        if r.referencing:
            r.i32()
        plans.append({"storage": entry[0], "name": name, "kind": kind, "entities": r.collection(True)})
    ole.close()
    return plans


def of_type(plan, kind):
    return [e for e in plan["entities"] if e["type"] == kind]


# ---- faces: planes worked out from the stored outline and pitch ---------------------------------


def face_height(face, p):
    """The height of a face's plane over plan point p: it rises at its pitch from its first edge,
    away from that edge on the face's own side."""
    (ax, ay), (bx, by) = face["points"][0], face["points"][1]
    length = math.hypot(bx - ax, by - ay)
    inward = Polygon(face["points"]).representative_point()
    side = 1 if (bx - ax) * (inward.y - ay) - (by - ay) * (inward.x - ax) > 0 else -1
    d = side * ((bx - ax) * (p[1] - ay) - (by - ay) * (p[0] - ax)) / length
    return math.tan(math.radians(face["pitch"])) * d + face["offset"]


def roof_section(faces, start, end):
    """The outline a truss from start to end stands in: the roof over the line between, x along
    the line and y the height, down to the line at height 0."""
    line = LineString([start, end])
    length = line.length
    ts = {0.0, length}
    for f in faces:
        cut = line.intersection(Polygon(f["points"]).exterior)
        for g in getattr(cut, "geoms", [cut]):
            for c in getattr(g, "coords", []):
                ts.add(round(line.project(Point(c)), 6))
    top = []
    for t in sorted(ts):
        p = line.interpolate(t)
        heights = [face_height(f, (p.x, p.y)) for f in faces if Polygon(f["points"]).buffer(0.01).covers(p)]
        if heights:
            top.append((t, min(heights)))
    return Polygon([(0, 0), (length, 0)] + list(reversed(top)))


def unfolded(panel):
    """A roof panel's own shape in its plane: x along its first edge, y up the slope."""
    (ax, ay), (bx, by) = panel["points"][0], panel["points"][1]
    ux, uy = (bx - ax), (by - ay)
    n = math.hypot(ux, uy)
    ux, uy = ux / n, uy / n
    c = math.cos(math.radians(panel["pitch"]))
    pts = []
    for x, y in panel["points"]:
        dx, dy = x - ax, y - ay
        pts.append((dx * ux + dy * uy, abs(-dx * uy + dy * ux) / c))
    return Polygon(pts)


def check_faces(faces, outline, pitch, areas):
    """Every face at the pitch, their plan areas as given, together covering the outline exactly,
    and one height at every corner they share."""
    faults = []
    for f in faces:
        if abs(f["pitch"] - pitch) > 1e-9:
            faults.append("%s%d is pitched %g, not %g" % (f["name"], f["refnum"], f["pitch"], pitch))
    got = sorted(Polygon(f["points"]).area for f in faces)
    if len(got) != len(areas) or any(abs(a - b) > 1 for a, b in zip(got, sorted(areas))):
        faults.append("the faces' plan areas are %s, not %s" % ([round(a) for a in got], sorted(areas)))
    union = unary_union([Polygon(f["points"]) for f in faces])
    if abs(union.area - outline.area) > 1 or union.symmetric_difference(outline).area > 1:
        faults.append("the faces cover %.0f mm2 of the outline's %.0f" % (union.intersection(outline).area,
                                                                         outline.area))
    corners = {}
    for f in faces:
        for p in f["points"]:
            corners.setdefault((round(p[0], 3), round(p[1], 3)), []).append(face_height(f, p))
    for p, hs in corners.items():
        if max(hs) - min(hs) > 0.01:
            faults.append("the faces meet at %s at heights %s" % (p, [round(h, 2) for h in hs]))
    return faults


# ---- the roll-former database -----------------------------------------------------------------


def isql(database, sql):
    with tempfile.TemporaryDirectory() as lock, tempfile.NamedTemporaryFile("w", suffix=".sql") as script:
        script.write("SET HEADING OFF;\nSET LIST OFF;\n" + sql + "\n")
        script.flush()
        r = subprocess.run(["isql-fb", "-q", "-user", "SYSDBA", "-i", script.name, database], capture_output=True,
                           text=True, env=dict(os.environ, FIREBIRD_LOCK=lock))
    if r.returncode != 0 or "Statement failed" in r.stdout + r.stderr:
        raise RuntimeError("isql-fb could not read %s: %s %s" % (database, r.stdout.strip(), r.stderr.strip()))
    return r.stdout


def _points(hexdata):
    data = bytes.fromhex(hexdata)
    return [struct.unpack_from("<dd", data, 16 * k) for k in range(4)]


def database_frames(database):
    """{(plan, frame): {"plan_outline": 4 points, "sticks": [{name, length, flipped, corners}]}}."""
    blob = "CAST(SUBSTRING(%s FROM 1 FOR 64) AS VARCHAR(64) CHARACTER SET OCTETS)"
    frames = {}
    for line in isql(database, "SELECT '#', P.NAME, F.NAME, %s FROM FRAMES F JOIN PLANS P ON F.FK_ID = P.PK_ID "
                               "ORDER BY P.BUILD_ORDER, F.BUILD_ORDER;" % (blob % "F.DWG_DATA")).splitlines():
        w = line.split()
        if len(w) == 4 and w[0] == "#":
            frames[(w[1], w[2])] = {"plan_outline": _points(w[3]), "sticks": []}
    for line in isql(database, "SELECT '#', P.NAME, F.NAME, S.NAME, S.STICK_LENGTH, S.FLIPPED, %s FROM STICKS S "
                               "JOIN FRAMES F ON S.FK_ID = F.PK_ID JOIN PLANS P ON F.FK_ID = P.PK_ID "
                               "ORDER BY P.BUILD_ORDER, F.BUILD_ORDER, S.BUILD_ORDER;" % (blob % "S.DWG_DATA")
                         ).splitlines():
        w = line.split()
        if len(w) < 7 or w[0] != "#":
            continue
        # A stick's name may hold blanks ("Tie Rod1"): the four fields after it hold none.
        name = " ".join(w[3:-3])
        frames[(w[1], w[2])]["sticks"].append({"name": name, "length": float(w[-3]), "flipped": w[-2] != "0",
                                                "corners": _points(w[-1])})
    return frames


def machine_file_sticks(path):
    """[(name, length)] of a frame's machine file, read by the outside reader."""
    out = subprocess.run([sys.executable, os.path.join(HERE, "read_machine_output.py"), path], capture_output=True,
                         text=True, check=True).stdout.splitlines()
    sticks = []
    for line in out[1:]:
        w = line.split()
        first = next(i for i in range(len(w)) if all(_is_number(x) for x in w[i:]))
        sticks.append((" ".join(w[:first]).lstrip("|"), float(w[first + 1])))
    return sticks


def _is_number(word):
    try:
        float(word)
        return True
    except ValueError:
        return False


# ---- the sticks of a frame against its outline ----------------------------------------------------


def is_chord(stick):
    return stick["name"].rstrip("0123456789") in ("Envelope", "Tie Rod")


def check_sticks(frame, sticks, outline, symmetric):
    """Every stick a rectangle as long as its length, inside the outline; no two webs or
    verticals on one face overlapping; no two sticks crossing, ties and chords among them; no two
    sticks in one place; and, for a symmetric outline, the mirror image of every stick one of the
    frame's sticks, turned the same way."""
    faults = []
    shapes = []
    for s in sticks:
        c = s["corners"]
        poly = Polygon(c)
        sides = [math.dist(c[k], c[(k + 1) % 4]) for k in range(4)]
        for k in range(4):
            a, b, d = c[k - 1], c[k], c[(k + 1) % 4]
            cos = ((a[0] - b[0]) * (d[0] - b[0]) + (a[1] - b[1]) * (d[1] - b[1])) / (math.dist(a, b) * math.dist(d, b))
            if abs(cos) > 1e-6:
                faults.append("%s %s is not cut square (corner %d)" % (frame, s["name"], k))
                break
        if abs(max(sides) - s["length"]) > 0.05:
            faults.append("%s %s is %.2f long in the database, its outline %.2f" % (frame, s["name"], s["length"],
                                                                                 max(sides)))
        # Over a valley the outline is not convex: a stick may bridge its dip with every corner
        # inside, so the reach is read off the part outside.
        outside = poly.difference(outline)
        reach = max((outline.exterior.distance(Point(p)) for g in getattr(outside, "geoms", [outside])
                     if hasattr(g, "exterior") for p in g.exterior.coords), default=0) if outside.area > 1e-3 else 0
        if reach > 0.02:
            faults.append("%s %s reaches %.2f mm out of its outline" % (frame, s["name"], reach))
        shapes.append((s, poly))
    for i, (a, pa) in enumerate(shapes):
        for b, pb in shapes[i + 1:]:
            common = pa.intersection(pb).area
            if common > 0.5 * min(pa.area, pb.area):
                faults.append("%s %s and %s lie in one place" % (frame, a["name"], b["name"]))
            if _runs_through(a, pa, b, pb):
                faults.append("%s %s crosses %s by %.0f mm2" % (frame, a["name"], b["name"], common))
            if is_chord(a) or is_chord(b):
                continue  # members lap the chords they are fixed to
            if a["flipped"] == b["flipped"] and common > 1:
                faults.append("%s %s and %s overlap on one face by %.0f mm2" % (frame, a["name"], b["name"], common))
    if symmetric:
        lo, _, hi, _ = outline.bounds
        middle = LineString([((lo + hi) / 2, -1e6), ((lo + hi) / 2, 1e6)])
        for s, p in shapes:
            # A web across the middle panel has its mirror image in the other diagonal, which the
            # panel, braced once, does not get.
            if s["name"].startswith("Web") and _middle(s).crosses(middle):
                continue
            mirror = Polygon([(lo + hi - x, y) for x, y in s["corners"]])
            found = [t for t, q in shapes if mirror.hausdorff_distance(q) < 0.05]
            if not found:
                faults.append("%s %s has no mirror image" % (frame, s["name"]))
            elif found[0]["flipped"] != s["flipped"]:
                faults.append("%s %s and its mirror image %s are turned differently" % (frame, s["name"],
                                                                                       found[0]["name"]))
    return faults


# Tooled joints where one stick passes through another on the other side of the web plane: the
# truss builder makes none, so every crossing is a fault.
TOOLED_CROSSINGS = ()


def _runs_through(a, pa, b, pb):
    """Whether one of two sticks runs through the other along its length: their middle lines
    cross and neither ends inside the other. A stick whose end sits in another (a vertical in the
    apex tie, a web in a chord) is a joint."""
    ma, mb = _middle(a), _middle(b)
    if not ma.crosses(mb):
        return False
    if (a["name"], b["name"]) in TOOLED_CROSSINGS or (b["name"], a["name"]) in TOOLED_CROSSINGS:
        return False
    ends = [(Point(ma.coords[k]), pb) for k in (0, -1)] + [(Point(mb.coords[k]), pa) for k in (0, -1)]
    return not any(body.buffer(1e-6).covers(end) for end, body in ends)


def check_under_roof(frame, sticks, faces, start, end, thickness, tolerance=0.5):
    """No point of any stick's body, the truss's whole thickness centred on its line, above a
    roof plane. A stick's elevation (x along the line from start, y up) is a convex outline; over
    a face its height above the plane changes straight between the stick's corners, so the worst
    point is a corner of the face's part of the stick's plan, or where that part's edge lies under
    one of the stick's corners."""
    faults = []
    length = math.dist(start, end)
    ux, uy = (end[0] - start[0]) / length, (end[1] - start[1]) / length
    nx, ny = -uy, ux
    half = thickness / 2

    def plan(t, s):
        return (start[0] + ux * t + nx * s, start[1] + uy * t + ny * s)

    for st in sticks:
        body = Polygon(st["corners"])
        ts = sorted({x for x, _ in st["corners"]})
        t0, t1 = ts[0], ts[-1]
        if t1 - t0 < 1e-9:
            continue
        footprint = Polygon([plan(t0, -half), plan(t1, -half), plan(t1, half), plan(t0, half)])
        worst = None
        for f in faces:
            part = Polygon(f["points"]).intersection(footprint)
            if part.is_empty or part.area < 1e-9:
                continue
            points = []
            for g in getattr(part, "geoms", [part]):
                if not hasattr(g, "exterior"):
                    continue
                points += list(g.exterior.coords)
                for t in ts:
                    cut = g.exterior.intersection(LineString([plan(t, -2 * half), plan(t, 2 * half)]))
                    for c in getattr(cut, "geoms", [cut]):
                        points += list(getattr(c, "coords", []))
            for p in points:
                t = (p[0] - start[0]) * ux + (p[1] - start[1]) * uy
                column = body.intersection(LineString([(t, -1e6), (t, 1e6)]))
                if column.is_empty:
                    continue
                above = column.bounds[3] - face_height(f, p)
                if worst is None or above > worst[0]:
                    worst = (above, p)
        if worst and worst[0] > tolerance:
            faults.append("%s %s stands %.2f mm above the roof at %.1f,%.1f" % (frame, st["name"], worst[0],
                                                                             worst[1][0], worst[1][1]))
    return faults


def _middle(stick):
    c = stick["corners"]
    return LineString([((c[0][0] + c[3][0]) / 2, (c[0][1] + c[3][1]) / 2),
                       ((c[1][0] + c[2][0]) / 2, (c[1][1] + c[2][1]) / 2)])


def is_symmetric(outline):
    lo, _, hi, _ = outline.bounds
    mirror = Polygon([(lo + hi - x, y) for x, y in outline.exterior.coords])
    return mirror.symmetric_difference(outline).area < 1


# ---- a truss's joints: its heels on the walls, its breaks on verticals, its webs in its chords ----

# A joint screw of 4.8 mm stands with its centre 1.5 d (AS/NZS 4600, 5.4.2.3) from every end and
# edge of both sticks it joins.
SCREW_EDGE = 1.5 * 4.8
BEARING = 40.0  # the least a heel bears on its wall's plate


def _kind(stick):
    """"flat", "vertical" or "sloping", from the middle line."""
    m = _middle(stick)
    (x0, y0), (x1, y1) = m.coords[0], m.coords[-1]
    if abs(y1 - y0) < 1e-3:
        return "flat"
    return "vertical" if abs(x1 - x0) < 1e-3 else "sloping"


def _screw_room(a, b):
    """The part of stick body a that lies in b where a screw's centre may stand, its edge distance
    clear of both sticks' ends and edges, or None."""
    inside = a.intersection(b).buffer(-SCREW_EDGE)
    return None if inside.is_empty else inside


def check_joints(frame, sticks, outline, start, end, walls, thickness):
    """Each heel bears on the plate of the wall under it (the wall's body across the truss's line):
    the bottom chord over it by BEARING or more and a sloping top chord lapping it as far; every
    corner of the top chord between the walls (the roof's section on the truss's line: the truss,
    cut where the roof stands lowest over its thickness, breaks within half that of it) stands on
    a vertical or a web's end, and where no tie hangs under it that vertical laps the chords
    meeting there by a screw; every web and vertical laps a chord or tie by a screw at each end."""
    faults = []
    length = math.dist(start, end)
    ux, uy = (end[0] - start[0]) / length, (end[1] - start[1]) / length
    reach = LineString([(start[0] - ux * 1000, start[1] - uy * 1000), (end[0] + ux * 1000, end[1] + uy * 1000)])
    bodies = [(s, Polygon(s["corners"])) for s in sticks]
    chords = [(s, p) for s, p in bodies if is_chord(s)]
    for name, at in (("start", start), ("end", end)):
        wall = next((Polygon(w["points"]) for w in walls if Polygon(w["points"]).buffer(0.01).covers(Point(at))), None)
        if wall is None:
            faults.append("%s stands on no wall at its %s" % (frame, name))
            continue
        cut = reach.intersection(wall)
        ts = sorted((x - start[0]) * ux + (y - start[1]) * uy for x, y in cut.coords)
        lo, hi = ts[0], ts[-1]
        best = {"flat": 0.0, "sloping": 0.0}
        for s, p in chords:
            kind = _kind(s)
            if not s["name"].startswith("Envelope") or kind == "vertical" or (kind == "flat" and p.bounds[1] > 1):
                continue
            best[kind] = max(best[kind], min(hi, p.bounds[2]) - max(lo, p.bounds[0]))
        if best["flat"] < BEARING:
            faults.append("%s bears %.1f on the wall at its %s (its plate %.1f..%.1f), under %g" %
                          (frame, best["flat"], name, lo, hi, BEARING))
        if best["sloping"] < BEARING:
            faults.append("%s's top chord laps the wall's plate at its %s by %.1f, under %g" %
                          (frame, name, best["sloping"], BEARING))
    for s, p in bodies:
        if is_chord(s):
            continue
        m = _middle(s)
        for k in (0, -1):
            here, there = Point(m.coords[k]), Point(m.coords[-1 - k])
            if not any((room := _screw_room(p, q)) is not None and room.centroid.distance(here) <
                       room.centroid.distance(there) for _, q in chords):
                faults.append("%s %s laps no chord by a screw at %.1f,%.1f" % (frame, s["name"], here.x, here.y))
    corners = list(outline.exterior.coords)[:-1]
    if outline.exterior.is_ccw is False:
        corners.reverse()
    n = len(corners)
    for i, c in enumerate(corners):
        prev, nxt = corners[i - 1], corners[(i + 1) % n]
        if not (1 < c[0] < length - 1 and c[1] > 1 and prev[0] > c[0] > nxt[0]):
            continue
        near = thickness / 2 + 0.5
        under = []
        for s, p in bodies:
            if is_chord(s):
                continue
            m = _middle(s)
            if any(abs(x - c[0]) <= near and y > c[1] - 200 for x, y in (m.coords[0], m.coords[-1])):
                under.append((s, p))
        if not under:
            faults.append("%s: no vertical or web stands under the top chord's corner at %.1f,%.1f" % (frame, *c))
            continue
        if any(s["name"].startswith("Tie Rod") and p.bounds[0] < c[0] < p.bounds[2] for s, p in chords):
            continue
        vertical = next(((s, p) for s, p in under if s["name"].startswith("Vertical")), None)
        if vertical is None:
            continue
        # The top chords about the vertical's top (the bottom chord and the heels' uprights aside).
        m = _middle(vertical[0])
        top = Point(max(m.coords, key=lambda p: p[1]))
        meeting = [(s, q) for s, q in chords if s["name"].startswith("Envelope") and _kind(s) != "vertical" and
                   q.bounds[1] > 1 and q.distance(top) < near]
        for s, q in meeting:
            if _screw_room(vertical[1], q) is None:
                faults.append("%s %s under the corner at %.1f,%.1f does not lap %s" %
                              (frame, vertical[0]["name"], c[0], c[1], s["name"]))
        if len(meeting) < 2:
            faults.append("%s: %d chord(s) meet at the top chord's corner at %.1f,%.1f" % (frame, len(meeting), *c))
    return faults

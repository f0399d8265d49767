# Reads the members of a panel sheet (ezdxf) and the member entries of a customer machine file, and
# says whether they agree member by member: every roll-formed member of the sheet (a "detail
# material" trace of any kind but a lintel, head beam or strap) written once, at its length.
#   read_customer_file.py <sheet.dxf> <format> <machine file>
# format: "mas" (Brackmoore: count line, member lines of five fields and more, operation lines of
# two), "lonta" (58-column records, a member's ending in 00), "cnc" (the .cnc, -W.job and Tavish
# files: "  <frame>-<n> <kind>" headings, the length the first code-1 line under each).
# For the coded-line files ("mas": Brackmoore, Ostermay, Fintrow) and the "cnc" family each bottom
# and top plate is read back with its operations too: the file's member of that kind and length in
# the plate's frame (its label's or heading's "<frame>-...") has an operation within 30 mm of the
# centre of every full stud standing in the plate, measured along the plate from either end (the frames told apart by the sheet's views and
# the frame record in each).
import math
import re
import sys

import ezdxf

NOT_ROLLED = {"LINTEL", "PHEAD", "SHEAD", "SBRACE"}


def sheet_members(path):
    members = []
    for e in ezdxf.readfile(path).modelspace().query("TRACE"):
        if not e.has_xdata("detail material"):
            continue
        texts = [v for code, v in e.get_xdata("detail material") if code == 1000]
        fields = texts[0].split() if texts else []
        if not fields or fields[0] in NOT_ROLLED:
            continue
        p = [e.dxf.vtx0, e.dxf.vtx1, e.dxf.vtx2, e.dxf.vtx3]
        a = ((p[0][0] + p[1][0]) / 2, (p[0][1] + p[1][1]) / 2)
        b = ((p[2][0] + p[3][0]) / 2, (p[2][1] + p[3][1]) / 2)
        members.append((fields[0], math.dist(a, b)))
    return members


def file_lengths(fmt, path):
    lines = open(path, encoding="latin-1").read().splitlines()
    if fmt == "mas":
        return [float(l.split()[1]) for l in lines[1:] if len(l.split()) >= 5 and l.startswith("0001 ")]
    if fmt == "lonta":
        return [float(l.split()[1]) for l in lines[1:] if l.startswith("0001 ") and l.split()[-1].endswith("00")]
    lengths, heading = [], False
    for l in lines:
        if re.match(r"^  \S+-\d+ \S", l):
            heading = True
        elif heading and re.match(r"^   \d+ 1$", l):
            lengths.append(float(l.split()[0]))
            heading = False
    return lengths


def sheet_plates(path):
    # Per frame: its bottom and top plates (kind, length, x range) and its full studs' centres.
    doc = ezdxf.readfile(path)
    views = [(v.dxf.center[0] - v.dxf.width / 2, v.dxf.center[1] - v.dxf.height / 2, v.dxf.center[0] + v.dxf.width / 2,
              v.dxf.center[1] + v.dxf.height / 2) for v in doc.views if v.has_xdata("detail text")]

    def view_of(x, y):
        for k, (x0, y0, x1, y1) in enumerate(views):
            if x0 <= x <= x1 and y0 <= y <= y1:
                return k
        return None

    names = {}
    for t in doc.modelspace().query("TEXT"):
        if t.has_xdata("detail cdata"):
            f = [v for code, v in t.get_xdata("detail cdata") if code == 1000][0].split()
            names[view_of(t.dxf.insert[0], t.dxf.insert[1])] = f[5] + f[6]
    frames = {}
    for e in doc.modelspace().query("TRACE"):
        if not e.has_xdata("detail material"):
            continue
        kind = [v for code, v in e.get_xdata("detail material") if code == 1000][0].split()[0]
        p = [e.dxf.vtx0, e.dxf.vtx1, e.dxf.vtx2, e.dxf.vtx3]
        xs, ys = [q[0] for q in p], [q[1] for q in p]
        f = frames.setdefault(names.get(view_of(sum(xs) / 4, sum(ys) / 4)), {"plates": [], "studs": []})
        if kind in ("B_PLATE", "T_PLATE"):
            f["plates"].append((kind, max(xs) - min(xs), min(xs), max(xs)))
        elif "STUD" in kind and max(ys) - min(ys) > max(xs) - min(xs):
            f["studs"].append(((min(xs) + max(xs)) / 2, min(ys), max(ys)))
    for f in frames.values():
        # Full studs: as tall as the frame's tallest.
        tall = max((b - a for _, a, b in f["studs"]), default=0)
        f["studs"] = [c for c, a, b in f["studs"] if b - a > tall - 10]
    return frames


def cnc_members(path):
    # The .cnc, -W.job and Tavish files' members: each heading "  <frame>-<n> <kind>", its tool
    # lines "   <position> <code>" and its length the first code-1 line.
    out, member = [], None
    for line in open(path, encoding="latin-1").read().splitlines():
        m = re.match(r"^  (\S+)-\d+ (\S+)", line)
        if m:
            member = [m.group(1), None, [], {"BPlate": "B_PLATE", "TPlate": "T_PLATE"}.get(m.group(2), "")]
            out.append(member)
        elif member is not None and re.match(r"^   \d+ \d+$", line):
            position, code = line.split()
            if code == "1" and member[1] is None:
                member[1] = float(position)
            else:
                member[2].append(float(position))
    return [tuple(m) for m in out if m[1] is not None]


def file_members(path):
    # The coded-line file's members: (frame, length, operation positions, plate kind or "").
    out, member = [], None
    for line in open(path, encoding="latin-1").read().splitlines()[1:]:
        words = line.split()
        if len(words) >= 5 and line.startswith("0001 "):
            m = re.search(r"(\S+)-([A-Za-z]*)\d+\s*$", line)
            # The plate kinds by the label's letter (Brackmoore, Ostermay) or word (Fintrow).
            kind = {"B": "B_PLATE", "T": "T_PLATE"}.get(m.group(2) if m else "", "")
            kind = {"BPlate": "B_PLATE", "TPlate": "T_PLATE"}.get(words[-2], kind)
            member = (m.group(1) if m else None, float(words[1]), [], kind)
            out.append(member)
        elif len(words) == 2 and member is not None:
            member[2].append(float(words[1]))
    return out


def plate_operations(sheet, fmt, machine):
    frames, members = sheet_plates(sheet), (file_members if fmt == "mas" else cnc_members)(machine)
    # The .cnc family writes whole millimetres.
    faults, checked, used, tolerance = [], 0, [], 0.05 if fmt == "mas" else 0.5
    for name, f in frames.items():
        for kind, length, x0, x1 in f["plates"]:
            centres = [c - x0 for c in f["studs"] if x0 - 1 <= c <= x1 + 1]
            ok = False
            for member in members:
                frame, l, ops, written_kind = member
                if ok or frame != name or written_kind != kind or abs(l - length) > tolerance or member in used:
                    continue
                for along in (centres, [length - c for c in centres]):
                    if all(any(abs(o - c) <= 30 for o in ops) for c in along):
                        ok = True
                if ok:
                    used.append(member)
            checked += 1
            if not ok:
                faults.append(f"{name} {kind} {length:.1f}: no member of the file carries an operation at each of its "
                              f"{len(centres)} studs")
    return faults, checked


def main():
    sheet, fmt, machine = sys.argv[1:4]
    tolerance = 0.05 if fmt in ("mas", "lonta") else 0.5
    drawn = sorted(sheet_members(sheet), key=lambda m: m[1])
    written = sorted(file_lengths(fmt, machine))
    if not drawn:
        print("the sheet holds no member")
        return
    if len(drawn) != len(written):
        print(f"{len(drawn)} members drawn, {len(written)} written")
        return
    wrong = [f"{k} {d:.1f} written {w:.1f}" for (k, d), w in zip(drawn, written) if abs(d - w) > tolerance]
    print("\n".join(wrong) if wrong else f"{len(drawn)} members agree")
    if fmt in ("mas", "cnc"):
        faults, checked = plate_operations(sheet, fmt, machine)
        print("\n".join(faults) if faults else f"{checked} plates with an operation at each of their studs")


main()

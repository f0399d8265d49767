# Reads the members of a panel sheet (ezdxf) and the member entries of a customer machine file, and
# says whether they agree member by member: every roll-formed member of the sheet (a "detail
# material" trace of any kind but a lintel, head beam or strap) written once, at its length.
#   read_customer_file.py <sheet.dxf> <format> <machine file>
# format: "mas" (Brackmoore: count line, member lines of five fields and more, operation lines of
# two), "lonta" (58-column records, a member's ending in 00), "cnc" (the .cnc, -W.job and Tavish
# files: "  <frame>-<n> <kind>" headings, the length the first code-1 line under each).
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


main()

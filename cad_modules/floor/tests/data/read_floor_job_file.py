# Reads a floor's Vandrel job file against the drawing it was made from, one item a line:
#   project <fields> | <fields>          the project file's two records, fields unquoted
#   job <record kind> <state>            the job and floor records
#   <code> <label>-<section> <length> x<count>   the member lines, grouped
#   unmatched <n>                        member lines that no member of the drawing gives, and
#   missing <n>                          members of the drawing that no member line gives
#   cut <layer> <a>|<b> x<count>         the members cut at an angle at an end, by the angles of
#                                        their ends off square (whole degrees, the lesser first)
#   pier <x>,<y>                         the pier and post lines by their centre
# A member line is expected for every TRACE carrying a MEMBER record (zf_member): its part
# number or code, label and section, its length along its sides to its farthest corner (the middles
# of its ends where they are square), and its own four corners as drawn, 10, 11, 12, 13: a member is
# drawn at its section's actual width (field 16), which is checked ("width <label> <drawn> <actual>"
# where it is not).
import csv
import math
import shlex
import sys
from collections import Counter

import ezdxf

drawing, project_path, job_path = sys.argv[1:4]


def rows(path):
    with open(path, newline="") as f:
        text = f.read()
    assert text.endswith("\r\n") and "\n" not in text.replace("\r\n", ""), path + " is not CR LF throughout"
    return list(csv.reader(text.split("\r\n")[:-1]))


def text_of(e, app):
    tags = e.get_xdata(app) if e.has_xdata(app) else []
    return next((v for code, v in tags if code == 1000), "")


def whole(v):
    # A half is rounded up whatever the arithmetic's noise: 4762.4999999 read back is 4762.5.
    return str(int(math.floor(round(v, 6) + 0.5)))


expected = Counter()
cuts = Counter()
for e in ezdxf.readfile(drawing).modelspace().query("TRACE"):
    record = text_of(e, "zf_member")
    if not record:
        continue
    fields = shlex.split(record)
    c = [e.dxf.get(n) for n in ("vtx0", "vtx1", "vtx2", "vtx3")]
    side = (c[2] - c[0]).normalize()
    # The width square across the long sides, against the section's.
    drawn = abs(side.x * (c[1] - c[0]).y - side.y * (c[1] - c[0]).x)
    if abs(drawn - float(fields[16])) > 0.01:
        print("width", text_of(e, "zf_label"), "%g" % drawn, fields[16])
    # An end cut at an angle is measured at its far corner: the corners' reach along the sides.
    reach = [p.dot(side) for p in c]
    length = max(reach) - min(reach)
    ends = sorted(round(abs(90 - math.degrees(math.acos(abs((q - p).normalize().dot(side)))))) for p, q in
                  ((c[0], c[1]), (c[2], c[3])))
    if ends[1] > 0:
        cuts[(e.dxf.layer, "%d|%d" % tuple(ends))] += 1
    points = []
    for p in c:
        points += [whole(p.x), whole(p.y)]
    expected[tuple(["EF", fields[14], text_of(e, "zf_label") + "-" + fields[1], "lm", "1", whole(length),
                    "#FALSE#", "#FALSE#"] + points)] += 1

# The project file's records each begin with a blank, which the csv reader would keep in the field.
print("project", " | ".join(",".join(next(csv.reader([",".join(r).strip()]))) for r in rows(project_path)))
job = rows(job_path)
print("job", job[0][0], job[0][3], job[1][0], job[1][1])
written = Counter(tuple(r) for r in job[2:] if r[0] == "EF")
groups = Counter()
for r, n in written.items():
    groups[(r[1], r[2], r[5])] += n
for (code, name, length), n in sorted(groups.items()):
    print(code, name, length, "x%d" % n)
print("unmatched", sum((written - expected).values()))
print("missing", sum((expected - written).values()))
for (layer, angles), n in sorted(cuts.items()):
    print("cut", layer, angles, "x%d" % n)
for r in job[2:]:
    if r[0] == "C":
        xs, ys = [float(v) for v in r[2::2]], [float(v) for v in r[3::2]]
        print("pier", r[1], "%g,%g" % (round(sum(xs) / 4), round(sum(ys) / 4)))

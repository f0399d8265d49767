# Reads a webbed floor's generic machine file (VERSION 16 CSV) against the layout it was made
# from, one item a line:
#   layout <label> x<count> <length>     the webbed joists of the floor (TRACEs on zf_joist whose
#                                        MEMBER record is of the type "Webbed Joist"), by label
#   copies <label> <n> of <count>        the copies the file makes of each, numbered 1..n
#   <label>: <member> <section> <kind> <length> x<n> | ...   what one copy is made of, the same
#                                        for every copy (else "differs")
import csv
import math
import shlex
import sys
from collections import Counter, defaultdict

import ezdxf

drawing, machine = sys.argv[1:3]


def text_of(e, app):
    tags = e.get_xdata(app) if e.has_xdata(app) else []
    return next((v for code, v in tags if code == 1000), "")


layout = defaultdict(Counter)
for e in ezdxf.readfile(drawing).modelspace().query("TRACE[layer==\"zf_joist\"]"):
    record = text_of(e, "zf_member")
    if record and shlex.split(record)[2] == "Webbed Joist":
        c = [e.dxf.get(n) for n in ("vtx0", "vtx1", "vtx2", "vtx3")]
        layout[text_of(e, "zf_label")][round(((c[0] + c[1]) / 2).distance((c[2] + c[3]) / 2))] += 1
for label in sorted(layout):
    for length, n in sorted(layout[label].items()):
        print("layout", label, "x%d" % n, length)

with open(machine, newline="") as f:
    text = f.read()
assert text.endswith("\r\n") and "\n" not in text.replace("\r\n", ""), "not CR LF throughout"
rows = list(csv.reader(text.split("\r\n")[:-1]))
assert rows[0] == ["VERSION 16.0.0"] and rows[1][0] == "DETAILS", rows[:2]
copies = defaultdict(lambda: defaultdict(Counter))
for r in rows[2:]:
    assert r[0] == "COMPONENT", r
    if r[1] == "Scrap":
        continue
    joist, member = r[1].split("-", 1)
    label, number = joist[:-1].split("[")
    copies[label][int(number)][(member, r[2], r[3], r[7])] += 1
for label in sorted(copies):
    numbers = sorted(copies[label])
    assert numbers == list(range(1, len(numbers) + 1)), numbers
    print("copies", label, len(numbers), "of", sum(layout[label].values()))
    kinds = {tuple(sorted(c.items())) for c in copies[label].values()}
    if len(kinds) != 1:
        print(label + ": differs")
        continue
    print(label + ":", " | ".join("%s %s %s %s x%d" % (k + (n,)) for k, n in sorted(kinds.pop())))

#!/usr/bin/python3
"""What a first truss job left: the drawing's audit, each truss sheet the builder drew (its border's
take-off record's label and quantity, the member outlines and the status text inside the border)
and the machine CSV file's members by truss, read by ezdxf and Python's csv module.

usage: read_first_job.py drawing.dxf [machine.csv]

Prints "audit errors N", then per sheet "sheet LABEL quantity Q members M status 'TEXT'", then per
truss of the CSV "csv LABEL copies C members M" (M the distinct members of one copy), sorted."""
import csv
import re
import sys

import ezdxf

doc = ezdxf.readfile(sys.argv[1])
auditor = doc.audit()
print("audit errors", len(auditor.errors))
msp = doc.modelspace()
KINDS = ("truss bchord", "truss tchord", "truss hchord", "truss wchord", "truss rchord")


def box(points):
    xs, ys = [p[0] for p in points], [p[1] for p in points]
    return min(xs), min(ys), max(xs), max(ys)


def inside(b, p):
    return b[0] <= p[0] <= b[2] and b[1] <= p[1] <= b[3]


sheets = []
for e in msp.query("LWPOLYLINE"):
    if e.has_xdata("takeoff data"):
        fields = re.findall(r'"[^"]*"|\S+', e.get_xdata("takeoff data")[0][1])
        sheets.append((fields[2], int(fields[24]), box([v[:2] for v in e.get_points()])))
for label, quantity, b in sorted(sheets):
    members = sum(1 for e in msp.query("LWPOLYLINE")
                  if any(e.has_xdata(k) for k in KINDS) and all(inside(b, v[:2]) for v in e.get_points()))
    status = [t.dxf.text for t in msp.query("TEXT") if t.has_xdata("engineer data") and inside(b, t.dxf.insert)]
    print("sheet", label, "quantity", quantity, "members", members, "status", repr(status[0] if status else ""))

if len(sys.argv) < 3:
    sys.exit(0)
copies, members = {}, {}
with open(sys.argv[2], newline="") as f:
    for row in csv.reader(f):
        if not row or row[0] != "COMPONENT" or row[1] == "Scrap":
            continue
        m = re.fullmatch(r"(.+)\[(\d+)\]-(.+)", row[1])
        label, copy, mark = m.groups() if m else (row[1].split("-")[0], "1", row[1])
        copies.setdefault(label, set()).add(copy)
        members.setdefault((label, copy), set()).add(mark)
for label in sorted(copies):
    counts = {len(members[(label, c)]) for c in copies[label]}
    print("csv", label, "copies", len(copies[label]), "members", ",".join(str(n) for n in sorted(counts)))

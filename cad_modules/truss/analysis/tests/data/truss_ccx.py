#!/usr/bin/python3
"""The axial forces of a pin-jointed plane truss by calculix-ccx (T3D2 elements).

Argument 1: a work folder; argument 2: the truss, one record a line:
  node x y fixed-x fixed-y fx fy      (fixed: 1 or 0; loads in N)
  member a b E A
Prints the axial force of each member (tension positive), computed from the node displacements
ccx reports: E A / L times the elongation.
"""
import os
import re
import subprocess
import sys

work, source = sys.argv[1], sys.argv[2]
nodes, members = [], []
for line in open(source):
    f = line.split()
    if f and f[0] == "node":
        nodes.append((float(f[1]), float(f[2]), f[3] == "1", f[4] == "1", float(f[5]), float(f[6])))
    elif f:
        members.append((int(f[1]), int(f[2]), float(f[3]), float(f[4])))



def inp(v):
    """A number as ccx reads it: it takes at most 20 characters of a field and drops the rest."""
    return f"{v:.12g}"


os.makedirs(work, exist_ok=True)
with open(os.path.join(work, "truss.inp"), "w") as out:
    out.write("*NODE, NSET=NALL\n")
    for i, n in enumerate(nodes, 1):
        out.write(f"{i}, {inp(n[0])}, {inp(n[1])}, 0.0\n")
    # One element set, material and section per member: each keeps its own E and A.
    for i, m in enumerate(members, 1):
        out.write(f"*ELEMENT, TYPE=T3D2, ELSET=E{i}\n{i}, {m[0]}, {m[1]}\n")
    for i, m in enumerate(members, 1):
        out.write(f"*MATERIAL, NAME=M{i}\n*ELASTIC\n{inp(m[2])}, 0.3\n")
        out.write(f"*SOLID SECTION, ELSET=E{i}, MATERIAL=M{i}\n{inp(m[3])}\n")
    out.write("*BOUNDARY\nNALL, 3, 3\n")
    for i, n in enumerate(nodes, 1):
        if n[2]:
            out.write(f"{i}, 1, 1\n")
        if n[3]:
            out.write(f"{i}, 2, 2\n")
    out.write("*STEP\n*STATIC\n*CLOAD\n")
    for i, n in enumerate(nodes, 1):
        if n[4]:
            out.write(f"{i}, 1, {inp(n[4])}\n")
        if n[5]:
            out.write(f"{i}, 2, {inp(n[5])}\n")
    out.write("*NODE PRINT, NSET=NALL\nU\n*END STEP\n")

subprocess.run(["ccx", "-i", "truss"], cwd=work, check=True, stdout=subprocess.DEVNULL)
u = {}
reading = False
for line in open(os.path.join(work, "truss.dat")):
    if "displacements" in line:
        reading = True
        continue
    f = line.split()
    if reading and len(f) == 4 and re.fullmatch(r"\d+", f[0]):
        u[int(f[0])] = (float(f[1]), float(f[2]))
for a, b, E, A in members:
    (xa, ya), (xb, yb) = nodes[a - 1][:2], nodes[b - 1][:2]
    L = ((xb - xa) ** 2 + (yb - ya) ** 2) ** 0.5
    c, s = (xb - xa) / L, (yb - ya) / L
    elong = (u[b][0] - u[a][0]) * c + (u[b][1] - u[a][1]) * s
    print(repr(E * A / L * elong))

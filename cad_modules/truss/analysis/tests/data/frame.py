#!/usr/bin/python3
"""A plane frame by the direct stiffness method with numpy, as a check of the module's solver.

Input (argument 1), one record a line:
  node x y code fx fy m        code: x, y, rotation, "R" free / "F" fixed; loads in N and Nmm
  member a b ends E A I qx qy qt
                               ends: "F" rigid / "R" pinned for ends A and B; qx, qy spread loads
                               in global directions and qt across the member, in N/mm
Every member is a rigid-ended beam element; a pinned end gets a rotation of its own, which no
other element shares, in place of the node's; a node where only pinned ends meet has no rotation
of its own (its rotation prints as nan). Prints one line per node (ux uy rz), then one per
member (N MA MB): the elongation force and the end moments acting on the member, anticlockwise
positive.
"""
import sys

import numpy as np

nodes, members = [], []
for line in open(sys.argv[1]):
    f = line.split()
    if not f:
        continue
    if f[0] == "node":
        nodes.append((float(f[1]), float(f[2]), f[3], float(f[4]), float(f[5]), float(f[6])))
    else:
        members.append((int(f[1]), int(f[2]), f[3]) + tuple(float(v) for v in f[4:10]))

dof = {}  # (node, component) or ("end", member, end) -> index
for i, n in enumerate(nodes, 1):
    for c in range(3):
        dof[(i, c)] = len(dof)
ends = []
for m, (a, b, code, *_rest) in enumerate(members):
    e = []
    for k, node in ((0, a), (1, b)):
        if code[k] == "R":
            dof[("end", m, k)] = len(dof)
            e.append(dof[("end", m, k)])
        else:
            e.append(dof[(node, 2)])
    ends.append(e)

size = len(dof)
K = np.zeros((size, size))
F = np.zeros(size)
elements = []
for m, (a, b, code, E, A, I, qx, qy, qt) in enumerate(members):
    (xa, ya), (xb, yb) = nodes[a - 1][:2], nodes[b - 1][:2]
    L = np.hypot(xb - xa, yb - ya)
    c, s = (xb - xa) / L, (yb - ya) / L
    k = np.zeros((6, 6))
    ea, ei = E * A / L, E * I
    k[0, 0] = k[3, 3] = ea
    k[0, 3] = k[3, 0] = -ea
    beam = np.array([[12 / L**3, 6 / L**2, -12 / L**3, 6 / L**2],
                     [6 / L**2, 4 / L, -6 / L**2, 2 / L],
                     [-12 / L**3, -6 / L**2, 12 / L**3, -6 / L**2],
                     [6 / L**2, 2 / L, -6 / L**2, 4 / L]]) * ei
    idx = [1, 2, 4, 5]
    for r in range(4):
        for q in range(4):
            k[idx[r], idx[q]] = beam[r, q]
    T = np.zeros((6, 6))
    for o in (0, 3):
        T[o:o + 2, o:o + 2] = [[c, s], [-s, c]]
        T[o + 2, o + 2] = 1
    qa = c * qx + s * qy
    qv = qt - s * qx + c * qy
    feq = np.array([qa * L / 2, qv * L / 2, qv * L**2 / 12, qa * L / 2, qv * L / 2, -qv * L**2 / 12])
    g = [dof[(a, 0)], dof[(a, 1)], ends[m][0], dof[(b, 0)], dof[(b, 1)], ends[m][1]]
    K[np.ix_(g, g)] += T.T @ k @ T
    F[g] += T.T @ feq
    elements.append((g, k, T, feq, ea))

for i, n in enumerate(nodes, 1):
    F[dof[(i, 0)]] += n[3]
    F[dof[(i, 1)]] += n[4]
    F[dof[(i, 2)]] += n[5]

codes_freeing = {"RRR", "RFR", "RFF", "FRR", "FRF", "FFR"}
free = [d for key, d in dof.items() if key[0] == "end"]
# A node's rotation that no rigid end shares and no moment loads is no unknown of the frame.
turned = {a for a, b, code, *_r in members if code[0] != "R"} | {b for a, b, code, *_r in members if code[1] != "R"}
for i, n in enumerate(nodes, 1):
    for comp in range(3):
        if comp == 2 and i not in turned and n[5] == 0:
            continue
        if n[2] in codes_freeing and n[2][comp] == "R":
            free.append(dof[(i, comp)])
free.sort()


def rotation_held(i):
    code = nodes[i - 1][2]
    return not (code in codes_freeing and code[2] == "R")


U = np.zeros(size)
U[free] = np.linalg.solve(K[np.ix_(free, free)], F[free])

for i in range(1, len(nodes) + 1):
    rz = repr(U[dof[(i, 2)]]) if dof[(i, 2)] in free or rotation_held(i) else "nan"
    print(repr(U[dof[(i, 0)]]), repr(U[dof[(i, 1)]]), rz)
for g, k, T, feq, ea in elements:
    d = T @ U[g]
    f = k @ d - feq
    print(repr(ea * (d[3] - d[0])), repr(f[2]), repr(f[5]))

#!/usr/bin/python3
"""The method of joints for a statically determinate pin-jointed plane truss, with numpy.

Input (argument 1), one record a line:
  node x y fix fy      fix: x and y "F" held / "R" free; fy the vertical load (N, up positive)
  member a b           nodes counted from 1
Two equilibrium equations per node, one unknown per member force (tension positive) and per held
direction; prints the member forces, then the support reactions (force on the node) in node
order, x before y, one number a line."""
import sys

import numpy as np

nodes, members = [], []
for line in open(sys.argv[1]):
    f = line.split()
    if f and f[0] == "node":
        nodes.append((float(f[1]), float(f[2]), f[3], float(f[4])))
    elif f and f[0] == "member":
        members.append((int(f[1]) - 1, int(f[2]) - 1))

reactions = [(n, c) for n, node in enumerate(nodes) for c in range(2) if node[2][c] == "F"]
A = np.zeros((2 * len(nodes), len(members) + len(reactions)))
b = np.zeros(2 * len(nodes))
for k, (i, j) in enumerate(members):
    (xi, yi), (xj, yj) = nodes[i][:2], nodes[j][:2]
    length = np.hypot(xj - xi, yj - yi)
    ux, uy = (xj - xi) / length, (yj - yi) / length
    # A member in tension pulls each of its nodes towards the other.
    A[2 * i, k] += ux
    A[2 * i + 1, k] += uy
    A[2 * j, k] -= ux
    A[2 * j + 1, k] -= uy
for k, (n, c) in enumerate(reactions):
    A[2 * n + c, len(members) + k] = 1
for n, node in enumerate(nodes):
    b[2 * n + 1] = -node[3]
x = np.linalg.solve(A, b)
for v in x:
    print(repr(float(v)))

#!/usr/bin/python3
"""Checks the analysis models of a truss_dump --build --model output (argument 1).

For every truss: each element names two nodes that exist, the nodes lie where the element's
own projection says (within 10 mm: ends merge into nodes up to 5 mm away), every node belongs to
an element, and the elements join all nodes into one frame (also in a truss that is not analysed:
its members are one piece all the same). Prints one line per fault and "ok <trusses>" when there
is none."""
import sys

faults, trusses = [], 0
models, current = [], None
for line in open(sys.argv[1]):
    f = line.split()
    if not f:
        continue
    if f[0] == "truss" and len(f) > 2:
        name = f[2]
    elif f[0] == "model":
        current = {"name": name, "nodes": {}, "elements": [], "count": int(f[2])}
        models.append(current)
    elif f[0] == "node" and current is not None:
        current["nodes"][int(f[1])] = (float(f[2]), float(f[3]))
    elif f[0] == "element" and current is not None:
        current["elements"].append((int(f[1]), int(float(f[2])), int(float(f[3])), float(f[4]), float(f[5])))

for m in models:
    trusses += 1
    nodes, name = m["nodes"], m["name"]
    if len(nodes) != m["count"]:
        faults.append(f"{name}: {len(nodes)} nodes listed, {m['count']} counted")
    parent = {n: n for n in nodes}

    def find(n):
        while parent[n] != n:
            parent[n] = parent[parent[n]]
            n = parent[n]
        return n

    used = set()
    for e, a, b, dx, dy in m["elements"]:
        a, b = abs(a), abs(b)
        if a not in nodes or b not in nodes:
            faults.append(f"{name}: element {e} names node {a if a not in nodes else b}")
            continue
        (xa, ya), (xb, yb) = nodes[a], nodes[b]
        if abs(xb - xa - dx) > 10 or abs(yb - ya - dy) > 10:
            faults.append(f"{name}: element {e} runs {dx:.1f},{dy:.1f} but its nodes {a} and {b} lie "
                          f"{xb - xa:.1f},{yb - ya:.1f} apart")
        used.update((a, b))
        parent[find(a)] = find(b)
    for n in nodes:
        if n not in used:
            faults.append(f"{name}: node {n} belongs to no element")
    if len({find(n) for n in nodes}) > 1:
        faults.append(f"{name}: the elements make {len({find(n) for n in nodes})} separate frames")

for fault in faults:
    print(fault)
if not faults:
    print(f"ok {trusses}")

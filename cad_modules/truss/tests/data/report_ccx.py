#!/usr/bin/python3
"""One truss of a printed engineering report (pdftotext -layout) rebuilt and solved by calculix-ccx.

usage: report_ccx.py WORK REPORT.txt TRUSS SECTIONS

SECTIONS holds one line per section of the report's material table: its shape and the seven
printed dimensions, then its area and its second moment about the axis of in-plane bending (mm^2,
mm^4), as the section calculator gives them.

The model is built from what the report prints and nothing else: the nodes with their fixity and
node loads, the members with their end nodes (a negative number: the member ends there, pinned),
the spread loads of each load case (N/mm, global x and y), and the self weight of every member,
7.698e-5 N/mm per mm^2 of steel times the dead-load factor the case's name gives ("1.2G + 1.5Q":
1.2, "1.0Q": none), vertical. Every chord is a line of B31 beams, one to about 15 mm; a pinned end
is a node of its own, tied to the joint in x and y. A web (pinned at both ends, with no spread
load) is one T3D2 bar between the joints: as a B31 beam tied to a joint by its pinned ends, ccx's
expansion of it into a solid bent it where nothing does (12 N m in an unloaded web of the hip
end's truncated truss, its force ten times the frame's). The beams' shear modulus is ten times E, so
that they bend nearly as the module's Euler-Bernoulli members.

The printed results are checked twice. Against a numpy stiffness solution of the same plane frame
(analysis/tests/data/frame.py, Euler-Bernoulli members, pinned ends turning on their own), every
load case: each member's axial force within 1 % or 1 % of the case's largest, each chord's moments
at start, middle and end (a chord: a member that carries a spread load or is rigid at an end; a web
pinned at both ends is reported unbent) within 6 % or 3 % of the case's largest chord moment, as the
report prints its nodes to the whole millimetre and the chord stubs of 75 to 81 mm between close
joints take that rounding into their slope. Against ccx, the cases without a point load:
each member's axial force within 2 % or 1 % of the case's largest, each chord moment within 15 %
of the case's largest chord moment. ccx expands its beams into solids, and the chord stubs between
close joints (73 to 81 mm long, against the 123 mm deep rectangle of the channel's area and second
moment) bend as deep blocks rather than as members, which moves the smaller moments near them by a
few newton metres (3.8 N m, 14 % of the case's largest, beside the 73 mm stub of the hip end's
truncated truss, where numpy agrees with the report within 1 %); the case's largest chord moment agrees within 0.5 % (8 % in wind uplift, where
it stands beside such a stub). The printed support reactions are compared with the case's loads by
statics in every case. The report prints each node load to the newton (0.001 kN), which moves
what the rebuilt frame carries by up to half a newton a loaded node (a truss standing on this one
loads it at several): each check allows twice that, a newton a loaded node of the case, beside its
own tolerance. Prints each disagreement and, when there is none, "agree"."""
import math
import os
import re
import subprocess
import sys

from truss_report import read_sections, read_tables

work, report, truss, sections_path = sys.argv[1:5]
SELF_WEIGHT = 7.698e-5  # N/mm per mm^2

# ---- the report
tables, case_names = read_tables(report, truss, ("Node Inputs", "Member Inputs", "Material Inputs", "Node Results",
                                                 "Member Results"))
cases = sorted(case_names)
if not cases:
    sys.exit("no load case of truss " + truss + " in the report")
sections = read_sections(sections_path)


def dead_factor(name):
    m = re.search(r"([0-9.]+)G\b", name)
    return float(m.group(1)) if m else 0.0


first = cases[0]
node_rows = tables[("Node Inputs", first)]
nodes = {i: (float(r[0]), float(r[1]), r[2] + (" " + r[3] if r[2] in ("X", "Y") else "")) for i, r in node_rows.items()}
member_rows = tables[("Member Inputs", first)]
material_rows = tables[("Material Inputs", first)]
members = {}
for i, r in member_rows.items():
    a, b = int(r[0]), int(r[1])
    mat = material_rows[i]
    area, inertia = sections[" ".join(mat[1:9])]
    members[i] = {"a": abs(a), "b": abs(b), "pin_a": a < 0, "pin_b": b < 0, "area": area, "inertia": inertia}


def spread(case, i):
    r = tables[("Member Inputs", case)][i]
    return float(r[4]), float(r[5])  # kN/m = N/mm


for i, m in members.items():
    m["loaded"] = any(spread(c, i) != (0.0, 0.0) for c in cases)
    # A web pinned at both ends with no spread load is reported unbent; a chord bends.
    m["chord"] = m["loaded"] or not (m["pin_a"] and m["pin_b"])
    (xa, ya, _), (xb, yb, _) = nodes[m["a"]][:3], nodes[m["b"]][:3]
    m["length"] = math.hypot(xb - xa, yb - ya)


def fixity(text):
    # A roller is named by the direction it rolls: the X roller holds y, the Y roller x.
    return {"Pinned": (1, 2), "X Roller": (2,), "Y Roller": (1,), "Fixed": (1, 2, 6)}.get(text, ())


def inp(v):
    """A number as ccx reads it: it takes at most 20 characters of a field and drops the rest, so
    that 9.689039495413075e-05 (21) would be read as 9.689039495413075e-0."""
    return f"{v:.12g}"


# ---- the ccx model: joints keep their numbers; beam nodes from 100001 on
os.makedirs(work, exist_ok=True)
out = ["*NODE, NSET=NALL"]
for i, (x, y, _) in nodes.items():
    out.append(f"{i}, {inp(x)}, {inp(y)}, 0.0")
# A joint that no rigid end reaches would hold its loads on nothing: the first pinned end there
# takes the joint itself, which is still a pin, as nothing else turns with it.
attached = {i: 0 for i in nodes}
for m in members.values():
    if not m["chord"]:
        continue
    attached[m["a"]] += not m["pin_a"]
    attached[m["b"]] += not m["pin_b"]
own_end = {}
for i, m in members.items():
    if not m["chord"]:
        continue
    for end, joint in ((0, m["a"]), (1, m["b"])):
        pinned = m["pin_a"] if end == 0 else m["pin_b"]
        own_end[(i, end)] = pinned and attached[joint] > 0
        if pinned and attached[joint] == 0:
            attached[joint] += 1
equations = []
beam_nodes = {}  # member -> its node numbers, start to end
next_node = 100001
for i, m in members.items():
    if not m["chord"]:
        continue
    (xa, ya, _), (xb, yb, _) = nodes[m["a"]], nodes[m["b"]]
    sub = m["sub"] = max(4, min(60, round(m["length"] / 15)))
    ids = []
    for k in range(sub + 1):
        end = 0 if k == 0 else 1 if k == sub else None
        if end is not None and not own_end[(i, end)]:
            ids.append(m["a"] if end == 0 else m["b"])
            continue
        t = k / sub
        out.append(f"{next_node}, {inp(xa + t * (xb - xa))}, {inp(ya + t * (yb - ya))}, 0.0")
        if end is not None:
            equations.append((next_node, m["a"] if end == 0 else m["b"]))
        ids.append(next_node)
        next_node += 1
    beam_nodes[i] = ids
element = 1
for i, m in members.items():
    if not m["chord"]:
        # A web turning freely at both ends carries its force along it alone: a two-node bar on
        # the joints themselves.
        out += [f"*ELEMENT, TYPE=T3D2, ELSET=M{i}", f"{element}, {m['a']}, {m['b']}"]
        m["element"] = element
        element += 1
        continue
    out.append(f"*ELEMENT, TYPE=B31, ELSET=M{i}")
    ids = beam_nodes[i]
    for k in range(m["sub"]):
        out.append(f"{element}, {ids[k]}, {ids[k + 1]}")
        element += 1
out += ["*MATERIAL, NAME=STEEL", "*ELASTIC, TYPE=ENGINEERING CONSTANTS",
        "200000, 200000, 200000, 0, 0, 0, 2e6, 2e6,", "2e6, 0", "*DENSITY", "1.0"]
for i, m in members.items():
    if not m["chord"]:
        out.append(f"*SOLID SECTION, ELSET=M{i}, MATERIAL=STEEL\n{inp(m['area'])}")
        continue
    # A rectangle of the section's area and second moment, deep in the truss plane.
    h = math.sqrt(12 * m["inertia"] / m["area"])
    out.append(f"*BEAM SECTION, ELSET=M{i}, MATERIAL=STEEL, SECTION=RECT\n{inp(m['area'] / h)}, {inp(h)}\n0, 0, 1")
if equations:
    out.append("*EQUATION")
    for own, joint in equations:
        out += ["2", f"{own}, 1, 1.0, {joint}, 1, -1.0", "2", f"{own}, 2, 1.0, {joint}, 2, -1.0"]
out.append("*BOUNDARY\nNALL, 3, 3")
for i, (_, _, fix) in nodes.items():
    for d in fixity(fix):
        out.append(f"{i}, {d}, {d}")

webs = [i for i, m in members.items() if not m["chord"]]
if webs:
    out.append("*ELSET, ELSET=WEBS")
    out += [f"M{i}," for i in webs]
applied = {}  # case -> the vertical sum of its loads, N
for c in cases:
    dead = dead_factor(case_names[c])
    node_loads = [(i, float(r[-3]) * 1000, float(r[-2]) * 1000) for i, r in tables[("Node Inputs", c)].items()]
    total_y = sum(fy for _, _, fy in node_loads)
    dloads = []
    for i, m in members.items():
        wx, wy = spread(c, i)
        wy -= dead * SELF_WEIGHT * m["area"]
        total_y += wy * m["length"]
        if wx or wy:
            w = math.hypot(wx, wy)
            dloads.append(f"M{i}, GRAV, {inp(w / m['area'])}, {inp(wx / w)}, {inp(wy / w)}, 0")
    applied[c] = total_y
    out += ["*STEP", "*STATIC", "*CLOAD, OP=NEW"]
    for i, fx, fy in node_loads:
        if fx:
            out.append(f"{i}, 1, {inp(fx)}")
        if fy:
            out.append(f"{i}, 2, {inp(fy)}")
    out.append("*DLOAD, OP=NEW")
    out += dloads
    out += ["*EL FILE, SECTION FORCES, OUTPUT=2D", "S"]
    if webs:
        out += ["*EL PRINT, ELSET=WEBS", "S"]
    out.append("*END STEP")
with open(os.path.join(work, "truss.inp"), "w") as f:
    f.write("\n".join(out) + "\n")
subprocess.run(["ccx", "-i", "truss"], cwd=work, check=True, stdout=subprocess.DEVNULL)

# ---- ccx's section forces per step (.frd): shear, axial force and moment in words 2, 3 and 5


def frd_number(text):
    """A number of the .frd file's fixed columns; one too small for a two-digit exponent is written
    without its "E" ("1.23456-105") and is as good as 0."""
    try:
        return float(text)
    except ValueError:
        if re.fullmatch(r"\s*-?\d\.\d+-\d{3}\s*", text):
            return 0.0
        raise


section_forces = []
reading = False
for line in open(os.path.join(work, "truss.frd")):
    if line.startswith(" -4  STRESS"):
        section_forces.append({})
        reading = True
        continue
    if reading and line.startswith(" -3"):
        reading = False
        continue
    if reading and line.startswith(" -1"):
        section_forces[-1][int(line[3:13])] = [frd_number(line[13 + 12 * k:25 + 12 * k]) for k in range(6)]
if len(section_forces) != len(cases):
    sys.exit("ccx gave %d steps for %d load cases" % (len(section_forces), len(cases)))


# The webs' stresses per step (.dat): ccx expands each bar into a solid and prints the global
# stresses at its integration points; their mean turned onto the bar's axis is its axial stress.
web_stress = []
if webs:
    reading = False
    for line in open(os.path.join(work, "truss.dat")):
        if line.strip().startswith("stresses"):
            web_stress.append({})
            reading = True
            continue
        words = line.split()
        if reading and len(words) >= 8 and words[0].isdigit():
            sxx, syy, sxy = float(words[2]), float(words[3]), float(words[5])
            web_stress[-1].setdefault(int(words[0]), []).append((sxx, syy, sxy))
        elif reading and words:
            reading = False
    if len(web_stress) != len(cases):
        sys.exit("ccx printed the webs' stresses of %d steps for %d load cases" % (len(web_stress), len(cases)))


def solve3(a, b):
    a = [row[:] + [v] for row, v in zip(a, b)]
    for col in range(3):
        p = max(range(col, 3), key=lambda r: abs(a[r][col]))
        a[col], a[p] = a[p], a[col]
        for r in range(3):
            if r != col:
                f = a[r][col] / a[col][col]
                a[r] = [x - f * y for x, y in zip(a[r], a[col])]
    return [a[r][3] / a[r][r] for r in range(3)]


def member_results(step, i):
    """The axial force (N) and the moments (Nmm) at start, middle and end of a member. ccx puts on
    each inner beam node the mean of its two elements' section forces, which stands a quarter of
    the moment's second difference over an element from the moment there: a parabola through them,
    so corrected, gives the member's moment anywhere along it."""
    if not members[i]["chord"]:
        m = members[i]
        (xa, ya, _), (xb, yb, _) = nodes[m["a"]], nodes[m["b"]]
        c, s = (xb - xa) / m["length"], (yb - ya) / m["length"]
        points = web_stress[step][m["element"]]
        axial = sum(sxx * c * c + syy * s * s + 2 * sxy * c * s for sxx, syy, sxy in points) / len(points)
        return axial * m["area"], (0.0, 0.0, 0.0)
    ids, sub, length = beam_nodes[i], members[i]["sub"], members[i]["length"]
    h = length / sub
    s = [k * h for k in range(1, sub)]
    m = [section_forces[step][ids[k]][4] for k in range(1, sub)]
    n = [section_forces[step][ids[k]][2] for k in range(1, sub)]
    sums = [[sum(x ** (p + q) for x in s) for q in range(3)] for p in range(3)]
    c = solve3(sums, [sum(y * x ** p for x, y in zip(s, m)) for p in range(3)])
    c[0] -= 2 * c[2] * h * h / 4
    at = lambda x: c[0] + c[1] * x + c[2] * x * x
    return n[len(n) // 2], (at(0), at(length / 2), at(length))




def numpy_frame(c):
    """Axial force (N) and start, middle and end moments (Nmm, the report's sense) of every member
    in case c, by frame.py."""
    dead = dead_factor(case_names[c])
    path = os.path.join(work, f"frame{c}.txt")
    loads = {}
    with open(path, "w") as f:
        for i, (x, y, fix) in nodes.items():
            held = fixity(fix)
            code = ("F" if 1 in held else "R") + ("F" if 2 in held else "R") + ("F" if 6 in held else "R")
            r = tables[("Node Inputs", c)][i]
            f.write(f"node {x!r} {y!r} {code} {float(r[-3]) * 1000!r} {float(r[-2]) * 1000!r} 0\n")
        for i, m in members.items():
            wx, wy = spread(c, i)
            wy -= dead * SELF_WEIGHT * m["area"]
            loads[i] = (wx, wy)
            ends = ("R" if m["pin_a"] else "F") + ("R" if m["pin_b"] else "F")
            f.write(f"member {m['a']} {m['b']} {ends} 200000 {m['area']!r} {m['inertia']!r} {wx!r} {wy!r} 0\n")
    script = os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../analysis/tests/data/frame.py")
    lines = subprocess.run([sys.executable, script, path], check=True, capture_output=True, text=True).stdout.split("\n")
    answers = {}
    for k, i in enumerate(members):
        n, ma, mb = (float(v) for v in lines[len(nodes) + k].split()[:3])
        m = members[i]
        (xa, ya, _), (xb, yb, _) = nodes[m["a"]], nodes[m["b"]]
        wx, wy = loads[i]
        q = ((xb - xa) * wy - (yb - ya) * wx) / m["length"]
        answers[i] = (n, (ma, (ma - mb) / 2 + q * m["length"] ** 2 / 8, -mb))
    return answers


problems = []
compared = 0


def check(c, i, what, printed, expected, tolerance):
    if abs(printed - expected) > tolerance:
        problems.append(f"case {c} ({case_names[c]}) member {i}: {what} {printed / 1000:.3f}, expected {expected / 1000:.3f}")


for step, c in enumerate(cases):
    printed = {i: [float(v) * 1000 for v in tables[("Member Results", c)][i][:4]] for i in members}
    rounding = sum(1.0 for r in tables[("Node Inputs", c)].values() if float(r[-3]) != 0 or float(r[-2]) != 0)
    frame = numpy_frame(c)
    for name, answers, n_share, m_share in (("numpy", frame, 0.01, 0.01), ("ccx", None, 0.02, None)):
        if name == "ccx":
            if "P" in case_names[c]:
                continue
            # ccx's moments the other way round about the truss plane's normal
            answers = {i: (n, tuple(-v for v in ms)) for i, (n, ms) in ((i, member_results(step, i)) for i in members)}
        largest_n = max(abs(n) for n, _ in answers.values())
        largest_m = max(abs(v) for i, (_, ms) in answers.items() if members[i]["chord"] for v in ms)
        for i, (n, moments) in answers.items():
            compared += 1
            r = printed[i]
            check(c, i, name + " axial force (kN)", r[0], n, max(n_share * abs(n), 0.01 * largest_n, 1.5) + rounding)
            if not members[i]["chord"]:
                continue
            for where, p, q in zip(("start", "middle", "end"), r[1:4], moments):
                tolerance = max(0.06 * abs(q), 0.03 * largest_m) if m_share else 0.15 * largest_m
                check(c, i, f"{name} {where} moment (N-m)", p, q, max(tolerance, 1.5))
    # The supports carry every load of the case and the self weight its dead load factor gives.
    results = tables.get(("Node Results", c), {})
    support_y = sum(float(results[i][2]) + float(results[i][3]) for i in nodes if fixity(nodes[i][2]) and i in results)
    if not results or abs(support_y * 1000 - applied[c]) > max(0.005 * abs(applied[c]), 2) + rounding:
        problems.append(f"case {c} ({case_names[c]}): supports carry {support_y} kN, the loads {applied[c] / 1000:.3f}")

for p in problems:
    print(p)
print(f"{len(cases)} load cases, {compared} member results compared")
if not problems:
    print("agree")

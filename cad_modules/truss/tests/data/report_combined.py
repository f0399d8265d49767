#!/usr/bin/python3
"""The bending and compression ratios of one truss of a printed engineering report (pdftotext
-layout), worked by hand from what the report prints, against the printed "Mb.Nc" column.

usage: report_combined.py REPORT.txt TRUSS SECTIONS

SECTIONS as for report_ccx.py: one line per section of the material table, its shape and seven
dimensions, then its area and its second moment about the axis of in-plane bending.

AS/NZS 4600 (clause 3.5.1), from each member's printed axial force N* (compression), its moments at
the start, middle and end (the quarter points from the parabola through them: a member carries a
uniform spread load between its nodes), its printed capacities phi_c Ns, phi_c Nc, phi_b Ms and
phi_b Mb, its design length lx and the section's second moment:
  Ne = pi^2 E I / lx^2 (E = 200000 MPa), alpha_n = 1 - N*/Ne,
  Cm = 0.85 for a chord panel whose ends both run on, 1.0 where one is pinned: a panel runs from
  panel point to panel point through the nodes nothing holds (a free node where two members
  meet), and an end of a member line (a negative node number) is pinned,
  N*/(phi_c Nc) <= 0.15: N*/(phi_c Nc) + M*/(phi_b Mb),
  otherwise the larger of N*/(phi_c Nc) + Cm M*/(phi_b Mb alpha_n) and N*/(phi_c Ns) + M*/(phi_b Ms).
Where the check reaches the member's printed bending ratio Mb the printed value is the check's own
to its printed decimal; below it the report may print the whole percent, or the bending ratio where
the two round alike: within a percent of the check. Prints each disagreement, the governing member's working and, when none, "agree"."""
import math
import sys

from truss_report import read_sections, read_tables

report, truss, sections_path = sys.argv[1:4]
E = 200000.0

tables, names = read_tables(report, truss, ("Node Inputs", "Member Inputs", "Material Inputs", "Member Results",
                                            "Member Capacities", "Member Complience"))
sections = read_sections(sections_path)

cases = sorted(c for (t, c) in tables if t == "Member Complience")
if not cases:
    sys.exit("no compliance table of truss " + truss)
# The panels: an element's panel ends where it reaches a node something holds (a support, a web, a
# third member) or the end of its member line.
first = cases[0]
ends = {i: (int(r[0]), int(r[1])) for i, r in tables[("Member Inputs", first)].items()}
meeting = {}
for i, (a, b) in ends.items():
    for node in (abs(a), abs(b)):
        meeting.setdefault(node, []).append(i)
free = {i for i, r in tables[("Node Inputs", first)].items() if r[2] == "Free"}


def pinned_beyond(i, node):
    """Whether the panel of element i, followed through its end at `node` (signed as printed),
    ends pinned."""
    seen = {i}
    while node > 0 and node in free and len(meeting[node]) == 2:
        (j,) = [k for k in meeting[node] if k != i]
        if j in seen:
            return False
        seen.add(j)
        a, b = ends[j]
        node = b if abs(a) == node else a
        i = j
    return node < 0


problems = []
worst = None
for c in cases:
    for i, printed in tables[("Member Complience", c)].items():
        inputs = tables[("Member Inputs", c)][i]
        material = tables[("Material Inputs", c)][i]
        results = [float(v) for v in tables[("Member Results", c)][i][:4]]
        caps = [float(v) for v in tables[("Member Capacities", c)][i]]
        ratios = [float(v.rstrip("%")) for v in printed]
        start, end, lx = int(inputs[0]), int(inputs[1]), float(inputs[2])
        inertia = sections[" ".join(material[1:9])][1]
        n = max(0.0, -results[0] * 1000)
        a, b, e = (v * 1000 for v in results[1:4])
        moments = [a, (3 * a + 6 * b - e) / 8, b, (-a + 6 * b + 3 * e) / 8, e]
        m = max(abs(v) for v in moments)
        ns, nc = caps[2] * 1000, caps[3] * 1000
        # The channels are symmetric about their bending axis: one capacity a sense.
        if caps[4] != caps[6] or caps[5] != caps[7]:
            problems.append(f"case {c} member {i}: capacities differ by the moment's sense")
        ms, mb = caps[4] * 1000, caps[5] * 1000
        ne = math.pi ** 2 * E * inertia / lx ** 2
        cm = 1.0 if pinned_beyond(i, start) or pinned_beyond(i, end) else 0.85
        alpha = 1 - n / ne
        if n / nc <= 0.15:
            hand, how = n / nc + m / mb, "light"
        else:
            member, section = n / nc + cm * m / (mb * alpha), n / ns + m / ms
            hand, how = max(member, section), "member" if member >= section else "section"
        hand *= 100
        combined = ratios[10]
        exact = hand >= ratios[5] - 0.05
        tolerance = 0.1 + 0.002 * hand if exact else 1.0 + 0.002 * hand
        if abs(combined - hand) > tolerance:
            problems.append(f"case {c} ({names[c]}) member {i}: printed {combined}%, by hand {hand:.2f}% ({how})")
        if worst is None or hand > worst[0]:
            worst = (hand, c, i, n, m, ns, nc, ms, mb, lx, inertia, ne, cm, alpha, how, combined)

hand, c, i, n, m, ns, nc, ms, mb, lx, inertia, ne, cm, alpha, how, combined = worst
print(f"governing: case {c} ({names[c]}) member {i}: N* {n:.0f} N, M* {m:.0f} Nmm, Ns {ns:.0f}, Nc {nc:.0f}, "
      f"Ms {ms:.0f}, Mb {mb:.0f}, lx {lx:.0f} mm, I {inertia:.0f} mm4, Ne {ne:.0f} N, Cm {cm}, "
      f"alpha_n {alpha:.4f}: {how} {hand:.2f}% (printed {combined}%); "
      f"unamplified N*/Nc + 0.85 M*/Mb {100 * (n / nc + 0.85 * m / mb):.2f}%")
for p in problems:
    print(p)
if not problems:
    print("agree")

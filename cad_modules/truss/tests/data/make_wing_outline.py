#!/usr/bin/python3
"""The outline of a house with a wing, its walls on layer "walls": a main block 16 x 9 m (x 0 to
16000, y 0 to 9000) and a wing 6 m wide running 7 m on from its back wall (y 9000 to 16000), open
into the main block (no wall across its mouth). "L" puts the wing flush with the main block's end
(x 10000 to 16000), "T" in its middle (x 5000 to 11000). With --centre-lines every wall is drawn on
its centre line too, 37.5 mm inside its outline (a 75 mm wall coded on both).

usage: make_wing_outline.py out.dxf L|T [--centre-lines]"""
import sys

import ezdxf

centre_lines = "--centre-lines" in sys.argv
args = [a for a in sys.argv if a != "--centre-lines"]
x0, x1 = {"L": (10000, 16000), "T": (5000, 11000)}[args[2]]
corners = [(0, 0), (16000, 0), (16000, 9000), (x1, 9000), (x1, 16000), (x0, 16000), (x0, 9000), (0, 9000)]
# A corner repeated is no corner: the L's wing runs on from the main block's end wall.
corners = [c for i, c in enumerate(corners) if c != corners[i - 1]]
corners = [c for i, c in enumerate(corners)
           if not (corners[i - 1][0] == c[0] == corners[(i + 1) % len(corners)][0]
                   or corners[i - 1][1] == c[1] == corners[(i + 1) % len(corners)][1])]


def inside(points, d):
    """The outline moved d inwards (anticlockwise corners, square walls)."""
    out = []
    n = len(points)
    for i, p in enumerate(points):
        a, b = points[i - 1], points[(i + 1) % n]
        # The inward normals of the two walls meeting at p, added.
        nx = ny = 0.0
        for s, e in ((a, p), (p, b)):
            dx, dy = e[0] - s[0], e[1] - s[1]
            length = (dx * dx + dy * dy) ** 0.5
            nx, ny = nx - dy / length, ny + dx / length
        out.append((p[0] + d * nx, p[1] + d * ny))
    return out


doc = ezdxf.new("R2010", setup=["linetypes"])
msp = doc.modelspace()
rings = [corners] + ([inside(corners, 37.5)] if centre_lines else [])
for ring in rings:
    for a, b in zip(ring, ring[1:] + ring[:1]):
        msp.add_line(a, b, dxfattribs={"layer": "walls"})
doc.saveas(args[1])

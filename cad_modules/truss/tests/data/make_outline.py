#!/usr/bin/python3
"""The outline of a first job: four walls of a 12 x 8 m building on layer "walls", its long walls
along y (x = 0 and x = 8000), nothing else set up; a span given makes the short walls that long, a
length the long ones, and an x an internal wall along y there. With --centre-lines each outer wall
is drawn on its centre line too, 37.5 mm inside its outline (a 75 mm wall coded on both).

usage: make_outline.py out.dxf [span [length [internal_x]]] [--centre-lines]"""
import sys

import ezdxf

centre_lines = "--centre-lines" in sys.argv
sys.argv = [a for a in sys.argv if a != "--centre-lines"]
doc = ezdxf.new("R2010", setup=["linetypes"])
msp = doc.modelspace()
span = float(sys.argv[2]) if len(sys.argv) > 2 else 8000
length = float(sys.argv[3]) if len(sys.argv) > 3 else 12000
corners = [(0, 0), (span, 0), (span, length), (0, length)]
for a, b in zip(corners, corners[1:] + corners[:1]):
    msp.add_line(a, b, dxfattribs={"layer": "walls"})
if centre_lines:
    inner = [(37.5, 37.5), (span - 37.5, 37.5), (span - 37.5, length - 37.5), (37.5, length - 37.5)]
    for a, b in zip(inner, inner[1:] + inner[:1]):
        msp.add_line(a, b, dxfattribs={"layer": "walls"})
if len(sys.argv) > 4:
    x = float(sys.argv[4])
    msp.add_line((x, 0), (x, length), dxfattribs={"layer": "walls"})
doc.saveas(sys.argv[1])

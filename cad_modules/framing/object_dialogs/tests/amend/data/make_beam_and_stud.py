"""Writes a drawing for the object list in the host: a beam trace 75 wide along x from (0, 0) to
(3000, 0) with its label text, and a locked stud (a C section carrying "panel array" on
"panel_array") at (0, 1000). Prints the handles of the beam and the stud.

usage: make_beam_and_stud.py OUT.dxf
"""
import sys

import ezdxf

d = ezdxf.new("R2000")
d.header["$LUNITS"] = 2
for app in ("panel beam", "panel array", "panel stud"):
    d.appids.new(app)
m = d.modelspace()
label = m.add_text("B1", dxfattribs={"layer": "beam", "insert": (0, -200), "height": 50})
beam = m.add_trace([(0, 0), (0, 75), (3000, 0), (3000, 75)], dxfattribs={"layer": "beam", "color": 3})
beam.set_xdata("panel beam", [(1000, '"LB 150" P-0 150 75 0 "Lipped Cee" Note S1 Sys 5.63 2400 3 0 0 B '
                                     + label.dxf.handle + " X X X EOL")])
stud = m.add_lwpolyline([(41, 1011), (41, 1000), (0, 1000), (0, 1090), (41, 1090), (41, 1079)],
                        dxfattribs={"layer": "panel_array", "color": 5})
stud.set_xdata("panel array", [(1000, 'STUD X 41 0 0 0 5 C7541 X 1.5 X "75 41 11 0 0.75 550 600" X J 7')])
d.saveas(sys.argv[1])
print(beam.dxf.handle, stud.dxf.handle)

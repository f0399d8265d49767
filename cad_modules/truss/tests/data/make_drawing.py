"""A drawing for the truss module's end-to-end tests: a plan line and a text, and on the record
of layer "0" (the job record) the drawing model marks given as arguments ("none" for no mark).

usage: make_drawing.py out.dxf [mark ...]"""
import sys

import ezdxf

doc = ezdxf.new("R2010")
msp = doc.modelspace()
msp.add_line((0, 0), (7000, 0), dxfattribs={"layer": "truss"})
msp.add_text("T1", dxfattribs={"insert": (100, 100), "height": 50})
marks = [m for m in sys.argv[2:] if m != "none"]
layer = doc.layers.get("0")
for mark in marks:
    doc.appids.new(mark)
    layer.set_xdata(mark, [(1000, mark[3:])])
doc.saveas(sys.argv[1])

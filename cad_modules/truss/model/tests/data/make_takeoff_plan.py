#!/usr/bin/python3
"""A roof plan for the take-off tests: LINE entities with extended data, from a JSON spec.

usage: make_takeoff_plan.py out.dxf 'SPEC'
SPEC: {"lines": [{"from": [x, y], "to": [x, y], "layer": "...",
                  "text": {"app": "value", ...}, "points": {"app": [x, y], ...}}, ...]}
Each text is one 1000 group of its application, each point one 1011 group."""
import json
import sys

import ezdxf

doc = ezdxf.new("R2010")
msp = doc.modelspace()
for line in json.loads(sys.argv[2])["lines"]:
    e = msp.add_line(tuple(line["from"]), tuple(line["to"]), dxfattribs={"layer": line.get("layer", "0")})
    for app, value in line.get("text", {}).items():
        if app not in doc.appids:
            doc.appids.new(app)
        e.set_xdata(app, [(1000, value)])
    for app, point in line.get("points", {}).items():
        if app not in doc.appids:
            doc.appids.new(app)
        e.set_xdata(app, [(1011, (point[0], point[1], 0))])
doc.saveas(sys.argv[1])

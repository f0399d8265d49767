"""What the truss module's end-to-end tests look at in a saved drawing: the records on layer "0"
(one line per application: its name and its texts) and the entities of the model space.

usage: read_drawing.py drawing.dxf"""
import sys

import ezdxf

doc = ezdxf.readfile(sys.argv[1])
layer = doc.layers.get("0")
apps = sorted(a.dxf.name for a in doc.appids)
for app in apps:
    if layer.has_xdata(app):
        texts = [v for code, v in layer.get_xdata(app) if code == 1000]
        print("xdata", app, "|".join(texts))
for e in doc.modelspace():
    print("entity", e.dxftype(), e.dxf.layer)

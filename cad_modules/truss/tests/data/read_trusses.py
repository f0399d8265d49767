"""The coded plan trusses of a saved drawing: each LINE with its extended data (application=value,
points as x,y), then the number of end markers (closed LWPOLYLINEs carrying "zt_marker").

usage: read_trusses.py drawing.dxf"""
import sys

import ezdxf

doc = ezdxf.readfile(sys.argv[1])
apps = [a.dxf.name for a in doc.appids]
markers = 0
for e in doc.modelspace():
    if e.dxftype() == "LWPOLYLINE" and e.has_xdata("zt_marker"):
        markers += 1
    if e.dxftype() != "LINE":
        continue
    values = []
    for app in apps:
        if not e.has_xdata(app):
            continue
        for tag in e.get_xdata(app):
            if tag.code == 1011:
                values.append("%s=%g,%g" % (app, tag.value[0], tag.value[1]))
            elif tag.code == 1000:
                values.append("%s=%s" % (app, tag.value))
    print("LINE", e.dxf.layer, " ".join(values))
print("markers", markers)

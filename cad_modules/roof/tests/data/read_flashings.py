# Prints the flashing lines of a drawing with their layer and records, and their tags with the
# tag's side of the line (left or right, seen from the line's start) and whether it names its line.
import sys

import ezdxf

APPS = ("zr_gutter", "zr_fascia", "zr_barge", "zr_hip", "zr_ridge", "zr_valley", "zr_apron", "zr_soaker")
d = ezdxf.readfile(sys.argv[1])
lines = {}
for e in d.modelspace().query("LINE[layer=='zr_flashing']"):
    lines[e.dxf.handle] = e
    for app in APPS:
        if e.has_xdata(app):
            print("line %.0f,%.0f-%.0f,%.0f %s" % (e.dxf.start.x, e.dxf.start.y, e.dxf.end.x, e.dxf.end.y,
                                                  e.get_xdata(app)[0].value))
for t in d.modelspace().query("TEXT"):
    owner = t.get_xdata("zr_ent")[0].value if t.has_xdata("zr_ent") else ""
    line = lines.get(owner)
    side = ""
    if line is not None:
        s, e, p = line.dxf.start, line.dxf.end, t.dxf.align_point
        cross = (e.x - s.x) * (p.y - s.y) - (e.y - s.y) * (p.x - s.x)
        side = "left" if cross > 0 else "right"
    print("tag", t.dxf.text, t.dxf.layer, side, "%.0f" % (t.dxf.rotation % 360))

# Reads what a first roof job left in its drawing, one item a line:
#   audit <errors>                 ezdxf's audit of the saved drawing
#   roof line <x1,y1>-<x2,y2> <marks>
#   sheet <label> | <record>        each sheet label and its outline's sheet record
#   plane <layer> <vertices>        each roof plane mesh
#   row <texts>                     the rows of the materials summary, top to bottom
import sys
from collections import defaultdict

import ezdxf

doc = ezdxf.readfile(sys.argv[1])
msp = doc.modelspace()
print("audit", len(doc.audit().errors))
for e in msp.query("LINE[layer=='roof_line']"):
    marks = " ".join(a for a in ("RIDGE", "HIP", "VALLEY", "BARGE", "DUTCH") if e.has_xdata(a))
    print("roof line %g,%g-%g,%g %s" % (e.dxf.start.x, e.dxf.start.y, e.dxf.end.x, e.dxf.end.y, marks))
labels = [t.dxf.text for t in msp.query("TEXT[layer=='zr_sheet']")]
records = [e.get_xdata("zr_roof_sheet")[0].value for e in msp.query("LWPOLYLINE[layer=='zr_sheet']")]
for label, record in zip(labels, records):
    print("sheet", label, "|", record)
for e in msp.query("POLYLINE[layer=='3d_roof']"):
    print("plane", len([v for v in e.vertices if v.is_poly_face_mesh_vertex]))
rows = defaultdict(list)
for t in msp.query("TEXT[layer=='zr_report']"):
    rows[round(t.dxf.insert.y)].append((t.dxf.insert.x, t.dxf.text))
for y in sorted(rows, reverse=True):
    print("row", " | ".join(text for x, text in sorted(rows[y])))

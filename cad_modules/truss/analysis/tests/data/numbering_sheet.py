#!/usr/bin/python3
"""The drawing of the numbering diagram tests, made or read by ezdxf.

make_numbering_sheet: numbering_sheet.py make out.dxf
  DIMTXT 100; in model space the drawn truss's bottom chord (0,0)-(3000,0); on the paper-space
  layout an old number inside the sheet window (-500,-500)-(4000,2000) and a note outside it.
read: numbering_sheet.py read in.dxf
  $TILEMODE, then one line per entity: the space (model or paper), the type, the layer, the colour
  and for a LINE its ends, for a TEXT its (alignment) point, its height and its text.
"""
import sys

import ezdxf

if sys.argv[1] == "make":
    doc = ezdxf.new("R2000")
    doc.header["$DIMTXT"] = 100.0
    doc.modelspace().add_line((0, 0), (3000, 0), dxfattribs={"layer": "Truss"})
    paper = doc.layouts.get("Layout1")
    paper.add_text("99", dxfattribs={"insert": (1500, 300), "height": 50})
    paper.add_text("Note", dxfattribs={"insert": (5000, 0), "height": 50})
    doc.saveas(sys.argv[2])
    sys.exit(0)

doc = ezdxf.readfile(sys.argv[2])
print("TILEMODE", doc.header.get("$TILEMODE", 1))


def p(v):
    return f"{v[0]:.1f},{v[1]:.1f}"


for space, layout in (("model", doc.modelspace()), ("paper", doc.layouts.get("Layout1"))):
    for e in layout:
        head = f"{space} {e.dxftype()} {e.dxf.layer} {e.dxf.get('color', 256)}"
        if e.dxftype() == "LINE":
            print(head, p(e.dxf.start), p(e.dxf.end))
        elif e.dxftype() == "TEXT":
            aligned = e.dxf.get("halign", 0) or e.dxf.get("valign", 0)
            at = e.dxf.align_point if aligned else e.dxf.insert
            print(head, p(at), f"{e.dxf.height:g}", e.dxf.text)
        else:
            print(head)

# A border drawing with its title block attributes, and an empty plan: make_border.py BORDER PLAN
import sys
import ezdxf

border = ezdxf.new("R2000")
msp = border.modelspace()
msp.add_lwpolyline([(0, 0), (420, 0), (420, 297), (0, 297)], close=True)
tags = ["COMPANY", "NAME", "SCALE", "DRAWN", "ADDRESS", "ADDRESS1", "ADDRESS2", "DATE", "JOB", "DWG",
        "DELIVERY", "REVISION", "VIEW", "REVNOTE", "rev"]
for i, tag in enumerate(tags):
    msp.add_attdef(tag, insert=(300, 10 + 6 * i), text="-", dxfattribs={"height": 2.5})
border.saveas(sys.argv[1])

plan = ezdxf.new("R2000")
plan.modelspace().add_line((0, 0), (1000, 0))
plan.saveas(sys.argv[2])

# The sheet border drawing of the portal-frame detail sheets: a frame and the title block's
# attribute definitions, each with a default value, written as DXF by ezdxf.
import sys
import ezdxf

doc = ezdxf.new("R2000")
msp = doc.modelspace()
msp.add_lwpolyline([(0, 0), (40564, 0), (40564, 28564), (0, 28564)], close=True)
for i, tag in enumerate(["COMPANY", "NAME", "DRAWN", "ADDRESS", "ADDRESS1", "JOB", "DATE", "DWG", "SCALE", "VIEW"]):
    msp.add_attdef(tag, (30000, 2000 + 300 * i), text="?" + tag, dxfattribs={"height": 200})
doc.saveas(sys.argv[1])

# A drawing of another module's kind: a "bor7" title block whose VIEW reads "3 of 5", seven
# numbered views and the client data record on layer "0": make_bor7.py DRAWING
import sys
import ezdxf

doc = ezdxf.new("R2000")
block = doc.blocks.new("bor7")
for i, tag in enumerate(["COMPANY", "CLIENT", "JOB", "DWG", "VIEW"]):
    block.add_attdef(tag, insert=(0, 6 * i), text="-", dxfattribs={"height": 2.5})
msp = doc.modelspace()
ins = msp.add_blockref("bor7", (0, 0))
for tag, text in [("COMPANY", "Old Co"), ("CLIENT", "Old Client"), ("JOB", "J1"), ("DWG", "x"), ("VIEW", "3 of 5")]:
    ins.add_attrib(tag, text, insert=(0, 0))
for n in range(1, 8):
    doc.views.new(str(n), dxfattribs={"center": (0, 0), "width": 100, "height": 100})
doc.appids.new("border details")
doc.layers.get("0").set_xdata("border details", [(1000, '"Zelt Roofs" "Smith House" "J-17" "plan"')])
doc.saveas(sys.argv[1])

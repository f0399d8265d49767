#!/usr/bin/python3
"""Detail sheets of a truss drawing for the sheet commands' tests.

usage: make_detail_sheets.py out.dxf [sheets=N] [views=1,2,3] [scale=S] [view2=TEXT] [name=bor7]
                             [extra=1] [polyline=1] [system=NAME] [spec=RECORD]

Sheet i (from 1) is an insert of block NAME (default "bor7") at (20000 * (i - 1), 0) at x and y
scale S (default 1) with the attributes COMPANY, CLIENT, JOB, DWG and VIEW (VIEW reads "i",
view2=TEXT gives sheet 2's another value) and its named view "i" over the border. views=LIST
names the views made (default one per sheet; "a" may be among them, centred on sheet 1).
extra=1 adds after the last sheet an insert of block "tag" with attributes COMPANY and VIEW
("keep"), which no title block rewrite may reach. polyline=1 adds a light polyline border with
"bor7_size" 13301 at (0, -30000). system=NAME adds a line carrying zt_sy NAME, as a drawn truss's
entities do. spec=RECORD adds a code label TEXT at (3000, 3000) carrying zt_data RECORD."""
import sys

import ezdxf

opts = dict(a.split("=", 1) for a in sys.argv[2:])
sheets = int(opts.get("sheets", "3"))
scale = float(opts.get("scale", "1"))
name = opts.get("name", "bor7")
views = [v for v in opts.get("views", ",".join(str(i) for i in range(1, sheets + 1))).split(",") if v]

doc = ezdxf.new("R2000")
doc.header["$USERI1"] = int(opts.get("useri1", "0"))
msp = doc.modelspace()
block = doc.blocks.new(name)
block.add_lwpolyline([(0, 0), (13301, 0), (13301, 9448), (0, 9448)], close=True)
for i, tag in enumerate(("COMPANY", "CLIENT", "JOB", "DWG", "VIEW")):
    block.add_attdef(tag, (12000, 100 + 200 * i), dxfattribs={"height": 50})
tag_block = doc.blocks.new("tag")
tag_block.add_attdef("COMPANY", (0, 0), dxfattribs={"height": 50})
tag_block.add_attdef("VIEW", (0, 100), dxfattribs={"height": 50})

for i in range(1, sheets + 1):
    x = 20000 * (i - 1)
    ref = msp.add_blockref(name, (x, 0), dxfattribs={"xscale": scale, "yscale": scale})
    values = {"COMPANY": "old co", "CLIENT": "old client", "JOB": "old job", "DWG": "old.dwg",
              "VIEW": opts["view2"] if i == 2 and "view2" in opts else str(i)}
    for n, (tag, value) in enumerate(values.items()):
        ref.add_attrib(tag, value, (x + 12000 * scale, (100 + 200 * n) * scale), dxfattribs={"height": 50})
if opts.get("extra") == "1":
    ref = msp.add_blockref("tag", (0, 20000))
    ref.add_attrib("COMPANY", "keep", (0, 20000))
    ref.add_attrib("VIEW", "keep", (0, 20100))
if opts.get("polyline") == "1":
    doc.appids.new("bor7_size")
    p = msp.add_lwpolyline([(0, -30000), (13301, -30000), (13301, -20596), (0, -20596)], close=True)
    p.set_xdata("bor7_size", [(1000, "13301")])

if "system" in opts:
    doc.appids.new("zt_sy")
    msp.add_line((100, 100), (200, 100)).set_xdata("zt_sy", [(1000, opts["system"])])

if "spec" in opts:
    doc.appids.new("zt_data")
    msp.add_text("code", dxfattribs={"insert": (3000, 3000), "height": 50}).set_xdata("zt_data", [(1000, opts["spec"])])

for v in views:
    i = 1 if v == "a" else int(v)
    x = 20000 * (i - 1)
    doc.views.new(v, dxfattribs={"center": (x + 6650 * scale, 4724 * scale), "width": 13301 * scale,
                                 "height": 9448 * scale})
view = doc.viewports.get("*Active")[0]
view.dxf.center = (6650, 4724)
view.dxf.height = 12000
doc.saveas(sys.argv[1])

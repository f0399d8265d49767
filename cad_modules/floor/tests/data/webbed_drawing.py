# Writes the drawings of the webbed joist and take-off tests with ezdxf.
#   sheet OUT                 a "bor7" title block (CO1, CL1, JO1, DWG, VIEW) centred on the view at 0,0
#   pages OUT N USERI2 [G]    pages "1".."N": named views 20000 apart, each over a border whose VIEW
#                             reads "<n> of N"; view 1 current; USERI2 set; G leaves page 3 out
#   floor OUT                 three 4200 WJ300 joists labelled J1 between the bearers B1 and B2 and
#                             support lines at 0, 2100 and 4200
#   labels OUT                two equal joists J and a third 3000 long, support line at 1000
import sys

import ezdxf

SHEET_W, SHEET_H = 13300, 9447


def new_doc():
    doc = ezdxf.new("R2000")
    for app in ("zeltfloor", "zf_joist", "zf_ebearer", "zf_member", "zf_rl", "zf_label", "support_line"):
        doc.appids.new(app)
    return doc


def border_block(doc):
    b = doc.blocks.new("bor7")
    b.add_lwpolyline([(0, 0), (SHEET_W, 0), (SHEET_W, SHEET_H), (0, SHEET_H)], close=True)
    for i, tag in enumerate(("CO1", "CL1", "JO1", "DWG", "VIEW")):
        b.add_attdef(tag, (SHEET_W - 3000, 200 + 150 * i), dxfattribs={"height": 70})


def border(msp, cx, cy, view_text):
    ref = msp.add_blockref("bor7", (cx - SHEET_W / 2, cy - SHEET_H / 2))
    ref.add_auto_attribs({"CO1": "co", "CL1": "cl", "JO1": "jo", "DWG": "dwg", "VIEW": view_text})


def member(msp, a, b, width, name, kind, label, depth, usage):
    (ax, ay), (bx, by) = a, b
    length = ((bx - ax) ** 2 + (by - ay) ** 2) ** 0.5
    nx, ny = -(by - ay) / length * width / 2, (bx - ax) / length * width / 2
    t = msp.add_trace([(ax + nx, ay + ny), (ax - nx, ay - ny), (bx + nx, by + ny), (bx - nx, by - ny)],
                      dxfattribs={"layer": usage})
    t.set_xdata("zeltfloor", [(1000, 'FLOOR_DEFAULT "Generic" x ENDDV')])
    t.set_xdata(usage, [(1000, "1")])
    t.set_xdata("zf_member", [(1000, 'MEMBER "%s" "%s" 75 12000 0 0 0 0 0 2 %d J 0000 "NA" 4.44 75 1 x ENDMV %s'
                                     % (name, kind, depth, usage))])
    t.set_xdata("zf_rl", [(1000, "2450")])
    if label:
        t.set_xdata("zf_label", [(1000, label)])


def support_line(msp, x, y0, y1):
    line = msp.add_line((x, y0), (x, y1))
    line.set_xdata("support_line", [(1000, "1")])


what, out = sys.argv[1], sys.argv[2]
doc = new_doc()
msp = doc.modelspace()
if what == "sheet":
    border_block(doc)
    border(msp, 0, 0, "1 of 1")
    doc.set_modelspace_vport(height=10000, center=(0, 0))
elif what == "pages":
    border_block(doc)
    count = int(sys.argv[3])
    for n in range(1, count + 1):
        border(msp, n * 20000, 0, "%d of %d" % (n, count))
        if len(sys.argv) > 5 and n == 3:
            continue
        doc.views.new(str(n), dxfattribs={"center": (n * 20000, 0), "height": 10000, "width": 14000})
    doc.header["$USERI2"] = int(sys.argv[4])
    doc.set_modelspace_vport(height=10000, center=(20000, 0))
elif what == "floor":
    member(msp, (-20, -200), (-20, 1400), 40, "C20019", "Lipped Cee", "B1", 250, "zf_ebearer")
    member(msp, (4220, -200), (4220, 1400), 40, "C20019", "Lipped Cee", "B2", 250, "zf_ebearer")
    for y in (0, 500, 1000):
        member(msp, (0, y), (4200, y), 75, "WJ300", "Webbed Joist", "J1", 300, "zf_joist")
    for x in (0, 2100, 4200):
        support_line(msp, x, -300, 1500)
elif what == "labels":
    member(msp, (0, 0), (4000, 0), 75, "C20015", "Lipped Cee", "", 200, "zf_joist")
    member(msp, (0, 600), (4000, 600), 75, "C20015", "Lipped Cee", "", 200, "zf_joist")
    member(msp, (0, 1200), (3000, 1200), 75, "C20015", "Lipped Cee", "", 200, "zf_joist")
    support_line(msp, 1000, -300, 1500)
doc.saveas(out)

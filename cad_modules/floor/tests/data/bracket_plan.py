# Writes or reads the drawings of the bracket plan. "write path": two drawing borders (INSERTs of
# the block "bor7" carrying "vd_bsize", the source at 0,0 and the target at 100000,0), in the
# source two joists from 0 to 3000 crossed at 1200 by an internal bearer 4 wide, and in the target
# a line and a circle of the user's. "read path": the entities carrying "zf_bplan" (the plan's),
# then what else lies in the target window.
import sys

import ezdxf

if sys.argv[1] == "write":
    doc = ezdxf.new("R2000", setup=True)  # the standard linetypes, "DOT" among them
    msp = doc.modelspace()
    for app in ("vd_bsize", "zeltfloor", "zf_member", "zf_rl", "zf_joist", "zf_ibearer"):
        doc.appids.new(app)
    block = doc.blocks.new("bor7")
    block.add_lwpolyline([(0, 0), (40000, 0), (40000, 28000), (0, 28000)], close=True)
    for x in (0, 100000):
        msp.add_blockref("bor7", (x, 0)).set_xdata("vd_bsize", [(1000, "A1")])

    def member(x0, y0, x1, y1, width, name, kind):
        dx, dy = x1 - x0, y1 - y0
        run = (dx * dx + dy * dy) ** 0.5
        nx, ny = -dy / run * width / 2, dx / run * width / 2
        t = msp.add_trace([(x0 + nx, y0 + ny), (x0 - nx, y0 - ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny)])
        t.set_xdata("zeltfloor", [(1000, 'FLOOR_DEFAULT "Generic" x ENDDV')])
        t.set_xdata(kind, [(1000, "1")])
        t.set_xdata("zf_member", [(1000, 'MEMBER "%s" "Lipped Cee" 75 12000 0 0 0 0 0 2 150 J 0000 "NA" 4 %g 1 x '
                                         'ENDMV %s' % (name, width, kind))])
        t.set_xdata("zf_rl", [(1000, "2450")])

    member(1000, 5000, 4000, 5000, 40, "J1", "zf_joist")
    member(1000, 8000, 4000, 8000, 40, "J1", "zf_joist")
    member(2200, 4000, 2200, 9000, 4, "IB", "zf_ibearer")
    msp.add_line((105000, 20000), (106000, 20000))
    msp.add_circle((107000, 20000), 100)
    doc.saveas(sys.argv[2])
else:
    doc = ezdxf.readfile(sys.argv[2])
    msp = doc.modelspace()

    def n(v):
        return "%g" % round(v, 3)

    others = []
    for e in msp:
        t = e.dxftype()
        if not e.has_xdata("zf_bplan"):
            if t in ("LINE", "CIRCLE", "TEXT") and (e.dxf.start.x if t == "LINE" else e.dxf.insert.x if t == "TEXT"
                                                   else e.dxf.center.x) >= 100000:
                others.append(t)
            continue
        if t == "LINE":
            print("LINE %s,%s %s,%s %s %s %d" % (n(e.dxf.start.x), n(e.dxf.start.y), n(e.dxf.end.x), n(e.dxf.end.y),
                                               e.dxf.layer, e.dxf.linetype, e.dxf.color))
        elif t == "CIRCLE":
            print("CIRCLE %s,%s r%s" % (n(e.dxf.center.x), n(e.dxf.center.y), n(e.dxf.radius)))
        elif t == "TEXT":
            print("TEXT %s r%s" % (e.dxf.text, n(e.dxf.rotation)))
    print("others in the target:", " ".join(others), "borders:", len(msp.query("INSERT")))

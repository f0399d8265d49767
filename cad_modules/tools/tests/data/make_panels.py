# Makes a drawing of wall panels for the panel tools' tests: make_panels.py OUT KIND. Each panel is
# a TRACE (corners 10, 11 at its start, 12, 13 at its finish) carrying a "panel code" record of 18
# fields shaped as the wall module writes it: 1 and 2 the heights, 4 the rake, 5 and 6 the label,
# 17 "EOL". The drawing's layer "0" carries the "panel Status" record with every flag set.
#   extend    a boundary with faces x 1000 and 1090; A (0..500, rake 10) and C (start 1500, finish
#             2090) either side, N (record without "EOL")
#   extend45  a boundary at 45 degrees and a panel short of it
#   trim      a cutting trace (faces x 1000, 1090) across T (0..2000); U from 0.6 past x 1090 to 1500
#   corner    an L: P1 along x (0..900, faces y -45, 45), P2 along y (100..1000, faces x 1000, 1090)
#   cut       K 0..5000 (2400, rake 5), S 0..1000 at y 500, and M 0..2000 at y 1000 with its
#             start end mitred; "cut-old" the same under a status record without its "EOL"
#   join      A 0..1000 and B drawn from 3000 back to 1500; two traces at 30 and 31 degrees
#   lengthen  T 0..1000 (rake 10), a line (0,500)-(1000,500), H 0..1000 at y 1000
#   square    M skewed and 60 wide with "detail material" 89; W with "zf_member" 75 and "panel trace" 90
#   inch      lengthen in an inch drawing (LUNITS 4): T 39.37 long
#   timber    saved views 1, 2 and 4 over members marked with "vd_material" and their roles, a
#             member marked "vd_jstud" alone, and the label text W12 ("panel_label")
#   cnc       view 1 (its "detail text" 60) round the view centre, a member 89 wide along y
#   cnc-plain the same member without views
#   blocks    the tool blocks "Service", "Noggin" and "Holddown"
import sys
import ezdxf

out, kind = sys.argv[1], sys.argv[2]
d = ezdxf.new("R2000")
d.header["$DIMTXT"] = 2.5
d.header["$LUNITS"] = 4 if kind == "inch" else 2
d.header["$LUPREC"] = 2 if kind == "inch" else 0
m = d.modelspace()
for app in ("panel code", "panel Status", "panel trace", "detail material", "zf_member", "vd_material", "vd_jstud",
            "vd_tplate", "vd_bplate", "panel_label", "detail text"):
    d.appids.new(app)
# "cut-old": a status record of its seven flags without the end marker.
d.layers.get("0").set_xdata("panel Status", [(1000, "1 1 1 1 1 1 1" + ("" if kind == "cut-old" else " EOL"))])


def record(h1=2400, h2=2400, rake=0, eol=True):
    fields = ["P", str(h1), str(h2), "0", str(rake), "W", "12"] + list("abcdefghij")
    return " ".join(fields + (["EOL"] if eol else []))


def panel(x1, y1, x2, y2, width=90, code=None, **xdata):
    # Along the centre line from (x1, y1) to (x2, y2); corner 10 on the right-hand side.
    import math
    a = math.atan2(y2 - y1, x2 - x1)
    nx, ny = math.sin(a) * width / 2, -math.cos(a) * width / 2
    t = m.add_trace([(x1 + nx, y1 + ny), (x1 - nx, y1 - ny), (x2 + nx, y2 + ny), (x2 - nx, y2 - ny)])
    if code:
        t.set_xdata("panel code", [(1000, code)])
    for app, text in xdata.items():
        t.set_xdata(app.replace("panel_", "panel "), [(1000, text)])
    return t


if kind == "extend":
    panel(1045, -500, 1045, 1500)
    panel(0, 0, 500, 0, code=record(rake=10))
    panel(0, 300, 500, 300, code=record(rake=10, eol=False))
    panel(1500, 600, 2090, 600, code=record(rake=10))
elif kind == "extend45":
    panel(1000, -500, 2000, 500, width=90)
    panel(0, 0, 500, 0, code=record())
elif kind == "trim":
    panel(1045, -500, 1045, 500)
    panel(0, 0, 2000, 0, code=record())
    panel(1090.6, 345, 1500, 345)
elif kind == "corner":
    panel(0, 0, 900, 0, code=record(rake=10))
    panel(1045, 100, 1045, 1000)
elif kind in ("cut", "cut-old"):
    panel(0, 0, 5000, 0, code=record(rake=5))
    panel(0, 500, 1000, 500, code=record())
    m.add_trace([(0, 955), (90, 1045), (2000, 955), (2000, 1045)])  # M, its start mitred
elif kind == "join":
    panel(0, 0, 1000, 0, code=record(rake=10))
    panel(3000, 0, 1500, 0, code=record(h1=2700))
    panel(0, 2000, 866.03, 2500)
    panel(2000, 2000, 2857.17, 2515.04)
elif kind == "lengthen":
    panel(0, 0, 1000, 0, code=record(rake=10))
    m.add_line((0, 500), (1000, 500))
    panel(0, 1000, 1000, 1000)
elif kind == "inch":
    panel(0, 0, 39.37, 0, width=3.5, code=record(rake=10))
elif kind == "square":
    t = m.add_trace([(0, -30), (0, 30), (1000, -50), (1000, 10)])  # 60 wide, the finish end skewed
    t.set_xdata("detail material", [(1000, 'STUD 75 89 35 33 S7575 A "S Stud" EOL')])
    panel(0, 500, 1000, 500, width=50, zf_member="A B C 75 EOL", panel_trace="X Y 90 EOL")
elif kind == "timber":
    for name, x in (("1", 500), ("2", 1500), ("4", 3500)):
        d.views.new(name, dxfattribs={"center": (x, 500), "width": 1000, "height": 1000})
    for x, roles in ((300, ("vd_jstud",)), (1500, ("vd_tplate",)), (3500, ("vd_bplate",))):
        t = panel(x, 100, x, 900, width=89)
        t.set_xdata("vd_material", [(1000, "TIMBER 90 45 EOL")])
        for role in roles:
            t.set_xdata(role, [(1000, "1")])
    panel(700, 100, 700, 900, width=89).set_xdata("vd_jstud", [(1000, "1")])
    m.add_text("W12", dxfattribs={"insert": (500, 950)}).set_xdata("panel_label", [(1000, "W12 2400")])
elif kind in ("cnc", "cnc-plain"):
    if kind == "cnc":
        v = d.views.new("1", dxfattribs={"center": (500, 500), "width": 1000, "height": 1000})
        v.set_xdata("detail text", [(1000, "60")])
    d.viewports.get("*Active")[0].dxf.center = (500, 500)
    panel(500, 100, 500, 900, width=89)
elif kind == "blocks":
    for name in ("Service", "Noggin", "Holddown"):
        d.blocks.new(name).add_circle((0, 0), 10)
d.saveas(out)

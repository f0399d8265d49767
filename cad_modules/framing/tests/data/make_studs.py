# Writes a framing plan for the stud position update: a load-bearing wall 6000 long with a window,
# a beam bearing at its start, a girder and three plain truss lines, a floor member and a brace
# over it, and a non-load-bearing wall meeting it from one side; every wall and member a TRACE or
# LINE with its records (numbers as texts, as the modules keep them). With "girder-over-window" the
# plan is only the wall, its window and a girder truss landing on the window.
import sys
import ezdxf

d = ezdxf.new("R2000")
apps = ("panel trace", "panel code", "panel load", "panel material", "panel material b", "panel opening",
        "panel beam", "panel brace", "zt_ty", "zt_rl", "zt_prop", "zt_or", "zeltfloor", "zf_member")
for app in apps:
    d.appids.new(app)
m = d.modelspace()
MATERIAL = "Auto TP92 Auto Auto Auto Auto C9090 Auto Auto Auto Auto Auto Auto 0 EOL"


def wall(corners, code, kind):
    t = m.add_trace(corners, dxfattribs={"layer": "walls"})
    t.set_xdata("panel trace", [(1000, "Sys Sys 90 100 7500 0 1 0000 1 1 1 10 20 100 100 EOL")])
    t.set_xdata("panel code", [(1000, "0 2400 2400 2400 0 %s E C X X 0 0 1 X X 20 EOL" % code)])
    t.set_xdata("panel load", [(1000, 'Sheet %s W33 0 "0 0 0 1 0 0 0 0 0 0 0" "0 0 0 0 1 0 0 0 0 X" 600 1 600 1200 1 '
                                      '0.1 0.2 0 EOL' % kind)])
    t.set_xdata("panel material", [(1000, MATERIAL)])
    t.set_xdata("panel material b", [(1000, "     X")])


def truss(x, kind, level=2450.0, offset=None):
    t = m.add_line((x, -2000), (x, 3000), dxfattribs={"layer": "trusses"})
    t.set_xdata("zt_ty", [(1000, kind)])
    t.set_xdata("zt_rl", [(1000, "%g" % level)])
    if offset is not None:
        t.set_xdata("zt_prop", [(1000, " ".join(["X"] * 30) + ' "%s" EOL' % offset)])
        t.set_xdata("zt_or", [(1000, "0")])


wall([(0, 0), (0, 90), (6000, 0), (6000, 90)], "A 1", "L")
w = m.add_trace([(1000, 0), (1000, 90), (2800, 0), (2800, 90)], dxfattribs={"layer": "Opening_Window"})
w.set_xdata("panel opening", [(1000, 'Window "W1218" 2100 1200 10 0 X X X X X X X X EOL')])

if len(sys.argv) > 2 and sys.argv[2] == "girder-over-window":
    truss(2000, "Girder")
    d.saveas(sys.argv[1])
    sys.exit(0)

wall([(2955, 100), (3045, 100), (2955, 3000), (3045, 3000)], "B 2", "N")
b = m.add_trace([(100, 22.5), (100, 67.5), (-3000, 22.5), (-3000, 67.5)], dxfattribs={"layer": "beams"})
b.set_xdata("panel beam", [(1000, 'B1 B1 300 45 0 "Lipped Cee" X 0 Sys X 2700 256 200 0 0 X X X X X X X EOL')])

brace = m.add_trace([(4500, 30), (4500, 60), (5400, 30), (5400, 60)], dxfattribs={"layer": "brace"})
brace.set_xdata("panel brace", [(1000, "BRACE_MATERIAL XXXX STRAP 0 X 30 60 1000 SJ10-4 0 0 0 X X 1")])


truss(4000, "Girder")
truss(1500, "Common")          # over the window: a cripple under it
truss(5000, "Common")
truss(5550, "Common", offset="50 0")  # bears 50 further on: at 5600
truss(2000, "Hip Common")      # hips are left out
truss(2500, "Common", level=2500.0)  # at the wall's top + 100: not bearing

f = m.add_line((3300, -1500), (3300, 1500), dxfattribs={"layer": "floor"})
f.set_xdata("zeltfloor", [(1000, " ".join(["X"] * 13) + " 2450 EOL")])
f.set_xdata("zf_member", [(1000, " ".join(["X"] * 11) + " 50 EOL")])
d.saveas(sys.argv[1])

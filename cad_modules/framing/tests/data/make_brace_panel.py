# Writes a wall panel for the brace drawing: a load-bearing wall 3600 long and 90 thick on y = 0
# with its records, stud outlines 41 wide at 0, 600, ... 3000 opening toward +x and one at 3559
# opening toward -x, and on layer "0" the panel drawing options, the brace options (argv[2]) and a
# job status whose bracing results are current.
import sys
import ezdxf

d = ezdxf.new("R2000")
for app in ("panel trace", "panel code", "panel load", "panel stud", "Brace Options", "panel Status"):
    d.appids.new(app)
m = d.modelspace()
TRACE = "Sys Sys 90 90 7500 0 1 1 1 1 1 10 None 100 100 EOL"
t = m.add_trace([(0, 45), (0, -45), (3600, 45), (3600, -45)], dxfattribs={"layer": "walls"})
t.set_xdata("panel trace", [(1000, TRACE)])
t.set_xdata("panel code", [(1000, "0 2400 2400 2400 0 L1 1 E X X X X X A X X X EOL")])
t.set_xdata("panel load", [(1000, '0 L W41 0 "0 0 0 " X 600 X 600 (1200) X 0.5 0.3 0 EOL')])


def stud(x, right):
    web, tip = (x, x + 41) if right else (x + 41, x)
    p = m.add_lwpolyline([(tip, -35), (tip, -45), (web, -45), (web, 45), (tip, 45), (tip, 35)],
                         dxfattribs={"layer": "panel_stud", "color": 3})
    p.set_xdata("panel stud", [(1000, "STUD 90 41 X EOL")])


for x in (0, 600, 1200, 1800, 2400, 3000):
    stud(x, True)
stud(3559, False)
zero = d.layers.get("0")
zero.set_xdata("panel trace", [(1000, TRACE)])
zero.set_xdata("Brace Options", [(1000, '"%s" 1 2 EOL' % sys.argv[2])])
zero.set_xdata("panel Status", [(1000, "1 1 1 1 1 1 1 EOL")])
d.saveas(sys.argv[1])

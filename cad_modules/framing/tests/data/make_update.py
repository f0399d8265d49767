# Writes a plan for the wall engineering update: a load-bearing wall 3000 long of the system "Sys"
# with a window, and on layer "0" the job status record and the stud lock given as arguments
# ("-" leaves the record out).
#   make_update.py OUT STATUS LOCK
import sys
import ezdxf

out, status, lock = sys.argv[1:4]
d = ezdxf.new("R2000")
apps = ("panel trace", "panel code", "panel load", "panel material", "panel material b", "panel opening",
        "panel Status", "stud lock")
for app in apps:
    d.appids.new(app)
m = d.modelspace()

t = m.add_trace([(0, 0), (0, 90), (3000, 0), (3000, 90)], dxfattribs={"layer": "walls"})
t.set_xdata("panel trace", [(1000, "Sys Sys 90 100 7500 0 1 0000 1 1 1 10 20 100 100 EOL")])
t.set_xdata("panel code", [(1000, "0 2400 2400 2400 0 A 1 E C X X 0 0 1 X X 20 EOL")])
t.set_xdata("panel load", [(1000, 'Sheet L W33 0 "0 0 0 1 0 0 0 0 0 0 0" "0 0 0 0 1 0 0 0 0 X" 600 1 600 1200 1 '
                                  '0.1 0.2 0 EOL')])
t.set_xdata("panel material", [(1000, "Auto TP92 Auto Auto Auto Auto C9090 Auto Auto Auto Auto Auto Auto 0 EOL")])
t.set_xdata("panel material b", [(1000, "     X")])
w = m.add_trace([(1000, 0), (1000, 90), (2200, 0), (2200, 90)], dxfattribs={"layer": "Opening_Window"})
w.set_xdata("panel opening", [(1000, 'Window "W1212" 2100 1200 10 0 X X X X X X X X EOL')])

layer = d.layers.get("0")
if status != "-":
    layer.set_xdata("panel Status", [(1000, status)])
if lock != "-":
    layer.set_xdata("stud lock", [(1000, lock)])
d.saveas(out)

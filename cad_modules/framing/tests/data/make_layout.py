# Writes a wall layout for the layout commands: a 6000 long wall 90 wide along y = 0 to 90 with
# its "panel trace", "panel load" and "panel material" records, an opening across it from x = 2620
# to 3790, an old stud outline inside its face, the frozen layer "opening_window", and the stud
# array and ceiling settings and a job status with every step done on layer "0". Prints "wall <handle>".
import sys
import ezdxf

d = ezdxf.new("R2000")
for app in ("panel trace", "panel load", "panel material", "panel opening", "panel stud", "Panel Array",
            "Panel Ceiling", "panel Status"):
    d.appids.new(app)
d.layers.add("opening_window").freeze()
m = d.modelspace()
wall = m.add_trace([(0, 90), (0, 0), (6000, 90), (6000, 0)], dxfattribs={"layer": "walls"})
wall.set_xdata("panel trace", [(1000, "Sys Sys 89 89 6000 0 1 1 1 1 1 10 None 100 100 EOL")])
wall.set_xdata("panel load", [(1000, 'Sheet L W35 0 "0 0 23" 0 600 0 900 1200 1 0.11 0.22 0 EOL')])
wall.set_xdata("panel material", [(1000, "Auto Auto Auto Auto Auto Auto C9041 Auto Auto Auto Auto Auto Auto 0 EOL")])
opening = m.add_trace([(2620, 110), (2620, -20), (3790, 110), (3790, -20)], dxfattribs={"layer": "openings"})
opening.set_xdata("panel opening", [(1000, "1")])
old = m.add_lwpolyline([(3000, 2), (3000, 80), (3041, 2)], dxfattribs={"layer": "studs"})
old.set_xdata("panel stud", [(1000, "1")])
layer0 = d.layers.get("0")
layer0.set_xdata("panel Status", [(1000, "1 1 1 1 1 1 1 EOL")])
layer0.set_xdata("Panel Array", [(1000, 'C9041 0 600 "Single Stud" 0 0 EOL')])
layer0.set_xdata("Panel Ceiling", [(1000, 'Sys X 7500 2700 1350 2440 50 C 600 1 0 0 X ? X X X X X X X X X X '
                                           '"Ceiling Panel" EOL')])
d.saveas(sys.argv[1])
print("wall", wall.dxf.handle)

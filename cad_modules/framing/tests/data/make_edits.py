# Writes a plan for the panel and beam edits and prints the handle of each piece by name: a raked
# panel with its label (to reverse), a raked panel (to mirror), a flat panel (to rake), a wall
# beside a roof plane's hinge line (to rake to the plane), and a beam on a wall (to lap).
import sys
import ezdxf

d = ezdxf.new("R2000")
d.header["$DIMTXT"] = 100.0
d.header["$LUPREC"] = 0
for app in ("panel trace", "panel code", "panel load", "panel beam", "panel lap"):
    d.appids.new(app)
d.layers.add("beam")
m = d.modelspace()
LOAD = "x L W 0 G D 600 Y 900 old 0 0 0 0 EOL"


def code(heights, angle, label="X"):
    return "0 %s 0 %s L 1 E 0 start end 0 0 0 0 %s 3 EOL" % (heights, angle, label)


def trace(y, width, records, colour=1):
    c = [(0, y + width / 2), (0, y - width / 2), (3000, y + width / 2), (3000, y - width / 2)]
    t = m.add_trace(c, dxfattribs={"color": colour})
    for app, text in records:
        t.set_xdata(app, [(1000, text)])
    return t


label = m.add_text("L1", dxfattribs={"height": 100, "layer": "w_label"})
label.set_placement((1500, -120), align=ezdxf.enums.TextEntityAlignment.MIDDLE)
pieces = {
    "reverse": trace(0, 90, [("panel code", code("2400 2600", "3.814", label.dxf.handle))]),
    "mirror": trace(2000, 90, [("panel code", code("2400 2662", "5"))]),
    "rake": trace(4000, 90, [("panel trace", "S89 S89 90 90 6000 0 1 EOL"), ("panel code", code("2400 2400", "0")),
                             ("panel load", LOAD)]),
    "plane": trace(9050, 100, [("panel trace", "S89 S89 90 90 6000 0 1 EOL"), ("panel code", code("2400 2400", "0")),
                               ("panel load", LOAD)]),
    "beam": trace(12000, 90, [("panel beam", "B 1 200 75 0 C X 0 S 5 2700 256 0 0 B X X EOL")], colour=3),
}
trace(12000, 90, [("panel code", code("2700 2700", "0"))])
d.saveas(sys.argv[1])
for name, t in pieces.items():
    print(name, t.dxf.handle)

# Writes the drawings of the dialog commands' end-to-end tests.
#   stack: five wall panels of 6000, 4000, 3000, 2000 and 1200, 90 wide, numbered 1 to 5.
#   update: eleven coded panels, one panel without "panel code", twelve detail texts.
#   wall: one wall panel along X, 90 wide, and the layers of the visibility dialog.
import sys
import ezdxf

path, kind = sys.argv[1], sys.argv[2]
d = ezdxf.new("R2000")
apps = ("panel trace", "panel code", "detail tdata", "detail cdata")
for app in apps:
    d.appids.new(app)
m = d.modelspace()
TRACE = "Sys Sys 89 90 6000 0 1 0000 1 1 1 10 None 100 100 EOL"


def panel(y, length, code=None):
    t = m.add_trace([(0, y + 45), (0, y - 45), (length, y + 45), (length, y - 45)])
    t.set_xdata("panel trace", [(1000, TRACE)])
    if code:
        t.set_xdata("panel code", [(1000, code)])
    return t


if kind == "stack":
    for i, length in enumerate((6000, 4000, 3000, 2000, 1200)):
        panel(1000 * i, length, "0 2700 2700 0 0 A %d E EOL" % (i + 1))
elif kind == "update":
    for i in range(11):
        panel(1000 * i, 3000, "0 2700 2700 0 0 A %d E 0 0 0 NO 0 0 0 0 0 EOL" % (i + 1))
    panel(20000, 3000)
    for i in range(12):
        t = m.add_text("D%d" % (i + 1), dxfattribs={"insert": (0, 30000 + 1000 * i), "height": 100})
        t.set_xdata("detail tdata", [(1000, "Sys Sys 89 89 6000 0 1 0000 EOL")])
        t.set_xdata("detail cdata", [(1000, "0 2700 2700 0 0 A 1 E 0 0 0 NO EOL")])
elif kind == "wall":
    panel(0, 3000)
    for name, flags in (("opening_window", 0), ("opening_text", 0), ("panel_stud", 0), ("brace", 4),
                        ("old_wall", 0), ("post", 0)):
        d.layers.new(name, dxfattribs={"flags": flags})
d.saveas(path)

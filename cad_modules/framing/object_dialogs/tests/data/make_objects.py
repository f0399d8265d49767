# Writes a drawing for the object list command: three bath rails (900, 900 and 1000 high), a
# primary reference mark (its text, leader and ring grouped, as the layout draws it) and a second
# mark nobody picks. Prints the handles of the rails and of the picked mark's leader.
import sys
import ezdxf

d = ezdxf.new("R2000")
for app in ("panel bath", "vd_ref_a", "vd_ref_2", "vd_ref_5", "zf_frame"):
    d.appids.new(app)
m = d.modelspace()
rails = []
for y, height in ((0, "900"), (1000, "900 EOL"), (2000, "1000")):
    t = m.add_trace([(0, y), (0, y + 50), (1600, y), (1600, y + 50)], dxfattribs={"layer": "insert"})
    t.set_xdata("panel bath", [(1000, height)])
    rails.append(t.dxf.handle)


def mark(x, y, index):
    h = 100.0
    text = m.add_text(index, dxfattribs={"layer": "defpoints", "color": 70, "height": h})
    text.set_placement((x - 9.1 * h, y), align=ezdxf.enums.TextEntityAlignment.MIDDLE)
    leader = m.add_lwpolyline([(x, y, 0, h), (x - 2.4 * h, y, 0, 0), (x - 7.4 * h, y, 0, 0)], format="xyseb",
                              dxfattribs={"layer": "defpoints", "color": 70})
    leader.set_xdata("vd_ref_a", [(1000, index)])
    leader.set_xdata("vd_ref_" + index, [(1000, index)])
    ring = m.add_circle((x - 9.1 * h, y), 1.7 * h, dxfattribs={"layer": "defpoints", "color": 70})
    for e in (text, leader, ring):
        e.set_xdata("zf_frame", [(1000, "1")])
    d.groups.new().extend([text, leader, ring])
    return leader.dxf.handle


picked = mark(5000, 5000, "2")
mark(6000, 5000, "5")
d.saveas(sys.argv[1])
print(" ".join(rails + [picked]))

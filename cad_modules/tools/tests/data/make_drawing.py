# Makes a drawing for the tools module's tests: make_drawing.py OUT KIND, with DIMTXT 2.5.
#   plain     nothing drawn
#   texts     dimension texts 2400, 2400, 1200, 2400 on "dim", a text on "0" beside them, and the
#             texts Banana, WALL, Wall, drywall and Floor
#   sections  two section mark texts whose "sm_index" holds 3 and 5
#   layers    lines on Walls, WALLS, Frame and Roof, one of them crossing the screen's edge
#   dims      three linear dimensions, the last two with their text typed over
import sys
import ezdxf

out, kind = sys.argv[1], sys.argv[2]
d = ezdxf.new("R2000")
d.header["$DIMTXT"] = 2.5
m = d.modelspace()
if kind == "texts":
    for i, value in enumerate(["2400", "2400", "1200", "2400"]):
        m.add_text(value, dxfattribs={"layer": "dim", "insert": (10 * i, 0)})
    m.add_text("2400", dxfattribs={"insert": (40, 0)})
    for i, value in enumerate(["Banana", "WALL", "Wall", "drywall", "Floor"]):
        m.add_text(value, dxfattribs={"insert": (10 * i, 100)})
elif kind == "sections":
    d.appids.new("sm_index")
    for i, index in enumerate(["3", "5"]):
        t = m.add_text("C", dxfattribs={"layer": "section", "insert": (20 * i, 50)})
        t.set_xdata("sm_index", [(1000, index)])
elif kind == "layers":
    m.add_line((0, 0), (10, 0), dxfattribs={"layer": "Walls"})
    m.add_line((0, 10), (10, 10), dxfattribs={"layer": "WALLS"})
    m.add_line((0, 20), (10, 20), dxfattribs={"layer": "Frame"})
    m.add_line((0, 30), (10, 30), dxfattribs={"layer": "Roof"})
    m.add_line((5, 40), (500, 40), dxfattribs={"layer": "Walls"})
elif kind == "dims":
    # "<>" is the measurement itself, written out as a text.
    for i, override in enumerate(["", "2000", "<>mm", "<>"]):
        dim = m.add_linear_dim(base=(0, 20 * i + 10), p1=(0, 20 * i), p2=(100, 20 * i), text=override or "<>")
        dim.render()
        if not override:
            dim.dimension.dxf.discard("text")
d.saveas(out)

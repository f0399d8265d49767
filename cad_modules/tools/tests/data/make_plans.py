# Makes a plan for the plan tools' tests: make_plans.py OUT KIND, with DIMTXT 2.5 (or 100 where
# said) and LUNITS 2 (4 for "inch").
#   wall      a wall 100 thick: face A the line y 0, face B the line y 100, x 0 to 6000; DIMTXT 100
#   wall-poly the same with face B a light-weight polyline
#   room      a closed square of lines 0..1000 to hatch inside
#   outline   a closed light-weight polyline 0..1000, the last entity
#   square    the square of lines (0,0)-(100,100)
#   offset    a line (0,0)-(1000,0) in colour 1, a by-layer line at y -500, and a trace 90 wide
#             along y 1000 carrying a "panel code" record
#   inherit   a trace 90 wide on layer "src" with a "panel code" record, and a trace 140 wide
#   inch      the offset drawing with LUNITS 4
#   sheets    three "BOR7" title blocks (x 0, 20000 and 40000), views "A", "B" and "D", and a trace
#             with a "panel code" record
#   views52   the lettered views "A" to "AZ" and the numbered views "1" and "2"
#   fillets   three lines along x (y 10, 20, 30) and two along y (x 10, 20) from 0 to 100
#   outlines  border outlines: one marked "vd_bsize" at 0,0 drawn 10 wide, one marked "detail
#             border" naming the view "V1" (its centre 55000,5000, 8000 x 6000), and one naming
#             the view "X", which the drawing lacks, from 70000,0 to 80000,7000
import sys
import ezdxf

out, kind = sys.argv[1], sys.argv[2]
d = ezdxf.new("R2000")
d.header["$DIMTXT"] = 100 if kind.startswith("wall") else 2.5
d.header["$LUNITS"] = 4 if kind == "inch" else 2
m = d.modelspace()
d.appids.new("panel code")
record = "P 2400 2400 0 0 W 12 a b c d e f g h i j EOL"
if kind in ("wall", "wall-poly"):
    m.add_line((0, 0), (6000, 0))
    if kind == "wall":
        m.add_line((0, 100), (6000, 100))
    else:
        m.add_lwpolyline([(0, 100), (6000, 100)])
elif kind == "room":
    for a, b in (((0, 0), (1000, 0)), ((1000, 0), (1000, 1000)), ((1000, 1000), (0, 1000)), ((0, 1000), (0, 0))):
        m.add_line(a, b)
elif kind == "outline":
    m.add_lwpolyline([(0, 0), (1000, 0), (1000, 1000), (0, 1000)], close=True)
elif kind == "square":
    for a, b in (((0, 0), (100, 0)), ((100, 0), (100, 100)), ((100, 100), (0, 100)), ((0, 100), (0, 0))):
        m.add_line(a, b)
elif kind in ("offset", "inch"):
    m.add_line((0, 0), (1000, 0), dxfattribs={"color": 1})
    m.add_line((0, -500), (1000, -500))
    t = m.add_trace([(0, 955), (0, 1045), (1000, 955), (1000, 1045)])
    t.set_xdata("panel code", [(1000, record)])
elif kind == "inherit":
    t = m.add_trace([(0, -45), (0, 45), (1000, -45), (1000, 45)], dxfattribs={"layer": "src", "color": 3})
    t.set_xdata("panel code", [(1000, record)])
    m.add_trace([(0, 500), (0, 640), (2000, 500), (2000, 640)])
elif kind == "fillets":
    d.header["$FILLETRAD"] = 0
    for y in (10, 20, 30):
        m.add_line((0, y), (100, y))
    for x in (10, 20):
        m.add_line((x, 0), (x, 100))
elif kind == "sheets":
    b = d.blocks.new("BOR7")
    b.add_line((0, 0), (13300, 9449))
    for i in range(3):
        m.add_blockref("BOR7", (20000 * i, 0))
    for name, x in (("A", 0), ("B", 20000), ("D", 40000)):
        d.views.new(name, dxfattribs={"center": (x + 6650, 4724), "width": 13300, "height": 9449})
    t = m.add_trace([(0, -45), (0, 45), (1000, -45), (1000, 45)])
    t.set_xdata("panel code", [(1000, record)])
elif kind == "views52":
    letters = [chr(c) for c in range(65, 91)] + ["A" + chr(c) for c in range(65, 91)]
    for i, name in enumerate(letters + ["1", "2"]):
        d.views.new(name, dxfattribs={"center": (1000 * i, 0), "width": 500, "height": 400})
elif kind == "outlines":
    for app in ("vd_bsize", "detail border"):
        d.appids.new(app)
    sized = m.add_lwpolyline([(0, 0, 10, 10), (40564, 0, 10, 10), (40564, 28564, 10, 10), (0, 28564, 10, 10)],
                             format="xyse", close=True)
    sized.set_xdata("vd_bsize", [(1000, "A1")])
    d.views.new("V1", dxfattribs={"center": (55000, 5000), "width": 8000, "height": 6000})
    m.add_lwpolyline([(50000, 0), (60000, 0), (60000, 9000), (50000, 9000)], close=True).set_xdata(
        "detail border", [(1000, "V1")])
    m.add_lwpolyline([(70000, 0), (80000, 0), (80000, 7000), (70000, 7000)], close=True).set_xdata(
        "detail border", [(1000, "X")])
d.saveas(out)

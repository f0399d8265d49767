"""Plans for the plan commands' tests, by name.

usage: make_plan.py out.dxf NAME [LUNITS]

  outline   four roof lines round 10000 x 8000 and a GABLE truss from (450,4000) to (9550,4000)
  near      the same outline 150 from the truss ends
  old_wall  the outline with an "OLD_WALL" roof line at x = 200 and a HALF truss below the gable
  empty     nothing but the header (DIMTXT 250)
  arcs      an arc of radius 3000 over 0..90 degrees, one from 350 to 10 degrees, and a line
  wall      a wall the wall module traced (a TRACE with its "panel code"), 75 wide from (0,0) to
            (6000,0) on the outline line it was traced over, and a TRACE of no wall at y = 2000
  frames    a wall 75 wide from (0,0) to (6000,0) on the outline line it was traced over, broken
            into frames at 2000 and 4500, another
            from 7000 to 9000 on its line, a 500 piece of line on its centre line from x 1000, and a
            2 long mark of the truss layout (an eave) from (6000,-600)
  spacing   five trusses at x = 0, 600, 1200, 1800, 2400, running from y = 0 to 3000, made out of order
  copy      a GABLE truss of pitch 25 and height 2000 from (0,0) to (6000,0), an eave at each end
            and a marker at its start
  mirror    trusses of the types RHHALFGABLE, HALFGABLE, LHHALF, GABLE, LHJACK from x = 1000 to
            4000, each facing +Y, with its span points
  cut       trusses from x = 600 to 4800 (y = 0) and to 4700 (y = 1000), one from (5000,1500) to
            (5500,2500), the first with an eave to x = 5600 and a marker at its end, in an outline
            from (0,-1000) to (5600,3000)
  layers    the truss layers, "TRUSS" frozen and "ROOF_BRACE" locked
  model     a GABLE from (0,0) to (8000,0), RL 2440, toe 100, height 120, its sides to -Y, with an
            eave of 600 at each end, and a PARRALEL of height 1200 from (0,3000) to (8000,3000)"""
import sys

import ezdxf

name = sys.argv[2]
doc = ezdxf.new("R2010", setup=["linetypes"])
doc.header["$LUNITS"] = int(sys.argv[3]) if len(sys.argv) > 3 else 2
doc.header["$DIMTXT"] = 250
msp = doc.modelspace()


def xdata(e, app, value):
    if app not in doc.appids:
        doc.appids.new(app)
    if isinstance(value, tuple):
        e.set_xdata(app, [(1011, value)])
    else:
        e.set_xdata(app, [(1000, value)])


def roof_line(a, b, layer="roof_line"):
    e = msp.add_line(a, b, dxfattribs={"layer": layer})
    xdata(e, "roof_line", "1")
    return e


def truss(a, b, kind, layer="Truss", **apps):
    e = msp.add_line(a, b, dxfattribs={"layer": layer})
    xdata(e, "zt_truss", "1")
    xdata(e, "zt_sy", "Generic")
    xdata(e, "zt_ty", kind)
    xdata(e, "zt_pi", apps.pop("pitch", "25"))
    for app, value in apps.items():
        xdata(e, app, value)
    return e


def outline(x0, y0, x1, y1):
    for a, b in (((x0, y0), (x1, y0)), ((x1, y0), (x1, y1)), ((x1, y1), (x0, y1)), ((x0, y1), (x0, y0))):
        roof_line(a, b)


if name in ("outline", "old_wall"):
    outline(0, 0, 10000, 8000)
    truss((450, 4000), (9550, 4000), "GABLE")
if name == "old_wall":
    roof_line((200, -100), (200, 8100), layer="OLD_WALL")
    truss((450, 2000), (9550, 2000), "HALF", zt_half="1")
if name == "near":
    outline(300, 0, 9700, 8000)
    truss((450, 4000), (9550, 4000), "GABLE")
if name == "arcs":
    msp.add_arc((0, 0), 3000, 0, 90)
    msp.add_arc((10000, 0), 3000, 350, 10)
    msp.add_line((0, -5000), (4000, -5000), dxfattribs={"linetype": "CONTINUOUS"})
if name == "wall":
    doc.appids.new("panel code")
    msp.add_line((0, 0), (6000, 0))
    wall = msp.add_trace([(0, 0), (0, 75), (6000, 0), (6000, 75)])
    wall.set_xdata("panel code", [(1000, "0 2400 2400 2400 0 L 1 E C X X 0 0 1 X X 20 EOL")])
    msp.add_trace([(0, 2000), (0, 2075), (6000, 2000), (6000, 2075)])
if name == "frames":
    doc.appids.new("panel code")
    msp.add_line((0, 0), (6000, 0))
    for n, (x0, x1) in enumerate(((0, 2000), (2000, 4500), (4500, 6000), (7000, 9000))):
        frame = msp.add_trace([(x0, 0), (x0, 75), (x1, 0), (x1, 75)])
        frame.set_xdata("panel code", [(1000, "0 2400 2400 2400 0 L %d E C X X 0 0 1 X X 20 EOL" % (n + 1))])
    msp.add_line((1000, 37.5), (1500, 37.5))
    xdata(msp.add_line((6000, -600), (6000, -598)), "zt_eave", "1")
if name == "spacing":
    for x in (1200, 0, 2400, 600, 1800):
        truss((x, 0), (x, 3000), "STD")
if name == "copy":
    truss((0, 0), (6000, 0), "GABLE", zt_hi="2000", zt_or="4.712389")
    for a, b in (((-450, 0), (0, 0)), ((6450, 0), (6000, 0))):
        e = msp.add_line(a, b, dxfattribs={"layer": "Truss", "color": 50})
        xdata(e, "zt_eave", "1")
    marker = msp.add_lwpolyline([(0, 0), (67.5, -135), (-67.5, -135)], close=True)
    xdata(marker, "zt_marker", "1")
    middle = msp.add_line((3000, -100), (3000, 100))
    xdata(middle, "zt_eave", "1")
if name == "mirror":
    for y, kind in enumerate(("RHHALFGABLE", "HALFGABLE", "LHHALF", "GABLE", "LHJACK")):
        a, b = (1000, 1000 * y), (4000, 1000 * y)
        truss(a, b, kind, zt_or="1.570796", tstart=a, tend=b)
if name == "cut":
    outline(0, -1000, 5600, 3000)
    truss((600, 0), (4800, 0), "GABLE")
    truss((600, 1000), (4700, 1000), "GABLE")
    truss((5000, 1500), (5500, 2500), "GABLE")
    eave = msp.add_line((4800, 0), (5600, 0), dxfattribs={"layer": "Truss", "color": 50})
    xdata(eave, "zt_eave", "1")
    marker = msp.add_lwpolyline([(4800, 0), (4867.5, -135), (4732.5, -135)], close=True)
    xdata(marker, "zt_marker", "1")
if name == "layers":
    for layer in ("roof_line", "support_line", "Truss_trimmer", "outrigger", "roof_brace", "dim", "TRUSS_SADDLE",
                  "TRUSS", "SCALE"):
        doc.layers.add(layer)
    doc.layers.get("TRUSS").freeze()
    doc.layers.get("roof_brace").lock()
if name == "model":
    truss((0, 0), (8000, 0), "GABLE", zt_rl="2440", zt_toe="100", zt_hi="120", zt_or="4.712389", tstart=(0, 0),
          tend=(8000, 0))
    for a, b in (((0, 0), (-600, 0)), ((8000, 0), (8600, 0))):
        e = msp.add_line(a, b, dxfattribs={"layer": "Truss", "color": 50})
        xdata(e, "zt_eave", "1")
    truss((0, 3000), (8000, 3000), "PARRALEL", zt_rl="2440", zt_toe="100", zt_hi="1200", zt_or="4.712389",
          tstart=(0, 3000), tend=(8000, 3000))
doc.saveas(sys.argv[1])

# Writes a plan for the imposed load update. argv[2] chooses the plan:
#   walls:  L1, load bearing, external mass 0.3, entered truss span 6000 at 22.5 degrees, with a
#           window; N2, not load bearing; a window in no wall. No trusses or floors.
#   none:   a plain line and a trace of another module: nothing the update takes.
#   roof:   walls under trusses of the loading set TEST (dead 1.0 kPa, live 0.25 kPa, pitch 0):
#           A crossed in its middle by a 1200 truss (window A1 under it); B1 and B2 meeting where a
#           truss crosses; C under a heavy and a light girder lying along it; E reached by a truss
#           only through the eave line at its end; F crossed by a jack that a truncated truss
#           carries; G with entered truss and joist spans and a window crossed by a truss.
#   supports: S1 and S3 (y 0 and 9000) under five 10200 trusses at 1000 centres (x 1000 to 5000,
#           dead 1.0 kPa, live 0.25) that cross the internal S2 at 4500; support lines on S1's and
#           S3's outer faces (45 off their centre lines), none on S2, and one along no wall.
#   girder: the girder GI1 along y 3000 across P1 (x 0) and P2 (x 6000, a window at y 2500 to
#           3500 under the girder's end), carrying five trusses at x 1000 to 5000 that bear on Q1
#           (y 6000); "girder-alone" is the girder and one truss on it with no wall under the girder.
#   floors: W1 under W2 under floor 2700 under floor 5400; W3 and W4 under joists whose
#           undersides are 50 and 100 above their tops; W5 under a joist at 2701 (thinned into
#           2700).
# Walls run along x from 0 to 6000 (B2 from 6000 to 12000), 90 wide, at the y given.
import sys
import ezdxf

d = ezdxf.new("R2000")
d.header["$DIMZIN"] = 0  # numbers keep their trailing zeros, as the records are written
for app in ("panel trace", "panel code", "panel load", "panel opening", "zt_ty", "zt_wl", "zt_rl", "zt_sp", "zt_pi",
            "tstart", "tend", "zt_std", "zt_trunc", "zt_jack", "zt_eave", "zeltfloor", "zf_joist", "zf_member",
            "zt_load_TEST", "support_line", "zt_girder", "zt_labeled", "other"):
    d.appids.new(app)
m = d.modelspace()


def wall(label, y, x0=0, x1=6000, kind="L", base=0, location="E", group="0", wind="N2"):
    t = m.add_trace([(x0, y - 45), (x0, y + 45), (x1, y - 45), (x1, y + 45)], dxfattribs={"layer": "walls"})
    t.set_xdata("panel trace", [(1000, "Frame X 90 90 7500 0 1 1 1 1 1 10 None 100 100 EOL")])
    t.set_xdata("panel code", [(1000, "%d 2400 2400 2400 0 %s %s %s C X X 0 0 1 X X 20 EOL"
                                % (base, label[0], label[1:], location))])
    # SLATE: a roof type no truss system lists, so an entered span takes the built-in loading set.
    t.set_xdata("panel load", [(1000, 'SLATE %s %s 0 "%s" X 600 1 600 NONE X 0.3 0.22 0 EOL' % (kind, wind, group))])


def wall_y(label, x, y0, y1, kind="L"):
    t = m.add_trace([(x - 45, y0), (x + 45, y0), (x - 45, y1), (x + 45, y1)], dxfattribs={"layer": "walls"})
    t.set_xdata("panel trace", [(1000, "Frame X 90 90 7500 0 1 1 1 1 1 10 None 100 100 EOL")])
    t.set_xdata("panel code", [(1000, "0 2400 2400 2400 0 %s %s E C X X 0 0 1 X X 20 EOL" % (label[0], label[1:]))])
    t.set_xdata("panel load", [(1000, 'SLATE %s N2 0 "0" X 600 1 600 NONE X 0.3 0.22 0 EOL' % kind)])


def window_y(x, y0, y1):
    t = m.add_trace([(x - 15, y0), (x + 15, y0), (x - 15, y1), (x + 15, y1)], dxfattribs={"layer": "openings"})
    t.set_xdata("panel opening", [(1000, '0 0 2100 1200 0 0 0 X "1 0.5 0 0 0 0" X X X 0 X EOL')])


def window(y, x0, x1):
    t = m.add_trace([(x0, y - 15), (x0, y + 15), (x1, y - 15), (x1, y + 15)], dxfattribs={"layer": "openings"})
    t.set_xdata("panel opening", [(1000, '0 0 2100 1200 0 0 0 X "1 0.5 0 0 0 0" X X X 0 X EOL')])


def truss(start, end, kind, app="zt_std", spacing=940, level=2400.0):
    t = m.add_line(start, end, dxfattribs={"layer": "trusses"})
    t.set_xdata("zt_ty", [(1000, kind)])
    t.set_xdata("zt_wl", [(1000, "N2-TEST")])
    t.set_xdata("zt_rl", [(1040, level)])
    t.set_xdata("zt_sp", [(1040, spacing)])
    t.set_xdata("zt_pi", [(1040, 0.0)])
    t.set_xdata("tstart", [(1011, start + (0,))])
    t.set_xdata("tend", [(1011, end + (0,))])
    t.set_xdata(app, [(1000, "1")])


def joist(x, y, level, depth, half=1410):
    t = m.add_line((x, y - half), (x, y + half), dxfattribs={"layer": "floor"})
    # Spacing 1000 (width 1 m), dead 0.5 kPa, no live, ceiling or snow load; no member mass.
    t.set_xdata("zeltfloor", [(1000, "FLOOR_DEFAULT X X X X X 1000 X X X X X X %d X 0.5 0 0 0 ENDDV" % level)])
    t.set_xdata("zf_member", [(1000, "C X X X X X X X X X X %d X X X 0 EOL" % depth)])
    t.set_xdata("zf_joist", [(1000, "1")])


plan = sys.argv[2]
if plan == "walls":
    wall("L1", 0, group="6000 0 22.5", wind="W35")
    window(0, 2000, 3000)
    wall("N2", 3000, kind="N", location="I")
    window(9000, 2000, 3000)
elif plan == "none":
    m.add_line((0, 0), (1000, 0))
    other = m.add_trace([(0, 0), (0, 90), (1000, 0), (1000, 90)])
    other.set_xdata("other", [(1000, "0 2400 2400 2400 EOL")])
elif plan == "roof":
    layer = d.layers.get("0")
    layer.set_xdata("zt_load_TEST", [(1000, '"AS/NZS 4600:1996" TEST 0.25 0 1.0 0 0 2000 10 20 0.9 1.0 0 0.2 EOL')])
    wall("A1", 0)
    window(0, 2500, 3500)
    truss((3000, -600), (3000, 600), "STD")
    wall("B1", 3000)
    wall("B2", 3000, 6000, 12000)
    truss((6000, 2400), (6000, 3600), "STD")
    wall("C1", 6000)
    truss((500, 6000), (5500, 6000), "GIRDER", spacing=3140)
    truss((1000, 6000), (5000, 6000), "GIRDER", spacing=1000)
    wall("E1", 9000)
    truss((3000, 8000), (3000, 8880), "STD")
    eave = m.add_line((3000, 8880.5), (3000, 9880), dxfattribs={"layer": "eaves"})
    eave.set_xdata("zt_eave", [(1000, "1")])
    wall("F1", 12000)
    truss((0, 12600), (6000, 12600), "TRUNC", app="zt_trunc")
    truss((3000, 11400), (3000, 13400), "JACK", app="zt_jack")
    wall("G1", 15000, group="6000 0 22.5 0 0 0 0 0 0 4000")
    window(15000, 2500, 3500)
    truss((3000, 14400), (3000, 15600), "STD", level=2450.0)
elif plan == "supports":
    layer = d.layers.get("0")
    layer.set_xdata("zt_load_TEST", [(1000, '"AS/NZS 4600:1996" TEST 0.25 0 1.0 0 0 2000 10 20 0.9 1.0 0 0.2 EOL')])
    wall("S1", 0)
    wall("S2", 4500, location="I")
    wall("S3", 9000)
    for x in range(1000, 6000, 1000):
        truss((x, -600), (x, 9600), "STD", spacing=1000)
    for y0, y1 in ((-45, -45), (9045, 9045), (20000, 20000)):
        line = m.add_line((0, y0), (6000, y1), dxfattribs={"layer": "Support_line"})
        line.set_xdata("support_line", [(1000, "1")])
elif plan in ("girder", "girder-alone"):
    layer = d.layers.get("0")
    layer.set_xdata("zt_load_TEST", [(1000, '"AS/NZS 4600:1996" TEST 0.25 0 1.0 0 0 2000 10 20 0.9 1.0 0 0.2 EOL')])
    truss((-100, 3000), (6100, 3000), "GIRDER", app="zt_girder", spacing=500)
    m.query("LINE")[-1].set_xdata("zt_labeled", [(1000, "GI1")])
    if plan == "girder":
        wall_y("P1", 0, 0, 6000)
        wall_y("P2", 6000, 0, 6000)
        window_y(6000, 2500, 3500)
        wall("Q1", 6000)
        for x in range(1000, 6000, 1000):
            truss((x, 2900), (x, 6600), "STD", spacing=1000)
    else:
        wall("Q1", 6000)
        truss((3000, 2900), (3000, 6600), "STD", spacing=1000)
elif plan == "floors":
    wall("W1", 0, location="I")
    wall("W2", 0, base=2700, location="I")
    joist(2000, 0, 2700, 300)
    joist(2000, 0, 5400, 300)
    wall("W3", 10000)
    joist(1000, 10000, 2650, 200)
    wall("W4", 20000)
    joist(1000, 20000, 2700, 200)
    wall("W5", 30000)
    joist(1500, 30000, 2701, 301)
d.saveas(sys.argv[1])

# Writes a drawing of panels for the member creation, all of the system "Frame":
#   W9: a wall 3000 long built with offsets of 45 at both ends, joined to LEFT and RIGHT, with an
#       opening from 1000 to 1600 along the entity;
#   B2: a webbed beam 3100 long and 100 wide (frame length 3000), 2400 high;
#   C7: a ceiling 3000 long and 600 wide sloping 60 degrees across, battens every 700 by equal bays;
#   W1: a wall, a beam and a ceiling that share the name W1.
import sys
import ezdxf

d = ezdxf.new("R2000")
apps = ("panel trace", "panel code", "panel load", "panel material", "panel material b", "panel build",
        "panel opening", "panel beam", "panel ceiling")
for app in apps:
    d.appids.new(app)
m = d.modelspace()
MATERIAL = '"BP" "TP" "HD" "SL" "NG" "SN" "C150" "KB" "SB" "WB" "BK" "BT" "X" 0 "JN" EOL'


def fields(count, values):
    f = ["X"] * count
    f[-1] = "EOL"
    for n, v in values.items():
        f[n] = v
    return " ".join(f)


def trace(y, length, width, layer):
    return m.add_trace([(0, y), (0, y + width), (length, y), (length, y + width)], dxfattribs={"layer": layer})


def materials(t):
    t.set_xdata("panel material", [(1000, MATERIAL[:200])])
    t.set_xdata("panel material b", [(1000, MATERIAL[200:] + "     X")])


def wall(y, prefix, number, build):
    t = trace(y, 3000, 90, "walls")
    t.set_xdata("panel code", [(1000, "0 2400 2400 2400 0 %s %s E C X X 0 0 1 X X 20 EOL" % (prefix, number))])
    t.set_xdata("panel load", [(1000, 'Sheet L N2 0 "0 0 23" 0 600 0 900 None 1 0.11 0.22 0 EOL')])
    t.set_xdata("panel trace", [(1000, "Frame X 90 90 7500 0 1 0 1 1 1 10 None 100 100 EOL")])
    t.set_xdata("panel build", [(1000, build)])
    materials(t)


def beam(y, prefix, number):
    t = trace(y, 3100, 100, "beams")
    t.set_xdata("panel beam", [(1000, fields(20, {2: "2400", 4: "100", 5: "Webbed", 7: number, 8: "Frame", 10: "2400",
                                                  12: "0", 13: "0", 14: prefix, 18: "ES"}))])
    materials(t)


def ceiling(y, prefix, number, spacing, code, slope):
    t = trace(y, 3000, 600, "ceilings")
    t.set_xdata("panel ceiling", [(1000, fields(23, {0: "Frame", 4: "None", 7: prefix, 8: spacing, 9: code,
                                                     13: number, 16: slope, 17: "0", 20: "CE"}))])
    materials(t)


wall(0, "W", "9", '45 45 X X X X LEFT RIGHT "600 1800" EOL')
o = trace(30, 1600, 30, "openings")
o.dxf.vtx0 = (1000, 30)
o.dxf.vtx1 = (1000, 60)
o.set_xdata("panel opening", [(1000, "0 D1 2100 2100 0 0 0 X X X X X 0 X EOL")])
beam(1000, "B", "2")
ceiling(2000, "C", "7", "700", "1", "60")
wall(4000, "W", "1", "0 0 X X X X X X X EOL")
beam(5000, "W", "1")
ceiling(6000, "W", "1", "600", "0", "0")
d.saveas(sys.argv[1])

# Writes a plan for the head and stud updates: four wall panels of the system "Frame", each a
# TRACE with its "panel trace", "panel code", "panel load", "panel material" and "panel material b"
# records, and openings inside them, each a TRACE with its "panel opening" record.
#   L1: level, 2400 high; a 1200 wide opening that a plate lintel carries, one 690 wide (no head
#       at stud spacing 600) and one 1400 wide with only 150 mm above it (no head fits).
#   L2: top rising at 10 degrees from 2400, stud spacings locked, cyclonic wind; two heavily
#       loaded 1000 wide openings: from 600 the lower end leaves 280.8 mm (the deep lintel needs
#       300), from 1000 it leaves 476.3 mm: its shear, 1.2 x 40 x 1002 / 2 + 1125 N, takes two plates.
#   N3: not load-bearing, with a 700 wide opening.
#   L4: its load record does not end at field 14.
import sys
import ezdxf

d = ezdxf.new("R2000")
apps = ("panel trace", "panel code", "panel load", "panel material", "panel material b", "panel opening")
for app in apps:
    d.appids.new(app)
m = d.modelspace()
MATERIAL = '"BP" "TP" "HD" "SL" "NG" "SN" "C15" "KB" "SB" "WEB75" "BK" "BT" "Lintel Head" 0 "JN" EOL'


def panel(y, label, number, kind="L", wind="N2", rake=0, lock="0", end="EOL", length=4000):
    t = m.add_trace([(0, y), (0, y + 90), (length, y), (length, y + 90)], dxfattribs={"layer": "walls"})
    t.set_xdata("panel trace", [(1000, "Frame X 90 90 7500 0 1 1 1 1 1 10 None 100 100 EOL")])
    t.set_xdata("panel code", [(1000, "0 2400 2400 2400 %g %s %s E C X X 0 0 1 X X 20 EOL" % (rake, label, number))])
    t.set_xdata("panel load", [(1000, 'SHEET %s %s 0 "0 0 0 2 1 0 0 0 0 0 0 0 0 0 0 0" X 600 1 600 NONE X 0.11 0.22 %s %s'
                                % (kind, wind, lock, end))])
    t.set_xdata("panel material", [(1000, MATERIAL[:200])])
    t.set_xdata("panel material b", [(1000, MATERIAL[200:] + "     X")])


def opening(y, x0, x1, head, loads):
    t = m.add_trace([(x0, y + 30), (x0, y + 60), (x1, y + 30), (x1, y + 60)], dxfattribs={"layer": "openings"})
    t.set_xdata("panel opening", [(1000, '0 0 %d 1200 0 0 0 X "%s" X X X 0 X EOL' % (head, loads))])


panel(0, "L", 1)
opening(0, 200, 1400, 2100, "1 0.5 0 0 0 0")
opening(0, 1600, 2290, 2100, "1 0.5 0 0 0 0")
opening(0, 2500, 3900, 2250, "1 0.5 0 0 0 0")
panel(2000, "L", 2, wind="C2", rake=10, lock="1")
opening(2000, 600, 1600, 2225, "40 0 0 0 0 0")
opening(2000, 1000, 2000, 2100, "40 0 0 0 0 0")
panel(4000, "N", 3, kind="N")
opening(4000, 200, 900, 2100, "1 0.5 0 0 0 0")
panel(6000, "L", 4, end="X EOL")
d.saveas(sys.argv[1])

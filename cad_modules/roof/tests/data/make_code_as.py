# Items to code as roof lines: a 90 degree arc of radius 1000, a zero-length line, a polyline of
# two legs and a circle that the selection leaves out. DIMTXT 100, DIMZIN 0.
import sys

import ezdxf

d = ezdxf.new("R2010")
d.header["$DIMZIN"] = 0
d.header["$DIMTXT"] = 100
msp = d.modelspace()
msp.add_arc((20000, 0), 1000, 0, 90)
msp.add_line((25000, 0), (25000, 0))
msp.add_lwpolyline([(30000, 0), (31000, 0), (31000, 1000)])
msp.add_circle((40000, 0), 100)
d.saveas(sys.argv[1])

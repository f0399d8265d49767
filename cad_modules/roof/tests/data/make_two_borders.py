# Two drawing borders (a 40000 x 28000 frame block at scale 1) at 0,0 and 50000,0; roof lines in
# the first: a ridge on layer roof_line and a support line; a circle that the copy leaves out.
import sys

import ezdxf

d = ezdxf.new("R2010")
d.header["$DIMZIN"] = 0
frame = d.blocks.new("bor")
frame.add_lwpolyline([(0, 0), (40000, 0), (40000, 28000), (0, 28000)], close=True)
m = d.modelspace()
m.add_blockref("bor", (0, 0))
m.add_blockref("bor", (50000, 0))
d.appids.new("roof_line")
ridge = m.add_line((5000, 5000), (15000, 5000), dxfattribs={"layer": "roof_line"})
ridge.set_xdata("roof_line", [(1000, "1")])
m.add_line((5000, 8000), (15000, 8000), dxfattribs={"layer": "Support_line"})
m.add_circle((10000, 10000), 100)
d.saveas(sys.argv[1])

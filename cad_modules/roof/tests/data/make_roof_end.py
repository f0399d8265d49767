# A plan with a 3000 wide end: the front edge a support line, two side edges, a shown layer
# OLD_WALL and a circle to move onto it. DIMZIN 0.
import sys

import ezdxf

d = ezdxf.new("R2010")
d.header["$DIMZIN"] = 0
msp = d.modelspace()
d.appids.new("support_line")
front = msp.add_line((0, 0), (3000, 0))
front.set_xdata("support_line", [(1000, "1")])
msp.add_line((0, 0), (0, 5000))
msp.add_line((3000, 0), (3000, 5000))
d.layers.add("OLD_WALL")
msp.add_circle((9000, 9000), 100)
d.saveas(sys.argv[1])

"""An empty plan for the roof accessory tests: the linear units, the dimension text height and the
standard linetypes.

usage: make_plan.py out.dxf LUNITS DIMTXT"""
import sys

import ezdxf

doc = ezdxf.new("R2010", setup=["linetypes"])
doc.header["$LUNITS"] = int(sys.argv[2])
doc.header["$DIMTXT"] = float(sys.argv[3])
doc.saveas(sys.argv[1])

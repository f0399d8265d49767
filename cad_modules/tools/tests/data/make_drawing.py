# Makes a drawing for the tools module's tests: make_drawing.py OUT [KIND]. "plain" is an empty
# R2000 drawing with DIMTXT 2.5.
import sys
import ezdxf

d = ezdxf.new("R2000")
d.header["$DIMTXT"] = 2.5
d.saveas(sys.argv[1])

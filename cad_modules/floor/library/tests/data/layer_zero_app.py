# Prints the text of one application's extended data on the LAYER table record "0".
import sys

import ezdxf

doc = ezdxf.readfile(sys.argv[1])
layer = doc.layers.get("0")
if layer.has_xdata(sys.argv[2]):
    print("".join(str(v) for code, v in layer.get_xdata(sys.argv[2]) if code == 1000))
else:
    print("none")

"""Prints each LINE of a DXF drawing: its length with three decimals."""
import sys

import ezdxf

doc = ezdxf.readfile(sys.argv[1])
for e in doc.modelspace().query("LINE"):
    print(f"line {(e.dxf.end - e.dxf.start).magnitude:.3f}")

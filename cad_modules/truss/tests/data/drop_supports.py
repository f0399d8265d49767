#!/usr/bin/python3
"""Takes the support symbols ("zt_support" polylines) out of a drawing, so that nothing holds the
drawn trusses.

usage: drop_supports.py in.dxf out.dxf"""
import sys

import ezdxf

doc = ezdxf.readfile(sys.argv[1])
msp = doc.modelspace()
for e in [e for e in msp if e.has_xdata("zt_support")]:
    msp.delete_entity(e)
doc.saveas(sys.argv[2])

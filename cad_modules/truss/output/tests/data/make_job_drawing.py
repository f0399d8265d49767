#!/usr/bin/python3
"""An empty roof drawing whose job names the roll-forming system and the client, for the job
writers' end-to-end tests (the trusses are laid out by the test's own commands).

usage: make_job_drawing.py out.dxf SYSTEM CLIENT
"""
import sys

import ezdxf

out, system, client = sys.argv[1], sys.argv[2], sys.argv[3]
doc = ezdxf.new("R2010")
doc.header["$DIMTXT"] = 250
for app in ("zt_main", "vd_client"):
    doc.appids.new(app)
layer = doc.layers.get("0")
layer.set_xdata("zt_main", [(1000, "TRUSS_SET " + system + " 1500 1500 1500 1500 W35N-SHEET 25000 000 200 3 200 "
                             "1600 1 0 2440")])
layer.set_xdata("vd_client", [(1000, client)])
doc.saveas(out)

"""Prints the text records (group 1000) that each TRACE of a DXF drawing carries in its extended
data, one line per application: "<handle> <application> <text>"."""
import sys

import ezdxf

doc = ezdxf.readfile(sys.argv[1])
for e in doc.modelspace().query("TRACE"):
    if not e.xdata:
        continue
    for app in sorted(e.xdata.data.keys()):
        texts = [value for code, value in e.xdata.get(app) if code == 1000]
        print(f"{e.dxf.handle} {app} {' '.join(texts)}")

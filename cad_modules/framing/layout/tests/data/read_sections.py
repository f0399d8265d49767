"""Prints the section marks (LWPOLYLINEs on "Panel_mark") of a saved drawing, one a line: the
vertices "(x,y)" to whole units and "closed" or "open", after the audit's error count."""
import sys

import ezdxf

doc = ezdxf.readfile(sys.argv[1])
print("errors", len(doc.audit().errors))
for pl in doc.modelspace().query("LWPOLYLINE[layer=='Panel_mark']"):
    points = "".join(f"({x:.0f},{y:.0f})" for x, y in pl.vertices())
    print(points, "closed" if pl.closed else "open")

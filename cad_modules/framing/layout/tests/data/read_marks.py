"""Prints the service hole marks (LINEs on "Marker") of a saved drawing, sorted, one a line:
"x1 y1 x2 y2 colour height" to a thousandth, after the audit's error count."""
import sys

import ezdxf

doc = ezdxf.readfile(sys.argv[1])
print("errors", len(doc.audit().errors))
rows = []
for line in doc.modelspace().query("LINE[layer=='Marker']"):
    s, e = line.dxf.start, line.dxf.end
    height = [v for c, v in line.get_xdata("detail service")] if line.has_xdata("detail service") else []
    rows.append(f"{s[0]:.3f} {s[1]:.3f} {e[0]:.3f} {e[1]:.3f} {line.dxf.color} {' '.join(height)}")
for row in sorted(rows, key=lambda r: float(r.split()[0])):
    print(row)

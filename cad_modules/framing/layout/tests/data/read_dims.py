"""Prints the texts of the layer "panel_dims" of a saved drawing, one a line, sorted:
"text x y rotation h-justify", and the audit's error count."""
import sys

import ezdxf

doc = ezdxf.readfile(sys.argv[1])
print("errors", len(doc.audit().errors))
rows = []
for t in doc.modelspace().query("TEXT[layer=='panel_dims']"):
    p = t.dxf.align_point if t.dxf.hasattr("align_point") else t.dxf.insert
    rows.append(f"{t.dxf.text} {p[0]:.1f} {p[1]:.1f} {t.dxf.rotation:g} {t.dxf.halign}")
print("\n".join(sorted(rows)))

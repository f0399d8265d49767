"""Prints the texts of the layer "panel_list" of a saved drawing that carry "detail list", in
drawing order, one a line, and the audit's error count."""
import sys

import ezdxf

doc = ezdxf.readfile(sys.argv[1])
print("errors", len(doc.audit().errors))
for t in doc.modelspace().query("TEXT[layer=='panel_list']"):
    if t.has_xdata("detail list"):
        print(t.dxf.text)

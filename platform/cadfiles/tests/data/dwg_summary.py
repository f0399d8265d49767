"""Summarises a DXF file with ezdxf for the DWG tests, one item a line ("<key> <values>"): the
audit's error and fix counts, the code page, units and extents, the model-space entities counted
by type, the layer names, the block names (without the layout blocks), and the count and total
length of the lines and arcs of the model space with block insertions expanded (what "DXF to
Lines" takes).

  dwg_summary.py FILE.dxf
"""
import math
import sys
from collections import Counter

import ezdxf


def lines_and_arcs(msp):
    count, length = 0, 0.0

    def walk(entities, depth):
        nonlocal count, length
        for e in entities:
            t = e.dxftype()
            if t == "LINE":
                count += 1
                length += math.dist(e.dxf.start, e.dxf.end)
            elif t == "ARC":
                count += 1
                sweep = (e.dxf.end_angle - e.dxf.start_angle) % 360.0
                length += math.radians(sweep) * e.dxf.radius
            elif t == "INSERT" and depth < 16:
                walk(e.virtual_entities(), depth + 1)

    walk(msp, 0)
    return count, length


def main(path):
    doc = ezdxf.readfile(path)
    audit = doc.audit()
    msp = doc.modelspace()
    count, length = lines_and_arcs(msp)
    print("audit", len(audit.errors), len(audit.fixes))
    print("codepage", doc.header.get("$DWGCODEPAGE", ""))
    print("insunits", doc.header.get("$INSUNITS", 0))
    print("extmin", *(repr(float(v)) for v in doc.header.get("$EXTMIN", (0, 0, 0))))
    print("extmax", *(repr(float(v)) for v in doc.header.get("$EXTMAX", (0, 0, 0))))
    for kind, n in sorted(Counter(e.dxftype() for e in msp).items()):
        print("count", kind, n)
    for name in sorted(layer.dxf.name for layer in doc.layers):
        print("layer", name)
    for name in sorted(b.name for b in doc.blocks if not b.is_any_layout):
        print("block", name)
    print("lines_and_arcs", count, repr(length))

if __name__ == "__main__":
    main(sys.argv[1])

"""Summarises a DXF file with ezdxf for the DWG tests, one item a line ("<key> <values>"): the
audit's error and fix counts, the code page, units and extents, the model-space entities counted
by type, the layer names (and those that do not plot), the block names (without the layout blocks), and the model's entities
counted with block insertions expanded (what "DXF to Lines" takes) with the total length of its
lines and of its arcs.

  dwg_summary.py FILE.dxf
"""
import math
import sys
from collections import Counter

import ezdxf


def expanded(msp):
    """Counts of the model's entities with insertions expanded (16 levels at most, as the viewer
    does), and the total length of the lines and of the arcs."""
    counts, length = Counter(), Counter()

    def walk(entities, depth):
        for e in entities:
            t = e.dxftype()
            counts[t] += 1
            if t == "LINE":
                length["LINE"] += math.dist(e.dxf.start, e.dxf.end)
            elif t == "ARC":
                sweep = (e.dxf.end_angle - e.dxf.start_angle) % 360.0
                length["ARC"] += math.radians(sweep) * e.dxf.radius
            elif t == "INSERT" and depth < 16:
                walk(e.virtual_entities(), depth + 1)

    walk(msp, 0)
    return counts, length


def main(path):
    doc = ezdxf.readfile(path)
    audit = doc.audit()
    msp = doc.modelspace()
    counts, length = expanded(msp)
    print("audit", len(audit.errors), len(audit.fixes))
    print("codepage", doc.header.get("$DWGCODEPAGE", ""))
    print("insunits", doc.header.get("$INSUNITS", 0))
    print("extmin", *(repr(float(v)) for v in doc.header.get("$EXTMIN", (0, 0, 0))))
    print("extmax", *(repr(float(v)) for v in doc.header.get("$EXTMAX", (0, 0, 0))))
    for kind, n in sorted(Counter(e.dxftype() for e in msp).items()):
        print("count", kind, n)
    for name in sorted(layer.dxf.name for layer in doc.layers):
        print("layer", name)
    for layer in doc.layers:
        if layer.dxf.get("plot", 1) == 0:
            print("unplotted", layer.dxf.name)
    for name in sorted(b.name for b in doc.blocks if not b.is_any_layout):
        print("block", name)
    for kind, n in sorted(counts.items()):
        print("expanded", kind, n)
    for kind, total in sorted(length.items()):
        print("length", kind, repr(total))

if __name__ == "__main__":
    main(sys.argv[1])

# Reads what a first floor job left in its drawing, one item a line:
#   audit <errors>                       ezdxf's audit of the saved drawing
#   <layer> <count>x<length> ...         the members of each floor layer, by length (mm, whole)
#   sheeting <area m2> on <layer>        the sheeting hatch, its area by shapely
#   pier <x>,<y>                         each pier's centre
#   labels <letter><count> ...           the member labels by their kind letter
#   table <text> | ...                   the texts of the on-page summary, top to bottom
import sys
from collections import Counter

import ezdxf
from shapely.geometry import Polygon

doc = ezdxf.readfile(sys.argv[1])
msp = doc.modelspace()
print("audit", len(doc.audit().errors))


def corners(e):
    return [e.dxf.get(n) for n in ("vtx0", "vtx1", "vtx2", "vtx3")]


members = {}
for e in msp.query("TRACE"):
    c = corners(e)
    if e.dxf.layer == "zf_pier":
        print("pier %g,%g" % (round(sum(p.x for p in c) / 4), round(sum(p.y for p in c) / 4)))
        continue
    # A member's trace runs from the middle of its first end to the middle of its second.
    a = (c[0] + c[1]) / 2
    b = (c[2] + c[3]) / 2
    members.setdefault(e.dxf.layer, Counter())[round(a.distance(b))] += 1
for layer in sorted(members):
    print(layer, " ".join("%dx%d" % (n, length) for length, n in sorted(members[layer].items())))
for h in msp.query("HATCH"):
    area = sum(Polygon([(v[0], v[1]) for v in p.vertices]).area for p in h.paths)
    print("sheeting %.2f m2 on %s" % (area / 1e6, h.dxf.layer))
labels = Counter(t.dxf.text[0] for t in msp.query("TEXT") if t.dxf.layer == "zf_label")
print("labels", " ".join("%s%d" % (k, n) for k, n in sorted(labels.items())))
texts = sorted((t for t in msp.query("TEXT") if t.dxf.layer == "0"), key=lambda t: (-round(t.dxf.insert.y), t.dxf.insert.x))
print("table", " | ".join(t.dxf.text for t in texts))
for path in sys.argv[2:]:
    # The take-off's data file: one quoted, blank-separated record a line.
    import shlex

    with open(path, newline="") as f:
        for line in f.read().split("\r\n"):
            if line:
                fields = shlex.split(line)
                print("takeoff", fields[4], fields[2], fields[3], "x" + fields[-1])

# Reads a laid-out floor: the entity types left, each set-out circle with the level (field 13) of
# its "zf_floor" record, and, for each outline given as "x,y x,y ...", the members on each layer
# that lie inside it (shapely, 0.001 either way) with their colours and "zf_rl" levels
# ("layer:count@colours/levels"), and the number of those that do not.
import sys
from collections import Counter

import ezdxf
from shapely.geometry import Polygon

doc = ezdxf.readfile(sys.argv[1])
msp = doc.modelspace()
print(" ".join("%s:%d" % kv for kv in sorted(Counter(e.dxftype() for e in msp).items())))
for c in msp.query("CIRCLE"):
    record = "".join(v for code, v in c.get_xdata("zf_floor") if code == 1000)
    print("circle %g,%g r%g level %s" % (c.dxf.center.x, c.dxf.center.y, c.dxf.radius, record.split()[13]))
for spec in sys.argv[2:]:
    outline = Polygon([tuple(float(v) for v in p.split(",")) for p in spec.split()]).buffer(0.001)
    inside, colours, levels, outside = Counter(), {}, {}, 0
    for t in msp.query("TRACE"):
        corners = [(t.dxf.get(f"vtx{i}").x, t.dxf.get(f"vtx{i}").y) for i in (0, 1, 3, 2)]
        if outline.contains(Polygon(corners)):
            layer = t.dxf.layer
            inside[layer] += 1
            colours.setdefault(layer, set()).add(str(t.dxf.color))
            levels.setdefault(layer, set()).add("".join(v for code, v in t.get_xdata("zf_rl") if code == 1000))
        elif outline.intersects(Polygon(corners)):
            outside += 1
    print(" ".join("%s:%d@%s/%s" % (layer, n, ",".join(sorted(colours[layer])), ",".join(sorted(levels[layer])))
                   for layer, n in sorted(inside.items())), "astray:%d" % outside)

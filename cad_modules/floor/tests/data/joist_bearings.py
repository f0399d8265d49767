# Reads how the joists of a laid-out floor bear, from the drawing alone (shapely), and what the
# take-off's data file says of them:
#   joist <label> <first>|<second> x<n>  the joists of a label by what bears each end over the
#                                        joist's whole width ("-" for nothing): a bearer in line with
#                                        the joist whose face the end lies against from side to
#                                        side, or one under the joist that the joist crosses over
#                                        the bearer's whole width
#   takeoff <label> <first> <second> x<n> each joist line of the data file: the labels at its ends
#   framed <x0,y0,x1,y1> <True|False>    for each box given: whether the members level with the
#                                        joists cover it
#   outside <labels>                     for an outline given as "outline:x,y x,y ...": the members
#                                        that do not lie wholly inside it ("-" for none)
#   members <layer> x<n>                 with an outline given: the members of each layer
# Arguments: the drawing, the data file (or "" for none), then the boxes and the outline.
import shlex
import sys

import ezdxf
from shapely.geometry import LineString, Polygon, box
from shapely.ops import unary_union

doc = ezdxf.readfile(sys.argv[1])


def text(e, app):
    return "".join(v for code, v in e.get_xdata(app) if code == 1000) if e.has_xdata(app) else ""


members = []
for t in doc.modelspace().query("TRACE"):
    if t.dxf.layer == "zf_pier":  # the piers under bearer joints are no members
        continue
    c = [t.dxf.get("vtx%d" % i) for i in range(4)]
    members.append({"layer": t.dxf.layer, "label": text(t, "zf_label"), "rl": float(text(t, "zf_rl")),
                    "corners": c, "outline": Polygon([(p.x, p.y) for p in (c[0], c[1], c[3], c[2])])})
joists = [m for m in members if m["layer"] == "zf_joist"]
bearers = [m for m in members if m["layer"] != "zf_joist"]


def bearers_at(joist, end):
    p, q = end
    edge = LineString([(p.x, p.y), (q.x, q.y)])
    found = []
    for b in bearers:
        if b["rl"] >= joist["rl"]:
            # In line: the end lies against a face of the bearer, all its width.
            faces = b["outline"].exterior
            if faces.buffer(0.01).contains(edge) and b["outline"].buffer(0.01).contains(edge):
                found.append(b["label"])
        else:
            # Under: the joist ends over the bearer, crossing all of its width.
            over = joist["outline"].intersection(b["outline"]).area
            width = min(LineString(b["outline"].exterior.coords[i:i + 2]).length for i in range(2))
            if edge.distance(b["outline"]) < 0.01 and over >= edge.length * width - 0.01:
                found.append(b["label"])
    return sorted(found)


from collections import Counter

ends = Counter()
for j in joists:
    c = j["corners"]
    ends[(j["label"], "|".join(" ".join(bearers_at(j, e)) or "-" for e in ((c[0], c[1]), (c[2], c[3]))))] += 1
for (label, borne), n in sorted(ends.items()):
    print("joist %s %s x%d" % (label, borne, n))
if len(sys.argv) > 2 and sys.argv[2]:
    with open(sys.argv[2], newline="") as f:
        for line in f.read().split("\r\n"):
            fields = shlex.split(line) if line else []
            if fields and fields[4].startswith("J"):
                print("takeoff", fields[4], fields[5], fields[6], "x" + fields[-1])
level = unary_union([m["outline"] for m in members if m["rl"] == max(j["rl"] for j in joists)])
for spec in sys.argv[3:]:
    if spec.startswith("outline:"):
        floor = Polygon([tuple(float(v) for v in p.split(",")) for p in spec[8:].split()])
        out = sorted(m["label"] for m in members if not floor.buffer(0.01).contains(m["outline"]))
        print("outside", " ".join(out) or "-")
        for layer, n in sorted(Counter(m["layer"] for m in members).items()):
            print("members %s x%d" % (layer, n))
        continue
    x0, y0, x1, y1 = (float(v) for v in spec.split(","))
    print("framed %s %s" % (spec, level.buffer(0.01).contains(box(x0, y0, x1, y1))))

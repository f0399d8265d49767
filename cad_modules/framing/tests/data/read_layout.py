# Prints what a person checks after the wall layout commands: the audit's error count, then each
# entity of model space in drawing order (traces with their corners 10, 11, 12, 13 and whether the
# outline 10, 11, 13, 12 runs anticlockwise; texts; lines; polylines with their widths; circles),
# each followed by its extended data (application = strings), and the groups with their sizes.
import sys
import ezdxf

d = ezdxf.readfile(sys.argv[1])
m = d.modelspace()
print("errors", len(d.audit().errors))


def pt(p):
    return "%g,%g" % (round(p[0], 3), round(p[1], 3))


for e in m:
    t = e.dxftype()
    head = "%s %s %d" % (t, e.dxf.layer, e.dxf.get("color", 256))
    if t == "TRACE":
        v = [e.dxf.get(k) for k in ("vtx0", "vtx1", "vtx2", "vtx3")]
        ring = [v[0], v[1], v[3], v[2]]
        area = sum(ring[i].x * ring[(i + 1) % 4].y - ring[(i + 1) % 4].x * ring[i].y for i in range(4))
        print(head, " ".join(pt(p) for p in v), "anticlockwise" if area > 0 else "clockwise")
    elif t == "TEXT":
        print(head, e.dxf.text, pt(e.dxf.get("align_point", e.dxf.insert)), e.dxf.get("linetype", "-"))
    elif t == "LINE":
        print(head, e.dxf.get("linetype", "-"), pt(e.dxf.start), pt(e.dxf.end))
    elif t == "LWPOLYLINE":
        print(head, " ".join("%s w%g-%g" % (pt((x, y)), s, w) for x, y, s, w, b in e.get_points()))
    elif t == "CIRCLE":
        print(head, pt(e.dxf.center), "r%g" % e.dxf.radius)
    else:
        print(head)
    if e.xdata:
        for app, tags in e.xdata.data.items():
            print("  %s=%s" % (app, "|".join(str(v) for c, v in tags if c == 1000)))
for name, g in d.groups:
    print("group", "unnamed" if name.startswith("*") else name, len(g))

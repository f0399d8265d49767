# Prints what the layout commands left in a saved drawing: the stud outlines (the first corner of
# each web, colour and record), the old stud outlines left, the flags of "opening_window", the
# posts, the bath, the ceiling panels with their noggin positions, and the job status.
import shlex
import sys
import ezdxf

d = ezdxf.readfile(sys.argv[1])
print("errors", len(d.audit().errors))
m = d.modelspace()


# Application names are compared without letter case, as the host registers them.
def xtext(e, app):
    for name in e.xdata.data.keys() if e.xdata else []:
        if name.lower() == app.lower():
            return "".join(v for c, v in e.get_xdata(name) if c == 1000)
    return "-"


def num(v):
    v = round(v, 3) + 0.0
    return ("%.3f" % v).rstrip("0").rstrip(".")


webs = []
for e in m.query("LWPOLYLINE"):
    if e.dxf.layer == "Panel_array":
        p = list(e.get_points("xy"))
        webs.append((p[2][0], e.dxf.color, xtext(e, "Panel Array")))
    elif xtext(e, "panel stud") != "-":
        print("old stud", e.dxf.layer)
for x, colour, record in sorted(webs):
    print("stud", num(x), colour, record)
print("opening_window frozen", d.layers.get("opening_window").is_frozen())
for e in m.query("TRACE"):
    c = [e.dxf.vtx0, e.dxf.vtx1, e.dxf.vtx2, e.dxf.vtx3]
    x = min(v[0] for v in c)
    y = min(v[1] for v in c)
    if e.dxf.layer == "Post":
        print("post", num(x), num(y), e.dxf.color, shlex.split(xtext(e, "panel post"))[13])
    elif e.dxf.layer == "insert":
        print("bath", " ".join("%s,%s" % (num(v[0]), num(v[1])) for v in c), e.dxf.color, xtext(e, "panel bath"))
    elif e.dxf.layer == "Ceiling_panel":
        length = c[0].distance(c[2])
        depth = c[0].distance(c[1])
        f = shlex.split(xtext(e, "panel ceiling"))
        print("ceiling", num(length), num(depth), e.dxf.color, repr(f[4]), f[18], f[19], f[24],
              repr(xtext(e, "panel material b")))
for e in m.query("TEXT"):
    print("text", e.dxf.text, e.dxf.layer, e.dxf.color)
print("markers", len([e for e in m.query("LWPOLYLINE") if xtext(e, "panel marker") == "1"]))
layer0 = d.layers.get("0")
print("status", xtext(layer0, "panel Status").split())
print("bath height", xtext(layer0, "panel bath"))

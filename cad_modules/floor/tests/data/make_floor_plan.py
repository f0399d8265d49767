# Writes a drawing for the under-floor and sheeting commands, with the standard linetypes loaded.
# Arguments: the path, then "outline:x,y x,y ..." (a closed outline of LINEs on "outline"),
# "poly:x,y x,y ..." (one closed LWPOLYLINE on "outline"), "guide:x,y x,y" (an internal-bearer
# guide line: a LINE carrying "zf_ibearer"), "layer0:app=text" (a text on the layer "0" record).
import sys

import ezdxf

doc = ezdxf.new("R2000", setup=True)
msp = doc.modelspace()
doc.appids.new("zf_ibearer")
for spec in sys.argv[2:]:
    kind, _, rest = spec.partition(":")
    if kind == "layer0":
        app, _, text = rest.partition("=")
        doc.appids.new(app)
        doc.layers.get("0").set_xdata(app, [(1000, text)])
        continue
    points = [tuple(float(v) for v in p.split(",")) for p in rest.split()]
    if kind == "poly":
        msp.add_lwpolyline(points, close=True, dxfattribs={"layer": "outline"})
    elif kind == "outline":
        for a, b in zip(points, points[1:] + points[:1]):
            msp.add_line(a, b, dxfattribs={"layer": "outline"})
    elif kind == "guide":
        msp.add_line(points[0], points[1], dxfattribs={"layer": "zf_ufloor"}).set_xdata("zf_ibearer", [(1000, "1")])
doc.saveas(sys.argv[1])

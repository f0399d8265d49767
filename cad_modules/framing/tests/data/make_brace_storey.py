# Writes a storey for the bracing calculation: the saved view "A" (0,0 to 20000,20000) as the
# current view, and (unless "empty") an 8000 by 6000 box of external walls 2400 high, each a TRACE
# 90 wide carrying its wall records; the job records on layer "0" mark the regeneration current.
import sys
import ezdxf

d = ezdxf.new("R2000")
d.views.new("A", dxfattribs={"center": (10000, 10000), "width": 20000, "height": 20000})
active = d.viewports.get("*Active")[0]
active.dxf.center = (10000, 10000)
active.dxf.height = 20000
layer = d.layers.get("0")
for app, text in (("panel Status", "1 1 1 1 1 0 0 EOL"),
                  ("panel trace", "BR BR 90 90 6000 0 0 0 0 0 0 0 0 0 0 EOL")):
    d.appids.new(app)
    layer.set_xdata(app, [(1000, text)])
records = {
    "panel code": "0 2400 2400 2400 0 W 1 E C 0 0 0 0 1 0 0 0 EOL",
    "panel load": '10 Y W41 0 "0 500 20 2 0 0.5 0 0 0.5 0 0" S 600 L 600 "800 1600" 0 0.2 0.3 0 EOL',
    "panel trace": "BR BR 90 90 6000 0 0 0 0 0 0 0 0 0 0 EOL",
    "panel material": "BP TP 0 0 NG 0 0 KB SB 0 0 0 0 0 EOL",
}
for app in records:
    if app not in d.appids:
        d.appids.new(app)
if sys.argv[2] != "empty":
    m = d.modelspace()
    d.layers.new("walls")
    for (x1, y1), (x2, y2) in (((1000, 1000), (9000, 1000)), ((9000, 1000), (9000, 7000)),
                               ((9000, 7000), (1000, 7000)), ((1000, 7000), (1000, 1000))):
        dx, dy = x2 - x1, y2 - y1
        length = (dx * dx + dy * dy) ** 0.5
        nx, ny = -dy / length * 45, dx / length * 45
        t = m.add_trace([(x1 - nx, y1 - ny), (x1 + nx, y1 + ny), (x2 - nx, y2 - ny), (x2 + nx, y2 + ny)],
                        dxfattribs={"layer": "walls"})
        for app, text in records.items():
            t.set_xdata(app, [(1000, text)])
d.saveas(sys.argv[1])

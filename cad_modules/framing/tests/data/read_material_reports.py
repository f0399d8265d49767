# Prints what the on-page tables left in a saved drawing: each entity on layer "report" (frame
# vertices, or text, alignment and height) and the groups with their entity counts.
import sys
import ezdxf

d = ezdxf.readfile(sys.argv[1])
for e in d.modelspace():
    if e.dxf.layer != "report":
        continue
    if e.dxftype() == "LWPOLYLINE":
        print("frame", len(e), "closed" if e.closed else "open", "colour", e.dxf.color)
    elif e.dxftype() == "TEXT":
        print("text", e.dxf.halign, e.dxf.valign, round(e.dxf.height, 3), e.dxf.text)
for name, group in d.groups:
    print("group", len(group), all(x.dxf.layer == "report" for x in group))

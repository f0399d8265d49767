# Prints the borders (inserts with vd_bsize), their attributes, the named views and the job record
# of layer "0" of a drawing: read_sheets.py DRAWING
import sys
import ezdxf

doc = ezdxf.readfile(sys.argv[1])
msp = doc.modelspace()
for ins in msp.query("INSERT"):
    if not ins.has_xdata("vd_bsize"):
        continue
    x, y = ins.dxf.insert.x, ins.dxf.insert.y
    attribs = " ".join(f"{a.dxf.tag}={a.dxf.text}" for a in ins.attribs)
    print(f"border {x:.1f},{y:.1f} scale {ins.dxf.xscale:.4f},{ins.dxf.yscale:.4f} size "
          f"{ins.get_xdata('vd_bsize')[0][1]} | {attribs}")
for view in doc.views:
    print(f"view {view.dxf.name} {view.dxf.center.x:.1f},{view.dxf.center.y:.1f} {view.dxf.width:.1f}x{view.dxf.height:.1f}")
layer = doc.layers.get("0")
for app in ["vd_company", "vd_revision", "vd_bscale", "vd_sheet", "vd_metric", "zeltroof version"]:
    if layer.has_xdata(app):
        print(f"layer0 {app}={layer.get_xdata(app)[0][1]}")
for text in msp.query("TEXT"):
    loc = ""
    if text.has_xdata("vd_rev_loc"):
        p = text.get_xdata("vd_rev_loc")[0][1]
        loc = f" at {p[0]:.1f},{p[1]:.1f}"
    print(f"text {text.dxf.text}{loc}")
print("units", doc.header.get("$LUNITS"), doc.header.get("$LUPREC"))

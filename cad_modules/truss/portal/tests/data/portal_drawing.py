# The portal-frame building drawings of the end-to-end tests, made and read by ezdxf.
#   report OUT       a drawing of tagged members, parts and screws for the material report
#   read DXF         what the build drew, one fact per line
import math
import sys

import ezdxf
from ezdxf.math import OCS, Vec3


def tag(e, app, text):
    e.set_xdata(app, [(1000, text)])


def make_report(out):
    doc = ezdxf.new("R2000")
    for app in ["lchm_rafter", "lchm_id", "lchm_qty", "lchm_rsheet", "lchm_tie", "lch_part", "lch_screw", "lch_sqty",
                "vd_client", "vd_company", "vd_job"]:
        doc.appids.new(app)
    msp = doc.modelspace()
    layer0 = doc.layers.get("0")
    tag(layer0, "vd_client", "Oakdale")
    tag(layer0, "vd_company", "Acme Frames")
    tag(layer0, "vd_job", "J-17")
    member = 'LCH_PORTAL "C7575 Portal Member" C7575 x x 1.235 6.0 "75 40 10 0 0.75"'
    long_member = 'LCH_PORTAL "Portal member with a description of 45 chars" C x x 2 6.0 "75 40 10 0 0.75"'

    def poly(layer, length, apps, kind="lwpolyline"):
        if kind == "circle":
            e = msp.add_circle((0, 0), 7, dxfattribs={"layer": layer, "thickness": length})
        else:
            e = msp.add_lwpolyline([(0, 0), (10, 0)], dxfattribs={"layer": layer, "thickness": length})
        for app, text in apps:
            tag(e, app, text)
        return e

    # Three rafters of one id, description and length: quantities 2, none and 0.5 count 4.
    poly("lchm_rafter", 1000, [("lchm_rafter", member), ("lchm_qty", "2")])
    poly("lchm_rafter", 1000, [("lchm_rafter", member)])
    poly("lchm_rafter", 1000, [("lchm_rafter", member), ("lchm_qty", "0.5")])
    # Lengths sort as text: 950 after 1000.
    poly("lchm_rafter", 950, [("lchm_rafter", member)])
    # A column piece of 1.235 kg three times: 3.705 kg.
    poly("lchm_column", 1000, [("lchm_column", member), ("lchm_qty", "3")])
    # A roof batten "RB" counts but weighs nothing.
    poly("lchm_tie", 4000, [("lchm_tie", member), ("lchm_id", "RB")])
    poly("lchm_tie", 3000, [("lchm_tie", long_member)])
    poly("lch_plate", 0, [("lch_part", "Plate"), ("lch_screw", "Tek #12x20mm"), ("lch_sqty", "12")])
    poly("lch_plate", 0, [("lch_part", "PLATE"), ("lch_screw", "Tek, Hex #12"), ("lch_sqty", "3")])
    poly("lch_plate", 7, [("lch_part", "M12 x 100mm Dyna Bolts"), ("lch_sqty", "1")], "circle")
    doc.saveas(out)


def wcs_points(e):
    ocs = OCS(e.dxf.extrusion)
    z = e.dxf.elevation
    return [ocs.to_wcs(Vec3(x, y, z)) for x, y, *_ in e.get_points()]


def xdata(e, app):
    try:
        return e.get_xdata(app)[0][1]
    except Exception:
        return None


def add_tagged_insert(path):
    """An insert after the borders whose attribute has a border's tag: not a border, so kept."""
    doc = ezdxf.readfile(path)
    block = doc.blocks.new("title_tag")
    block.add_attdef("NAME", (0, 0), text="Keep")
    insert = doc.modelspace().add_blockref("title_tag", (0, -5000))
    insert.add_auto_attribs({"NAME": "Keep"})
    doc.saveas(path)


def read(path):
    doc = ezdxf.readfile(path)
    msp = doc.modelspace()
    left = bottom = None
    for e in msp.query("LWPOLYLINE[layer=='lch_outline']"):
        xs = [p[0] for p in e.get_points()]
        ys = [p[1] for p in e.get_points()]
        left, bottom = min(xs), min(ys)
        print("outline %g x %g" % (max(xs) - left, max(ys) - bottom))
    for e in msp.query("LWPOLYLINE[layer=='lch_roofline']"):
        print("roofline record", xdata(e, "LCH_Roofline"))
    counts = {}
    for e in msp:
        key = e.dxftype() + " " + e.dxf.layer
        counts[key] = counts.get(key, 0) + 1
    for key in sorted(counts):
        print("count", key, counts[key])
    grid = [e for e in msp.query("TEXT[layer=='lch_gridline']") if e.dxf.rotation == 0]
    print("portal grid", " ".join("%s@%g" % (t.dxf.text, round(t.dxf.align_point.x - left, 3)) for t in grid))
    joists = sorted({xdata(e, "lch_sqty") for e in msp.query("LWPOLYLINE[layer=='lchm_joist']")})
    print("joist screws", " ".join(joists))
    ties = sorted({"%g:%s" % (e.dxf.thickness, xdata(e, "lch_sqty")) for e in msp.query("LWPOLYLINE[layer=='lchm_tie']")})
    print("tie pieces", " ".join(ties))
    bolts = sorted({xdata(e, "lch_part") for e in msp.query("CIRCLE[layer=='lch_plate']")})
    print("bolts", " | ".join(bolts))
    labels = sorted({t.dxf.layer + ":" + t.dxf.text for t in msp.query("TEXT") if t.dxf.layer.startswith("lch_R")})
    print("rafter labels", " ".join(labels))
    # A rafter of the bottom side, turned up the slope: its extrusion rises towards the ridge, and
    # its far end reaches the ridge less the section's depth times the sine of the slope.
    for e in msp.query("LWPOLYLINE[layer=='lchm_rafter']"):
        ext = Vec3(e.dxf.extrusion)
        if ext.y > 0:
            far = wcs_points(e)[2] + ext.normalize() * e.dxf.thickness
            print("rafter extrusion %.4f %.4f %.4f" % (ext.x, ext.y, ext.z))
            print("rafter far end above centre by %.1f at height %.1f" % (far.y - (bottom + 3750), far.z))
            break
    print("blocks", " ".join(sorted(b.name for b in doc.blocks if not b.name.startswith("*"))))
    if "lch_rsheet" in doc.blocks:
        print("lch_rsheet layers", " ".join(sorted({e.dxf.layer for e in doc.blocks.get("lch_rsheet")})))
    for i in msp.query("INSERT[name=='title_tag']"):
        print("other", " ".join("%s=%s" % (a.dxf.tag, a.dxf.text) for a in i.attribs))
    borders = [i for i in msp.query("INSERT") if i.has_xdata("vd_bsize")]
    print("borders", len(borders))
    for b in borders:
        a = {x.dxf.tag: x.dxf.text for x in b.attribs}
        print("border at %g,%g" % (b.dxf.insert.x, b.dxf.insert.y),
              " ".join("%s=%s" % (k, a.get(k)) for k in ["NAME", "DATE", "VIEW", "SCALE", "JOB", "COMPANY"]))
    # Each sheet's drawing (its block's plan extents, by ezdxf) lies within its border's sheet.
    from ezdxf import bbox
    sheet_w, sheet_h = 40564 * 0.717, 28564 * 0.717
    for i in msp.query("INSERT"):
        if not i.dxf.name.startswith("lch_"):
            continue
        e = bbox.extents([i])
        inside = any(b.dxf.insert.x <= e.extmin.x and e.extmax.x <= b.dxf.insert.x + sheet_w and
                     b.dxf.insert.y <= e.extmin.y and e.extmax.y <= b.dxf.insert.y + sheet_h for b in borders)
        print("sheet drawing %s %s" % (i.dxf.name, "inside its sheet" if inside else "outside every sheet"))
    for t in msp.query("TEXT[layer=='lch_text']"):
        print("title %s at %.3f,%.3f" % (t.dxf.text, t.dxf.align_point.x, t.dxf.align_point.y))
    for v in doc.views:
        c, w, h = v.dxf.center, v.dxf.width, v.dxf.height
        if v.dxf.name in ("z", "A", "G"):
            print("view %s centre %.3f,%.3f size %.3f x %.3f" % (v.dxf.name, c[0], c[1], w, h))
    print("views", " ".join(v.dxf.name for v in doc.views))


if __name__ == "__main__":
    if sys.argv[1] == "report":
        make_report(sys.argv[2])
    elif sys.argv[1] == "tag":
        add_tagged_insert(sys.argv[2])
    else:
        read(sys.argv[2])

"""Compares the entities of two DXF files of one DWG with ezdxf: ours (saved by the host) and the
one libredwg's own DXF writer makes of the same DWG (read with ezdxf's recover mode, as that
writer breaks some group-code rules). Prints one line per entity of either file that the other
lacks, by a signature of its geometry (rounded to 1e-6), for the model and every block:

  dwg_compare.py OURS.dxf THEIRS.dxf

Left out of the signatures, for what that writer does otherwise: MTEXT contents (it escapes
characters as \\U+XXXX even in UTF-8 files), hatch pattern names (it drops suffixes like ",_O"),
the points of 2-line angular dimensions (it swaps the second line's end with the arc's place) and
the entities we leave out (named in our warning, listed after the file names), among them
polyface meshes, and entities without a layer (the library's unknown ones).
"""
import sys

import ezdxf
from ezdxf import recover


def r(v):
    return round(float(v), 6)


def pt(p):
    return tuple(r(c) for c in p)


def signature(e):
    t = e.dxftype()
    d = e.dxf
    if not d.is_supported("layer"):
        return None
    s = [t, d.layer, d.get("color", 256)]
    if t == "LINE":
        return s + [pt(d.start), pt(d.end)]
    if t == "CIRCLE":
        return s + [pt(d.center), r(d.radius)]
    if t == "ARC":
        return s + [pt(d.center), r(d.radius), r(d.start_angle % 360), r(d.end_angle % 360)]
    if t == "ELLIPSE":
        return s + [pt(d.center), pt(d.major_axis), r(d.ratio), r(d.start_param), r(d.end_param)]
    if t == "LWPOLYLINE":
        return s + [e.closed, r(d.get("const_width", 0)), [tuple(r(x) for x in p) for p in e.get_points("xyseb")]]
    if t == "POLYLINE":
        return s + [d.flags, [pt(v.dxf.location) for v in e.vertices]]
    if t in ("TEXT", "ATTDEF", "ATTRIB"):
        return s + [d.text, pt(d.insert), r(d.height), r(d.get("rotation", 0)), d.get("style"), d.get("halign", 0),
                    d.get("valign", 0)] + ([d.tag] if t != "TEXT" else [])
    if t == "MTEXT":
        return s + [pt(d.insert), r(d.char_height), d.get("attachment_point"), r(d.get("width", 0))]
    if t == "INSERT":
        return s + [d.name, pt(d.insert), r(d.xscale), r(d.yscale), r(d.rotation),
                    [signature(a) for a in e.attribs]]
    if t == "SPLINE":
        return s + [d.degree, d.flags, [r(k) for k in e.knots], [pt(p) for p in e.control_points],
                    [pt(p) for p in e.fit_points], [r(w) for w in e.weights]]
    if t == "HATCH":
        return s + [d.solid_fill, len(e.paths), r(d.get("pattern_scale", 1)), r(d.get("pattern_angle", 0))]
    if t == "DIMENSION":
        angular = d.dimtype & 7 == 2
        return s + [d.geometry, d.dimtype, d.get("dimstyle")] + ([] if angular else [pt(d.defpoint)])
    if t == "POINT":
        return s + [pt(d.location)]
    if t in ("SOLID", "3DFACE", "TRACE"):
        return s + [pt(d.vtx0), pt(d.vtx1), pt(d.vtx2), pt(d.vtx3)]
    if t in ("XLINE", "RAY"):
        return s + [pt(d.start), pt(d.unit_vector)]
    return s


def load(path):
    try:
        return ezdxf.readfile(path)
    except ezdxf.DXFStructureError:
        return recover.readfile(path)[0]


def main(ours_path, theirs_path, *left_out):
    ours, theirs = load(ours_path), load(theirs_path)
    skip = set(left_out)
    for name in [None] + sorted(b.name for b in ours.blocks if not b.is_any_layout):
        a = ours.modelspace() if name is None else ours.blocks.get(name)
        b = theirs.modelspace() if name is None else theirs.blocks.get(name)
        sa = sorted(str(signature(e)) for e in a if e.dxftype() not in skip and signature(e))
        sb = sorted(str(signature(e)) for e in (b or []) if e.dxftype() not in skip and signature(e))
        # Their polyface meshes are ours to leave out too.
        sb = [x for x in sb if not (x.startswith("['POLYLINE'") and ", 64, [" in x)]
        for x in sa:
            if x not in sb:
                print(name or "*Model_Space", "ours", x)
        for x in sb:
            if x not in sa:
                print(name or "*Model_Space", "theirs", x)


if __name__ == "__main__":
    main(*sys.argv[1:])

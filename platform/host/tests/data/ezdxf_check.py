"""Reads or writes DXF files with ezdxf for the host's tests.

  ezdxf_check.py list FILE   audits FILE and lists, one item a line: the audit's errors, the
                             entities (handle, type, layer), their extended data and that of the
                             layer "0", and the groups.
  ezdxf_check.py make FILE   writes a drawing with many kinds of entity, groups and extended data.

A long extended-data text written by the host as the control list
  1002 "{", 1000 "MORVANTA_LONG_TEXT", 1071 length, 1000 piece..., 1002 "}"
is listed joined again, as the host documents it; lists without the marker are listed as they are.
The listing also names the version, the code page, every layer (and whether its owner is the
layer table) and the text of TEXT and MTEXT entities.
"""
import json
import sys

import ezdxf

MARKER = "MORVANTA_LONG_TEXT"


def value(v):
    if isinstance(v, str):
        return json.dumps(v, ensure_ascii=False)
    if isinstance(v, float):
        return repr(v)
    if isinstance(v, int):
        return str(v)
    return "(" + ",".join(repr(float(x)) for x in v) + ")"


def joined(tags):
    out = []
    i = 0
    while i < len(tags):
        code, v = tags[i]
        if (code == 1002 and v == "{" and i + 2 < len(tags) and tags[i + 1] == (1000, MARKER)
                and tags[i + 2][0] == 1071):
            j = i + 3
            pieces = []
            while j < len(tags) and tags[j][0] == 1000:
                pieces.append(tags[j][1])
                j += 1
            text = "".join(pieces)
            if j < len(tags) and tags[j] == (1002, "}") and len(text.encode("utf-8")) == tags[i + 2][1]:
                out.append((1000, text))
                i = j + 1
                continue
        out.append((code, v))
        i += 1
    return out


def xdata_lines(owner, entity):
    lines = []
    if not entity.xdata:
        return lines
    for app in entity.xdata.data:
        tags = [(t.code, t.value) for t in entity.get_xdata(app)]
        items = " ".join("%d %s" % (c, value(v)) for c, v in joined(tags))
        lines.append("xdata %s %s: %s" % (owner, app, items))
    return lines


def list_file(path):
    doc = ezdxf.readfile(path)
    auditor = doc.audit()
    lines = ["errors %d" % len(auditor.errors)]
    for e in auditor.errors:
        lines.append("error %s" % e.message)
    lines.append("version %s %s" % (doc.dxfversion, doc.header.get("$DWGCODEPAGE", "")))
    table = doc.layers.head.dxf.handle
    for layer in doc.layers:
        owned = "owned" if layer.dxf.owner == table else "owner %s" % layer.dxf.owner
        lines.append("layer %s %s" % (value(layer.dxf.name), owned))
    for e in doc.modelspace():
        lines.append("entity %s %s %s" % (e.dxf.handle, e.dxftype(), e.dxf.layer))
        lines.extend(xdata_lines(e.dxf.handle, e))
        if e.dxftype() == "TEXT":
            lines.append("text %s %s" % (e.dxf.handle, value(e.dxf.text)))
        if e.dxftype() == "MTEXT":
            lines.append("text %s %s" % (e.dxf.handle, value(e.text)))
        if e.dxftype() == "LINE":
            lines.append("line %s %s %s" % (e.dxf.handle, value(e.dxf.start), value(e.dxf.end)))
        if e.dxftype() == "INSERT":
            for a in e.attribs:
                lines.append("attrib %s %s=%s" % (e.dxf.handle, a.dxf.tag, value(a.dxf.text)))
    lines.extend(xdata_lines("LAYER:0", doc.layers.get("0")))
    for name, group in doc.groups:
        lines.append("group %s %s" % (name, ",".join(sorted(x.dxf.handle for x in group))))
    print("\n".join(lines))


def make_file(path):
    doc = ezdxf.new("R2000")
    doc.appids.new("ZT_TEST")
    msp = doc.modelspace()
    block = doc.blocks.new("BOR7")
    block.add_line((0, 0), (100, 0))
    block.add_attdef("JOB", (0, 10), dxfattribs={"height": 2.5})
    line = msp.add_line((0, 0), (10, 5), dxfattribs={"layer": "walls"})
    line.set_xdata("ZT_TEST", [(1000, "panel A"), (1011, (1, 2, 3)), (1040, 2.5), (1070, 7)])
    msp.add_circle((5, 5), 3)
    msp.add_arc((0, 0), 4, 10, 80)
    msp.add_text("Label", dxfattribs={"height": 2.5, "insert": (1, 1)})
    msp.add_mtext("Multi\\Pline text", dxfattribs={"insert": (0, 20)})
    msp.add_lwpolyline([(0, 0), (5, 0, 1, 1, 0.5), (5, 5)])
    msp.add_polyline2d([(0, 0), (1, 1), (2, 0)])
    msp.add_polyline3d([(0, 0, 0), (1, 1, 1)])
    msp.add_point((3, 3))
    msp.add_solid([(0, 0), (1, 0), (0, 1), (1, 1)])
    msp.add_trace([(0, 0), (1, 0), (0, 1), (1, 1)])
    msp.add_3dface([(0, 0, 0), (1, 0, 0), (1, 1, 1), (0, 1, 0)])
    msp.add_ellipse((0, 0), major_axis=(5, 0), ratio=0.5)
    msp.add_spline([(0, 0), (1, 2), (3, 1), (4, 4)])
    hatch = msp.add_hatch(color=2)
    hatch.paths.add_polyline_path([(0, 0), (10, 0), (10, 10)], is_closed=True)
    insert = msp.add_blockref("BOR7", (50, 50))
    insert.add_auto_attribs({"JOB": "J-100"})
    dim = msp.add_linear_dim(base=(0, 30), p1=(0, 0), p2=(10, 0))
    dim.render()
    group = doc.groups.new("FRAME")
    group.extend([line, insert])
    doc.saveas(path)


if __name__ == "__main__":
    if sys.argv[1] == "list":
        list_file(sys.argv[2])
    else:
        make_file(sys.argv[2])

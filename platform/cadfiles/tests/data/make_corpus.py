"""Writes the small DXF files of the reading tests, shaped like files of other programs.

Run once with /usr/bin/python3 (ezdxf); the files are kept beside this script:
  thumbnail_acdsdata.dxf  R2013 with a THUMBNAILIMAGE section and an ACDSDATA section
  cp1251.dxf              R2000 in code page 1251: a Cyrillic layer and text
  cp932.dxf               R2000 in code page 932: Japanese layer and text (trail bytes 0x5C)
  xfirst_r12.dxf          R12 whose LINE and header point groups hold all X values first
  other_app_1071.dxf      R2000 whose extended data holds another program's { 1071, 1000 } list
  r12_objects.dxf         R12 written with table handles, carrying an OBJECTS section
  emoji_r2018.dxf         R2018 (UTF-8) with a text beyond U+FFFF and a literal "\\U+00FC"
  names_340.dxf           R2000 whose DIMSTYLEs name their text style in group 340 (one a name no
                          record has)
  shape_style.dxf         R2000 with a nameless STYLE of a shape file (70 = 1) and a text
  binary_r12.dxf          binary R12 (one-byte group codes): a layer, a line, a text
  binary_r2000.dxf        binary R2000 (two-byte group codes): the same
  repeated_handles.dxf    R2000 whose two lines share a handle and a circle has an empty one
  out_of_place.dxf        R2000 with $INSUNITS between the HEADER and CLASSES sections and a
                          LAYER record after the ENDTAB of its table
  viewport.dxf            R2000 with a paper-space viewport
  draw_order.dxf          R2000 whose model space has a draw-order table (SORTENTSTABLE)
  layout_shared.dxf       R2000 whose *Paper_Space block record has the handle of the LTYPE
                          table, as have the references to the record (its layout's among them)
  xrecord_data.dxf        R2000 with XRECORDs whose data holds 102 groups (round-trip records)
                          and points
  dxflib_header.dxf       R2000 whose HEADER is closed twice, with variables between the two ends
  r12_groups.dxf          R2000 with a light polyline, lineweights, plot styles and the VPORT and
                          DIMSTYLE groups of later versions, for R12 saves
  layout_faults.dxf       R2000 with a LAYOUT without its block record (its record names it), one
                          whose record does not name it either, and a layout-dictionary entry
                          that names a DICTIONARY

Given names of files, writes only those.
"""
import sys
import io
import ezdxf


def text_of(doc):
    s = io.StringIO()
    doc.write(s)
    return s.getvalue()


def thumbnail_acdsdata():
    doc = ezdxf.new("R2013")
    doc.modelspace().add_line((0, 0), (10, 0))
    text = text_of(doc)
    thumb = "0\nSECTION\n2\nTHUMBNAILIMAGE\n90\n8\n310\n424D0A0000000000\n0\nENDSEC\n"
    acds = ("0\nSECTION\n2\nACDSDATA\n70\n2\n71\n6\n0\nACDSSCHEMA\n90\n0\n1\nAcDb3DSolid_ASM_Data\n"
            "2\nAcDbDs::ID\n280\n10\n91\n8\n0\nACDSRECORD\n90\n0\n2\nASM_Data\n94\n4\n310\n0A0B0C0D\n"
            "0\nENDSEC\n")
    at = text.rindex("0\nEOF")
    with open("thumbnail_acdsdata.dxf", "w", newline="\r\n") as f:
        f.write(text[:at] + thumb + acds + text[at:])


def codepage(name, cp, layer, words):
    doc = ezdxf.new("R2000")
    doc.header["$DWGCODEPAGE"] = cp
    doc.layers.new(layer)
    msp = doc.modelspace()
    msp.add_text(words, dxfattribs={"layer": layer, "height": 2.5})
    doc.saveas(name, encoding=ezdxf.tools.codepage.toencoding(cp))
    # ezdxf names the code page of its own default in the header; the bytes are in cp.
    with open(name, "rb") as f:
        data = f.read()
    with open(name, "wb") as f:
        f.write(data.replace(b"$DWGCODEPAGE\n  3\nANSI_1252", b"$DWGCODEPAGE\n  3\n" + cp.encode(), 1))


def xfirst_r12():
    pairs = [(0, "SECTION"), (2, "HEADER"), (9, "$ACADVER"), (1, "AC1009"), (9, "$EXTMIN"), (10, "1.0"),
             (20, "2.0"), (30, "0.0"), (0, "ENDSEC"), (0, "SECTION"), (2, "ENTITIES"),
             (0, "LINE"), (8, "0"), (10, "1.0"), (11, "4.0"), (20, "2.0"), (21, "5.0"), (30, "3.0"), (31, "6.0"),
             (0, "POINT"), (8, "0"), (10, "7.0"), (20, "8.0"),
             (0, "ENDSEC"), (0, "EOF")]
    with open("xfirst_r12.dxf", "w", newline="\r\n") as f:
        f.write("999\nwritten by a survey instrument\n")
        f.write("".join("%3d\n%s\n" % p for p in pairs))


def other_app_1071():
    doc = ezdxf.new("R2000")
    doc.appids.new("OTHER_APP")
    line = doc.modelspace().add_line((0, 0), (1, 0))
    line.set_xdata("OTHER_APP", [(1002, "{"), (1071, 5), (1000, "ab"), (1000, "cde"), (1002, "}"),
                                 (1000, "tail")])
    doc.saveas("other_app_1071.dxf")


def r12_objects():
    doc = ezdxf.new("R12")
    doc.layers.new("WALLS", dxfattribs={"color": 3})
    doc.modelspace().add_circle((0, 0), 5, dxfattribs={"layer": "WALLS"})
    text = text_of(doc)
    objects = ("0\nSECTION\n2\nOBJECTS\n0\nDICTIONARY\n5\nF000\n3\nACAD_GROUP\n350\nF001\n"
               "0\nDICTIONARY\n5\nF001\n0\nENDSEC\n")
    at = text.rindex("0\nEOF")
    with open("r12_objects.dxf", "w", newline="\r\n") as f:
        f.write(text[:at] + objects + text[at:])


def emoji_r2018():
    doc = ezdxf.new("R2018")
    doc.layers.new("Gr\u00FCn")
    msp = doc.modelspace()
    msp.add_text("Rohr \U0001F600 \u00FC \\U+00FC", dxfattribs={"layer": "Gr\u00FCn", "height": 2.5})
    doc.saveas("emoji_r2018.dxf")


def edited(version, build, edit, name):
    doc = ezdxf.new(version)
    build(doc)
    text = edit(text_of(doc))
    with open(name, "w", newline="\r\n") as f:
        f.write(text)


def names_340():
    def build(doc):
        doc.styles.new("Notes", dxfattribs={"font": "arial.ttf"})
        doc.dimstyles.new("Named", dxfattribs={"dimtxsty": "Notes"})
        doc.dimstyles.new("Lost", dxfattribs={"dimtxsty": "Notes"})
        doc.modelspace().add_line((0, 0), (5, 0))

    def edit(text):
        notes = text.index("\n  2\nNotes\n")
        handle = text[text.rindex("\n  5\n", 0, notes) + 5:].split("\n")[0]
        named = text.index("\n  2\nNamed\n")
        text = text[:named] + text[named:].replace("\n340\n%s\n" % handle, "\n340\nNotes\n", 1)
        lost = text.index("\n  2\nLost\n")
        return text[:lost] + text[lost:].replace("\n340\n%s\n" % handle, "\n340\nGone\n", 1)

    edited("R2000", build, edit, "names_340.dxf")


def shape_style():
    doc = ezdxf.new("R2000")
    doc.styles.add_shx("shapes.shx")
    doc.modelspace().add_text("Shapes", dxfattribs={"height": 2.5})
    doc.saveas("shape_style.dxf")


def binary(version, name):
    doc = ezdxf.new(version)
    doc.layers.new("WALLS", dxfattribs={"color": 3})
    msp = doc.modelspace()
    msp.add_line((0, 0), (10, 5), dxfattribs={"layer": "WALLS"})
    msp.add_text("Binär", dxfattribs={"height": 2.5})
    doc.saveas(name, fmt="bin")


def repeated_handles():
    def build(doc):
        msp = doc.modelspace()
        msp.add_line((0, 0), (1, 0))
        msp.add_line((0, 1), (1, 1))
        msp.add_circle((0, 0), 3)

    def edit(text):
        ents = text.index("ENTITIES")
        head, body = text[:ents], text[ents:]
        first = body[body.index("LINE\n  5\n") + 9:].split("\n")[0]
        second_at = body.index("LINE\n  5\n", body.index("LINE\n  5\n") + 1) + 9
        second = body[second_at:].split("\n")[0]
        body = body[:second_at] + first + body[second_at + len(second):]
        circle_at = body.index("CIRCLE\n  5\n") + 11
        circle = body[circle_at:].split("\n")[0]
        return head + body[:circle_at] + body[circle_at + len(circle):]

    edited("R2000", build, edit, "repeated_handles.dxf")


def out_of_place():
    def build(doc):
        doc.header["$INSUNITS"] = 4
        doc.layers.new("LATE", dxfattribs={"color": 5})
        doc.modelspace().add_line((0, 0), (1, 0), dxfattribs={"layer": "LATE"})

    def edit(text):
        start = text.index("  9\n$INSUNITS\n")
        end = text.index("  9\n", start + 1)
        var = text[start:end]
        text = text[:start] + text[end:]
        classes = text.index("  0\nSECTION\n  2\nCLASSES")
        text = text[:classes] + var + text[classes:]
        late = text.rindex("  0\nLAYER\n", 0, text.index("\nLATE\n"))
        end = text.index("  0\n", late + 1)
        record = text[late:end]
        text = text[:late] + text[end:]
        endtab = text.index("  0\nENDTAB\n", late)
        endtab_end = endtab + len("  0\nENDTAB\n")
        return text[:endtab_end] + record + text[endtab_end:]

    edited("R2000", build, edit, "out_of_place.dxf")


def viewport():
    doc = ezdxf.new("R2000")
    doc.modelspace().add_line((0, 0), (1, 1))
    doc.layout("Layout1").add_viewport(center=(5, 5), size=(4, 4), view_center_point=(0, 0), view_height=3)
    doc.saveas("viewport.dxf")


def draw_order():
    doc = ezdxf.new("R2000")
    msp = doc.modelspace()
    lines = [msp.add_line((0, i), (1, i)) for i in range(3)]
    msp.set_redraw_order([(line.dxf.handle, "%X" % (0x100 - i)) for i, line in enumerate(lines)])
    doc.saveas("draw_order.dxf")


def layout_shared():
    doc = ezdxf.new("R2000")
    doc.layout("Layout1").add_line((0, 0), (1, 1))
    record = doc.block_records.get("*Paper_Space").dxf.handle
    ltype = doc.linetypes.head.dxf.handle
    lines = text_of(doc).split("\n")
    for i in range(1, len(lines), 2):
        if lines[i - 1].strip() in ("5", "330", "340") and lines[i] == record:
            lines[i] = ltype
    with open("layout_shared.dxf", "w", newline="\r\n") as f:
        f.write("\n".join(lines))


def xrecord_data():
    def build(doc):
        doc.modelspace().add_line((0, 0), (1, 0))
        for name in ("FIRST", "SECOND"):
            xrecord = doc.rootdict.add_xrecord(name)
            xrecord.reset([(1, "marker " + name)])

    def edit(text):
        ops = "".join("102\nRTVSPropertyOp%d\n 70\n     1\n" % k for k in range(3))
        data = ops + " 40\n2.0\n 11\n3.0\n 21\n4.0\n 31\n5.0\n 10\n6.0\n 20\n7.0\n"
        return text.replace("  1\nmarker FIRST\n", data).replace("  1\nmarker SECOND\n", ops)

    edited("R2000", build, edit, "xrecord_data.dxf")


def dxflib_header():
    doc = ezdxf.new("R2000")
    doc.modelspace().add_line((0, 0), (2, 1))
    text = text_of(doc)
    rest = text[text.index("  0\nSECTION\n  2\nCLASSES"):]
    head = ("999\ndxflib 2.0.4.8\n  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n  9\n$HANDSEED\n"
            "  5\nFFFF\n  0\nENDSEC\n  9\n$INSUNITS\n 70\n4\n  9\n$PLIMMAX\n 10\n210.0\n 20\n297.0\n 30\n0.0\n"
            "  9\n$DIMSTYLE\n  2\nStandard\n  0\nENDSEC\n")
    with open("dxflib_header.dxf", "w", newline="\r\n") as f:
        f.write(head + rest)


def r12_groups():
    doc = ezdxf.new("R2000")
    doc.layers.new("HEAVY", dxfattribs={"color": 1, "lineweight": 50})
    doc.dimstyles.new("WIDE", dxfattribs={"dimtxsty": "Standard", "dimdec": 3, "dimblk1": ""})
    msp = doc.modelspace()
    msp.add_line((0, 0), (3, 0), dxfattribs={"layer": "HEAVY", "lineweight": 35})
    msp.add_lwpolyline([(0, 0), (5, 0, 1, 1, 0.5), (5, 5)], dxfattribs={"lineweight": 25})
    block = doc.blocks.new("PLATE")
    block.add_lwpolyline([(0, 0), (1, 0), (1, 1)], close=True)
    msp.add_blockref("PLATE", (10, 10))
    doc.saveas("r12_groups.dxf")


def layout_faults():
    doc = ezdxf.new("R2000")
    doc.layout("Layout1").add_line((0, 0), (1, 1))
    relinked = doc.layouts.new("Relinked")
    relinked.add_circle((0, 0), 1)
    lost = doc.layouts.new("Lost")
    faults = {relinked.dxf_layout.dxf.handle: relinked.block_record_handle,
              lost.dxf_layout.dxf.handle: lost.block_record_handle}
    lost_record = lost.block_record_handle
    lost_layout = lost.dxf_layout.dxf.handle
    layouts = doc.rootdict["ACAD_LAYOUT"].dxf.handle
    groups = doc.rootdict["ACAD_GROUP"].dxf.handle
    lines = text_of(doc).split("\n")
    out = []
    record = None  # the handle of the record being copied
    part = None  # its subclass
    i = 0
    while i + 1 < len(lines):
        code, value = lines[i], lines[i + 1]
        if code.strip() == "0":
            record = part = None
        if code.strip() == "5":
            record = value
        if code.strip() == "100":
            part = value
        # The layouts' own references to their block records go; "Lost" is named by no record.
        if record in faults and part == "AcDbLayout" and code.strip() == "330" and value == faults[record]:
            i += 2
            continue
        if record == lost_record and code.strip() == "340" and value == lost_layout:
            i += 2
            continue
        out += [code, value]
        if record == layouts and code.strip() == "281":
            out += ["  3", "Stray", "350", groups]
        i += 2
    with open("layout_faults.dxf", "w", newline="\r\n") as f:
        f.write("\n".join(out + lines[i:]))


MAKERS = {
    "thumbnail_acdsdata.dxf": thumbnail_acdsdata,
    "cp1251.dxf": lambda: codepage("cp1251.dxf", "ANSI_1251", "Стены", "Привет, мир"),
    "cp932.dxf": lambda: codepage("cp932.dxf", "ANSI_932", "壁", "日本語のテキスト 表ソ"),
    "xfirst_r12.dxf": xfirst_r12,
    "other_app_1071.dxf": other_app_1071,
    "r12_objects.dxf": r12_objects,
    "emoji_r2018.dxf": emoji_r2018,
    "names_340.dxf": names_340,
    "shape_style.dxf": shape_style,
    "binary_r12.dxf": lambda: binary("R12", "binary_r12.dxf"),
    "binary_r2000.dxf": lambda: binary("R2000", "binary_r2000.dxf"),
    "repeated_handles.dxf": repeated_handles,
    "out_of_place.dxf": out_of_place,
    "viewport.dxf": viewport,
    "draw_order.dxf": draw_order,
    "layout_shared.dxf": layout_shared,
    "xrecord_data.dxf": xrecord_data,
    "dxflib_header.dxf": dxflib_header,
    "r12_groups.dxf": r12_groups,
    "layout_faults.dxf": layout_faults,
}


if __name__ == "__main__":
    for name in sys.argv[1:] or MAKERS:
        MAKERS[name]()


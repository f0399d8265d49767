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
"""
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


if __name__ == "__main__":
    thumbnail_acdsdata()
    codepage("cp1251.dxf", "ANSI_1251", "Стены", "Привет, мир")
    codepage("cp932.dxf", "ANSI_932", "壁", "日本語のテキスト 表ソ")
    xfirst_r12()
    other_app_1071()
    r12_objects()
    emoji_r2018()
    names_340()
    shape_style()
    binary("R12", "binary_r12.dxf")
    binary("R2000", "binary_r2000.dxf")
    repeated_handles()
    out_of_place()
    viewport()
    draw_order()
    layout_shared()

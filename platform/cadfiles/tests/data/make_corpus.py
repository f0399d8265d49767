"""Writes the small DXF files of the reading tests, shaped like files of other programs.

Run once with /usr/bin/python3 (ezdxf); the files are kept beside this script:
  thumbnail_acdsdata.dxf  R2013 with a THUMBNAILIMAGE section and an ACDSDATA section
  cp1251.dxf              R2000 in code page 1251: a Cyrillic layer and text
  cp932.dxf               R2000 in code page 932: Japanese layer and text (trail bytes 0x5C)
  xfirst_r12.dxf          R12 whose LINE and header point groups hold all X values first
  other_app_1071.dxf      R2000 whose extended data holds another program's { 1071, 1000 } list
  r12_objects.dxf         R12 written with table handles, carrying an OBJECTS section
  emoji_r2018.dxf         R2018 (UTF-8) with a text beyond U+FFFF and a literal "\\U+00FC"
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


if __name__ == "__main__":
    thumbnail_acdsdata()
    codepage("cp1251.dxf", "ANSI_1251", "Стены", "Привет, мир")
    codepage("cp932.dxf", "ANSI_932", "壁", "日本語のテキスト 表ソ")
    xfirst_r12()
    other_app_1071()
    r12_objects()
    emoji_r2018()

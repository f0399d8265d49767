#!/usr/bin/python3
"""Writes the drawings the viewer's tests read. Run with Debian's python3 (python3-ezdxf):
/usr/bin/python3 make_fixtures.py"""
import ezdxf

doc = ezdxf.new("R2000")
msp = doc.modelspace()
msp.add_line((0, 0, 5), (10, 0, 5))
msp.add_3dface([(0, 0, 0), (10, 0, 0), (10, 10, 0), (10, 10, 0)])
msp.add_3dface([(0, 0, 0), (10, 0, 0), (10, 10, 0), (0, 10, 0)])
msp.add_mtext("A\\PB", dxfattribs={"char_height": 10, "insert": (0, 0), "rotation": 0})
msp.add_text("T1", dxfattribs={"height": 2.5, "insert": (100, 50), "rotation": 90})
msp.add_arc((0, 0), 5, 0, 90)
msp.add_spline([(0, 0), (10, 10), (20, 0), (30, 10)])
blk = doc.blocks.new("B1")
blk.add_line((0, 0), (1, 1))
msp.add_blockref("B1", (50, 50))
msp.add_circle((20, 30, 7), 4)
msp.add_lwpolyline([(0, 0), (40, 0), (40, 20)], close=True)
msp.add_polyline3d([(1, 2, 3), (4, 5, 6), (7, 8, 9)])
doc.saveas("entities.dxf")

doc = ezdxf.new("R2010")  # layer true colours need R2004 or later
doc.layers.add("WALLS", color=1)
doc.layers.add("DOORS", color=5).off()
doc.layers.add("HIDDEN", color=250).freeze()
doc.layers.add("NOPLOT", color=10).dxf.plot = 0
doc.layers.add("TRUE", true_color=0x123456)
doc.saveas("layers.dxf")

doc = ezdxf.new("R2000")
msp = doc.modelspace()
door = doc.blocks.new("DOOR")
door.add_line((0, 0), (10, 0))
door.add_circle((5, 0), 1)
door.add_text("door", dxfattribs={"height": 2, "insert": (0, 1)})
pair = doc.blocks.new("PAIR")
pair.add_blockref("DOOR", (20, 0))
based = doc.blocks.new("BASED", base_point=(5, 5))
based.add_line((5, 5), (6, 5))
loop = doc.blocks.new("LOOP")
loop.add_line((0, 0), (1, 0))
loop.add_blockref("LOOP", (1, 0))
ref = msp.add_blockref("DOOR", (100, 50), dxfattribs={"xscale": 2, "yscale": 2, "rotation": 90})
ref.add_attrib("DOOR", "DOOR 2", (100, 60))
msp.add_blockref("PAIR", (0, 0))
msp.add_blockref("BASED", (0, 0))
msp.add_blockref("LOOP", (0, 0))
doc.saveas("blocks.dxf")

# A roof outline: a 10 m x 6 m rectangle of lines, counter-clockwise from the origin.
doc = ezdxf.new("R2000")
msp = doc.modelspace()
corners = [(0, 0), (10000, 0), (10000, 6000), (0, 6000)]
for i, c in enumerate(corners):
    msp.add_line(c, corners[(i + 1) % 4])
doc.saveas("rectangle.dxf")

# Layouts: a line in the model, a circle on the first paper layout, a text on a second one.
doc = ezdxf.new("R2000")
doc.modelspace().add_line((0, 0), (100, 0))
doc.layouts.get("Layout1").add_circle((50, 50), 10)
doc.layouts.new("Sheet 2").add_text("S2", dxfattribs={"height": 5, "insert": (10, 10)})
doc.saveas("layouts.dxf")

# A space diagonal: one line from the origin to (10, 10, 10).
doc = ezdxf.new("R2000")
doc.modelspace().add_line((0, 0, 0), (10, 10, 10))
doc.saveas("diagonal.dxf")

# A drawing from a DOS program: the header names the Cyrillic ANSI code page, the text's bytes
# are those of "Привет" in the Cyrillic DOS code page 866.
doc = ezdxf.new("R2000")
doc.modelspace().add_text("DOSTEXT", dxfattribs={"height": 5, "insert": (0, 0)})
doc.saveas("oem.dxf")
with open("oem.dxf", "rb") as f:
    data = f.read().replace(b"ANSI_1252", b"ANSI_1251")  # ezdxf keeps its own code page
with open("oem.dxf", "wb") as f:
    f.write(data.replace(b"DOSTEXT", "Привет".encode("cp866")))

# The same drawing whose header names the DOS page itself.
with open("oem_dos.dxf", "wb") as f:
    f.write(data.replace(b"DOSTEXT", "Привет".encode("cp866")).replace(b"ANSI_1251", b"DOS866"))

#!/usr/bin/python3
"""Writes an XML import file of WALLS framed walls: rooms of four 2.4 m high walls (6 x 4 m) meeting
at their corners, ten rooms to a row, each wall with two plates, thirteen studs and two service
holes. The scale benchmark imports it.

    make_walls.py WALLS FILE
"""
import sys


def ends(k):
    room, side = divmod(k, 4)
    row, col = divmod(room, 10)
    x, z = col * 8000.0, row * 6000.0
    corners = [(x, z), (x + 6000, z), (x + 6000, z + 4000), (x, z + 4000)]
    return corners[side], corners[(side + 1) % 4]


def wall(k):
    (ax, az), (bx, bz) = ends(k)
    height = 2400.0
    length = ((bx - ax) ** 2 + (bz - az) ** 2) ** 0.5
    ux, uz = (bx - ax) / length, (bz - az) / length

    def at(along, y):
        return "%g,%g,%g" % (ax + along * ux, y, az + along * uz)

    out = ['<FRAME Name="W%d" Type="ExternalWall">' % (k + 1), "<SECTION> 89,41 </SECTION>", "<ENVELOPE>"]
    out += ["<VERTEX>%s</VERTEX>" % at(x, y) for x, y in [(0, 0), (length, 0), (length, height), (0, height)]]
    out.append("</ENVELOPE>")
    stick = 1
    for y in (20.5, height - 20.5):
        out += ['<STICK Name="P%d" Type="Plate">' % stick, "<START>%s</START>" % at(0, y),
                "<END>%s</END>" % at(length, y), "<FLIPPED>FALSE</FLIPPED>", "</STICK>"]
        stick += 1
    studs = 13
    for i in range(studs):
        x = 20.5 + i * (length - 41) / (studs - 1)
        out += ['<STICK Name="S%d" Type="Stud">' % stick, "<START>%s</START>" % at(x, 41),
                "<END>%s</END>" % at(x, height - 41),
                "<FLIPPED>%s</FLIPPED>" % ("TRUE" if i == studs - 1 else "FALSE"), "</STICK>"]
        stick += 1
    for x in (length / 4, 3 * length / 4):
        out += ['<TOOL_ACTION Name="Service">', "<START>%s</START>" % at(x, 300), "<END>%s</END>" % at(x, 300),
                "</TOOL_ACTION>"]
    out.append("</FRAME>")
    return out


def main():
    walls, path = int(sys.argv[1]), sys.argv[2]
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', '<!DOCTYPE MORVANTA_IMPORT SYSTEM "Morvanta%20Import.dtd">',
             '<MORVANTA_IMPORT Name="Walls">', '<JOBNUM> "1" </JOBNUM>', '<CLIENT> "Bench" </CLIENT>',
             '<DRAWING_INFO Units="Metric" Envelope_Ref="Default" Stick_Ref="Centre">', "<GENERAL>bench</GENERAL>",
             "</DRAWING_INFO>", '<PLAN Name="Floor Layout" Type="Floor">', "<ELEVATION> 0.0 </ELEVATION>"]
    for k in range(walls):
        lines += wall(k)
    lines += ["</PLAN>", "</MORVANTA_IMPORT>"]
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()

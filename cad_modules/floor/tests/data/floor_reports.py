# Writes the drawings of the floor reports. Arguments: the path, then "jur" (webbed joists: chords
# and webs with their sections, build data and markers, and fixing circles), "jlr" (floor members
# with labels: a 4800 purlin crossed by three 1000 purlins at one level and an unlabelled member, a
# sheet and an edge former) or "onpage" (as "jlr", with a doubled angle member, a second sheet kind
# drawn as a HATCH and an edge former without a length).
import sys

import ezdxf

doc = ezdxf.new("R2000")
msp = doc.modelspace()


def xdata(entity, app, text):
    if app not in doc.appids:
        doc.appids.new(app)
    entity.set_xdata(app, [(1000, text)])


def trace(x0, y0, x1, y1, width, layer):
    dx, dy = x1 - x0, y1 - y0
    run = (dx * dx + dy * dy) ** 0.5
    nx, ny = -dy / run * width / 2, dx / run * width / 2
    return msp.add_trace([(x0 + nx, y0 + ny), (x0 - nx, y0 - ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny)],
                         dxfattribs={"layer": layer})


def section(name, area):
    return 'PROPERTIES "%s" "Lipped Cee" 95 40 10 1.2 %s %s CNC ENDSP' % (name, area, " ".join(["0"] * 15))


def build_data(mark, quantity):
    fields = ["x"] * 21
    fields[0], fields[4], fields[20] = "Generic", mark, quantity
    return " ".join(fields)


def member(name, kind, x0, y0, x1, y1, label, weight, usage="zf_joist"):
    t = trace(x0, y0, x1, y1, 40, usage)
    xdata(t, "zeltfloor", 'FLOOR_DEFAULT "Generic" x ENDDV')
    xdata(t, usage, "1")
    xdata(t, "zf_member", 'MEMBER "%s" "%s" 75 12000 0 0 0 0 0 2 150 J 0000 "PN-%s" %s 40 1 x ENDMV %s'
          % (name, kind, name, weight, usage))
    xdata(t, "zf_rl", "2450")
    if label:
        xdata(t, "zf_label", label)


if sys.argv[2] == "jur":
    y = 0
    for app, name, area, length, mark, quantity, marker in (
            ("zf_tchord", "C9512", 150, 1200, "J1", "1", "T1"),
            ("zf_tchord", "C9512", 150, 950, "J1", "1", "T2"),
            ("zf_web", "W35", 50, 500, "J1", "1", "W1"),
            ("zf_bchord", "C9512", 150, 1200, "J2", "3", "B1"),
            ("zf_eweb", "W35", 50, 300, None, None, None)):
        t = trace(0, y, length, y, 40, "zf_chord")
        xdata(t, app, section(name, area))
        if mark:
            xdata(t, "zf_bdata", build_data(mark, quantity))
            xdata(t, "zj_cnc_marker", marker)
        y += 200
    for i in range(12):
        c = msp.add_circle((100 * i, -500), 3, dxfattribs={"layer": "zf_part"})
        xdata(c, "zf_part", 'FIXING SCX "Tek Screw" "P/N" 1.0 "ea" 10 x x ENDPD')
        xdata(c, "zf_bdata", build_data("J1", "1"))
elif sys.argv[2] in ("jlr", "onpage"):
    member("C15015", "Lipped Cee", 0, 0, 4800, 0, "P1", "2.583333")
    for x in (1200, 2400, 3600):
        member("C10010", "Lipped Cee", x, -500, x, 500, "P2", "10.1")
    member("C20019", "Boxspan", 0, 3000, 2000, 3000, "", "0")
    hatch = msp.add_lwpolyline([(0, 5000), (3600, 5000), (3600, 5900), (0, 5900)], close=True,
                               dxfattribs={"layer": "Floor_Sheet"})
    xdata(hatch, "fsheet_type",
          'FSHEET FSHEET1 3600 900 7 5 40 40 "22mm Sheet" 50 1 48.46 "XXX XXX" "SH-22" 1 "#14x45 Tek" "TK-14" 50 '
          '"300g Adhesive" "AD-300" 320 NONE sheet ea tube ZF01 X ENDFS')
    xdata(hatch, "fsheet_qty", "15 0 130 19")
    edge = msp.add_line((0, 6000), (3000, 6000), dxfattribs={"layer": "Floor_edge"})
    xdata(edge, "floor_edge", 'EDGE "Edge 90" "EF-90" 8000 200 125 100 ENDEF')
    xdata(edge, "edge_length", "3000")
    if sys.argv[2] == "onpage":
        member("L75", "Angle Double", 0, 4000, 1000, 4000, "A1", "3")
        hatch = msp.add_hatch(dxfattribs={"layer": "Floor_Sheet"})
        hatch.paths.add_polyline_path([(0, 7000), (2400, 7000), (2400, 8000), (0, 8000)], is_closed=True)
        xdata(hatch, "fsheet_type",
              'FSHEET FSHEET1 2400 900 7 5 40 40 "Deck Sheet" 50 1 48.46 "XXX XXX" "DK-1" 1 NONE NA 50 NONE NA 320 '
              'NONE sheet ea tube ZF01 X ENDFS')
        xdata(hatch, "fsheet_qty", "4 2400 0 0")
        edge = msp.add_line((0, 6500), (1000, 6500), dxfattribs={"layer": "Floor_edge"})
        xdata(edge, "floor_edge", 'EDGE "Edge 90" "EF-90" 8000 200 125 100 ENDEF')
doc.saveas(sys.argv[1])

# Writes the drawings of the floor writers' end-to-end tests with ezdxf, shaped as the floor
# module leaves them.
#   joist OUT KEY CHORD CHORD_PART WEB WEB_PART QUANTITY
#       view "1" over one webbed joist J1 built for the system KEY: bottom chord B1 (0..3000 at
#       y 0, 41 deep, a 45 notch at its start), top chord T1 (0..3000 below y 300, a 45 notch at
#       its end), the vertical web W1 at x 1000 through both chords (y -15 to 315) and the
#       45-degree web W2 inside them from (1500, 10) to
#       (1780, 290), both 41 wide; part circles on both chords at W1, a "detail service" line
#       across both chords at x 2500; placement records J1-1, J1-2, ... on the view, the copies
#       600 apart; job data on layer "0"
#   layout OUT FLOOR_SYSTEM
#       a floor layout: two end bearers B1 and B2 (C20015, Lipped Cee, CNCP), two joists J1 and J2
#       between them (C15012, Open Cee, CNCS), a joist J3 of another code, a service line across
#       the joists, a steel post and an isolated pier, and a reference mark with both names
import sys

import ezdxf

APPS = ("zf_bdata", "zf_bchord", "zf_tchord", "zf_web", "zf_lhnotch", "zf_rhnotch", "zj_cnc_marker", "zf_part",
        "detail service", "zeltfloor", "zf_member", "zf_label", "zf_joist", "zf_ebearer", "zf_service",
        "zf_steel_post", "zf_isolated_pier", "vd_ref_a", "vd_ref_b", "vd_client", "vd_job", "vd_company",
        "vd_address")


def new_doc():
    doc = ezdxf.new("R2000")
    for app in APPS:
        doc.appids.new(app)
    return doc


def section(name, part, thickness="1.00"):
    return "PROPERTIES %s \"Lipped Cee\" 75 41 0 %s 120 %s %s ENDSP" % (name, thickness, " ".join(["0"] * 15), part)


def build_data(key, mark, quantity):
    return "%s \"Webbed Joist\" RA2515 4000 %s %s %s" % (key, mark, " ".join(["x"] * 15), quantity)


def xdata(entity, apps):
    for app, text in apps:
        entity.set_xdata(app, [(1000, text)])


def trace(msp, corners, apps):
    t = msp.add_trace(corners)
    xdata(t, apps)
    return t


def member(msp, a, b, width, apps):
    (ax, ay), (bx, by) = a, b
    length = ((bx - ax) ** 2 + (by - ay) ** 2) ** 0.5
    nx, ny = -(by - ay) / length * width / 2, (bx - ax) / length * width / 2
    return trace(msp, [(ax + nx, ay + ny), (ax - nx, ay - ny), (bx + nx, by + ny), (bx - nx, by - ny)], apps)


def job_data(doc, client, job):
    xdata(doc.layers.get("0"), [("vd_client", client), ("vd_job", job), ("vd_company", "Steel Co"),
                                ("vd_address", "1 Main St Perth WA")])


def joist(doc, key, chord, chord_part, web, web_part, quantity):
    msp = doc.modelspace()
    bdata = ("zf_bdata", build_data(key, "J1", quantity))
    trace(msp, [(0, 0), (0, 41), (3000, 0), (3000, 41)],
          [("zf_bchord", section(chord, chord_part)), bdata, ("zj_cnc_marker", "B1"), ("zf_lhnotch", "45")])
    trace(msp, [(0, 300), (0, 259), (3000, 300), (3000, 259)],
          [("zf_tchord", section(chord, chord_part)), bdata, ("zj_cnc_marker", "T1"), ("zf_rhnotch", "45")])
    member(msp, (1000, -15), (1000, 315), 41, [("zf_web", section(web, web_part)), bdata, ("zj_cnc_marker", "W1")])
    member(msp, (1500, 10), (1780, 290), 41, [("zf_web", section(web, web_part)), bdata, ("zj_cnc_marker", "W2")])
    for y in (20.5, 279.5):
        c = msp.add_circle((1000, y), 3, dxfattribs={"layer": "zf_part"})
        xdata(c, [("zf_part", "FIXING P1 Screw 1234 4 each 100 x x ENDPD"), bdata])
    line = msp.add_line((2500, -20), (2500, 320))
    xdata(line, [("detail service", "1")])
    view = doc.views.new("1", dxfattribs={"center": (1500, 150), "height": 500, "width": 3200})
    for k in range(int(quantity)):
        y = 2000 + 600 * k
        view.set_xdata("J1-%d" % (k + 1), [(1000, "J1 1000 %d 2400 4000 %d 2400 4000 %d 2400 1000 %d 2400"
                                           % (y, y, y, y))])
        doc.appids.new("J1-%d" % (k + 1))
    job_data(doc, "Smith & Sons", "4711")


def floor_member(msp, a, b, name, kind, code, label, usage, floor_system):
    record = ("MEMBER \"%s\" \"%s\" 75 12000 0 0 0 0 0 2 200 J 0000 %s 4.44 64 1 x ENDMV %s"
              % (name, kind, code, usage))
    member(msp, a, b, 75, [("zeltfloor", "FLOOR_DEFAULT \"%s\" x ENDDV" % floor_system), ("zf_member", record),
                           ("zf_label", label), (usage, "1")])


def layout(doc, floor_system):
    msp = doc.modelspace()
    for x, label in ((0, "B1"), (4000, "B2")):
        floor_member(msp, (x, -100), (x, 1300), "C20015", "Lipped Cee", "CNCP", label, "zf_ebearer", floor_system)
    for y, label in ((0, "J1"), (600, "J2")):
        floor_member(msp, (30, y), (3930, y), "C15012", "Open Cee", "CNCS", label, "zf_joist", floor_system)
    floor_member(msp, (30, 1200), (3930, 1200), "C15012", "Open Cee", "NA", "J3", "zf_joist", floor_system)
    service = msp.add_line((2000, -300), (2000, 900))
    xdata(service, [("zf_service", "1")])
    xdata(trace(msp, [(5000, 0), (5000, 90), (5090, 0), (5090, 90)], []), [("zf_steel_post", "1")])
    xdata(trace(msp, [(5000, 500), (5000, 850), (5350, 500), (5350, 850)], []), [("zf_isolated_pier", "1")])
    mark = msp.add_lwpolyline([(100, 2000), (200, 2000), (200, 2100)])
    xdata(mark, [("vd_ref_a", "R1"), ("vd_ref_b", "R1b")])
    job_data(doc, "  Smith Homes  ", "4711")


what, out = sys.argv[1], sys.argv[2]
doc = new_doc()
if what == "joist":
    joist(doc, *sys.argv[3:9])
elif what == "layout":
    layout(doc, sys.argv[3])
doc.saveas(out)

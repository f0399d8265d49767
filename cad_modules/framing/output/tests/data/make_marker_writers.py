# Writes the drawings that cadhost runs the DMR, Pilo, Vorex and beam writers on (argv[2] names
# the writer; argv[1] is the drawing's path). Members are traces (or lines) carrying the short
# marker records drawings bring from outside, or the records of the truss and floor modules; a
# panel data text names the output system for c:pcnc. The expected files are worked out in the
# comments of MarkerHostTests.cpp.
#   DMR-75: view "1" around a wall W1: bottom plate "P75" with floor points, a lintel head "P75", a
#     stud "S75", a brace coded "S75", a bottom plate coded "X75" and hole marks (a line, a trace).
#   PILO: views "1" to "11" empty, view "12" around two plates, a noggin, three studs (one hole
#     mark line, a plate 50 long and a member coded "X7510" besides), old mark texts in and out.
#   VOREX90: plates and studs anywhere in the drawing (no view); VOREX150: 91 sills.
#   BEAMS: a wall beam, roof rafter lines of the truss module, a floor member of the floor module
#     with two service lines, a beam named like a code (for c:bcnc, so no panel data text).
import sys
import ezdxf

system = sys.argv[2]
d = ezdxf.new("R2000")
for app in ("vd_mc", "vd_bplate", "vd_tplate", "vd_head", "vd_sill", "vd_lintel", "vd_brace", "vd_cstud", "vd_jstud",
            "vd_hmark", "vd_lt", "vd_nu", "vd_wl", "vd_pt1", "vd_pt2", "vd_pt3", "vd_pt4", "vd_cp", "zf_cnc_mark",
            "vd_beam_name", "vd_panel_number", "zt_spec1", "zt_labeled", "zt_pi", "zf_member", "zf_label",
            "zf_service", "zf_joist", "zf_rl", "detail tdata"):
    d.appids.new(app)
# Lengths go through the host's real-to-text conversion, which follows the drawing's zero
# suppression: keep trailing zeros (01000.0).
d.header["$DIMZIN"] = 0
d.header["$DIMTXT"] = 40.0
m = d.modelspace()


def records(entity, items):
    for app, value in items:
        entity.set_xdata(app, [(1011, value)] if isinstance(value, tuple) else [(1000, value)])
    return entity


def member(x0, y0, x1, y1, width, items):
    """A member `width` wide along (x0, y0)-(x1, y1): corners 1 and 3 on the left of the run, 2
    and 4 on its right."""
    length = ((x1 - x0) ** 2 + (y1 - y0) ** 2) ** 0.5
    nx, ny = -(y1 - y0) / length * width / 2, (x1 - x0) / length * width / 2
    return records(m.add_trace([(x0 + nx, y0 + ny), (x0 - nx, y0 - ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny)]),
                   items)


def line(x0, y0, x1, y1, items):
    return records(m.add_line((x0, y0), (x1, y1)), items)


def text(x, y, value, items):
    return records(m.add_text(value, dxfattribs={"insert": (x, y), "height": 10}), items)


def view(name, x0, y0, x1, y1):
    d.views.new(name, dxfattribs={"center": ((x0 + x1) / 2, (y0 + y1) / 2), "width": x1 - x0, "height": y1 - y0})


if system == "DMR-75":
    view("1", -100, -100, 1300, 2800)
    wall = [("vd_lt", "West"), ("vd_nu", "1")]
    member(0, 0, 1000, 0, 41, [("vd_mc", "P75"), ("vd_bplate", "1"), ("vd_pt1", (0, 0, 0)), ("vd_pt2", (1000, 0, 0)),
                               ("vd_pt3", (0, 0, 0)), ("vd_pt4", (1000, 0, 0))] + wall)
    member(0, 800, 1000, 800, 40, [("vd_mc", "P75"), ("vd_head", "1"), ("vd_lintel", "1")] + wall)
    member(500, -10, 500, 1010, 89, [("vd_mc", "S75"), ("vd_cstud", "1")] + wall)
    member(200, -10, 200, 1010, 89, [("vd_mc", "S75"), ("vd_brace", "1")] + wall)
    member(0, 2000, 1000, 2000, 41, [("vd_mc", "X75"), ("vd_bplate", "1")] + wall)
    line(300, -50, 300, 50, [("vd_hmark", "1")])
    member(350, -50, 350, 50, 4, [("vd_hmark", "1")])
elif system == "PILO":
    for n in range(1, 12):
        view(str(n), 5000 + 100 * n, 0, 5050 + 100 * n, 50)
    view("12", -100, -100, 1300, 2600)
    member(0, 0, 1000, 0, 40, [("vd_mc", "P7510"), ("vd_lt", "West"), ("vd_nu", "12"), ("vd_wl", "L"),
                               ("vd_pt1", (0, 0, 0)), ("vd_pt2", (1000, 0, 0)), ("vd_pt3", (0, 2400, 0)),
                               ("vd_pt4", (1000, 2400, 0))])
    member(0, 2400, 1000, 2400, 40, [("vd_mc", "P7510")])
    member(50, 1200, 950, 1200, 40, [("vd_mc", "N7510")])
    for x in (20, 500, 980):
        member(x, 0, x, 2400, 40, [("vd_mc", "C7510")])
    line(300, -50, 300, 50, [("vd_hmark", "1")])
    member(100, 600, 150, 600, 40, [("vd_mc", "P7510")])
    member(100, 700, 900, 700, 40, [("vd_mc", "X7510")])
    # Old mark texts: erased inside view 12, kept outside every view.
    text(300, 300, "old label", [("vd_cp", "1")])
    text(600, 300, "7", [("zf_cnc_mark", "7")])
    text(8000, 300, "kept label", [("vd_cp", "1")])
elif system == "VOREX90":
    def stud(x, y, app="vd_cstud"):
        # 90 wide and 200 long across y: the side measured (corner 1 to 3) at x - 45.
        member(x, y - 100, x, y + 100, 90, [(app, "1")])

    # Top plate 7, 2000 long along y = 0, its measured side y = -20 (c2 to c4, extended to 2010).
    member(0, 0, 2000, 0, 40, [("vd_tplate", "1"), ("vd_nu", "7")])
    for side in (40, 600, 1200, 2005):
        stud(side + 45, 0)
    stud(1245, 0, "VD_JSTUD")  # side 1200: a second stud there; names match in any case
    # Bottom plate 12, 1000 long along y = 5000, far from the first: sides 41 and 500.
    member(0, 5000, 1000, 5000, 40, [("vd_bplate", "1"), ("vd_nu", "12")])
    for side in (41, 500):
        stud(side + 45, 5000)
    # A head 3, no stud across it.
    member(0, 9000, 800, 9000, 40, [("VD_HEAD", "1"), ("vd_nu", "3")])
elif system == "VOREX150":
    # 91 sills numbered 1 to 91 in drawing order, no stud across them (one far off): the first
    # file takes 90 lines, the second the last.
    member(-5000, -100, -5000, 100, 90, [("vd_cstud", "1")])
    for n in range(1, 92):
        member(0, 100 * n, 500, 100 * n, 40, [("vd_sill", "1"), ("vd_nu", str(n))])
elif system == "BEAMS":
    member(0, 0, 3600, 0, 40, [("vd_beam_name", "B25024"), ("vd_panel_number", "12")])
    member(0, 1000, 2000, 1000, 40, [("vd_beam_name", "2812"), ("vd_panel_number", "5")])
    # Rafter lines of the truss module: plan lengths 3000 (pitch 22.5), 2000 and 1000 (no pitch).
    line(0, 2000, 3000, 2000, [("zt_spec1", "c20015"), ("zt_labeled", "R1"), ("zt_pi", "22.5")])
    line(0, 3000, 2000, 3000, [("zt_spec1", "C28512"), ("zt_labeled", "3")])
    line(0, 3500, 1000, 3500, [("zt_spec1", "N20012"), ("zt_labeled", "4")])
    # A joist of the floor module on its usage's layer: the usage marker, its library MEMBER record
    # (name, kind, width, maximum length, clearances, colour, depth, usages, mass, actual width), a
    # blank and the usage's layer name, its level and its label.
    joist = member(0, 5000, 4250, 5000, 40, [
        ("zf_joist", "1"), ("zf_member", 'MEMBER C20015 "Lipped Cee" 40 6000 0 0 0 0 0 1 200 ESIJ 0 0 4.44 75 zf_joist'),
        ("zf_rl", "2400"), ("zf_label", "J7")])
    joist.dxf.layer = "zf_joist"
    for x in (450, 1800):
        line(x, 4900, x, 5100, [("zf_service", "1")])

if system != "BEAMS":
    panel = m.add_text("data", dxfattribs={"insert": (20000, 20000), "height": 10})
    panel.set_xdata("detail tdata", [(1000, system + " x EOL")])
d.saveas(sys.argv[1])

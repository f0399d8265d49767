#!/usr/bin/python3
"""A detailed truss of the older model inside a "bor7" border sheet, made or read by ezdxf.

make: drawn_truss.py make OUT.dxf MODEL SUPPORTS [LABELS [plan [SNOW]]]
  MODEL "older" (member types of the analysis engine) or "2007" (design-code member types);
  SUPPORTS the x of each support marker on the bottom chord, comma-separated ("2000,8000");
  LABELS 1 (the default) or 0 for a truss without its label; "plan" adds the truss's roof plan
  lines beside the sheet and a support line under each support marker (x + 18000); SNOW a snow
  load in kPa on the truss's load ("W35N-SHEET@SNOW"), none by default.
  A king-post truss of span 6000 at 20 degrees: bottom chord (2000,2000)-(8000,2000), top chords
  to the apex (5000,3091.8), a king post; traces 89 deep (the bottom chord's lower edge and the top
  chords' upper edges on those lines), support markers 10 below the bottom chord, a point load at
  the apex. A joint capacity text above the left heel, the truss label
  with its data and design records, the loading set and battens of "SHEET" on layer "0". The
  border: the block "bor7" inserted at (0,0), outline (0,0)-(13300,9450).
  Options after them, key=value: span=MM (the bottom chord from x 2000, the apex over its middle),
  webs=fink (in place of the king post: webs from the bottom chord's third points to the apex and
  to the top chords' middles), load=PLACE:D/L/W/S (a point load of those kN in place of the apex's,
  given again for more: PLACE "bc@X" hangs it under the bottom chord at x X, "tc@X" stands it on
  the top chord's upper face), codes=A/B/C (the supports' restraint codes in their order, by
  default FFR then RFR).
read: drawn_truss.py read IN.dxf
  One line per entity of interest: TEXT <colour> <text> with its applications, member traces
  with "zt_fail", supports with "zt_uplift", the layer "0" applications zt_2007; the counts of
  load_text and m_joint texts.
"""
import math
import sys

import ezdxf

PITCH = 20.0
HEEL_L, HEEL_R, Y = 2000.0, 8000.0, 2000.0
APEX = (5000.0, Y + 3000.0 * math.tan(math.radians(PITCH)))
DEPTH = 89.0

OLDER = ["0", "0", "0", "0", "2", "C7510", "(1 2)", "(300 600)", "(250 500)", "0", "0", "(500000 1000000)",
         "(2.4 4.8)", "450", "480", "0.85", "(37.5 37.5)", "0", "75", "1.0", "(100 200)", "(40 40)", "(30 30)",
         "(100000000 200000000)", "0", "0", "(15 30)", "1", "0", "0", "0"]


def set_span(span):
    global HEEL_R, APEX
    HEEL_R = HEEL_L + span
    APEX = (HEEL_L + span / 2, Y + span / 2 * math.tan(math.radians(PITCH)))


def top_face(x):
    """The top chords' upper face over x: from each heel (y Y) up to the apex."""
    return Y + math.tan(math.radians(PITCH)) * min(x - HEEL_L, HEEL_R - x)


def design_code_type(name, dims):
    f = ["M", "0", name, "0", "LC", "3", "0", "0", name, "0", "LC", "0", "0", "(" + dims + ")", "0", "0", "2007"]
    return " ".join(f)


APPS = ["zt_mt", "zt_type", "BOTTOM_CHORD", "TOP_CHORD", "WEB", "zt_support", "zt_status", "zt_data",
        "zt_design", "zt_capacity", "zt_pload", "zt_load_SHEET", "zt_batten_SHEET"]


def make(out, model, supports, labels, plan=False, snow="", options=()):
    loads = [o[5:] for o in options if o.startswith("load=")]
    settings = dict(o.split("=", 1) for o in options if not o.startswith("load="))
    if "span" in settings:
        set_span(float(settings["span"]))
    doc = ezdxf.new("R2000")
    doc.header["$DIMTXT"] = 100.0
    for app in APPS:
        doc.appids.new(app)
    block = doc.blocks.new("bor7")
    block.add_lwpolyline([(0, 0), (13300, 0), (13300, 9450), (0, 9450)], close=True)
    msp = doc.modelspace()
    msp.add_blockref("bor7", (0, 0))

    def member_type(kind):
        if model == "2007":
            return design_code_type("C7510", "75 35 10 1.5 1.0 450 500") if kind != "TC" else design_code_type(
                "C4010", "40 20 5 1.5 0.4 450 500")
        return " ".join(OLDER)

    def trace(c1, c2, c3, c4, kind, app):
        t = msp.add_trace([c1, c2, c3, c4])
        xdata = [("zt_mt", [(1000, member_type(kind))]), (app, [(1000, "1")])]
        if kind != "WE":
            xdata.append(("zt_type", [(1000, kind)]))
        for name, items in xdata:
            t.set_xdata(name, items)
        return t

    # Corners 1 and 2 across the start end, 3 and 4 across the far end, 1 and 3 the lower edge.
    trace((HEEL_L, Y), (HEEL_L, Y + DEPTH), (HEEL_R, Y), (HEEL_R, Y + DEPTH), "BC", "BOTTOM_CHORD")
    down = DEPTH / math.cos(math.radians(PITCH))
    trace((HEEL_L, Y - down), (HEEL_L, Y), (APEX[0], APEX[1] - down), APEX, "TC", "TOP_CHORD")
    trace((APEX[0], APEX[1] - down), APEX, (HEEL_R, Y - down), (HEEL_R, Y), "TC", "TOP_CHORD")
    x0, x1, top = APEX[0] - 45, APEX[0] + 45, APEX[1] - 30
    if settings.get("webs") != "fink":
        trace((x0, Y + DEPTH), (x1, Y + DEPTH), (x0, top), (x1, top), "WE", "WEB")
    else:
        # Each web from the bottom chord's top face up into the top chord, 30 short of its upper
        # face, 90 wide across its line.
        span = HEEL_R - HEEL_L
        for foot, head in ((HEEL_L + span / 3, HEEL_L + span / 4), (HEEL_L + span / 3, APEX[0]),
                           (HEEL_R - span / 3, APEX[0]), (HEEL_R - span / 3, HEEL_R - span / 4)):
            a, b = (foot, Y + DEPTH), (head, top_face(head) - 30)
            length = math.hypot(b[0] - a[0], b[1] - a[1])
            nx, ny = -(b[1] - a[1]) / length * 45, (b[0] - a[0]) / length * 45
            trace((a[0] - nx, a[1] - ny), (a[0] + nx, a[1] + ny), (b[0] - nx, b[1] - ny), (b[0] + nx, b[1] + ny), "WE",
                  "WEB")
    for i, x in enumerate(supports):
        c = msp.add_circle((x, Y - 10), 40)
        # "ZT_SUPPORT" and "zt_support" name one application: the mark carries the restraint code.
        codes = settings["codes"].split("/") if "codes" in settings else []
        c.set_xdata("zt_support", [(1000, codes[i] if i < len(codes) else "FFR" if i == 0 else "RFR")])
    # A point load at the apex: "zt_pload" and "ZT_PLOAD" name one application, which holds the
    # record (dead, live, wind, snow in kN).
    for place, record in [l.split(":", 1) for l in loads] or [("apex", "1.0/0.5/-0.3/0")]:
        x = float(place[3:]) if place != "apex" else APEX[0]
        at = (x, Y - 10) if place.startswith("bc@") else (x, top_face(x) + 10)
        load = msp.add_circle(at, 30)
        load.set_xdata("zt_pload", [(1000, record.replace("/", " "))])
    cap = msp.add_text("C1", dxfattribs={"insert": (HEEL_L + 10, Y + 110), "height": 50})
    cap.set_xdata("zt_capacity", [(1000, "0.000 0.000 0")])
    if labels:
        label = msp.add_text("Analysis Status = ", dxfattribs={"insert": (2000, 1000), "height": 100})
        label.set_xdata("zt_status", [(1000, "P")])
        load = "W35N-SHEET" + ("@" + snow if snow else "")
        label.set_xdata("zt_data", [(1000, '(T7 ' + load + ' 900 "20000 20000" STD 0 0 T7 0 0 0 0 0 0 0 0 0 0 0 0 0 '
                                          '0 0 900 0 0 115)')])
        design = ["0"] * 19
        design[16], design[17], design[18] = "1", "Y", "SC12"
        label.set_xdata("zt_design", [(1000, " ".join(design))])
    if plan:
        # The truss's roof plan beside the sheet: two lines of its label (one drawn end for end) and
        # one of another, eaves of 600 past the outer support lines they cross, a support line under
        # each support marker.
        for label, a, b in (("T7", (19400, 20000), (26600, 20000)), ("T7", (26600, 21000), (19400, 21000)),
                            ("T8", (19400, 22000), (26600, 22000))):
            p = msp.add_line(a, b)
            p.set_xdata("zt_labeled", [(1000, label)])
            p.set_xdata("zt_ty", [(1000, "STD")])
        for x in supports:
            msp.add_line((18000 + x, 19000), (18000 + x, 23000)).set_xdata("support_line", [(1000, "1")])
        # The wall engineering's steps all up to date.
        doc.layers.get("0").set_xdata("panel Status", [(1000, "1 1 1 1 1 1 1 EOL")])
    zero = doc.layers.get("0")
    zero.set_xdata("zt_load_SHEET", [(1000, '"AS/NZS 4600:2005-N" SHEET 0.25 0 0.1 0 0.1 2000 20 20 0.9 1 0 1 1 0 0 '
                                              "1 1 0.3 1")])
    doc.layers.get("0").set_xdata("zt_batten_SHEET", [(1000, '"None" "None" 6100 200 6100 200 900 1200 "None" 6100 '
                                                                "200 EOL")])
    doc.saveas(out)


def read(path):
    doc = ezdxf.readfile(path)
    load_texts = joints = 0
    for e in doc.modelspace():
        apps = [a for a in ("zt_status", "zt_fail", "zt_uplift", "zt_capacity", "zt_jload", "m_joint", "load_text",
                            "zf_status", "zt_reactions") if e.has_xdata(a)]
        if "load_text" in apps:
            load_texts += 1
        if "m_joint" in apps:
            joints += 1
        if e.dxftype() == "TEXT" and ("zt_status" in apps or "m_joint" in apps or "zt_capacity" in apps):
            print("TEXT", e.dxf.get("color", 256), e.dxf.text)
        for a in apps:
            if a in ("load_text",):
                continue
            value = " ".join(str(v) for _, v in e.get_xdata(a))
            if a == "zt_reactions" and value:  # its count of supports and its totals checked and left out
                words = value.split()
                n = int(words[0])
                assert len(words) == 1 + 6 * n + 5, value
                for k in range(5):
                    assert abs(sum(float(v) for v in words[2 + k:1 + 6 * n:6]) - float(words[1 + 6 * n + k])) < 1e-4, value
                value = " ".join(words[1:1 + 6 * n])
            print(" ", e.dxftype(), a, value)
    zero = doc.layers.get("0")
    if zero.has_xdata("zt_2007"):
        print("layer 0 zt_2007", " ".join(str(v) for _, v in zero.get_xdata("zt_2007")))
    if zero.has_xdata("panel Status"):
        print("layer 0 panel Status", " ".join(str(v) for _, v in zero.get_xdata("panel Status")))
    print("load_text", load_texts)
    print("m_joint", joints)


if __name__ == "__main__":
    if sys.argv[1] == "make":
        options = [a for a in sys.argv[5:] if "=" in a]
        args = [a for a in sys.argv if "=" not in a]
        make(args[2], args[3], [float(x) for x in args[4].split(",") if x],
             args[5] != "0" if len(args) > 5 else True, len(args) > 6 and args[6] == "plan",
             args[7] if len(args) > 7 else "", options)
    else:
        read(sys.argv[2])

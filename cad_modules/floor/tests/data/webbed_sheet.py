# Reads a saved drawing of the webbed joist tests with ezdxf.
#   counts FILE             per kind: chords, webs, fixings, panel marks, support symbols and labels
#   texts FILE APP          the texts carrying APP, one a line, in drawing order
#   pagetexts FILE APP      the same, each after its page (x / 20000, rounded) and a colon
#   traces FILE APP         each TRACE carrying APP: its four corners rounded to 0.1
#   views FILE              $USERI2, then each view's name and its applications "app=text"
#   attribs FILE            the attributes of each "bor7" insert, "TAG=value" separated by blanks
#   labels FILE             each member's "zf_label" in drawing order, then the label texts
#   marks FILE              each member's page (x / 20000, rounded) and "zj_cnc_marker", in drawing order
#   widths FILE APP         each TRACE carrying APP: its centre line (middles of 0-1 and 2-3), its
#                           0-2 edge and its width (the distance 0-1), rounded to 0.01
import sys

import ezdxf

doc = ezdxf.readfile(sys.argv[2])
msp = doc.modelspace()
what = sys.argv[1]


def xtext(e, app):
    if not e.has_xdata(app):
        return None
    for code, value in e.get_xdata(app):
        if code == 1000:
            return value
    return ""


def apps(e):
    return [app for app in (e.xdata.data.keys() if e.xdata else [])]


if what == "counts":
    kinds = [("zf_bchord", "TRACE"), ("zf_tchord", "TRACE"), ("zf_web", "TRACE"), ("zf_part", "CIRCLE"),
             ("zf_hole_mark", "TEXT"), ("zf_support", "LWPOLYLINE"), ("zj_member_list", "TEXT"),
             ("zj_part_list", "TEXT"), ("zf_bdata", "TEXT")]
    print(" ".join("%s:%d" % (app, sum(1 for e in msp.query(t) if e.has_xdata(app))) for app, t in kinds))
elif what == "texts":
    for e in msp.query("TEXT"):
        if xtext(e, sys.argv[3]) is not None:
            print(e.dxf.text)
elif what == "pagetexts":
    for e in msp.query("TEXT"):
        if xtext(e, sys.argv[3]) is not None:
            print("%d:%s" % (round(e.dxf.insert[0] / 20000), e.dxf.text))
elif what == "traces":
    for e in msp.query("TRACE"):
        if xtext(e, sys.argv[3]) is not None:
            print(" ".join("%.1f,%.1f" % (p[0], p[1]) for p in (e.dxf.vtx0, e.dxf.vtx1, e.dxf.vtx2, e.dxf.vtx3)))
elif what == "views":
    print("USERI2", doc.header.get("$USERI2", 0))
    for v in doc.views:
        texts = ["%s=%s" % (app, xtext(v, app)) for app in apps(v)]
        print(v.dxf.name, " ".join(texts))
elif what == "attribs":
    for e in msp.query("INSERT"):
        if e.dxf.name.lower() == "bor7":
            print(" ".join("%s=%s" % (a.dxf.tag, a.dxf.text) for a in e.attribs))
elif what == "labels":
    print(" ".join(xtext(e, "zf_label") or "-" for e in msp.query("TRACE")))
    print(" ".join(e.dxf.text for e in msp.query("TEXT") if e.dxf.layer == "zf_label"))
elif what == "marks":
    print(" ".join("%d:%s" % (round(e.dxf.vtx0[0] / 20000), xtext(e, "zj_cnc_marker")) for e in msp.query("TRACE")
                   if xtext(e, "zj_cnc_marker") is not None))
elif what == "widths":
    for e in msp.query("TRACE"):
        if xtext(e, sys.argv[3]) is None:
            continue
        v = [e.dxf.vtx0, e.dxf.vtx1, e.dxf.vtx2, e.dxf.vtx3]
        mid = lambda a, b: ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2)
        a, b = mid(v[0], v[1]), mid(v[2], v[3])
        width = ((v[0][0] - v[1][0]) ** 2 + (v[0][1] - v[1][1]) ** 2) ** 0.5
        print("centre %.2f,%.2f %.2f,%.2f edge %.2f,%.2f %.2f,%.2f width %.2f"
              % (a[0], a[1], b[0], b[1], v[0][0], v[0][1], v[2][0], v[2][1], width))
elif what == "entities":
    print(len(msp))

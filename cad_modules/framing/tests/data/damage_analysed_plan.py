# Writes a damaged copy of an analysed plan: one record of the first truss line that kept reactions
# ("line"), of the middle wall L2 ("wall"), of layer "0" ("layer0") or of the truss's sheet (its
# label "label", its point load mark "pload", its first support mark "support", its first top chord
# "topchord", its joint capacity text "joint") changed as the case says, and
# the job's steps marked as not done (as after the walls are coded again), so that the engineering
# update runs them all.
#
# usage: damage_analysed_plan.py in.dxf out.dxf <case>
#   <owner>:<app>:drop              the record taken out
#   <owner>:<app>:set:<text>        the record's one text set to <text>
#   <owner>:<app>:twice:<text>      <text> given first, then the record as it was
#   <owner>:<app>:field:<n>:<text>  field n of the record's text replaced by <text>
#   <owner>:<app>:cut:<n>           the record's text cut to its first n fields
#   <owner>:<app>:group:<n>:<text>  value n of the quoted group (field 4) replaced; "cut" as <n> cuts it to <text> values
#   none                            saved as it is
# A case may end in "|<flags>": the job's steps marked so ("1 1 1 0 1 0 0 EOL": only the studs'
# positions to do), in place of none done.
import sys

import ezdxf


def owner(doc, name):
    msp = doc.modelspace()
    if name == "line":
        lines = sorted((e for e in msp.query("LINE") if e.has_xdata("zt_reactions")), key=lambda e: e.dxf.start.y)
        return lines[0]
    if name == "wall":
        for e in msp.query("TRACE"):
            if e.has_xdata("panel code"):
                code = "".join(v for c, v in e.get_xdata("panel code") if c == 1000).split()
                if code[5] + code[6] == "L2":
                    return e
        raise SystemExit("no wall L2")
    sheet = {"label": "zt_data", "pload": "zt_pload", "support": "zt_support", "topchord": "TOP_CHORD",
             "joint": "zt_capacity"}
    if name in sheet:
        found = sorted((e for e in msp if e.has_xdata(sheet[name])), key=lambda e: e.dxf.handle)
        return found[0]
    return doc.layers.get("0")


def text_of(e, app):
    return [v for c, v in e.get_xdata(app) if c == 1000][0]


def set_text(doc, e, app, texts):
    if app not in doc.appids:
        doc.appids.new(app)
    e.set_xdata(app, [(1000, t) for t in texts])


def main(source, out, case):
    doc = ezdxf.readfile(source)
    case, _, flags = case.partition("|")
    doc.layers.get("0").set_xdata("panel Status", [(1000, flags or "0 0 0 0 0 0 0 EOL")])
    if case != "none":
        who, app, how, *rest = case.split(":", 3)
        e = owner(doc, who)
        if how == "drop":
            e.discard_xdata(app)
        elif how == "set":
            set_text(doc, e, app, [rest[0]])
        elif how == "twice":
            set_text(doc, e, app, [rest[0], text_of(e, app)])
        elif how == "field":
            n, text = rest[0].split(":", 1)
            words = text_of(e, app).split(" ")
            words[int(n)] = text
            set_text(doc, e, app, [" ".join(words)])
        elif how == "cut":
            set_text(doc, e, app, [" ".join(text_of(e, app).split()[: int(rest[0])])])
        elif how == "group":
            n, text = rest[0].split(":", 1)
            record = text_of(e, app)
            a = record.index('"')
            b = record.index('"', a + 1)
            values = record[a + 1:b].split()
            if n == "cut":
                values = values[: int(text)]
            else:
                values[int(n)] = text
            set_text(doc, e, app, [record[: a + 1] + " ".join(values) + record[b:]])
    doc.saveas(out)


if __name__ == "__main__":
    main(*sys.argv[1:4])

# Reads each file of the wall chain with a reader of its own and compares them panel by panel:
# the plan and the panel sheet drawings with ezdxf, the XML import file with xmllint, the
# roll-former database with isql-fb. Prints the counts and every difference; the exit status is 1
# when the files differ.
#
#   chain_report.py PLAN.dxf SHEET.dxf FILE-W.xml DATABASE.rfd
#
# A panel is the same in every file when its label, its length and its height agree: the
# drawing's wall panel and the import file's envelope in height to 0.001 mm (the file's three
# decimals), the outline of the detailed frame's machine members, the envelope's length and the
# outline of the database's sticks to 0.1 mm. Its sticks: the detailed members the import file carries (the member kinds of the
# XML writer with production code CNC or GWN), a STICK each and a database row each; every row
# with its operations.
import math
import re
import sys

import ezdxf

from chain_files import database_sticks, fields, xdata_text, xpath

# The application's end clearance (its "End_Clearance" setting, 2 mm unless changed).
END_CLEARANCE = 2.0

STICK_KINDS = ("T_PLATE", "B_PLATE", "HEAD", "SILL", "N_NOGGIN", "S_NOGGIN", "STUD", "BLOCK", "WEB", "KBRACE", "JUNCTION")


def corners(trace):
    return [(p[0], p[1]) for p in (trace.dxf.vtx0, trace.dxf.vtx1, trace.dxf.vtx2, trace.dxf.vtx3)]


def outline(points):
    xs, ys = [p[0] for p in points], [p[1] for p in points]
    return max(xs) - min(xs), max(ys) - min(ys)


def plan_panels(path):
    # The wall panels of the plan: label, length along the wall, height (field 1 of "panel code").
    doc = ezdxf.readfile(path)
    labels = {}
    for text in doc.modelspace().query("TEXT"):
        record = xdata_text(text, "panel label")
        if record is not None:
            labels[text.dxf.handle] = text.dxf.text
    panels = {}
    for trace in doc.modelspace().query("TRACE"):
        code = xdata_text(trace, "panel code")
        if code is None or xdata_text(trace, "panel trace") is None:
            continue
        c = corners(trace)
        length = max(math.dist(c[0], c[2]), math.dist(c[1], c[3]))
        label = fields(code)[5] + fields(code)[6]
        panels[label] = (length, float(fields(code)[1]))
    return panels


def sheet_frames(path):
    # Per numbered view of the panel sheet: the frame's label, the outline of the members the
    # import file carries, how many they are, and the other detailed members by kind.
    doc = ezdxf.readfile(path)
    traces = list(doc.modelspace().query("TRACE"))
    texts = list(doc.modelspace().query("TEXT"))
    frames = {}
    n = 1
    while True:
        view = next((v for v in doc.views if v.dxf.name == str(n)), None)
        if view is None:
            break
        cx, cy, w, h = view.dxf.center[0], view.dxf.center[1], view.dxf.width, view.dxf.height

        def inside(points):
            return all(abs(x - cx) <= w / 2 and abs(y - cy) <= h / 2 for x, y in points)

        label = None
        for text in texts:
            cdata = xdata_text(text, "detail cdata")
            if cdata is not None and inside([(text.dxf.insert[0], text.dxf.insert[1])]):
                f = fields(cdata)
                label = f[5] + f[6]
                break
        points, lengths, others = [], [], {}
        for trace in traces:
            record = xdata_text(trace, "detail material")
            if record is None or not inside(corners(trace)):
                continue
            f = fields(record)
            kind, code = f[0], f[5] if len(f) > 5 else ""
            if (kind in STICK_KINDS or kind[1:] in STICK_KINDS) and code in ("CNC", "GWN"):
                c = corners(trace)
                lengths.append(math.dist(c[0], c[2]))
                # The sheet draws a top plate above its line, the panel's top; the frame's top
                # plate stands under it.
                points += [c[0], c[2]] if kind == "T_PLATE" and c[1][1] > c[0][1] else c
            else:
                others[kind] = others.get(kind, 0) + 1
        if label is not None:
            frames[label] = (outline(points), len(lengths), others, sorted(lengths))
        n += 1
    return frames


def xml_frames(path):
    frames = {}
    count = int(float(xpath(path, "count(//FRAME)")))
    for i in range(1, count + 1):
        frame = f"(//FRAME)[{i}]"
        name = xpath(path, f"string({frame}/@Name)")
        vertices = [[float(v) for v in xpath(path, f"string(({frame}/ENVELOPE/VERTEX)[{k}])").split(",")]
                    for k in range(1, 5)]
        length = math.dist((vertices[0][0], vertices[0][2]), (vertices[1][0], vertices[1][2]))
        height = vertices[2][1] - vertices[1][1]
        sticks = int(float(xpath(path, f"count({frame}/STICK)")))
        names = re.findall(r'"([^"]*)"', xpath(path, f"{frame}/STICK/@Name")) if sticks else []
        types = re.findall(r'"([^"]*)"', xpath(path, f"{frame}/STICK/@Type")) if sticks else []
        actions = int(float(xpath(path, f"count({frame}/TOOL_ACTION)")))
        frames[name] = ((length, height), sorted(zip(names, types)), actions)
    return frames


def database_frames(database):
    # Per frame row: the outline of its sticks' corners (the first 64 bytes of each DWG_DATA, four
    # little-endian points), the number of stick rows and of their operations ("punch@position;").
    frames = {}
    for frame, name, section, points, tools in database_sticks(database):
        stick = (name, section)
        entry = frames.setdefault(frame, {"points": [], "sticks": [], "operations": 0, "bare": 0, "lengths": []})
        entry["points"] += points
        entry["lengths"].append(math.dist(points[0], points[1]))
        entry["sticks"].append(stick)
        operations = tools.count(";")
        entry["operations"] += operations
        entry["bare"] += operations == 0
    return {name: (outline(e["points"]), sorted(e["sticks"]), e["operations"], e["bare"], sorted(e["lengths"]))
            for name, e in frames.items()}


def main():
    plan, sheet, xml, database = sys.argv[1:5]
    panels, details, imports, rows = plan_panels(plan), sheet_frames(sheet), xml_frames(xml), database_frames(database)
    differences = []

    def differ(what, a, b, tolerance):
        if abs(a - b) > tolerance:
            differences.append(f"{what}: {a:.3f} and {b:.3f}")

    for label in sorted(set(panels) | set(details) | set(imports) | set(rows)):
        where = [name for name, found in (("plan", panels), ("sheet", details), ("import file", imports),
                                          ("database", rows)) if label not in found]
        if where:
            differences.append(f"{label}: not in the " + ", ".join(where))
            continue
        (length, height), ((detail_w, detail_h), detail_sticks, others, detail_lengths) = panels[label], details[label]
        (xml_length, xml_height), xml_sticks, actions = imports[label]
        (row_w, row_h), row_sticks, operations, bare, row_lengths = rows[label]
        # The envelope is the frame's, which stands in from the wall's ends by its end clearances.
        differ(f"{label} length, sheet and import file", detail_w, xml_length, 0.1)
        differ(f"{label} height, plan and import file", height, xml_height, 0.001)
        differ(f"{label} length, sheet and database", detail_w, row_w, 0.1)
        differ(f"{label} height, sheet and database", detail_h, row_h, 0.1)
        if not detail_sticks == len(xml_sticks) == len(row_sticks):
            differences.append(f"{label} sticks: sheet {detail_sticks}, import file {len(xml_sticks)}, "
                               f"database {len(row_sticks)}")
        elif xml_sticks != row_sticks:
            differences.append(f"{label} sticks by name and type differ between the import file and the database")
        if len(detail_lengths) == len(row_lengths):
            # The application trims a stick's end that meets another stick to stop the end
            # clearance short of that stick's far face: a stick is as long as on the sheet, or
            # shorter by the clearance at one or both ends.
            odd = [(a, b) for a, b in zip(detail_lengths, row_lengths)
                   if min(abs(a - k * END_CLEARANCE - b) for k in (0, 1, 2)) > 1]
            for a, b in odd:
                differences.append(f"{label} stick length, sheet and database: {a:.1f} and {b:.1f}")
        if bare:
            differences.append(f"{label}: {bare} stick(s) without operations in the database")
        kept_out = " ".join(f"{k} {n}" for k, n in sorted(others.items()))
        print(f"panel {label} {length:.0f} x {height:.0f}, frame {row_w:.1f} x {row_h:.1f}, sticks {len(row_sticks)}, "
              f"tool actions {actions}, operations {operations}" + (f"; not sticks: {kept_out}" if kept_out else ""))
    print(f"panels {len(panels)} frames {len(rows)} sticks {sum(len(r[1]) for r in rows.values())} "
          f"operations {sum(r[2] for r in rows.values())}")
    for d in differences:
        print("difference: " + d)
    return 1 if differences else 0


if __name__ == "__main__":
    sys.exit(main())

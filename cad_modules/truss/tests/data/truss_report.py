"""The tables of one truss in a printed engineering report (pdftotext -layout) and the sections
file the tests write beside it, read for the scripts that work the report again on their own."""
import re


def read_tables(report, truss, titles):
    """The tables of the truss whose titles are given ("Node Inputs", ...), each load case's on its
    own: {(title, case): {row number: [the row's other words]}}, and {case: its name}. A row is a
    line that starts with its number and holds three words at least."""
    tables, names = {}, {}
    title = re.compile(r"^(" + "|".join(re.escape(t) for t in titles) + r") for Load Case (\d+) \((.*)\)")
    current = table = None
    for line in open(report, encoding="utf-8", errors="replace"):
        line = line.rstrip("\n").replace("\f", "")
        if line.startswith("Truss Engineering Report for Truss "):
            current, table = line.split()[-1], None
            continue
        if current != truss:
            continue
        m = title.match(line)
        if m:
            table = (m.group(1), int(m.group(2)))
            names[int(m.group(2))] = m.group(3)
            tables.setdefault(table, {})
            continue
        w = line.split()
        if table and len(w) >= 3 and w[0].isdigit():
            tables[table][int(w[0])] = w[1:]
    return tables, names


def read_sections(path):
    """{section: (area, second moment)} of a sections file: one line per section of the report's
    material table, its shape and seven dimensions, then its area and its second moment about the
    axis of in-plane bending (mm^2, mm^4)."""
    sections = {}
    for line in open(path):
        w = line.split()
        if len(w) == 10:
            sections[" ".join(w[:8])] = (float(w[8]), float(w[9]))
    return sections

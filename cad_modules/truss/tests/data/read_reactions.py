#!/usr/bin/python3
"""The reactions kept on a drawing's truss plan lines: one line per LINE with a "zt_reactions"
record, "<label> <x1> <y1> <x2> <y2> | <six numbers a support>" (its count checked), and per support line "support <x1> <y1> <x2> <y2>".

usage: read_reactions.py drawing.dxf"""
import sys

import ezdxf


def text(entity, app):
    if not entity.has_xdata(app):
        return None
    values = [str(v) for code, v in entity.get_xdata(app) if code == 1000]
    if len(values) > 1 and values[0] == "MORVANTA_LONG_TEXT":  # a long text kept in pieces
        return "".join(values[1:])
    return " ".join(values)


def supports_text(record):
    """A "zt_reactions" record without its count of supports and its five totals, six numbers a
    support (the count and the totals checked)."""
    words = record.split()
    n = int(words[0])
    assert len(words) == 1 + 6 * n + 5, record
    for k in range(5):
        assert abs(sum(float(v) for v in words[2 + k:1 + 6 * n:6]) - float(words[1 + 6 * n + k])) < 1e-4, record
    return " ".join(words[1:1 + 6 * n])


doc = ezdxf.readfile(sys.argv[1])
for line in doc.modelspace().query("LINE"):
    s, e = line.dxf.start, line.dxf.end
    ends = "%.1f %.1f %.1f %.1f" % (s.x, s.y, e.x, e.y)
    if text(line, "support_line") is not None:
        print("support", ends)
    record = text(line, "zt_reactions")
    if record:
        print(text(line, "zt_labeled"), ends, "|", supports_text(record))

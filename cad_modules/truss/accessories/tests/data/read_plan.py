"""Prints the lines and texts of a plan with their layer, colour, linetype and extended data, and
the size of each group, one item a line; numbers rounded to 3 decimals.

usage: read_plan.py drawing.dxf"""
import sys

import ezdxf


def num(v):
    r = round(v, 3)
    return "0" if r == 0 else f"{r:g}"


def pt(p):
    return f"{num(p[0])},{num(p[1])}"


doc = ezdxf.readfile(sys.argv[1])
for e in doc.modelspace():
    kind = e.dxftype()
    head = f"{kind} {e.dxf.layer} {e.dxf.get('color', 256)} {e.dxf.get('linetype', 'BYLAYER')}"
    if kind == "LINE":
        print(f"{head} {pt(e.dxf.start)} {pt(e.dxf.end)}")
    elif kind == "TEXT":
        at = e.dxf.align_point if e.dxf.hasattr("align_point") else e.dxf.insert
        print(f"{head} {e.dxf.text} {pt(at)} h={num(e.dxf.height)} r={num(e.dxf.rotation)}")
    else:
        continue
    if e.xdata:
        for app in e.xdata.data:
            values = [str(v.value) if not hasattr(v.value, "__len__") or isinstance(v.value, str)
                      else pt(v.value) for v in e.get_xdata(app)]
            print(f"  {app} {' | '.join(values)}")
for name, group in doc.groups:
    print(f"group {len(group)}")

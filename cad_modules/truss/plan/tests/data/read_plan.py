"""Prints the entities of a plan that the plan commands make or change: LINEs, CIRCLEs,
LWPOLYLINEs, DIMENSIONs, 3DFACEs (their four corners x,y,z), TRACEs (their four corners) and
INSERTs (block name, point and X and Y scale) with their layer, colour and
linetype, points rounded to 2 decimals,
and their extended data (application=value, points as x,y), one entity a line in drawing order;
then the layers with their frozen and locked flags.

usage: read_plan.py drawing.dxf"""
import sys

import ezdxf


def num(v):
    r = round(v, 2)
    return "0" if r == 0 else f"{r:g}"


def pt(p):
    return f"{num(p[0])},{num(p[1])}"


doc = ezdxf.readfile(sys.argv[1])
for e in doc.modelspace():
    kind = e.dxftype()
    head = f"{kind} {e.dxf.layer} {e.dxf.get('color', 256)} {e.dxf.get('linetype', 'BYLAYER')}"
    if kind == "LINE":
        head += f" {pt(e.dxf.start)} {pt(e.dxf.end)} len={num(e.dxf.start.distance(e.dxf.end))}"
    elif kind == "CIRCLE":
        head += f" {pt(e.dxf.center)} r={num(e.dxf.radius)}"
    elif kind == "LWPOLYLINE":
        head += " " + " ".join(pt(p) for p in e.get_points("xy"))
    elif kind == "DIMENSION":
        head += f" {pt(e.dxf.defpoint2)} {pt(e.dxf.defpoint3)} at={pt(e.dxf.defpoint)} m={num(e.get_measurement())}"
    elif kind == "3DFACE":
        head += " " + " ".join(f"{pt(e.dxf.get(f'vtx{k}'))},{num(e.dxf.get(f'vtx{k}')[2])}" for k in range(4))
    elif kind == "TRACE":
        head += " " + " ".join(pt(e.dxf.get(f"vtx{k}")) for k in range(4))
    elif kind == "INSERT":
        head += f" {e.dxf.name} {pt(e.dxf.insert)} s={num(e.dxf.xscale)},{num(e.dxf.yscale)}"
    elif kind == "ARC":
        head += f" {pt(e.dxf.center)} r={num(e.dxf.radius)}"
    else:
        continue
    values = []
    if e.xdata:
        for app in e.xdata.data:
            for tag in e.get_xdata(app):
                values.append(f"{app}={pt(tag.value)}" if tag.code == 1011 else f"{app}={tag.value}")
    print(" ".join([head] + values))
for layer in doc.layers:
    flags = ("F" if layer.is_frozen() else "") + ("L" if layer.is_locked() else "")
    if flags:
        print(f"layer {layer.dxf.name} {flags}")

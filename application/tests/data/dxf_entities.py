"""Reads a DXF file with ezdxf and prints, one item a line, what the drawing export tests check:

  audit N                 the number of errors ezdxf's audit found
  LINE x1,y1,z1 x2,y2     a line
  TEXT x,y,z h rot text   a text (height, rotation in degrees)
  other entities: their type
"""
import sys

import ezdxf


def n(v):
    v = round(float(v), 4)
    return repr(0.0 if v == 0 else v)


doc = ezdxf.readfile(sys.argv[1])
print("audit %d" % len(doc.audit().errors))
for e in doc.modelspace():
    t = e.dxftype()
    if t == "LINE":
        s, f = e.dxf.start, e.dxf.end
        print("LINE %s,%s,%s %s,%s" % (n(s.x), n(s.y), n(s.z), n(f.x), n(f.y)))
    elif t == "TEXT":
        p = e.dxf.insert
        print("TEXT %s,%s,%s %s %s %s" % (n(p.x), n(p.y), n(p.z), n(e.dxf.height), n(e.dxf.rotation), e.dxf.text))
    else:
        print(t)

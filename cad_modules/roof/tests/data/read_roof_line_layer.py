# Prints the lines on layer "roof_line": ends, linetype, colour and the roof_line and zt_truss data.
import sys

import ezdxf

d = ezdxf.readfile(sys.argv[1])
for e in d.modelspace().query('LINE[layer=="roof_line"]'):
    s, t = e.dxf.start, e.dxf.end
    data = [e.get_xdata(a)[0].value if e.has_xdata(a) else "-" for a in ("roof_line", "zt_truss")]
    print("line %.3f,%.3f,%.3f %.3f,%.3f,%.3f %s %d %s" % (s[0], s[1], s[2], t[0], t[1], t[2], e.dxf.linetype,
                                                        e.dxf.color, " ".join(data)))

# Writes a drawing of floor members: TRACE entities on "zf_joist" with their applications.
# Arguments: the path, then one "length:drafting:section:max[:level[:kind]]" per member, each 500
# above the last; the level ("zf_rl") is 2450 and the section kind "Lipped Cee" unless given.
import sys

import ezdxf

doc = ezdxf.new("R2000")
msp = doc.modelspace()
for app in ("zeltfloor", "zf_joist", "zf_member", "zf_rl"):
    doc.appids.new(app)
for i, spec in enumerate(sys.argv[2:]):
    fields = spec.split(":")
    length, drafting, section, most = (float(v) for v in fields[:4])
    level = fields[4] if len(fields) > 4 else "2450"
    kind = fields[5] if len(fields) > 5 else "Lipped Cee"
    y = 500.0 * i
    trace = msp.add_trace([(0, y), (0, y + drafting), (length, y), (length, y + drafting)],
                          dxfattribs={"layer": "zf_joist"})
    record = ('MEMBER "C20015" "%s" %g %g 0 0 0 0 0 2 200 ESIJ 0000 "NA" 4.44 %g 1 x ENDMV zf_joist'
              % (kind, drafting, most, section))
    trace.set_xdata("zeltfloor", [(1000, 'FLOOR_DEFAULT "Generic" "C20019" "C20019" "C20015" "C20015" 450 3300 1 1 '
                                         '1 1 0 2450 X 0.200 1.500 0.110 0.000 1.500  x x x ENDDV')])
    trace.set_xdata("zf_joist", [(1000, "1")])
    trace.set_xdata("zf_member", [(1000, record)])
    trace.set_xdata("zf_rl", [(1000, level)])
doc.saveas(sys.argv[1])

# Damages one field of a record on every entity that carries it, as a careless edit would: field n
# (blank-separated, a double-quoted group counted whole) of the application's text is replaced;
# with "--twice" the record is given twice instead.
#   damage_field.py <in.dxf> <out.dxf> <app> <field> <text> | <in.dxf> <out.dxf> <app> --twice
import shlex
import sys

import ezdxf


def quoted(field):
    return '"' + field + '"' if " " in field or not field else field


src, out, app, how = sys.argv[1:5]
doc = ezdxf.readfile(src)
touched = 0
for entity in doc.entitydb.values():
    if not hasattr(entity, "has_xdata") or not entity.has_xdata(app):
        continue
    old = [value for code, value in entity.get_xdata(app) if code == 1000][0]
    if how == "--twice":
        entity.set_xdata(app, [(1000, old), (1000, old)])
    else:
        fields = shlex.split(old)
        fields[int(how)] = sys.argv[5]
        entity.set_xdata(app, [(1000, " ".join(quoted(f) for f in fields))])
    touched += 1
if not touched:
    sys.exit("no entity carries " + app)
doc.saveas(out)

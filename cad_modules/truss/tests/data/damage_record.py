# Damages one record of a drawing as an attacker or a careless edit would: the text of an
# application on every entity that carries it is replaced by another, or (with a field number) one
# blank-separated field of it, a double-quoted field counted whole; "--twice" gives the text twice.
#   damage_record.py <in.dxf> <out.dxf> <app> <text> [<field> | --twice]
import shlex
import sys

import ezdxf


def quoted(field):
    return '"' + field + '"' if " " in field or not field else field


def main():
    src, out, app, text = sys.argv[1:5]
    how = sys.argv[5] if len(sys.argv) > 5 else ""
    doc = ezdxf.readfile(src)
    touched = 0
    for entity in doc.entitydb.values():
        if not hasattr(entity, "has_xdata") or not entity.has_xdata(app):
            continue
        old = [value for code, value in entity.get_xdata(app) if code == 1000]
        if how == "--twice":
            entity.set_xdata(app, [(1000, old[0] if old else text), (1000, text)])
        elif how:
            fields = shlex.split(old[0])
            fields[int(how)] = text
            entity.set_xdata(app, [(1000, " ".join(quoted(f) for f in fields))])
        else:
            entity.set_xdata(app, [(1000, text)])
        touched += 1
    if not touched:
        sys.exit("no entity carries " + app)
    doc.saveas(out)


main()

# Prints each plan truss (a LINE carrying "zt_pi") of a drawing as its type, pitch, level and
# loads texts, in drawing order.
import sys

import ezdxf

doc = ezdxf.readfile(sys.argv[1])


def text(entity, app):
    if not entity.has_xdata(app):
        return "-"
    for code, value in entity.get_xdata(app):
        if code == 1000:
            return value
    return "-"


for e in doc.modelspace().query("LINE"):
    if e.has_xdata("zt_pi"):
        print(" ".join(text(e, app) for app in ("zt_ty", "zt_pi", "zt_rl", "zt_wl")))

# Prints what the bracing calculation stored in a saved drawing: the audit's error count, the
# bracing options of the view "A" ("-" without the view) and the job status record of layer "0"
# (its words joined by single blanks).
import sys
import ezdxf

d = ezdxf.readfile(sys.argv[1])
print("errors", len(d.audit().errors))


def text(entity, app):
    if not entity.has_xdata(app):
        return "-"
    return "".join(value for code, value in entity.get_xdata(app) if code == 1000)


views = [v for v in d.views if v.dxf.name == "A"]
print("boptions|" + (text(views[0], "panel boptions") if views else "-"))
print("status|" + " ".join(text(d.layers.get("0"), "panel Status").split()))

# Prints the detail records of every panel label TEXT of a drawing, as a reader of the sheets sees them.
import sys
import ezdxf

d = ezdxf.readfile(sys.argv[1])
for t in d.modelspace().query("TEXT"):
    if not t.has_xdata("detail label"):
        continue
    print("label")
    for app in ("detail label", "detail cdata", "detail tdata", "detail ldata", "detail mdata", "detail mdata b",
                "detail bdata"):
        values = [v for code, v in t.get_xdata(app) if code == 1000] if t.has_xdata(app) else []
        print("  %s: %s" % (app, values[0] if values else "<none>"))
    for app in ("corner_a", "corner_b", "corner_c", "corner_d"):
        values = [v for code, v in t.get_xdata(app) if code == 1011]
        # Whole micrometres: a frame's corners are worked out along its wall.
        print("  %s: %g %g" % (app, round(values[0][0], 6) + 0.0, round(values[0][1], 6) + 0.0))

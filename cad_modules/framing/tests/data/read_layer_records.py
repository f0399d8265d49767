# Prints the settings records a saved drawing keeps on its layer "0": one line per registered
# application, "<application>|<text>", the text being its extended-data strings joined.
import sys
import ezdxf

d = ezdxf.readfile(sys.argv[1])
print("errors", len(d.audit().errors))
layer = d.layers.get("0")
for app in sorted(layer.xdata.data.keys() if layer.xdata else []):
    texts = [value for code, value in layer.get_xdata(app) if code == 1000]
    print("%s|%s" % (app, "".join(texts)))

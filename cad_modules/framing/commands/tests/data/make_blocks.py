# Writes one block drawing per name into a folder: "<folder>/<name>.dxf", each a 100 long LINE
# along X from its base point and a CIRCLE whose radius tells the drawings apart (10, 20, ...).
import sys
import ezdxf

folder = sys.argv[1]
for i, name in enumerate(sys.argv[2:]):
    d = ezdxf.new("R2000")
    m = d.modelspace()
    m.add_line((0, 0), (100, 0))
    m.add_circle((50, 0), 10 * (i + 1))
    d.saveas("%s/%s.dxf" % (folder, name))

# Reads a roof-plane XML file with ElementTree, one plane a line, then their sloping area:
#   plane <name> <pitch of its corners, 2 places> angle <Pitch Angle> z <its corners' heights>
#   area <the planes' area in 3D, m2, 3 places>
# The pitch and the area come from each plane's corners alone (Newell's normal of the edge chain),
# so they show what the file says whatever the writer meant.
import math
import sys
import xml.etree.ElementTree as ET

total = 0
for block in ET.parse(sys.argv[1]).getroot().iter("Block"):
    corners = [tuple(float(e.get(k)) for k in ("X1", "Y1", "Z1")) for e in block.iter("Edge")]
    nx = ny = nz = 0
    for i, p in enumerate(corners):
        q = corners[(i + 1) % len(corners)]
        nx += (p[1] - q[1]) * (p[2] + q[2])
        ny += (p[2] - q[2]) * (p[0] + q[0])
        nz += (p[0] - q[0]) * (p[1] + q[1])
    # Every corner on the plane through the first corner, within the file's 0.1 mm.
    flat = all(abs(nx * (c[0] - corners[0][0]) + ny * (c[1] - corners[0][1]) + nz * (c[2] - corners[0][2]))
               / math.sqrt(nx * nx + ny * ny + nz * nz) < 0.1 for c in corners)
    total += math.sqrt(nx * nx + ny * ny + nz * nz) / 2
    print("plane %s %.2f angle %s z %s%s" % (block.get("Name"), math.degrees(math.atan2(math.hypot(nx, ny), abs(nz))),
          block.find("Pitch").get("Angle"), " ".join("%g" % c[2] for c in corners), "" if flat else " not flat"))
print("area %.3f" % (total / 1e6))

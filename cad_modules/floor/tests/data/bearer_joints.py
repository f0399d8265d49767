"""Reads a laid-out floor back with ezdxf and prints each joint of its bearers: where two pieces of
one bearer line meet, the pier under it ("pier <app>" when a zf_pier TRACE holds both corners of
the joint, "none" otherwise), and for pieces lying side by side (the plies of a doubled bearer)
whether their joints share a place. Usage: bearer_joints.py DRAWING"""
import sys

import ezdxf


def box(e):
    v = [e.dxf.vtx0, e.dxf.vtx1, e.dxf.vtx2, e.dxf.vtx3]
    return min(p.x for p in v), min(p.y for p in v), max(p.x for p in v), max(p.y for p in v)


def main():
    m = ezdxf.readfile(sys.argv[1]).modelspace()
    bearers = [(e.dxf.layer, box(e)) for e in m.query('TRACE') if e.dxf.layer in ('zf_ebearer', 'zf_ibearer')]
    piers = []
    for e in m.query('TRACE'):
        if e.dxf.layer == 'zf_pier':
            app = next((a for a in ('zf_isolated_pier', 'zf_engaged_pier', 'zf_steel_post') if e.has_xdata(a)), '?')
            piers.append((app, box(e)))
    joints = []
    for i, (layer, a) in enumerate(bearers):
        for layer2, b in bearers[i + 1:]:
            if layer2 != layer:
                continue
            along_x = a[2] - a[0] > a[3] - a[1]
            if along_x and abs(a[1] - b[1]) < 0.5 and abs(a[3] - b[3]) < 0.5 and (
                    abs(a[2] - b[0]) < 0.5 or abs(b[2] - a[0]) < 0.5):
                x = a[2] if abs(a[2] - b[0]) < 0.5 else a[0]
                joints.append((layer, 'x', x, a[1], a[3]))
            if not along_x and abs(a[0] - b[0]) < 0.5 and abs(a[2] - b[2]) < 0.5 and (
                    abs(a[3] - b[1]) < 0.5 or abs(b[3] - a[1]) < 0.5):
                y = a[3] if abs(a[3] - b[1]) < 0.5 else a[1]
                joints.append((layer, 'y', y, a[0], a[2]))
    for layer, axis, at, lo, hi in sorted(joints, key=lambda j: (j[0], j[3], j[2])):
        corners = [(at, lo), (at, hi)] if axis == 'x' else [(lo, at), (hi, at)]
        under = [app for app, p in piers
                 if all(p[0] - 0.5 <= cx <= p[2] + 0.5 and p[1] - 0.5 <= cy <= p[3] + 0.5 for cx, cy in corners)]
        # A ply beside it (touching along its length) jointed in the same place.
        shared = any(j is not None and j[0] == layer and j[1] == axis and abs(j[2] - at) < 0.5 and
                     (abs(j[3] - hi) < 0.5 or abs(j[4] - lo) < 0.5) for j in joints)
        print('%s joint %s %.1f across %.1f-%.1f pier %s%s' % (
            layer, axis, at, lo, hi, under[0] if under else 'none', ' beside a ply jointed there' if shared else ''))


main()

#!/usr/bin/python3
"""Checks roof lines against the outline they were made from, without the wavefront.

Input (file named by the first argument): one case a line,
    name | x0 y0 x1 y1 ... (outline corners) | ax ay bx by ... (roof lines)
The roof lines and the outline's edges, cut where they meet, must divide the outline into faces
that cover it exactly once, one face for each edge (pieces of one eave line, the same line the
same way, may share one), with the edge on the face's border. Every face
is a plane of the same pitch rising from its own edge, so a corner of a face lies at its height:
its distance inwards from the face's edge line. The roof must be one surface: where faces meet
at a corner they give it the same height, and no height is below the eave or above the corner's
distance from the outline (the shrinking eave never comes nearer the outline than it has moved).
Prints one line per faulty case and, last, "checked N failed M".
"""
import math
import sys
import warnings

from shapely.geometry import LineString, Point, Polygon
from shapely.ops import polygonize, unary_union
from shapely.prepared import prep
from shapely.strtree import STRtree


def parse(line):
    name, outline, lines = line.rstrip("\n").split("|")
    o = [float(v) for v in outline.split()]
    l = [float(v) for v in lines.split()]
    pts = [(o[i], o[i + 1]) for i in range(0, len(o), 2)]
    segs = [((l[i], l[i + 1]), (l[i + 2], l[i + 3])) for i in range(0, len(l), 4)]
    return name.strip(), pts, segs


def ccw(pts):
    a = sum(pts[i][0] * pts[(i + 1) % len(pts)][1] - pts[(i + 1) % len(pts)][0] * pts[i][1] for i in range(len(pts)))
    return pts if a > 0 else list(reversed(pts))


def check(pts, segs):
    pts = ccw([p for i, p in enumerate(pts) if p != pts[i - 1]])
    n = len(pts)
    poly = Polygon(pts)
    if not poly.is_valid:
        return "outline is not simple"
    minx, miny, maxx, maxy = poly.bounds
    size = math.hypot(maxx - minx, maxy - miny)
    tol = 1e-5 * size
    edges = [(pts[i], pts[(i + 1) % n]) for i in range(n)]
    boundary = poly.exterior
    near = prep(poly.buffer(tol))
    for a, b in segs:
        for p in (a, b, ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2)):
            if not near.contains(Point(p)):
                return "line %s-%s leaves the outline" % (a, b)
    if segs:
        ls = [LineString([a, b]) for a, b in segs]
        total = sum(l.length for l in ls)
        if abs(unary_union(ls).length - total) > tol:
            return "roof lines overlap"
    # Ends computed from either side of a meeting differ in the last bits: one point for each cluster,
    # the first point seen within reach. A grid of cells as wide as the reach finds the candidates.
    reach = tol * 0.01
    cells = {}
    order = {}

    def cell(p):
        return (math.floor(p[0] / reach), math.floor(p[1] / reach))

    def add(p):
        order.setdefault(p, len(order))
        cells.setdefault(cell(p), []).append(p)

    for p in pts:
        add(p)

    def snap(p):
        cx, cy = cell(p)
        near_reps = [r for dx in (-1, 0, 1) for dy in (-1, 0, 1) for r in cells.get((cx + dx, cy + dy), ())
                     if math.hypot(p[0] - r[0], p[1] - r[1]) <= reach]
        if near_reps:
            return min(near_reps, key=order.get)
        add(p)
        return p

    segs = [(snap(a), snap(b)) for a, b in segs]
    segs = [(a, b) for a, b in segs if a != b]
    noded = unary_union([LineString([a, b]) for a, b in segs] + [LineString(e) for e in edges])
    faces = list(polygonize(noded))
    area = sum(f.area for f in faces)
    if abs(area - poly.area) > tol * size:
        return "faces cover %.6g of %.6g" % (area, poly.area)
    owner = {}
    with warnings.catch_warnings():
        warnings.simplefilter("ignore")  # the tree answers geometries before shapely 2, indices since
        tree = STRtree(faces)
    index = {id(f): k for k, f in enumerate(faces)}

    def candidates(p):
        return [k if isinstance(k, int) or hasattr(k, "dtype") else index[id(k)] for k in tree.query(p)]

    for i, (a, b) in enumerate(edges):
        dx, dy = b[0] - a[0], b[1] - a[1]
        ln = math.hypot(dx, dy)
        inside = Point((a[0] + b[0]) / 2 - dy / ln * tol * 0.1, (a[1] + b[1]) / 2 + dx / ln * tol * 0.1)
        hits = sorted(int(k) for k in candidates(inside) if faces[int(k)].contains(inside))
        if len(hits) != 1:
            return "edge %d lies on %d faces" % (i, len(hits))
        if hits[0] in owner:
            # Two pieces of one eave line (the same line, the same way) rise in one plane: their
            # faces meet without a line between, as one face.
            (c, d) = edges[owner[hits[0]]]
            ex, ey = d[0] - c[0], d[1] - c[1]
            along = (ex * dx + ey * dy) / (math.hypot(ex, ey) * ln)
            off = abs((a[0] - c[0]) * ey - (a[1] - c[1]) * ex) / math.hypot(ex, ey)
            if along > 1 - 1e-9 and off <= tol:
                continue
            return "edges %d and %d share a face" % (owner[hits[0]], i)
        owner[hits[0]] = i
    if len(owner) != len(faces):
        return "%d faces without an edge" % (len(faces) - len(owner))
    heights = {}
    for k, f in enumerate(faces):
        a, b = edges[owner[k]]
        dx, dy = b[0] - a[0], b[1] - a[1]
        ln = math.hypot(dx, dy)
        for x, y in f.exterior.coords:
            h = ((x - a[0]) * -dy + (y - a[1]) * dx) / ln
            if h < -tol:
                return "face of edge %d reaches behind its eave at (%g,%g)" % (owner[k], x, y)
            if h > boundary.distance(Point(x, y)) + tol:
                return "height %g at (%g,%g) is more than its distance from the outline" % (h, x, y)
            heights.setdefault((round(x / tol), round(y / tol)), []).append((h, x, y))
    for hs in heights.values():
        lo, hi = min(h[0] for h in hs), max(h[0] for h in hs)
        if hi - lo > tol:
            return "faces meeting at (%g,%g) give heights %g and %g" % (hs[0][1], hs[0][2], lo, hi)
    return None


def main():
    checked = failed = 0
    with open(sys.argv[1]) as f:
        for line in f:
            if not line.strip():
                continue
            name, pts, segs = parse(line)
            checked += 1
            fault = check(pts, segs)
            if fault:
                failed += 1
                print("%s: %s" % (name, fault))
    print("checked %d failed %d" % (checked, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())

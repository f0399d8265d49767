"""The buckling modes of lipped channels and Z's at one half-wavelength, for the distortional tests.

A finite-strip analysis of its own (numpy only), independent of the library's strip model and of the
tests' C++ strips: the centre line with its bends as arcs of three strips, eight strips to a flat;
each strip a plate stretching in its plane (linear across) and bending out of it (a Hermite cubic),
one half sine wave along a simply supported member. The modes are the eigenvectors of K·d = λ·G·d
(K positive definite: its Cholesky factor turns the pencil into one symmetric matrix).

Each mode's shape is measured by what its fold lines (the bends) do:
  junction  the in-plane displacement of the flange-lip bend relative to its web-flange bend (the
            larger of the two flanges): the flange and lip turning about the corner;
  corner    the larger in-plane displacement of the two web-flange bends;
  bending   the largest displacement of a plate (lip, flange, web) out of its plane between its
            ends, off the straight line through its ends' displacements (the cubic sampled along
            every strip): the plates bending between the fold lines.
A fold line's displacement is the mean of its bend's end nodes'.

    strip_modes.py CASES

CASES holds one case a line: `C|Z|E depth width lip ri t half_wavelength column|beam limit`
(the dimension words of the section; beam: bent about the axis normal to the web, the top flange
compressed, the stress 1 at its centre line and 0 at mid-depth; E: the lipped channel bent about
the axis parallel to its web, through the centroid of its centre line, the lips compressed, each
load then the moment, the stress 1 at the lips' centre line times I/c of the centre line). For each case it prints the case's
number and then, for each mode with a positive load up to the first at or above `limit` (at most
12), a line `mode LOAD JUNCTION CORNER BENDING`, the mode normalised to a largest in-plane
displacement of 1; then `end`.
"""
import math
import sys

import numpy as np

E, NU = 200000.0, 0.3
PER_FLAT, PER_BEND = 8, 3
GAUSS_X, GAUSS_W = np.polynomial.legendre.leggauss(4)
GAUSS_X, GAUSS_W = (GAUSS_X + 1) / 2, GAUSS_W / 2


def centre_line(shape, depth, width, lip, ri, t):
    """Nodes along the wall from the top lip's tip, and the node ranges of the four bends."""
    r = ri + t / 2
    h, x, l = (depth - t) / 2, width - t, lip - t / 2
    side = -1.0 if shape == "Z" else 1.0
    square = [(x, h - l), (x, h), (0.0, h), (0.0, -h), (side * x, -h), (side * x, -h + l)]
    nodes = [np.array(square[0])]
    bends = []
    for i in range(1, 5):
        a, c, b = (np.array(p) for p in (square[i - 1], square[i], square[i + 1]))
        ua, ub = (a - c) / np.linalg.norm(a - c), (b - c) / np.linalg.norm(b - c)
        start, end = c + r * ua, c + r * ub
        first = nodes[-1]
        for k in range(1, PER_FLAT + 1):
            nodes.append(first + (start - first) * k / PER_FLAT)
        centre = c + r * (ua + ub)
        a0 = math.atan2(*(start - centre)[::-1])
        a1 = math.atan2(*(end - centre)[::-1])
        turn = (a1 - a0 + math.pi) % (2 * math.pi) - math.pi
        begin = len(nodes) - 1
        for k in range(1, PER_BEND + 1):
            angle = a0 + turn * k / PER_BEND
            nodes.append(centre + r * np.array([math.cos(angle), math.sin(angle)]))
        bends.append((begin, len(nodes) - 1))
    first, tip = nodes[-1], np.array(square[-1])
    for k in range(1, PER_FLAT + 1):
        nodes.append(first + (tip - first) * k / PER_FLAT)
    return np.array(nodes), bends


def strip_matrices(b, t, km, s1, s2):
    """Stiffness and stress work of a strip (local u across, v along, w out of plane, θ)."""
    dm, db = E * t / (1 - NU * NU), E * t ** 3 / (12 * (1 - NU * NU))
    k, g = np.zeros((8, 8)), np.zeros((8, 8))
    u, v, w = [0, 4], [1, 5], [2, 3, 6, 7]
    for xi, wq in zip(GAUSS_X, GAUSS_W):
        weight = wq * b
        n = np.array([1 - xi, xi])
        dn = np.array([-1 / b, 1 / b])
        h = np.array([1 - 3 * xi ** 2 + 2 * xi ** 3, b * (xi - 2 * xi ** 2 + xi ** 3), 3 * xi ** 2 - 2 * xi ** 3,
                      b * (xi ** 3 - xi ** 2)])
        dh = np.array([6 * (xi ** 2 - xi) / b, 1 - 4 * xi + 3 * xi ** 2, 6 * (xi - xi ** 2) / b, 3 * xi ** 2 - 2 * xi])
        ddh = np.array([(12 * xi - 6) / b ** 2, (6 * xi - 4) / b, (6 - 12 * xi) / b ** 2, (6 * xi - 2) / b])
        sigma = s1 * (1 - xi) + s2 * xi
        ex, ey, gxy = np.zeros(8), np.zeros(8), np.zeros(8)
        ex[u], ey[v], gxy[u], gxy[v] = dn, -km * n, km * n, dn
        kx, ky, kxy = np.zeros(8), np.zeros(8), np.zeros(8)
        kx[w], ky[w], kxy[w] = -ddh, km * km * h, km * dh
        k += weight * dm * (np.outer(ex, ex) + np.outer(ey, ey) + NU * (np.outer(ex, ey) + np.outer(ey, ex))
                            + (1 - NU) / 2 * np.outer(gxy, gxy))
        k += weight * db * (np.outer(kx, kx) + np.outer(ky, ky) + NU * (np.outer(kx, ky) + np.outer(ky, kx))
                            + 2 * (1 - NU) * np.outer(kxy, kxy))
        du, dv, dw = np.zeros(8), np.zeros(8), np.zeros(8)
        du[u], dv[v], dw[w] = km * n, km * n, km * h
        g += weight * sigma * t * (np.outer(du, du) + np.outer(dv, dv) + np.outer(dw, dw))
    return k, g


def modes(nodes, t, stress, length):
    count = len(nodes)
    k, g = np.zeros((4 * count, 4 * count)), np.zeros((4 * count, 4 * count))
    for i in range(count - 1):
        p, q = nodes[i], nodes[i + 1]
        b = float(np.linalg.norm(q - p))
        c, s = (q - p) / b
        ks, gs = strip_matrices(b, t, math.pi / length, stress[i], stress[i + 1])
        r = np.zeros((8, 8))
        for e in (0, 4):
            r[e, e], r[e, e + 1] = c, s
            r[e + 1, e + 2] = 1
            r[e + 2, e], r[e + 2, e + 1] = -s, c
            r[e + 3, e + 3] = 1
        at = np.arange(4 * i, 4 * i + 8)
        k[np.ix_(at, at)] += r.T @ ks @ r
        g[np.ix_(at, at)] += r.T @ gs @ r
    lower = np.linalg.cholesky(k)
    inverse = np.linalg.inv(lower)
    a = inverse @ g @ inverse.T
    mu, y = np.linalg.eigh((a + a.T) / 2)
    found = []
    for i in np.argsort(-mu):
        if mu[i] <= 0:
            break
        found.append((1 / mu[i], inverse.T @ y[:, i]))
    return found


def measures(nodes, bends, mode):
    d = mode.reshape(-1, 4)
    d = d / np.abs(d[:, :2]).max()
    fold = [(d[a, :2] + d[b, :2]) / 2 for a, b in bends]
    junction = max(np.linalg.norm(fold[0] - fold[1]), np.linalg.norm(fold[3] - fold[2]))
    corner = max(np.linalg.norm(fold[1]), np.linalg.norm(fold[2]))
    ends = [0] + [i for pair in bends for i in pair] + [len(nodes) - 1]
    bending = 0.0
    xs = np.linspace(0, 1, 41)
    for a, e in zip(ends[0::2], ends[1::2]):
        pa, pe = nodes[a], nodes[e]
        length = np.linalg.norm(pe - pa)
        along = (pe - pa) / length
        normal = np.array([-along[1], along[0]])
        wa, we = d[a, :2] @ normal, d[e, :2] @ normal
        for i in range(a, e):
            p, q = nodes[i], nodes[i + 1]
            b = np.linalg.norm(q - p)
            w1, w2, r1, r2 = d[i, :2] @ normal, d[i + 1, :2] @ normal, d[i, 3], d[i + 1, 3]
            w = ((1 - 3 * xs ** 2 + 2 * xs ** 3) * w1 + b * (xs - 2 * xs ** 2 + xs ** 3) * r1
                 + (3 * xs ** 2 - 2 * xs ** 3) * w2 + b * (xs ** 3 - xs ** 2) * r2)
            s = ((p + np.outer(xs, q - p)) - pa) @ along / length
            bending = max(bending, float(np.abs(w - (wa + s * (we - wa))).max()))
    return junction, corner, bending


def main():
    with open(sys.argv[1]) as cases:
        lines = [line.split() for line in cases if line.strip()]
    for number, words in enumerate(lines):
        shape = words[0]
        depth, width, lip, ri, t, length = map(float, words[1:7])
        beam, limit = words[7] == "beam", float(words[8])
        nodes, bends = centre_line("C" if shape == "E" else shape, depth, width, lip, ri, t)
        factor = 1.0
        if shape == "E":
            x = nodes[:, 0]
            b = np.linalg.norm(nodes[1:] - nodes[:-1], axis=1)
            centroid = float((b * (x[1:] + x[:-1]) / 2).sum() / b.sum())
            xa, xb = x[:-1] - centroid, x[1:] - centroid
            inertia = float((t * b * (xa * xa + xa * xb + xb * xb) / 3).sum())
            stress = (x - centroid) / (x.max() - centroid)
            factor = inertia / (x.max() - centroid)
        elif beam:
            top, bottom = nodes[:, 1].max(), nodes[:, 1].min()
            stress = (nodes[:, 1] - (top + bottom) / 2) / ((top - bottom) / 2)
        else:
            stress = np.ones(len(nodes))
        print(number)
        for load, mode in modes(nodes, t, stress, length)[:12]:
            print("mode %.6f %.6f %.6f %.6f" % ((load * factor,) + measures(nodes, bends, mode)))
            if load >= limit:
                break
        print("end")


if __name__ == "__main__":
    main()

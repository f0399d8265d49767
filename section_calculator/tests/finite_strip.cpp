#include "finite_strip.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <queue>

namespace finite_strip {

namespace {

constexpr double pi = 3.14159265358979323846;

using matrix8 = std::array<std::array<double, 8>, 8>;

std::size_t node_at(section &s, thin_wall::point p)
{
    for (std::size_t k = 0; k < s.nodes.size(); ++k)
        if (std::hypot(s.nodes[k].x - p.x, s.nodes[k].y - p.y) < 1e-6)
            return k;
    s.nodes.push_back({p.x, p.y});
    return s.nodes.size() - 1;
}

double heading(thin_wall::point a, thin_wall::point b)
{
    return std::atan2(b.y - a.y, b.x - a.x);
}

double turn_between(double h0, double h1)
{
    double d = std::fabs(h1 - h0);
    while (d > pi)
        d = std::fabs(d - 2 * pi);
    return d;
}

// Four-point Gauss rule on [0, 1]: exact to degree 7, the degree of every
// product integrated here.
constexpr double gauss_x[4] = {0.0694318442029737, 0.3300094782075719, 0.6699905217924281, 0.9305681557970263};
constexpr double gauss_w[4] = {0.1739274225687269, 0.3260725774312731, 0.3260725774312731, 0.1739274225687269};

// Elastic and geometric stiffness of one strip in its own axes, degrees of
// freedom (u1, v1, w1, θ1, u2, v2, w2, θ2): u across the strip, v along the
// member, w out of the strip's plane, θ = ∂w/∂x.
void strip_matrices(double b, double t, double e, double nu, double a, double s1, double s2, matrix8 &k, matrix8 &g)
{
    for (auto &row : k)
        row.fill(0.0);
    for (auto &row : g)
        row.fill(0.0);
    const double km = pi / a, half = a / 2.0;
    const double dm = e * t / (1 - nu * nu), db = e * t * t * t / (12 * (1 - nu * nu));
    const int u[2] = {0, 4}, v[2] = {1, 5}, wdof[4] = {2, 3, 6, 7};
    for (int q = 0; q < 4; ++q) {
        const double xi = gauss_x[q], wq = gauss_w[q] * b * half;
        const double n[2] = {1 - xi, xi}, dn[2] = {-1 / b, 1 / b};
        const double h[4] = {1 - 3 * xi * xi + 2 * xi * xi * xi, b * (xi - 2 * xi * xi + xi * xi * xi),
                             3 * xi * xi - 2 * xi * xi * xi, b * (-xi * xi + xi * xi * xi)};
        const double dh[4] = {(-6 * xi + 6 * xi * xi) / b, 1 - 4 * xi + 3 * xi * xi, (6 * xi - 6 * xi * xi) / b,
                              -2 * xi + 3 * xi * xi};
        const double ddh[4] = {(-6 + 12 * xi) / (b * b), (-4 + 6 * xi) / b, (6 - 12 * xi) / (b * b), (-2 + 6 * xi) / b};
        // Membrane: εx = N'u·sin, εy = −k·N·v·sin, γ = (k·N·u + N'·v)·cos.
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 2; ++j) {
                k[u[i]][u[j]] += wq * dm * (dn[i] * dn[j] + (1 - nu) / 2 * km * km * n[i] * n[j]);
                k[v[i]][v[j]] += wq * dm * (km * km * n[i] * n[j] + (1 - nu) / 2 * dn[i] * dn[j]);
                k[u[i]][v[j]] += wq * dm * (-nu * dn[i] * km * n[j] + (1 - nu) / 2 * km * n[i] * dn[j]);
                k[v[j]][u[i]] = k[u[i]][v[j]];
            }
        // Bending: κx = −H''·sin, κy = k²·H·sin, κxy = 2k·H'·cos.
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) {
                const double kx = ddh[i] * ddh[j], ky = km * km * km * km * h[i] * h[j];
                const double cross = -nu * km * km * (ddh[i] * h[j] + h[i] * ddh[j]);
                const double twist = (1 - nu) / 2 * 4 * km * km * dh[i] * dh[j];
                k[wdof[i]][wdof[j]] += wq * db * (kx + ky + cross + twist);
            }
        // Longitudinal stress resultant, compression positive, doing work
        // through (∂u/∂y)² + (∂v/∂y)² + (∂w/∂y)².
        const double tq = t * (s1 * (1 - xi) + s2 * xi) * km * km * wq;
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 2; ++j) {
                g[u[i]][u[j]] += tq * n[i] * n[j];
                g[v[i]][v[j]] += tq * n[i] * n[j];
            }
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                g[wdof[i]][wdof[j]] += tq * h[i] * h[j];
    }
}

struct assembly {
    std::size_t n = 0, band = 0;
    std::vector<double> k, g;  // dense n×n, row-major
};

// Numbers the nodes breadth first from an end (Cuthill-McKee), so that
// lines, closed cells and branches keep a narrow band.
std::vector<std::size_t> node_order(const section &s)
{
    const std::size_t n = s.nodes.size();
    std::vector<std::vector<std::size_t>> next(n);
    for (const strip &st : s.strips) {
        next[st.i].push_back(st.j);
        next[st.j].push_back(st.i);
    }
    std::vector<std::size_t> order(n, n);
    std::size_t count = 0;
    while (count < n) {
        std::size_t start = n;
        for (std::size_t k = 0; k < n; ++k)
            if (order[k] == n && (start == n || next[k].size() < next[start].size()))
                start = k;
        std::queue<std::size_t> todo;
        todo.push(start);
        order[start] = count++;
        while (!todo.empty()) {
            const std::size_t k = todo.front();
            todo.pop();
            for (std::size_t m : next[k])
                if (order[m] == n) {
                    order[m] = count++;
                    todo.push(m);
                }
        }
    }
    return order;
}

assembly assemble(const section &s, const std::vector<double> &stress, double a)
{
    assembly out;
    const std::vector<std::size_t> order = node_order(s);
    out.n = 4 * s.nodes.size();
    out.k.assign(out.n * out.n, 0.0);
    out.g.assign(out.n * out.n, 0.0);
    for (const strip &st : s.strips) {
        const node &p = s.nodes[st.i], &q = s.nodes[st.j];
        const double b = std::hypot(q.x - p.x, q.y - p.y), c = (q.x - p.x) / b, sn = (q.y - p.y) / b;
        matrix8 k, g;
        strip_matrices(b, st.t, s.e, s.nu, a, stress[st.i], stress[st.j], k, g);
        // Local (u, v, w, θ) from global (x, y, along, rotation) of each node.
        double r[8][8] = {};
        for (int e = 0; e < 2; ++e) {
            const int o = 4 * e;
            r[o][o] = c, r[o][o + 1] = sn;
            r[o + 1][o + 2] = 1;
            r[o + 2][o] = -sn, r[o + 2][o + 1] = c;
            r[o + 3][o + 3] = 1;
        }
        std::size_t dof[8];
        for (int d = 0; d < 4; ++d) {
            dof[d] = 4 * order[st.i] + d;
            dof[4 + d] = 4 * order[st.j] + d;
        }
        const std::size_t gap = order[st.i] > order[st.j] ? order[st.i] - order[st.j] : order[st.j] - order[st.i];
        out.band = std::max(out.band, 4 * gap + 3);
        for (int i = 0; i < 8; ++i)
            for (int j = 0; j < 8; ++j) {
                double kk = 0, gg = 0;
                for (int m = 0; m < 8; ++m)
                    for (int l = 0; l < 8; ++l) {
                        kk += r[m][i] * k[m][l] * r[l][j];
                        gg += r[m][i] * g[m][l] * r[l][j];
                    }
                out.k[dof[i] * out.n + dof[j]] += kk;
                out.g[dof[i] * out.n + dof[j]] += gg;
            }
    }
    double scale = 0;
    for (std::size_t i = 0; i < out.n; ++i)
        scale = std::max(scale, out.k[i * out.n + i]);
    for (std::size_t held : s.held) {
        const std::size_t d = 4 * order[held / 4] + held % 4;
        for (std::size_t m = 0; m < out.n; ++m) {
            out.k[d * out.n + m] = out.k[m * out.n + d] = 0;
            out.g[d * out.n + m] = out.g[m * out.n + d] = 0;
        }
        out.k[d * out.n + d] = scale;
    }
    return out;
}

// Negative pivots of K − λ·Kg, eliminated within the band.
std::size_t negative_pivots(const assembly &m, double lambda, std::vector<double> &work)
{
    const std::size_t n = m.n, b = m.band;
    work.resize(n * n);
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i; j < std::min(n, i + b + 1); ++j)
            work[i * n + j] = m.k[i * n + j] - lambda * m.g[i * n + j];
    std::size_t negative = 0;
    for (std::size_t p = 0; p < n; ++p) {
        double d = work[p * n + p];
        if (std::fabs(d) < 1e-300)
            d = 1e-300;
        if (d < 0)
            ++negative;
        const std::size_t end = std::min(n, p + b + 1);
        for (std::size_t i = p + 1; i < end; ++i) {
            const double f = work[p * n + i] / d;
            if (f == 0)
                continue;
            for (std::size_t j = i; j < end; ++j)
                work[i * n + j] -= f * work[p * n + j];
        }
    }
    return negative;
}

}  // namespace

section mesh(const std::vector<thin_wall::path> &paths, int per_run, double longest)
{
    section s;
    for (const thin_wall::path &p : paths) {
        const std::vector<thin_wall::point> &pts = p.points();
        if (pts.size() < 2)
            continue;
        // A bend is traced as many short chords a fraction of a degree apart;
        // any other chord is a straight run.
        double total = 0;
        for (std::size_t i = 1; i < pts.size(); ++i)
            total += std::hypot(pts[i].x - pts[i - 1].x, pts[i].y - pts[i - 1].y);
        const auto is_run = [&](std::size_t i) {  // the chord that ends at point i
            if (std::hypot(pts[i].x - pts[i - 1].x, pts[i].y - pts[i - 1].y) > 0.01 * total)
                return true;
            const double h = heading(pts[i - 1], pts[i]);
            const bool before = i >= 2 && turn_between(heading(pts[i - 2], pts[i - 1]), h) < pi / 180;
            const bool after = i + 1 < pts.size() && turn_between(h, heading(pts[i], pts[i + 1])) < pi / 180;
            return !before && !after;
        };
        std::size_t last = 0;
        double last_heading = heading(pts[0], pts[1]);
        for (std::size_t i = 1; i < pts.size(); ++i) {
            const double l = std::hypot(pts[i].x - pts[i - 1].x, pts[i].y - pts[i - 1].y);
            if (l == 0)
                continue;
            const bool end = i + 1 == pts.size();
            const bool keep = end || is_run(i) || (i + 1 < pts.size() && is_run(i + 1)) ||
                              turn_between(last_heading, heading(pts[i - 1], pts[i])) >= pi / 12;
            if (!keep)
                continue;
            const thin_wall::point a = pts[last], b = pts[i];
            const double t = p.thickness_at(i);
            const int pieces =
                is_run(i) && i == last + 1
                    ? std::max(per_run, static_cast<int>(std::ceil(std::hypot(b.x - a.x, b.y - a.y) / longest)))
                    : 1;
            std::size_t from = node_at(s, a);
            for (int k = 1; k <= pieces; ++k) {
                const double f = static_cast<double>(k) / pieces;
                const std::size_t to = node_at(s, {a.x + f * (b.x - a.x), a.y + f * (b.y - a.y)});
                s.strips.push_back({from, to, t});
                from = to;
            }
            last = i;
            last_heading = heading(pts[i - 1], pts[i]);
        }
    }
    return s;
}

std::vector<double> uniform_stress(const section &s)
{
    return std::vector<double>(s.nodes.size(), 1.0);
}

std::vector<double> bending_stress(const section &s, double angle)
{
    double area = 0, qx = 0, qy = 0;
    for (const strip &st : s.strips) {
        const node &p = s.nodes[st.i], &q = s.nodes[st.j];
        const double da = st.t * std::hypot(q.x - p.x, q.y - p.y);
        area += da;
        qx += da * (p.x + q.x) / 2;
        qy += da * (p.y + q.y) / 2;
    }
    const double cx = qx / area, cy = qy / area;
    double ix = 0, iy = 0, ixy = 0;
    for (const strip &st : s.strips) {
        const node &p = s.nodes[st.i], &q = s.nodes[st.j];
        const double l = std::hypot(q.x - p.x, q.y - p.y);
        const double x0 = p.x - cx, x1 = q.x - cx, y0 = p.y - cy, y1 = q.y - cy;
        ix += st.t * l * (y0 * y0 + y1 * y1 + y0 * y1) / 3;
        iy += st.t * l * (x0 * x0 + x1 * x1 + x0 * x1) / 3;
        ixy += st.t * l * (2 * x0 * y0 + 2 * x1 * y1 + x0 * y1 + x1 * y0) / 6;
    }
    // σ = a·x + b·y with ∫σ·y dA = cos(angle) and −∫σ·x dA = sin(angle).
    const double c = std::cos(angle), sn = std::sin(angle), det = ixy * ixy - ix * iy;
    const double a = (c * ixy + sn * ix) / det, b = (-sn * ixy - c * iy) / det;
    std::vector<double> out;
    for (const node &p : s.nodes)
        out.push_back(a * (p.x - cx) + b * (p.y - cy));
    return out;
}

double load_factor(const section &s, const std::vector<double> &stress, double half_wavelength)
{
    const assembly m = assemble(s, stress, half_wavelength);
    std::vector<double> work;
    double hi = 1.0;
    while (negative_pivots(m, hi, work) == 0) {
        hi *= 4;
        if (hi > 1e15)
            return 0.0;
    }
    double lo = 0.0;
    while (hi > 1e-300 && negative_pivots(m, hi / 4, work) > 0)
        hi /= 4;
    lo = hi / 4;
    while (hi - lo > 1e-7 * hi) {
        const double mid = (lo + hi) / 2;
        (negative_pivots(m, mid, work) > 0 ? hi : lo) = mid;
    }
    return (lo + hi) / 2;
}

std::vector<curve_point> signature_curve(const section &s, const std::vector<double> &stress, double shortest,
                                         double longest, int points)
{
    std::vector<curve_point> out;
    for (int k = 0; k < points; ++k) {
        const double length = shortest * std::pow(longest / shortest, static_cast<double>(k) / (points - 1));
        out.push_back({length, load_factor(s, stress, length)});
    }
    return out;
}

}  // namespace finite_strip

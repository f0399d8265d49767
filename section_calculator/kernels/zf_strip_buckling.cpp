#include "zf_strip_buckling.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <tuple>
#include <utility>

#include "zf_member_state.h"

namespace zf_strip {

namespace {

constexpr double pi = 3.14159265358979323846;
constexpr double e_modulus = 200000.0, poisson = 0.3;
// Strips to a flat: the loads of the section's modes at member lengths are
// within 1 % of a fine mesh's with four.
constexpr int strips_per_flat = 4;
constexpr int dofs = 4;  // at a node: x, y, along the member, rotation
// A strip joins neighbouring nodes: a row of the stiffness reaches the
// columns of its own node and the next, at most 2·dofs − 1 to the right.
constexpr std::size_t band = 2 * dofs - 1;

// Four-point Gauss rule on [0, 1], exact to degree 7 (two cubics and a
// linear stress).
constexpr double g4x[4] = {0.0694318442029737, 0.3300094782075719, 0.6699905217924281, 0.9305681557970263};
constexpr double g4w[4] = {0.1739274225687269, 0.3260725774312731, 0.3260725774312731, 0.1739274225687269};

struct mesh {
    std::vector<point> nodes;  // along the wall, each strip joining node i and i + 1
    std::vector<double> stress;
    double t = 0;
};

mesh cut(const outline &o)
{
    mesh m;
    m.t = o.t;
    m.nodes.push_back(o.corners.front());
    for (std::size_t i = 1; i < o.corners.size(); ++i) {
        const point a = o.corners[i - 1], b = o.corners[i];
        const int strips = i - 1 < o.bend.size() && o.bend[i - 1] ? 1 : strips_per_flat;
        for (int k = 1; k <= strips; ++k) {
            const double f = static_cast<double>(k) / strips;
            m.nodes.push_back({a.x + f * (b.x - a.x), a.y + f * (b.y - a.y)});
        }
    }
    return m;
}

// Symmetric band matrices of the whole wall: row r holds columns r .. r + band.
struct banded {
    std::size_t n;
    std::vector<double> k, g;
    double &at(std::vector<double> &v, std::size_t r, std::size_t c) { return v[r * (band + 1) + (c - r)]; }
};

banded assemble(const mesh &m, double length)
{
    const std::size_t n = dofs * m.nodes.size();
    banded out{n, std::vector<double>(n * (band + 1), 0.0), std::vector<double>(n * (band + 1), 0.0)};
    const double km = pi / length, k2 = km * km, t = m.t;
    const double dm = e_modulus * t / (1 - poisson * poisson);
    const double db = e_modulus * t * t * t / (12 * (1 - poisson * poisson));
    for (std::size_t s = 0; s + 1 < m.nodes.size(); ++s) {
        const point p = m.nodes[s], q = m.nodes[s + 1];
        const double b = std::hypot(q.x - p.x, q.y - p.y), c = (q.x - p.x) / b, sn = (q.y - p.y) / b;
        // Local order per end: u across, v along, w out of plane, θ.
        double kl[8][8] = {}, gl[8][8] = {};
        for (int i = 0; i < 4; ++i) {
            const double xi = g4x[i], w = g4w[i] * b;
            const double n[2] = {1 - xi, xi}, dn[2] = {-1 / b, 1 / b};
            const double h[4] = {1 - 3 * xi * xi + 2 * xi * xi * xi, b * (xi - 2 * xi * xi + xi * xi * xi),
                                 3 * xi * xi - 2 * xi * xi * xi, b * (xi * xi * xi - xi * xi)};
            const double dh[4] = {6 * (xi * xi - xi) / b, 1 - 4 * xi + 3 * xi * xi, 6 * (xi - xi * xi) / b,
                                  3 * xi * xi - 2 * xi};
            const double ddh[4] = {(12 * xi - 6) / (b * b), (6 * xi - 4) / b, (6 - 12 * xi) / (b * b),
                                   (6 * xi - 2) / b};
            const double sigma = m.stress[s] * (1 - xi) + m.stress[s + 1] * xi;
            const int um[2] = {0, 4}, vm[2] = {1, 5}, wb[4] = {2, 3, 6, 7};
            for (int a = 0; a < 2; ++a)
                for (int d = 0; d < 2; ++d) {
                    kl[um[a]][um[d]] += w * dm * (dn[a] * dn[d] + (1 - poisson) / 2 * k2 * n[a] * n[d]);
                    kl[vm[a]][vm[d]] += w * dm * (k2 * n[a] * n[d] + (1 - poisson) / 2 * dn[a] * dn[d]);
                    const double uv = w * dm * (-poisson * km * dn[a] * n[d] + (1 - poisson) / 2 * km * n[a] * dn[d]);
                    kl[um[a]][vm[d]] += uv;
                    kl[vm[d]][um[a]] += uv;
                    gl[um[a]][um[d]] += w * sigma * t * k2 * n[a] * n[d];
                    gl[vm[a]][vm[d]] += w * sigma * t * k2 * n[a] * n[d];
                }
            for (int a = 0; a < 4; ++a)
                for (int d = 0; d < 4; ++d) {
                    kl[wb[a]][wb[d]] +=
                        w * db *
                        (ddh[a] * ddh[d] + k2 * k2 * h[a] * h[d] - poisson * k2 * (ddh[a] * h[d] + h[a] * ddh[d]) +
                         2 * (1 - poisson) * k2 * dh[a] * dh[d]);
                    gl[wb[a]][wb[d]] += w * sigma * t * k2 * h[a] * h[d];
                }
        }
        // Global (x, y, along, rotation) to local (u, v, w, θ) at each end.
        double r[8][8] = {};
        for (int e = 0; e < 2; ++e) {
            const int o = 4 * e;
            r[o][o] = c, r[o][o + 1] = sn;
            r[o + 1][o + 2] = 1;
            r[o + 2][o] = -sn, r[o + 2][o + 1] = c;
            r[o + 3][o + 3] = 1;
        }
        // Rᵀ·K·R over the entries of R that can be other than 0 (one or two
        // a column, in order): the sums are those over all of them.
        constexpr int rows[8][2] = {{0, 2}, {0, 2}, {1, -1}, {3, -1}, {4, 6}, {4, 6}, {5, -1}, {7, -1}};
        const std::size_t first = dofs * s;
        for (int i = 0; i < 8; ++i)
            for (int j = i; j < 8; ++j) {
                double kk = 0, gg = 0;
                for (const int a : rows[i]) {
                    if (a < 0)
                        break;
                    for (const int d : rows[j]) {
                        if (d < 0)
                            break;
                        kk += r[a][i] * kl[a][d] * r[d][j];
                        gg += r[a][i] * gl[a][d] * r[d][j];
                    }
                }
                out.at(out.k, first + i, first + j) += kk;
                out.at(out.g, first + i, first + j) += gg;
            }
    }
    return out;
}

// Whether K − λ·G (symmetric, banded) has a negative pivot, eliminated in
// place: the search below asks only that, so the elimination stops at the
// first one (the pivots before it are the same either way).
bool has_negative_pivot(const banded &m, double lambda, std::vector<double> &work)
{
    const std::size_t n = m.n, w = band + 1;
    work.resize(m.k.size());
    for (std::size_t i = 0; i < m.k.size(); ++i)
        work[i] = m.k[i] - lambda * m.g[i];
    for (std::size_t p = 0; p < n; ++p) {
        double d = work[p * w];
        if (std::fabs(d) < 1e-300)
            d = 1e-300;
        if (d < 0)
            return true;
        const std::size_t end = std::min(n, p + w);
        for (std::size_t i = p + 1; i < end; ++i) {
            const double f = work[p * w + (i - p)] / d;
            if (f == 0)
                continue;
            for (std::size_t j = i; j < end; ++j)
                work[i * w + (j - i)] -= f * work[p * w + (j - p)];
        }
    }
    return false;
}

double load_factor(const mesh &m, double length)
{
    if (!(length > 0) || !std::isfinite(length) || m.nodes.size() < 2)
        return 0;
    const banded b = assemble(m, length);
    std::vector<double> work;
    double hi = 1.0;
    while (!has_negative_pivot(b, hi, work)) {
        hi *= 4;
        if (hi > 1e9)
            return 0;
    }
    while (hi > 1e-9 && has_negative_pivot(b, hi / 4, work))
        hi /= 4;
    double lo = hi / 4;
    while (hi - lo > 1e-6 * hi) {
        const double mid = (lo + hi) / 2;
        (has_negative_pivot(b, mid, work) ? hi : lo) = mid;
    }
    return (lo + hi) / 2;
}

}  // namespace

namespace {

// Each inner corner of a square-corner centre line cut off by the chord of
// its bend of centre-line radius r (none where r is 0): the flats end where
// the bends start, and a bend is one strip.
outline with_bends(const std::vector<point> &square, const std::vector<double> &radii, double t)
{
    outline o{{square.front()}, {}, t};
    for (std::size_t i = 1; i + 1 < square.size(); ++i) {
        const point a = square[i - 1], c = square[i], b = square[i + 1];
        const double r = radii[i - 1], la = std::hypot(c.x - a.x, c.y - a.y), lb = std::hypot(b.x - c.x, b.y - c.y);
        if (!(r > 0)) {
            o.corners.push_back(c);
            o.bend.push_back(false);
            continue;
        }
        // Two bends that take a flat between them whole (the fold's) meet
        // at its middle.
        const double fa = std::min(r / la, 0.5), fb = std::min(r / lb, 0.5);
        const point in{c.x + fa * (a.x - c.x), c.y + fa * (a.y - c.y)};
        if (std::hypot(in.x - o.corners.back().x, in.y - o.corners.back().y) > 1e-9 * la) {
            o.corners.push_back(in);
            o.bend.push_back(false);
        }
        o.corners.push_back({c.x + fb * (b.x - c.x), c.y + fb * (b.y - c.y)});
        o.bend.push_back(true);
    }
    o.corners.push_back(square.back());
    o.bend.push_back(false);
    return o;
}

}  // namespace

outline top_hat(double depth, double width, double brim, double ri, double t)
{
    const double x = (width - t) / 2, h = depth - t, b = brim - t / 2, r = ri + t / 2;
    return with_bends({{-x - b, h}, {-x, h}, {-x, 0}, {x, 0}, {x, h}, {x + b, h}}, {r, r, r, r}, t);
}

outline lipped_top_hat(double depth, double width, double brim, double ri, double t)
{
    // The brim's width and the lip's depth are both `brim`, the lips hanging
    // from the brims' outer edges towards the top plate.
    const double x = (width - t) / 2, h = depth - t, b = brim - t, l = brim - t / 2, r = ri + t / 2;
    return with_bends({{-x - b, h - l}, {-x - b, h}, {-x, h}, {-x, 0}, {x, 0}, {x, h}, {x + b, h}, {x + b, h - l}},
                      {r, r, r, r, r, r}, t);
}

outline lipped_channel_on_side(double depth, double width, double lip, double ri, double t)
{
    // The web (of width `depth`) along y = 0, the flanges standing up from
    // its ends and the lips turned in at their tops.
    const double x = (depth - t) / 2, h = width - t, l = lip - t / 2, r = ri + t / 2;
    return with_bends({{-x + l, h}, {-x, h}, {-x, 0}, {x, 0}, {x, h}, {x - l, h}}, {r, r, r, r}, t);
}

outline hemmed_u(double depth, double width, double fold, double ri, double t)
{
    // The walls run from the web's centre line to the folds' tops; each
    // fold, of centre-line radius t, crosses 2t outwards and its return
    // hangs back down.
    const double x = (width + t) / 2, h = depth - t, f = fold - t / 2, r = ri + t / 2;
    return with_bends(
        {{-x - 2 * t, h - f}, {-x - 2 * t, h}, {-x, h}, {-x, 0}, {x, 0}, {x, h}, {x + 2 * t, h}, {x + 2 * t, h - f}},
        {t, t, r, r, t, t}, t);
}

double column_stress(const outline &o, double length)
{
    mesh m = cut(o);
    m.stress.assign(m.nodes.size(), 1.0);
    return load_factor(m, length);
}

double beam_moment(const outline &o, double length, bool far_side_compressed)
{
    mesh m = cut(o);
    double area = 0, first = 0;
    for (std::size_t i = 0; i + 1 < m.nodes.size(); ++i) {
        const double l = std::hypot(m.nodes[i + 1].x - m.nodes[i].x, m.nodes[i + 1].y - m.nodes[i].y);
        area += l;
        first += l * (m.nodes[i].y + m.nodes[i + 1].y) / 2;
    }
    const double yc = first / area;
    double second = 0, c = 0;
    for (std::size_t i = 0; i + 1 < m.nodes.size(); ++i) {
        const double l = std::hypot(m.nodes[i + 1].x - m.nodes[i].x, m.nodes[i + 1].y - m.nodes[i].y);
        const double y0 = m.nodes[i].y - yc, y1 = m.nodes[i + 1].y - yc;
        second += o.t * l * (y0 * y0 + y0 * y1 + y1 * y1) / 3;
    }
    // Stress 1 MPa at the most compressed centre line, compression positive.
    const double sign = far_side_compressed ? 1.0 : -1.0;
    for (const point &p : m.nodes)
        c = std::max(c, sign * (p.y - yc));
    for (const point &p : m.nodes)
        m.stress.push_back(sign * (p.y - yc) / c);
    return load_factor(m, length) * second / c;
}

namespace {

// The outline of a shape's words.
outline outline_of(char shape, double depth, double width, double edge, double ri, double t)
{
    if (shape == 'T')
        return top_hat(depth, width, edge, ri, t);
    if (shape == 'M')
        return lipped_top_hat(depth, width, edge, ri, t);
    if (shape == 'E')
        return lipped_channel_on_side(depth, width, edge, ri, t);
    return hemmed_u(depth, width, edge, ri, t);
}

enum class loading { column, near, far };

double load_at(const outline &o, loading l, double length)
{
    return l == loading::column ? column_stress(o, length) : beam_moment(o, length, l == loading::far);
}

// The distortional minimum of one loading: {load, half-wavelength}.
std::pair<double, double> distortional_minimum(const outline &o, loading l)
{
    double longest = 0;
    for (std::size_t i = 1; i < o.corners.size(); ++i)
        longest =
            std::max(longest, std::hypot(o.corners[i].x - o.corners[i - 1].x, o.corners[i].y - o.corners[i - 1].y));
    constexpr double step = 1.3;
    constexpr int points = 16;  // up to 1.5·1.3^15, 77 times the longest flat
    double a[points], f[points];
    for (int i = 0; i < points; ++i) {
        a[i] = 1.5 * longest * std::pow(step, i);
        f[i] = load_at(o, l, a[i]);
        if (!(f[i] > 0))
            return {0, 0};
        if (i >= 2 && f[i - 1] < f[i - 2] && f[i - 1] <= f[i]) {
            // Close in on it between its neighbours.
            double lo = a[i - 2], hi = a[i];
            constexpr double golden = 0.6180339887498949;
            double a1 = hi - golden * (hi - lo), a2 = lo + golden * (hi - lo);
            double f1 = load_at(o, l, a1), f2 = load_at(o, l, a2);
            for (int k = 0; k < 12; ++k) {
                if (f1 < f2) {
                    hi = a2, a2 = a1, f2 = f1;
                    a1 = hi - golden * (hi - lo);
                    f1 = load_at(o, l, a1);
                } else {
                    lo = a1, a1 = a2, f1 = f2;
                    a2 = lo + golden * (hi - lo);
                    f2 = load_at(o, l, a2);
                }
            }
            double best = f[i - 1], at = a[i - 1];
            if (f1 < best)
                best = f1, at = a1;
            if (f2 < best)
                best = f2, at = a2;
            return {best, at};
        }
    }
    return {0, 0};
}

}  // namespace

section_distortion distortion(char shape, double depth, double width, double edge, double ri, double t, double e)
{
    struct kept {
        double key[6];
        section_distortion value;
    };
    thread_local kept recent[4];
    thread_local int next = 0;
    const double key[6] = {static_cast<double>(shape), depth, width, edge, ri, t};
    const auto scaled = [e](section_distortion d) {
        d.column *= e / e_modulus;
        d.near *= e / e_modulus;
        d.far *= e / e_modulus;
        return d;
    };
    for (const kept &k : recent)
        if (std::equal(key, key + 6, k.key))
            return scaled(k.value);
    section_distortion d;
    if (t > 0 && depth > 2 * t && width > 0 && edge > t) {
        const outline o = outline_of(shape, depth, width, edge, ri, t);
        std::tie(d.column, d.column_length) = distortional_minimum(o, loading::column);
        std::tie(d.near, d.near_length) = distortional_minimum(o, loading::near);
        std::tie(d.far, d.far_length) = distortional_minimum(o, loading::far);
    }
    kept &k = recent[next];
    next = (next + 1) % 4;
    std::copy(key, key + 6, k.key);
    k.value = d;
    return scaled(d);
}

member_loads distortional_loads(char shape, double depth, double width, double edge, double ri, double t, double length,
                                double e)
{
    const section_distortion d = distortion(shape, depth, width, edge, ri, t, e);
    return {d.column_length <= length ? d.column : 0, d.near_length <= length ? d.near : 0,
            d.far_length <= length ? d.far : 0};
}

member_loads distortional_loads(const zf_member_state &s, char shape)
{
    return distortional_loads(shape, zf_dimension(s, 0), zf_dimension(s, 1), zf_dimension(s, 2), zf_dimension(s, 3),
                              s.t, length_of(s.foy, s.ry, s.E), s.E);
}

member_loads loads(char shape, double depth, double width, double edge, double ri, double t, double length, double e)
{
    struct kept {
        double key[7];
        member_loads value;
    };
    thread_local kept recent[4];
    thread_local int next = 0;
    const double key[7] = {static_cast<double>(shape), depth, width, edge, ri, t, length};
    for (const kept &k : recent)
        if (std::equal(key, key + 7, k.key))
            return {k.value.column * e / e_modulus, k.value.near * e / e_modulus, k.value.far * e / e_modulus};
    member_loads l;
    if (length > 0 && std::isfinite(length) && t > 0) {
        const outline o = outline_of(shape, depth, width, edge, ri, t);
        l = {column_stress(o, length), beam_moment(o, length, false), beam_moment(o, length, true)};
    }
    kept &k = recent[next];
    next = (next + 1) % 4;
    std::copy(key, key + 7, k.key);
    k.value = l;
    return {l.column * e / e_modulus, l.near * e / e_modulus, l.far * e / e_modulus};
}

member_loads loads(const zf_member_state &s, char shape)
{
    member_loads l = loads(shape, zf_dimension(s, 0), zf_dimension(s, 1), zf_dimension(s, 2), zf_dimension(s, 3), s.t,
                           length_of(s.foy, s.ry, s.E), s.E);
    l.near *= s.cb;
    l.far *= s.cb;
    return l;
}

double length_of(double fo, double r, double e)
{
    return pi * r * std::sqrt(e / fo);
}

double lower(double fo, double load)
{
    return load > 0 && load < fo ? load : fo;
}

}  // namespace zf_strip

#include "thin_wall_section.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace thin_wall {

namespace {

constexpr double pi = 3.14159265358979323846;
constexpr double chords_per_degree = 4.0;

// ∫ f·g ds over a chord on which f and g vary linearly.
double linear_product(double len, double f0, double f1, double g0, double g1)
{
    return len * (f0 * g0 + f1 * g1 + 0.5 * (f0 * g1 + f1 * g0)) / 3.0;
}

struct chord {
    point a, b;
    double t, len;
    std::size_t part;
};

std::vector<chord> chords_of(const std::vector<path> &paths)
{
    std::vector<chord> out;
    for (std::size_t k = 0; k < paths.size(); ++k) {
        const std::vector<point> &p = paths[k].points();
        for (std::size_t i = 1; i < p.size(); ++i) {
            const double len = std::hypot(p[i].x - p[i - 1].x, p[i].y - p[i - 1].y);
            if (len > 0)
                out.push_back({p[i - 1], p[i], paths[k].thickness_at(i), len, k});
        }
    }
    return out;
}

// Solves the small dense system m·x = rhs by Gaussian elimination with
// partial pivoting; rows of a singular system are left at zero.
std::vector<double> solve(std::vector<std::vector<double>> m, std::vector<double> rhs)
{
    const std::size_t n = rhs.size();
    for (std::size_t c = 0; c < n; ++c) {
        std::size_t pivot = c;
        for (std::size_t r = c + 1; r < n; ++r)
            if (std::fabs(m[r][c]) > std::fabs(m[pivot][c]))
                pivot = r;
        std::swap(m[c], m[pivot]);
        std::swap(rhs[c], rhs[pivot]);
        if (std::fabs(m[c][c]) < 1e-300)
            continue;
        for (std::size_t r = 0; r < n; ++r) {
            if (r == c)
                continue;
            const double f = m[r][c] / m[c][c];
            for (std::size_t k = c; k < n; ++k)
                m[r][k] -= f * m[c][k];
            rhs[r] -= f * rhs[c];
        }
    }
    std::vector<double> x(n, 0.0);
    for (std::size_t c = 0; c < n; ++c)
        if (std::fabs(m[c][c]) >= 1e-300)
            x[c] = rhs[c] / m[c][c];
    return x;
}

void second_moments(const std::vector<chord> &chords, properties &g)
{
    double qx = 0, qy = 0;
    for (const chord &c : chords) {
        g.area += c.t * c.len;
        qx += c.t * c.len * (c.a.y + c.b.y) / 2;
        qy += c.t * c.len * (c.a.x + c.b.x) / 2;
    }
    g.cx = qy / g.area;
    g.cy = qx / g.area;
    g.xmin = g.ymin = 1e300;
    g.xmax = g.ymax = -1e300;
    for (const chord &c : chords) {
        const double ax = c.a.x - g.cx, ay = c.a.y - g.cy, bx = c.b.x - g.cx, by = c.b.y - g.cy;
        const double cs = (bx - ax) / c.len, sn = (by - ay) / c.len, own = c.t * c.t * c.t * c.len / 12;
        g.ix += c.t * linear_product(c.len, ay, by, ay, by) + own * cs * cs;
        g.iy += c.t * linear_product(c.len, ax, bx, ax, bx) + own * sn * sn;
        g.ixy += c.t * linear_product(c.len, ax, bx, ay, by) - own * cs * sn;
        for (const point p : {c.a, c.b})
            for (const double side : {-0.5, 0.5}) {
                g.outer_x = std::max(g.outer_x, std::fabs(p.x - g.cx - side * c.t * sn));
                g.outer_y = std::max(g.outer_y, std::fabs(p.y - g.cy + side * c.t * cs));
            }
        g.xmin = std::min({g.xmin, c.a.x, c.b.x});
        g.xmax = std::max({g.xmax, c.a.x, c.b.x});
        g.ymin = std::min({g.ymin, c.a.y, c.b.y});
        g.ymax = std::max({g.ymax, c.a.y, c.b.y});
    }
    const double mean = (g.ix + g.iy) / 2, radius = std::hypot((g.ix - g.iy) / 2, g.ixy);
    g.i1 = mean + radius;
    g.i2 = mean - radius;
    g.principal_angle = 0.5 * std::atan2(-2 * g.ixy, g.ix - g.iy);
}

void torsion(const std::vector<path> &paths, properties &g)
{
    for (const path &p : paths) {
        const std::vector<point> &pts = p.points();
        double over_t = 0, enclosed = 0, open_walls = 0;
        for (std::size_t i = 1; i < pts.size(); ++i) {
            const double len = std::hypot(pts[i].x - pts[i - 1].x, pts[i].y - pts[i - 1].y), t = p.thickness_at(i);
            over_t += len / t;
            open_walls += len * t * t * t / 3;
            enclosed += (pts[i - 1].x * pts[i].y - pts[i].x * pts[i - 1].y) / 2;
        }
        if (p.closed()) {
            g.open = false;
            g.j += 4 * enclosed * enclosed / over_t;
        } else {
            g.j += open_walls;
        }
    }
}

// Sectorial coordinate from the centroid, then the pole and each part's
// constant that make ∫ω² dA least: the shear centre and the normalised
// coordinate of the section.
void warping(const std::vector<path> &paths, const std::vector<chord> &chords, properties &g)
{
    // ω at both ends of every chord, about the centroid, each part from its start.
    std::vector<double> w0(chords.size()), w1(chords.size());
    double w = 0;
    for (std::size_t i = 0; i < chords.size(); ++i) {
        if (i == 0 || chords[i].part != chords[i - 1].part)
            w = 0;
        const chord &c = chords[i];
        const double ax = c.a.x - g.cx, ay = c.a.y - g.cy, bx = c.b.x - g.cx, by = c.b.y - g.cy;
        w0[i] = w;
        w += ax * by - bx * ay;
        w1[i] = w;
    }
    // Basis: −y (its factor is the pole's x), x (the pole's y), one constant per part.
    const std::size_t n = 2 + paths.size();
    const auto basis = [&](std::size_t j, const chord &c, bool end) {
        const point p = end ? c.b : c.a;
        if (j == 0)
            return -(p.y - g.cy);
        if (j == 1)
            return p.x - g.cx;
        return c.part == j - 2 ? 1.0 : 0.0;
    };
    std::vector<std::vector<double>> m(n, std::vector<double>(n, 0.0));
    std::vector<double> rhs(n, 0.0);
    for (std::size_t i = 0; i < chords.size(); ++i) {
        const chord &c = chords[i];
        for (std::size_t j = 0; j < n; ++j) {
            const double fj0 = basis(j, c, false), fj1 = basis(j, c, true);
            rhs[j] -= c.t * linear_product(c.len, fj0, fj1, w0[i], w1[i]);
            for (std::size_t k = 0; k < n; ++k)
                m[j][k] += c.t * linear_product(c.len, fj0, fj1, basis(k, c, false), basis(k, c, true));
        }
    }
    const std::vector<double> f = solve(m, rhs);
    g.x0 = f[0];
    g.y0 = f[1];
    double bx = 0, by = 0;
    for (std::size_t i = 0; i < chords.size(); ++i) {
        const chord &c = chords[i];
        double a = w0[i], b = w1[i];
        for (std::size_t j = 0; j < n; ++j) {
            a += f[j] * basis(j, c, false);
            b += f[j] * basis(j, c, true);
        }
        g.iw += c.t * linear_product(c.len, a, b, a, b);
        // ∫ y (x² + y²) and ∫ x (x² + y²), by Simpson's rule on the chord (exact for cubics).
        const double ax = c.a.x - g.cx, ay = c.a.y - g.cy, ex = c.b.x - g.cx, ey = c.b.y - g.cy;
        const double mx = (ax + ex) / 2, my = (ay + ey) / 2;
        const auto cubic = [](double x, double y, double v) { return v * (x * x + y * y); };
        by += c.t * c.len * (cubic(ax, ay, ay) + 4 * cubic(mx, my, my) + cubic(ex, ey, ey)) / 6;
        bx += c.t * c.len * (cubic(ax, ay, ax) + 4 * cubic(mx, my, mx) + cubic(ex, ey, ex)) / 6;
    }
    g.beta_x = by / g.ix - 2 * g.y0;
    g.beta_y = bx / g.iy - 2 * g.x0;
}

}  // namespace

path::path(double x, double y, double heading_degrees, double t) : heading_(heading_degrees * pi / 180.0), t_(t)
{
    points_.push_back({x, y});
    thick_.push_back(t);
}

path &path::run(double length)
{
    const point p = points_.back();
    points_.push_back({p.x + length * std::cos(heading_), p.y + length * std::sin(heading_)});
    thick_.push_back(t_);
    return *this;
}

path &path::bend(double radius, double degrees)
{
    const double turn_by = degrees * pi / 180.0, side = turn_by > 0 ? 1.0 : -1.0;
    const point p = points_.back();
    const point centre{p.x - side * radius * std::sin(heading_), p.y + side * radius * std::cos(heading_)};
    const int pieces = std::max(1, static_cast<int>(std::ceil(std::fabs(degrees) * chords_per_degree)));
    const double start = heading_ - side * pi / 2.0;
    for (int i = 1; i <= pieces; ++i) {
        const double a = start + turn_by * i / pieces;
        points_.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
        thick_.push_back(t_);
    }
    heading_ += turn_by;
    return *this;
}

path &path::turn(double degrees)
{
    heading_ += degrees * pi / 180.0;
    return *this;
}

path path::mapped(const std::function<point(point)> &f) const
{
    path out = *this;
    for (point &p : out.points_)
        p = f(p);
    return out;
}

path path::with_thickness(double t) const
{
    path out = *this;
    out.t_ = t;
    for (double &each : out.thick_)
        each = t;
    return out;
}

path &path::thickness(double t)
{
    t_ = t;
    return *this;
}

bool path::closed() const
{
    const point &a = points_.front(), &b = points_.back();
    return points_.size() > 2 && std::hypot(a.x - b.x, a.y - b.y) < 1e-9 * (1 + std::fabs(a.x) + std::fabs(a.y));
}

properties integrate(const std::vector<path> &paths)
{
    properties g;
    const std::vector<chord> chords = chords_of(paths);
    if (chords.empty())
        return g;
    second_moments(chords, g);
    torsion(paths, g);
    if (g.open)
        warping(paths, chords, g);
    return g;
}

}  // namespace thin_wall

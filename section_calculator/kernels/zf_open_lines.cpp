#include "zf_open_lines.h"

#include <cmath>
#include <cstddef>

namespace {

// ∫ f·g over a line of length len on which f and g vary linearly.
double product(double len, double f0, double f1, double g0, double g1)
{
    return len * (2.0 * (f0 * g0 + f1 * g1) + f0 * g1 + f1 * g0) / 6.0;
}

}  // namespace

zf_open_lines zf_open_lines_of(const std::vector<zf_corner> &corners, double t)
{
    zf_open_lines s;
    if (corners.size() < 2 || !(t > 0.0))
        return s;
    const std::size_t n = corners.size() - 1;
    std::vector<double> len(n);
    double qx = 0, qy = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const zf_corner &a = corners[i], &b = corners[i + 1];
        len[i] = std::hypot(b.x - a.x, b.y - a.y);
        s.area += t * len[i];
        qx += t * len[i] * (a.x + b.x) / 2.0;
        qy += t * len[i] * (a.y + b.y) / 2.0;
    }
    if (!(s.area > 0.0))
        return s;
    s.xc = qx / s.area;
    s.yc = qy / s.area;

    // Centre-line integrals about the centroid; ω about the centroid from the first corner.
    double ixx = 0, iyy = 0, ixy = 0, iwx = 0, iwy = 0, w_sum = 0, cubic_x = 0, cubic_y = 0;
    std::vector<double> w(n + 1, 0.0);
    for (std::size_t i = 0; i < n; ++i) {
        const double x0 = corners[i].x - s.xc, y0 = corners[i].y - s.yc;
        const double x1 = corners[i + 1].x - s.xc, y1 = corners[i + 1].y - s.yc;
        w[i + 1] = w[i] + x0 * y1 - x1 * y0;
        const double l = len[i];
        const double own = l > 0.0 ? t * t * t * l / 12.0 : 0.0;
        const double cs = l > 0.0 ? (x1 - x0) / l : 0.0, sn = l > 0.0 ? (y1 - y0) / l : 0.0;
        ixx += t * product(l, y0, y1, y0, y1);
        iyy += t * product(l, x0, x1, x0, x1);
        ixy += t * product(l, x0, x1, y0, y1);
        s.ix += own * cs * cs;
        s.iy += own * sn * sn;
        s.ixy -= own * cs * sn;
        iwx += t * product(l, w[i], w[i + 1], x0, x1);
        iwy += t * product(l, w[i], w[i + 1], y0, y1);
        w_sum += t * l * (w[i] + w[i + 1]) / 2.0;
        // y·(x² + y²) and x·(x² + y²) are cubic along the line: Simpson's rule is exact.
        const double xm = (x0 + x1) / 2.0, ym = (y0 + y1) / 2.0;
        cubic_y += t * l * (y0 * (x0 * x0 + y0 * y0) + 4.0 * ym * (xm * xm + ym * ym) + y1 * (x1 * x1 + y1 * y1)) / 6.0;
        cubic_x += t * l * (x0 * (x0 * x0 + y0 * y0) + 4.0 * xm * (xm * xm + ym * ym) + x1 * (x1 * x1 + y1 * y1)) / 6.0;
    }
    s.ix += ixx;
    s.iy += iyy;
    s.ixy += ixy;

    // The pole P for which ∫ω_P·x dA = ∫ω_P·y dA = 0, with ω_P = ω − xp·y + yp·x.
    const double det = ixx * iyy - ixy * ixy;
    if (std::fabs(det) > 0.0) {
        s.x0 = (iwy * iyy - iwx * ixy) / det;
        s.y0 = (iwy * ixy - iwx * ixx) / det;
    }
    // ∫ω_P² dA less its mean part.
    double ww = 0, mean = w_sum;
    for (std::size_t i = 0; i < n; ++i) {
        const double l = len[i];
        const double x0 = corners[i].x - s.xc, y0 = corners[i].y - s.yc;
        const double x1 = corners[i + 1].x - s.xc, y1 = corners[i + 1].y - s.yc;
        const double a = w[i] - s.x0 * y0 + s.y0 * x0, b = w[i + 1] - s.x0 * y1 + s.y0 * x1;
        ww += t * product(l, a, b, a, b);
    }
    // The pole terms −xp·y + yp·x have no mean about the centroid.
    s.iw = ww - mean * mean / s.area;
    if (s.ix > 0.0)
        s.beta_x = cubic_y / s.ix - 2.0 * s.y0;
    if (s.iy > 0.0)
        s.beta_y = cubic_x / s.iy - 2.0 * s.x0;
    return s;
}

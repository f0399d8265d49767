// Centre-line traces of every shape from its dimension words, for the
// tests that check the library against independent computations (the
// thin-walled integrator and the finite-strip solver).
#pragma once

#include <vector>

#include "thin_wall_section.h"

namespace section_traces {

using thin_wall::path;
using thin_wall::point;
using dims = std::vector<double>;  // the dimension words as numbers

inline point swap_xy(point p)
{
    return {p.y, p.x};
}
inline point mirror_x(point p)
{
    return {-p.x, p.y};
}
inline point mirror_y(point p)
{
    return {p.x, -p.y};
}
inline point half_turn(point p)
{
    return {-p.x, -p.y};
}

inline std::vector<path> mapped(std::vector<path> paths, point (*f)(point))
{
    for (path &p : paths)
        p = p.mapped(f);
    return paths;
}

// Lipped channel: web centre line on x = 0, flanges towards +x.
inline path lipped_channel(double d, double b, double l, double ri, double t)
{
    const double r = ri + t / 2, bw = d - 2 * r - t, bf = b - 2 * r - t, bl = l - t / 2 - r;
    return path(b - t, -(d - t) / 2 + bl + r, -90, t)
        .run(bl)
        .bend(r, -90)
        .run(bf)
        .bend(r, -90)
        .run(bw)
        .bend(r, -90)
        .run(bf)
        .bend(r, -90)
        .run(bl);
}

// Plain channel: web centre line on x = 0, flanges towards +x.
inline path plain_channel(double d, double b, double ri, double t)
{
    const double r = ri + t / 2, bw = d - 2 * r - t, bf = b - ri - t;
    return path(b - t / 2, -(d - t) / 2, 180, t).run(bf).bend(r, -90).run(bw).bend(r, -90).run(bf);
}

// Lipped Z: web centre line on x = 0, the centroid at the web's middle.
inline path lipped_z(double d, double b, double l, double ri, double t)
{
    const double r = ri + t / 2, bw = d - 2 * r - t, bf = b - 2 * r - t, bl = l - ri - t;
    return path(-(b - t), -(d - t) / 2 + bl + r, -90, t)
        .run(bl)
        .bend(r, 90)
        .run(bf)
        .bend(r, 90)
        .run(bw)
        .bend(r, -90)
        .run(bf)
        .bend(r, -90)
        .run(bl);
}

inline path shifted(const path &p, double dx, double dy)
{
    return p.mapped([dx, dy](point q) { return point{q.x + dx, q.y + dy}; });
}

// Boxed lipped pair: two equal channels turned half a turn to each other,
// each with one flange in the outer layer (flat B − 2r − t, its lips
// wrapping the other web) and one in the inner layer (2t shorter).
inline std::vector<path> boxed_lipped_pair(const dims &d)
{
    const double t = d[4], r = d[3] + t / 2, y = d[0] / 2, x = d[1] / 2, bl = d[2] - d[3] - t;
    const path one = path(x, y - r - bl, 90, t)
                         .run(bl)
                         .bend(r, 90)
                         .run(d[1] - 2 * r - t)
                         .bend(r, 90)
                         .run(d[0] - 2 * r - t)
                         .bend(r, 90)
                         .run(d[1] - 2 * r - 3 * t)
                         .bend(r, 90)
                         .run(bl);
    return {one, one.mapped(half_turn)};
}

// Boxed plain pair: each channel with one flange outside the other's.
inline std::vector<path> boxed_plain_pair(const dims &d)
{
    const double t = d[4], r = d[3] + t / 2, bw = d[0] - 2 * r - t, bf = d[1] - d[3] - t, x = (bf + 2 * r) / 2;
    const path left = path(x - r, d[0] / 2, 180, t).run(bf).bend(r, 90).run(bw).bend(r, 90).run(bf);
    return {left, left.mapped(half_turn)};
}

// The boxed plain pair on square corners: sharp corners on the centre lines
// of the section itself, so the webs stay where the round corners put them
// (X = (B + ri)/2 off the axis) and each flange line runs B − t/2 from its
// own web, in the outer layer at D/2 or the inner one t closer.
inline std::vector<path> boxed_plain_pair_square(const dims &d)
{
    const double t = d[4], x = (d[1] + d[3]) / 2, y = d[0] / 2, b = d[1] - t / 2, a = d[0] - t;
    const path left = path(-x + b, y, 180, t).run(b).turn(90).run(a).turn(90).run(b);
    return {left, left.mapped(half_turn)};
}

// Lipped channel closed by a plain channel over its flanges and lips.
inline std::vector<path> closed_lipped_channel(const dims &d)
{
    const double t = d[4], r = d[3] + t / 2, bf2 = d[1] - 2 * r, bw2 = d[0] - 2 * r + t, y = (d[0] + t) / 2;
    return {path(r, y, 0, t).run(bf2).bend(r, -90).run(bw2).bend(r, -90).run(bf2),
            lipped_channel(d[0], d[1], d[2], d[3], t)};
}

inline path top_hat(const dims &d)
{
    const double t = d[4], r = d[3] + t / 2, hw = d[0] - 2 * r - t, bt = d[1] - 2 * r - t, bb = d[2] - d[3] - t;
    const double x = bt / 2 + 2 * r + bb;
    // y runs down from the top plate's centre line.
    return path(-x, d[0] - t, 0, t)
        .run(bb)
        .bend(r, -90)
        .run(hw)
        .bend(r, 90)
        .run(bt)
        .bend(r, 90)
        .run(hw)
        .bend(r, -90)
        .run(bb);
}

inline path lipped_top_hat(const dims &d)
{
    const double t = d[4], r = d[3] + t / 2, hw = d[0] - 2 * r - t, bt = d[1] - 2 * r - t;
    const double bl = d[2] - t / 2 - r, bb = d[2] - t - 2 * r, x = bt / 2 + bb + 3 * r;
    return path(-x, d[0] - t - r - bl, 90, t)
        .run(bl)
        .bend(r, -90)
        .run(bb)
        .bend(r, -90)
        .run(hw)
        .bend(r, 90)
        .run(bt)
        .bend(r, 90)
        .run(hw)
        .bend(r, -90)
        .run(bb)
        .bend(r, -90)
        .run(bl);
}

// Hemmed U: y runs down from the tops of the folds; the returns hang
// outside the side walls. The square-corner trace (no web-corner radius)
// squares the folds too: up to the top line, 2t across, and down.
inline path hemmed_u(const dims &d)
{
    const double t = d[4], r = d[3] + t / 2, hs = d[0] - r - 2 * t, bw = d[1] - 2 * d[3], hr = d[2] - 1.5 * t;
    const double x = bw / 2 + r + 2 * t;
    path p(-x, t + hr, -90, t);
    if (r > 0)
        return p.run(hr).bend(t, 180).run(hs).bend(r, -90).run(bw).bend(r, -90).run(hs).bend(t, 180).run(hr);
    return p.run(hr + t)
        .turn(90)
        .run(2 * t)
        .turn(90)
        .run(hs + t)
        .turn(-90)
        .run(bw)
        .turn(-90)
        .run(hs + t)
        .turn(90)
        .run(2 * t)
        .turn(90)
        .run(hr + t);
}

inline path box(const dims &d)
{
    const double t = d[4], r = d[3] + t / 2, bw = d[0] - 2 * r - t, bf = d[1] - 2 * r - t;
    return path(-bf / 2, (d[0] - t) / 2, 0, t)
        .run(bf)
        .bend(r, -90)
        .run(bw)
        .bend(r, -90)
        .run(bf)
        .bend(r, -90)
        .run(bw)
        .bend(r, -90);
}

inline path angle(const dims &d)
{
    const double t = d[4], r = d[3] + t / 2;
    return path(0, d[0] - t / 2, -90, t).run(d[0] - t / 2 - r).bend(r, 90).run(d[1] - t / 2 - r);
}

// Spaced pairs: webs back to back with a clear gap (D), or toes facing
// each other across the gap (H).
inline std::vector<path> back_to_back(const path &channel, const dims &d)
{
    const path right = shifted(channel, (d[7] + d[4]) / 2, 0);
    return {right, right.mapped(mirror_x)};
}

inline std::vector<path> toe_to_toe(const path &channel, const dims &d)
{
    const double s = d[7] / 2 + d[1] - d[4] / 2;  // to a web centre line
    const path top = channel.mapped([s](point p) { return point{p.y, s - p.x}; });
    return {top, top.mapped(mirror_y)};
}

}  // namespace section_traces

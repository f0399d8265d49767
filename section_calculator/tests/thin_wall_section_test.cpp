// The independent integrator against closed-form thin-walled results.
#include <gtest/gtest.h>

#include <cmath>

#include "thin_wall_section.h"

namespace {

using thin_wall::integrate;
using thin_wall::path;

TEST(ThinWallIntegrator, FlatPlate)
{
    const double b = 120, t = 2;
    const thin_wall::properties g = integrate({path(0, 0, 30, t).run(b)});
    EXPECT_NEAR(g.area, b * t, 1e-9);
    // Turned 30°: the principal values are the plate's own, the major axis across it.
    EXPECT_NEAR(g.i1, t * b * b * b / 12, 1e-6 * g.i1);
    EXPECT_NEAR(g.i2, b * t * t * t / 12, 1e-6 * g.i2);
    EXPECT_NEAR(g.principal_angle, -M_PI / 3, 1e-9);
    EXPECT_NEAR(g.ixy, (t * b * b * b / 12 - b * t * t * t / 12) * std::sin(M_PI / 3) / 2, 1e-6 * g.i1);
    EXPECT_NEAR(g.j, b * t * t * t / 3, 1e-9);
    EXPECT_NEAR(g.iw, 0, 1e-6);
    EXPECT_NEAR(g.cx, b / 2 * std::cos(M_PI / 6), 1e-9);
}

TEST(ThinWallIntegrator, ThinWalledBoxBredt)
{
    const double b = 80, h = 150, t = 1.5;
    const thin_wall::properties g =
        integrate({path(0, 0, 0, t).run(b).turn(90).run(h).turn(90).run(b).turn(90).run(h)});
    EXPECT_FALSE(g.open);
    EXPECT_NEAR(g.j, 2 * t * b * b * h * h / (b + h), 1e-9 * g.j);
    const double ix = t * h * h * h / 6 + 2 * (b * t * (h / 2) * (h / 2) + b * t * t * t / 12);
    EXPECT_NEAR(g.ix, ix, 1e-9 * ix);
    EXPECT_NEAR(g.cx, b / 2, 1e-9);
    EXPECT_NEAR(g.cy, h / 2, 1e-9);
}

// A square-cornered channel of centre-line web h and flanges b: shear centre
// 3b²/(h + 6b) behind the web, Iw = t·b³·h²·(3b + 2h)/(12·(6b + h)).
TEST(ThinWallIntegrator, ChannelShearCentreAndWarping)
{
    const double h = 148, b = 63, t = 1.5;
    const thin_wall::properties g = integrate({path(b, h / 2, 180, t).run(b).turn(90).run(h).turn(90).run(b)});
    const double e = 3 * b * b / (h + 6 * b), iw = t * b * b * b * h * h * (3 * b + 2 * h) / (12 * (6 * b + h));
    EXPECT_NEAR(g.cx + g.x0, -e, 1e-3 * e);
    EXPECT_NEAR(g.y0, 0, 1e-9);
    EXPECT_NEAR(g.iw, iw, 1e-3 * iw);
    // Rounded corners of a small radius move the values only a little.
    const double r = 2.25;
    const thin_wall::properties round =
        integrate({path(b, h / 2, 180, t).run(b - r).bend(r, 90).run(h - 2 * r).bend(r, 90).run(b - r)});
    EXPECT_NEAR(round.iw, iw, 0.03 * iw);
}

// Two unconnected plates warp each about its own mean: no warping constant,
// and both parts keep their own J.
TEST(ThinWallIntegrator, UnconnectedPartsWarpApart)
{
    const double b = 50, t = 1;
    const thin_wall::properties g = integrate({path(0, 0, 0, t).run(b), path(0, 30, 90, t).run(b)});
    EXPECT_NEAR(g.iw, 0, 1e-6);
    EXPECT_NEAR(g.j, 2 * b * t * t * t / 3, 1e-9);
}

// A channel about its axis of symmetry: βy = (1/Iy)∫x(x²+y²)dA − 2·x0.
TEST(ThinWallIntegrator, MonosymmetryOfAChannel)
{
    const double h = 100, b = 50, t = 1;
    const thin_wall::properties g = integrate({path(b, h / 2, 180, t).run(b).turn(90).run(h).turn(90).run(b)});
    EXPECT_NEAR(g.beta_x, 0, 1e-6);
    // Closed form on the centre line, x from the centroid (web at −xc).
    const double a = 2 * b * t + h * t, xc = b * b * t / a, iy = 2 * (t * b * b * b / 3) - a * xc * xc;
    const auto flange = [&](double x) { return t * (x * x * x * x / 4 + (h / 2) * (h / 2) * x * x / 2); };
    const double web = t * (-xc) * (xc * xc * h + h * h * h / 12);
    const double integral = 2 * (flange(b - xc) - flange(-xc)) + web;
    EXPECT_NEAR(g.beta_y, integral / iy - 2 * g.x0, 1e-3 * std::fabs(g.beta_y));
    EXPECT_NEAR(g.iy, iy + h * t * t * t / 12, 1e-9 * iy);
}

}  // namespace

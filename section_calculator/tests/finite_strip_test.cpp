// The finite-strip solver against closed forms: a simply supported plate's
// k = 4, an Euler column, a channel's lateral-torsional buckling and the
// monosymmetric beam formula in both senses, and the three minima of a
// lipped channel's signature curve.
#include "finite_strip.h"

#include <gtest/gtest.h>

#include <cmath>

#include "thin_wall_section.h"

namespace {

using finite_strip::load_factor;
using thin_wall::path;

constexpr double pi = 3.14159265358979323846;
constexpr double e = 200000.0, nu = 0.3, g = e / (2 * (1 + nu));

TEST(FiniteStrip, SimplySupportedPlateBucklesAtFourAtItsWidth)
{
    const double b = 100, t = 1;
    finite_strip::section plate = finite_strip::mesh({path(0, 0, 0, t).run(b)}, 10);
    ASSERT_EQ(plate.nodes.size(), 11u);
    for (std::size_t n = 0; n < plate.nodes.size(); ++n)
        if (plate.nodes[n].x == 0 || plate.nodes[n].x == b)
            plate.held.push_back(4 * n + 1);  // out of the plate's plane
    const auto stress = finite_strip::uniform_stress(plate);
    const double plate_stress = pi * pi * e / (12 * (1 - nu * nu)) * (t / b) * (t / b);
    // The minimum of the curve lies at a half-wavelength equal to the width.
    const auto curve = finite_strip::signature_curve(plate, stress, 50, 200, 21);
    std::size_t low = 0;
    for (std::size_t i = 1; i < curve.size(); ++i)
        if (curve[i].factor < curve[low].factor)
            low = i;
    EXPECT_NEAR(curve[low].length, b, 5);
    EXPECT_NEAR(load_factor(plate, stress, b) / plate_stress, 4.0, 4e-3);
    // Two half-waves on twice the length, one on half: k = (a/b + b/a)².
    EXPECT_NEAR(load_factor(plate, stress, b / 2) / plate_stress, 6.25, 6e-3);
}

// A closed square tube, long: it bends as an Euler column.
TEST(FiniteStrip, LongTubeBucklesAsAnEulerColumn)
{
    const double side = 80, t = 2;
    const path tube =
        path(-side / 2, -side / 2, 0, t).run(side).turn(90).run(side).turn(90).run(side).turn(90).run(side);
    const thin_wall::properties p = thin_wall::integrate({tube});
    const finite_strip::section s = finite_strip::mesh({tube}, 6);
    for (double length : {3000.0, 6000.0}) {
        const double euler = pi * pi * e * p.ix / (p.area * length * length);
        EXPECT_NEAR(load_factor(s, finite_strip::uniform_stress(s), length) / euler, 1.0, 0.01) << length;
    }
}

path square_channel(double d, double b, double t)
{
    return path(b, d / 2, 180, t).run(b).turn(90).run(d).turn(90).run(b);
}

// A channel bent about its axis of symmetry: Mcr = √(π²EIy/L²·(GJ + π²EIw/L²)).
TEST(FiniteStrip, ChannelBucklesLaterallyAsTheClosedForm)
{
    const double t = 2;
    const path c = square_channel(150, 60, t);
    const thin_wall::properties p = thin_wall::integrate({c});
    const finite_strip::section s = finite_strip::mesh({c}, 6);
    const auto stress = finite_strip::bending_stress(s, 0);
    // The web's distortion, which the closed form leaves out, takes a little
    // off at the shorter lengths.
    for (double length : {2000.0, 4000.0, 8000.0}) {
        const double py = pi * pi * e * p.iy / (length * length);
        const double mcr = std::sqrt(py * (g * p.j + pi * pi * e * p.iw / (length * length)));
        const double within = length < 3000 ? 0.02 : 0.01;
        EXPECT_NEAR(load_factor(s, stress, length) / mcr, 1.0, within) << length;
        // Either sense alike: the channel is symmetric about the bending axis.
        EXPECT_NEAR(load_factor(s, finite_strip::bending_stress(s, pi), length) / mcr, 1.0, within) << length;
    }
}

// A monosymmetric I (wide top flange) bent about its major axis: with βx the
// integrator's constant (1/Ix)∫y(x² + y²)dA − 2·y0 and y up,
// Mcr = Py·(−βx/2 ± √((βx/2)² + (Iw + GJ·L²/(π²E))/Iy)), the + sense for the
// moment that compresses the top (+y) side.
TEST(FiniteStrip, MonosymmetricBeamBucklesAsTheFormulaInBothSenses)
{
    const double t = 3, d = 200, top = 120, bottom = 60;
    const std::vector<path> beam = {path(-top / 2, d, 0, t).run(top), path(-bottom / 2, 0, 0, t).run(bottom),
                                    path(0, 0, 90, t).run(d)};
    const thin_wall::properties p = thin_wall::integrate(beam);
    ASSERT_TRUE(p.open);
    const finite_strip::section s = finite_strip::mesh(beam, 8);
    for (double length : {3000.0, 6000.0}) {
        const double py = pi * pi * e * p.iy / (length * length);
        const double root =
            std::sqrt(p.beta_x * p.beta_x / 4 + (p.iw + g * p.j * length * length / (pi * pi * e)) / p.iy);
        const double top_compressed = py * (-p.beta_x / 2 + root), bottom_compressed = py * (p.beta_x / 2 + root);
        EXPECT_GT(top_compressed, 1.5 * bottom_compressed);
        EXPECT_NEAR(load_factor(s, finite_strip::bending_stress(s, 0), length) / top_compressed, 1.0, 0.02) << length;
        EXPECT_NEAR(load_factor(s, finite_strip::bending_stress(s, pi), length) / bottom_compressed, 1.0, 0.02)
            << length;
    }
}

// A lipped channel in compression: a local minimum at a half-wavelength
// below the web depth, near the web's own plate value, a distortional one
// a few times longer and higher, then the global branch falling with length.
TEST(FiniteStrip, LippedChannelCurveShowsLocalDistortionalAndGlobalModes)
{
    const double d = 150, b = 64, l = 15.5, t = 1.0;
    const path lc =
        path(b, -d / 2 + l, -90, t).run(l).turn(-90).run(b).turn(-90).run(d).turn(-90).run(b).turn(-90).run(l);
    const finite_strip::section s = finite_strip::mesh({lc}, 4);
    const auto curve = finite_strip::signature_curve(s, finite_strip::uniform_stress(s), 20, 10000, 36);
    std::vector<finite_strip::curve_point> minima;
    for (std::size_t i = 1; i + 1 < curve.size(); ++i)
        if (curve[i].factor < curve[i - 1].factor && curve[i].factor <= curve[i + 1].factor)
            minima.push_back(curve[i]);
    ASSERT_EQ(minima.size(), 2u);
    const double web = 4 * pi * pi * e / (12 * (1 - nu * nu)) * (t / d) * (t / d);
    EXPECT_LT(minima[0].length, d);
    EXPECT_GT(minima[0].factor, 0.9 * web);
    EXPECT_LT(minima[0].factor, 1.8 * web);
    EXPECT_GT(minima[1].length, 2 * minima[0].length);
    EXPECT_GT(minima[1].factor, minima[0].factor);
    EXPECT_LT(curve.back().factor, minima[0].factor);
}

}  // namespace

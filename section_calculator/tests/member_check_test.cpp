// Member capacities of every shape and design-code family against the
// elastic buckling loads of the finite-strip solver: no member capacity may
// exceed what a column or beam curve gives from the finite-strip elastic
// force or moment. Set ZC_SHOW_CHECK=1 to print the worst ratio of every
// shape, family and action.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "ZeltCodes.h"
#include "finite_strip.h"
#include "kernels/zf_strip_buckling.h"
#include "section_traces.h"
#include "thin_wall_section.h"
#include "zeltcodes_test_text.h"

// A namespace of its own: this file's constants and helpers share a program with the other tests' ones.
namespace member_checks {
namespace {

using namespace section_traces;
using zeltcodes_test::Text;

constexpr double pi = 3.14159265358979323846;

struct family {
    const char *code;
    double phi_b;  // the member moment factor its capacity record carries
};

const family families[] = {{"AS/NZS 4600:2005", 0.9},  {"AS/NZS 4600:1996", 0.9}, {"BS5950", 1.0},
                           {"AISI S100-07 LRFD", 0.9}, {"CSA S136-2007", 0.9},    {"ENV 1993-1-3:2006", 1.0}};

std::vector<double> capacities(const char *code, const char *shape, const std::string &dims, double length,
                               int *status = nullptr)
{
    char member[64];
    std::snprintf(member, sizeof member, "%.3f %.3f 1", length, length);
    Text props, caps;
    const int st = VdCode(code, shape, dims.c_str(), member, &props.t, &caps.t);
    if (status)
        *status = st;
    std::vector<double> out;
    for (const std::string &w : zeltcodes_test::words(caps.str()))
        out.push_back(std::strtod(w.c_str(), nullptr));
    return out;
}

// The member moment of the beam curve shared by the AS/NZS 4600 and AISI
// families: the yield moment My, 10/9·My·(1 − 10·My/(36·Mo)) between
// 0.56·My and 2.78·My of the elastic moment Mo, and Mo below.
double beam_curve(double my, double mo)
{
    if (mo >= 2.78 * my)
        return my;
    if (mo > 0.56 * my)
        return 10.0 / 9.0 * my * (1 - 10 * my / (36 * mo));
    return mo;
}

// Hemmed U 150 100 20 3 1.5, fy 450, as a 6 m beam: its elastic lateral
// buckling moments with the web and with the folds in compression, from
// finite strips (the trace has the web on top).
TEST(MemberCheck, HemmedUBothSensesOfBendingAgainstFiniteStrips)
{
    const dims d{150, 100, 20, 3, 1.5, 450, 500};
    const std::string text = "150 100 20 3 1.5 450 500";
    const finite_strip::section s = finite_strip::mesh({hemmed_u(d)}, 4);
    const double length = 6000;
    const double web_compressed = finite_strip::load_factor(s, finite_strip::bending_stress(s, 0), length);
    const double folds_compressed = finite_strip::load_factor(s, finite_strip::bending_stress(s, pi), length);
    Text props;
    ASSERT_EQ(VdProp("UC", text.c_str(), &props.t), VD_OK);
    const double zx = std::strtod(zeltcodes_test::words(props.str())[14].c_str(), nullptr);
    const double my = zx * 450;
    if (std::getenv("ZC_SHOW_CHECK"))
        std::printf("UC at %.0f mm: Mo web %.0f, folds %.0f, My %.0f\n", length, web_compressed, folds_compressed, my);
    for (const family &f : families) {
        const std::vector<double> c = capacities(f.code, "UC", text, length);
        ASSERT_EQ(c.size(), 14u) << f.code;
        if (std::getenv("ZC_SHOW_CHECK"))
            std::printf("  %-18s Mb+ %9.0f  Mb- %9.0f\n", f.code, c[6], c[8]);
        // Web in compression: on the family's curve, give or take.
        const double web_curve = f.phi_b * beam_curve(my, web_compressed);
        EXPECT_GT(c[6], 0.75 * web_curve) << f.code;
        EXPECT_LT(c[6], 1.1 * web_curve) << f.code;
        // Folds in compression: never above the elastic moment.
        EXPECT_LT(c[8], 1.2 * folds_compressed) << f.code;
    }
}

// The top hats' monosymmetry constant is positive in their own frame (y
// from the top plate towards the brims), and each family's lateral buckling
// moment takes it with the sign of the sense of bending: on members long
// enough for the section to keep its shape, both senses sit on the beam
// curve of the finite-strip moment. (Shorter members buckle by the webs
// turning about the top plate's corners: the strip model's test below.)
TEST(MemberCheck, TopHatsBendOnTheFiniteStripMomentInBothSenses)
{
    struct hat_case {
        const char *shape;
        dims d;
        double length;
        path (*trace)(const dims &);
    };
    const hat_case cases[] = {
        {"TH", {346.7, 118.1, 27, 1.9, 1.36, 370, 600}, 20000, top_hat},
        {"TH", {100, 60, 30, 2, 1.5, 450, 600}, 12000, top_hat},
        {"TM", {314.3, 108.9, 22.9, 1.4, 1.38, 320, 600}, 20000, lipped_top_hat},
    };
    const bool show = std::getenv("ZC_SHOW_CHECK") != nullptr;
    for (const hat_case &c : cases) {
        const finite_strip::section s = finite_strip::mesh({c.trace(c.d)}, 4);
        // The traces have the top plate at the bottom: pi compresses it.
        const double mo[2] = {finite_strip::load_factor(s, finite_strip::bending_stress(s, pi), c.length),
                              finite_strip::load_factor(s, finite_strip::bending_stress(s, 0), c.length)};
        char text[96];
        std::snprintf(text, sizeof text, "%g %g %g %g %g %g %g", c.d[0], c.d[1], c.d[2], c.d[3], c.d[4], c.d[5],
                      c.d[6]);
        Text props;
        ASSERT_EQ(VdProp(c.shape, text, &props.t), VD_OK);
        const double zx = std::strtod(zeltcodes_test::words(props.str())[14].c_str(), nullptr);
        for (const family &f : families) {
            int status = VD_OK;
            const std::vector<double> cap = capacities(f.code, c.shape, text, c.length, &status);
            if (status == VD_NO_MEMBER_CHECK)
                continue;
            ASSERT_EQ(cap.size(), 14u) << f.code << " " << c.shape;
            for (int k = 0; k < 2; ++k) {
                // Below the yield moment the curve is the elastic moment
                // itself, reached on the effective modulus (word 12 or 13).
                const double curve = f.phi_b * beam_curve(zx * c.d[5], mo[k]) * cap[12 + k] / zx;
                const double ratio = cap[6 + 2 * k] / curve;
                if (show)
                    std::printf("%s %-18s %s at %.0f: Mb%c %.0f, Mo %.0f, ratio %.3f\n", c.shape, f.code, text,
                                c.length, k == 0 ? '+' : '-', cap[6 + 2 * k], mo[k], ratio);
                EXPECT_GT(ratio, 0.85) << f.code << " " << c.shape << " sense " << k;
                EXPECT_LT(ratio, 1.15) << f.code << " " << c.shape << " sense " << k;
            }
        }
    }
}

// The column curve shared by the families: 0.658^(λ²)·fy up to λ = 1.5,
// 0.877/λ²·fy beyond, λ² = fy/foc.
double column_curve(double fy, double foc)
{
    const double l2 = fy / foc;
    return l2 <= 2.25 ? std::pow(0.658, l2) * fy : 0.877 / l2 * fy;
}

// The columns with no axis of symmetry, or with one the shear centre is off:
// the Z buckles about its minor principal axis, inclined to x and y; the
// angle's flexure about both legs couples with its torsion. Each family's
// column capacity over its own effective area (word 11) is at most the
// column curve of the finite-strip elastic stress (the capacity factor is 1
// at most), and for the Z within a few per cent of it.
TEST(MemberCheck, ColumnsWithoutPrincipalLegsBuckleAtTheFiniteStripLoad)
{
    struct column_case {
        const char *shape;
        dims d;
        double length;
        path (*trace)(const dims &);
    };
    const auto z = [](const dims &d) { return lipped_z(d[0], d[1], d[2], d[3], d[4]); };
    const auto nested = [](const dims &d) { return lipped_z(d[0], d[1], d[2], d[3], 2 * d[4]); };
    const column_case cases[] = {
        {"ZD", {200, 75, 20, 3, 1.5, 450, 500}, 3000, z},  {"ZB", {200, 75, 20, 3, 1.5, 450, 500}, 5000, nested},
        {"ZD", {300, 100, 25, 4, 2.4, 450, 500}, 6000, z}, {"LN", {75, 50, 0, 3, 2, 450, 500}, 3000, angle},
        {"LN", {150, 90, 0, 4, 3, 350, 450}, 2000, angle},
    };
    const bool show = std::getenv("ZC_SHOW_CHECK") != nullptr;
    for (const column_case &c : cases) {
        const finite_strip::section s = finite_strip::mesh({c.trace(c.d)}, 4);
        double area = 0;
        for (const finite_strip::strip &st : s.strips)
            area += st.t * std::hypot(s.nodes[st.j].x - s.nodes[st.i].x, s.nodes[st.j].y - s.nodes[st.i].y);
        const double foc = finite_strip::load_factor(s, finite_strip::uniform_stress(s), c.length);
        const double fn = column_curve(c.d[5], foc);
        char text[96];
        std::snprintf(text, sizeof text, "%g %g %g %g %g %g %g", c.d[0], c.d[1], c.d[2], c.d[3], c.d[4], c.d[5],
                      c.d[6]);
        for (const family &f : families) {
            int status = VD_OK;
            const std::vector<double> cap = capacities(f.code, c.shape, text, c.length, &status);
            if (status == VD_NO_MEMBER_CHECK)
                continue;
            ASSERT_EQ(cap.size(), 14u) << f.code << " " << c.shape;
            const double ratio = cap[4] / (cap[11] * fn);
            if (show)
                std::printf("%s %-18s %s at %.0f: foc %.2f, Nc %.0f / (Ae %.0f x fn %.2f) = %.3f\n", c.shape, f.code,
                            text, c.length, foc, cap[4], cap[11], fn, ratio);
            EXPECT_LE(ratio, 1.03) << f.code << " " << c.shape << " " << text << " at " << c.length;
        }
    }
}

dims random_section(std::mt19937 &random);

// The library's strip model of the top hats, the hemmed U and the lipped
// channel on its side, whose walls turn about the corners they share with
// the top plate or the web (the brims, folds or lips swinging out), against the finite strips on the rounded
// corners at member lengths: the column stress and both moments within
// 5 % below and 2 % above (its bends are chords, one strip each).
TEST(MemberCheck, StripModelOfDistortingWallsMeetsTheFiniteStrips)
{
    std::mt19937 random(4600);
    const bool show = std::getenv("ZC_SHOW_CHECK") != nullptr;
    for (const char shape : {'T', 'M', 'U', 'E'}) {
        double low = 10, high = 0;
        for (int round = 0; round < 8; ++round) {
            const dims d = random_section(random);
            const double length = std::uniform_real_distribution<double>(1500, 8000)(random);
            const finite_strip::section s =
                finite_strip::mesh(shape == 'E' ? mapped({lipped_channel(d[0], d[1], d[2], d[3], d[4])}, swap_xy)
                                                : std::vector{shape == 'T'   ? top_hat(d)
                                                              : shape == 'M' ? lipped_top_hat(d)
                                                                             : hemmed_u(d)},
                                   4);
            // The top hats' and the channel on its side's traces have the
            // top plate or web at y = 0 compressed by pi, the UC trace the
            // web at the top compressed by 0.
            const double near = shape == 'U' ? 0 : pi, far = shape == 'U' ? pi : 0;
            const double strips[3] = {finite_strip::load_factor(s, finite_strip::uniform_stress(s), length),
                                      finite_strip::load_factor(s, finite_strip::bending_stress(s, near), length),
                                      finite_strip::load_factor(s, finite_strip::bending_stress(s, far), length)};
            const zf_strip::member_loads m = zf_strip::loads(shape, d[0], d[1], d[2], d[3], d[4], length, 200000);
            const double model[3] = {m.column, m.near, m.far};
            for (int k = 0; k < 3; ++k) {
                const double ratio = model[k] / strips[k];
                low = std::min(low, ratio);
                high = std::max(high, ratio);
                EXPECT_GT(ratio, 0.95) << shape << " " << k << " " << d[0] << " " << d[1] << " " << d[2] << " " << d[3]
                                       << " " << d[4] << " at " << length;
                EXPECT_LT(ratio, 1.02) << shape << " " << k << " " << d[0] << " " << d[1] << " " << d[2] << " " << d[3]
                                       << " " << d[4] << " at " << length;
            }
        }
        if (show)
            std::printf("strip model %c: %.3f to %.3f of the finite strips\n", shape, low, high);
    }
    // The distortional mode below the member modes: the hemmed U's side
    // walls turning about the web's corners at half-wavelengths of a few
    // times the section's depth. The model's least load is the strips' there
    // (within 2 %), and the strips rise on both sides of it.
    for (int round = 0; round < 3; ++round) {
        const dims d = random_section(random);
        const finite_strip::section s = finite_strip::mesh({hemmed_u(d)}, 4);
        const zf_strip::section_distortion m = zf_strip::distortion('U', d[0], d[1], d[2], d[3], d[4], 200000);
        const struct {
            double load, length;
            std::vector<double> stress;
        } modes[] = {{m.column, m.column_length, finite_strip::uniform_stress(s)},
                     {m.far, m.far_length, finite_strip::bending_stress(s, pi)}};
        for (const auto &mode : modes) {
            ASSERT_GT(mode.load, 0) << d[0] << " " << d[1] << " " << d[2];
            double least = 1e300;
            for (int k = -2; k <= 2; ++k)
                least = std::min(least, finite_strip::load_factor(s, mode.stress, mode.length * std::pow(1.04, k)));
            EXPECT_NEAR(mode.load / least, 1.0, 0.02) << d[0] << " " << d[1] << " " << d[2] << " at " << mode.length;
            EXPECT_GT(finite_strip::load_factor(s, mode.stress, mode.length / 1.5), 1.05 * least);
            EXPECT_GT(finite_strip::load_factor(s, mode.stress, mode.length * 1.5), 1.05 * least);
        }
    }
    // A member's distortional loads come from the curves worked out only as
    // far as its length needs them, members of rising lengths extending
    // them. The column's: the whole curves' least load where its
    // half-wavelength is no longer than the member, else the member's own
    // load of one half-wave over its length, never below the least, bit for
    // bit; the near side's at most that. The far side's: the least of the curve up to the
    // member's length, so never above its own load nor above the strips'
    // load at any half-wavelength between 1.5 times the section's largest
    // dimension and the length.
    for (const char shape : {'T', 'M', 'U', 'E'}) {
        const dims d = random_section(random);
        const zf_strip::section_distortion whole = zf_strip::distortion(shape, d[0], d[1], d[2], d[3], d[4], 200000);
        for (int other = 1; other <= 4; ++other)  // the whole curves no longer kept
            zf_strip::distortion(shape, d[0], d[1], d[2], d[3], d[4] * (1 + 0.01 * other), 200000);
        for (const double length : {50.0, 300.0, 700.0, 1500.0, 3000.0, 6000.0, 20000.0, 1e6}) {
            const zf_strip::member_loads m =
                zf_strip::distortional_loads(shape, d[0], d[1], d[2], d[3], d[4], length, 200000);
            const zf_strip::member_loads own = zf_strip::loads(shape, d[0], d[1], d[2], d[3], d[4], length, 200000);
            const auto held = [&](double least, double at, double member) {
                return !(least > 0) ? 0.0 : at <= length ? least : std::max(least, member);
            };
            EXPECT_EQ(m.column, held(whole.column, whole.column_length, own.column)) << shape << " at " << length;
            // The near side also takes where its curve flattens out without a
            // minimum (a shoulder, in part): never above the minimum's rule.
            const double near = held(whole.near, whole.near_length, own.near);
            if (near > 0) {
                EXPECT_LE(m.near, near) << shape << " at " << length;
            }
            EXPECT_GE(m.near, 0) << shape << " at " << length;
            EXPECT_GT(m.far, 0) << shape << " at " << length;
            if (length >= 1.5 * std::max(d[0], d[1])) {
                EXPECT_LE(m.far, own.far) << shape << " at " << length;
            }
            if (whole.far > 0 && whole.far_length <= length) {
                EXPECT_LE(m.far, whole.far) << shape << " at " << length;
            }
            for (double l = length; l >= 1.5 * std::max(d[0], d[1]) && length < 1e5; l /= 1.07)
                EXPECT_LE(m.far, 1.005 * zf_strip::loads(shape, d[0], d[1], d[2], d[3], d[4], l, 200000).far)
                    << shape << " at " << length << ", half-wavelength " << l;
        }
    }
    // The moduli scale the loads; no length is a member braced throughout.
    const zf_strip::member_loads a = zf_strip::loads('U', 150, 100, 20, 3, 1.5, 6000, 200000);
    const zf_strip::member_loads b = zf_strip::loads('U', 150, 100, 20, 3, 1.5, 6000, 100000);
    EXPECT_NEAR(b.far / a.far, 0.5, 1e-9);
    const zf_strip::member_loads braced = zf_strip::loads('T', 150, 100, 20, 3, 1.5, 0, 200000);
    EXPECT_EQ(braced.column, 0);
    EXPECT_EQ(braced.far, 0);
}

// The boxed lipped pair turned through 90° (LF) bends about the axis along
// its webs: one web and the other channel's two lips compressed, the four
// flanges across the axis under the stress gradient. Where nothing buckles
// (fy 1 MPa) every family's effective modulus is the thin-walled
// integrator's about that axis, to the compressed face. At the yield stress,
// values worked by hand from each family's plate rules for a section whose
// lips, web and flanges are all cut back: 150 200 20 1.5 1 (web flat 145,
// flanges 195 and 193, lips 17.5), f on the outer lip's centre line. With
// E 200000 and fy 450, after 26 passes the neutral axis lies 132.229 below
// that line; lips 10.971 and 11.038 (k 0.43), web 37.781 (k 4), the flanges'
// b1 + b2 19.58 + 34.23, 19.73 + 34.58, 19.61 + 34.25, 19.70 + 34.56
// (outer, inner of the channel whose lips are compressed, then the other
// channel's inner and outer); area 740.24, I 3,641,139, Ze = I/(132.229 +
// 0.5) = 27432.84. BS 5950 takes fy as 0.84 fu = 420: yn 131.026, Ze
// 28267.15. The AISI and CSA web rule takes the tension as a magnitude (the
// same widths) with E 203395: yn 131.937, Ze 27633.59. ENV 1993-1-3 with E
// 210000: yn 131.380, Ze 28019.65.
TEST(MemberCheck, TurnedBoxedLippedPairBendsAboutTheAxisAlongItsWebs)
{
    std::mt19937 random(112);
    std::vector<dims> sections{{150, 64, 15.5, 1.5, 1.5}};
    for (int k = 0; k < 3; ++k)
        sections.push_back(random_section(random));
    for (const dims &d : sections) {
        const thin_wall::properties p = thin_wall::integrate(mapped(boxed_lipped_pair(d), swap_xy));
        const double full = p.ix / p.outer_y;
        char text[128];
        std::snprintf(text, sizeof text, "%.4f %.4f %.4f %.4f %.4f 1 1.2", d[0], d[1], d[2], d[3], d[4]);
        for (const family &f : families) {
            const std::vector<double> cap = capacities(f.code, "LF", text, 1000);
            ASSERT_EQ(cap.size(), 14u) << f.code;
            EXPECT_NEAR(cap[12], full, 0.5 + 2e-4 * full) << f.code << " " << text;
        }
    }
    const struct {
        const char *code;
        double phi, fy, ze;
    } worked[] = {{"AS/NZS 4600:2005", 0.95, 450, 27432.84},
                  {"AS/NZS 4600:1996", 0.95, 450, 27432.84},
                  {"BS5950", 1.0, 420, 28267.15},
                  {"AISI S100-07 LRFD", 0.95, 450, 27633.59},
                  {"CSA S136-2007", 0.9, 450, 27633.59},
                  {"ENV 1993-1-3:2006", 0.91, 450, 28019.65}};
    for (const auto &w : worked) {
        // 1 m long: the lateral buckling stress is the yield stress.
        const std::vector<double> cap = capacities(w.code, "LF", "150 200 20 1.5 1 450 500", 1000);
        ASSERT_EQ(cap.size(), 14u) << w.code;
        // The written words are rounded, the hand-worked moduli to 0.01.
        EXPECT_NEAR(cap[5], w.phi * w.fy * w.ze, 0.5 + w.phi * w.fy * 0.005) << w.code;
        EXPECT_NEAR(cap[12], w.ze, 0.5) << w.code;
    }
}

// Random sound dimensions (t 0.75-3, ri 0.5t-2.5t, flats well above t) and
// the yield stress and tensile strength; D B L ri t fy fu.
dims random_section(std::mt19937 &random)
{
    const auto in = [&random](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); };
    const double t = in(0.75, 3), ri = in(0.5, 2.5) * t;
    const double corner = ri + t;
    const double lip = in(3 * corner + 6 * t, 3 * corner + 20 * t);
    const double width = in(lip + 4 * corner + 10 * t, lip + 4 * corner + 60 * t);
    const double depth = in(std::max(2 * lip, width) + 4 * corner + 10 * t, 350);
    return {depth, width, lip, ri, t, in(250, 550), 600};
}

// The finite-strip sense of bending that compresses the side a capacity
// word's moment compresses: 0 compresses the trace's +y side, pi its -y
// side. `either`: both words take the lower of the two (sections symmetric
// about the bending axis, whose two senses differ by the mesh alone).
struct bending_senses {
    double positive, negative;
    bool either = false;
};

struct checked_shape {
    const char *shape;
    std::function<std::vector<path>(const dims &)> trace;
    bending_senses senses;
    // Sheets joined at intervals: plates that tie them along the whole
    // member, which carry no load of their own. A continuous tie is stiffer
    // than ties at intervals, so the strips' loads stay bounds from above.
    std::function<std::vector<path>(const dims &)> ties = nullptr;
};

// The spaced pairs' ties across the gap (its width the eighth dimension
// word): webs back to back tied at mid-depth, where each web has a node;
// toes facing each other tied toe to toe on both sides.
std::vector<path> webs_tied(const dims &d)
{
    const double x = (d[7] + d[4]) / 2;
    return {path(-x, 0, 0, d[4]).run(2 * x)};
}

std::vector<path> toes_tied(const std::vector<path> &pair)
{
    std::vector<path> ties;
    for (const thin_wall::point &p : {pair[0].points().front(), pair[0].points().back()})
        ties.push_back(path(p.x, p.y, -90, pair[0].thickness_at(1)).run(2 * p.y));
    return ties;
}

// The boxed plain pair's layers tied through their thickness where one
// flange's tip meets the other's bend, at both ends of each overlap: the
// tip and the bend's end lie t apart on one vertical.
std::vector<path> layers_tied(const dims &d)
{
    const double t = d[4], r = d[3] + t / 2, x = (d[1] + d[3]) / 2 - r, y = d[0] / 2;
    std::vector<path> ties;
    for (const double sx : {-1.0, 1.0})
        for (const double sy : {-1.0, 1.0})
            ties.push_back(path(sx * x, sy * y, sy > 0 ? -90 : 90, t).run(t));
    return ties;
}

// The boxed lipped pair with nodes where the other channel's lip tips and
// flanges' middles face its walls (the same walls as boxed_lipped_pair,
// each run cut there), and ties through the layers at those nodes.
std::vector<path> boxed_lipped_pair_cut(const dims &d)
{
    const double t = d[4], r = d[3] + t / 2, y = d[0] / 2, x = d[1] / 2, bl = d[2] - d[3] - t;
    const double outer = d[1] - 2 * r - t, inner = d[1] - 2 * r - 3 * t, web = d[0] - 2 * r - t;
    // The web's cuts face the other channel's lips: the inner one's tip
    // (t + bl below the web's top) and the outer one's (bl − t above its foot).
    const double a = t + bl, c = bl - t;
    const path one = path(x, y - r - bl, 90, t)
                         .run(bl)
                         .bend(r, 90)
                         .run(x - r)
                         .run(outer - x + r)
                         .bend(r, 90)
                         .run(a)
                         .run(web - a - c)
                         .run(c)
                         .bend(r, 90)
                         .run(x - t - r)
                         .run(inner - x + t + r)
                         .bend(r, 90)
                         .run(bl);
    return {one, one.mapped(half_turn)};
}

std::vector<path> boxed_lipped_pair_ties(const dims &d)
{
    const double t = d[4], r = d[3] + t / 2, y = d[0] / 2, x = d[1] / 2, bl = d[2] - d[3] - t;
    // The outer lip's tip to the other web, the inner lip's tip to it, and the flanges' middles.
    const std::vector<path> one = {path(x, y - r - bl, 180, t).run(t), path(x - 2 * t, -y + t + r + bl, 0, t).run(t),
                                   path(0, y, -90, t).run(t)};
    std::vector<path> ties = one;
    for (const path &p : one)
        ties.push_back(p.mapped(half_turn));
    return ties;
}

// The lipped channel closed by a plain channel, its web cut where the lips'
// tips face it; ties from the plain channel's tips to the lipped channel's
// bends and from the lips' tips to the plain web.
std::vector<path> closed_lipped_channel_cut(const dims &d)
{
    const double t = d[4], r = d[3] + t / 2, bf2 = d[1] - 2 * r, bw2 = d[0] - 2 * r + t, y = (d[0] + t) / 2;
    const double tip = (d[0] - t) / 2 - (d[2] - t / 2 - r) - r;  // the lips' tips off the axis
    const double cut = y - r - tip;
    return {path(r, y, 0, t).run(bf2).bend(r, -90).run(cut).run(bw2 - 2 * cut).run(cut).bend(r, -90).run(bf2),
            lipped_channel(d[0], d[1], d[2], d[3], t)};
}

std::vector<path> closed_lipped_channel_ties(const dims &d)
{
    const double t = d[4], r = d[3] + t / 2, y = (d[0] + t) / 2;
    const double tip = (d[0] - t) / 2 - (d[2] - t / 2 - r) - r;
    return {path(r, y, -90, t).run(t), path(r, -y, 90, t).run(t), path(d[1] - t, tip, 0, t).run(t),
            path(d[1] - t, -tip, 0, t).run(t)};
}

// Shapes traced as one connected wall, and the pairs with their ties.
std::vector<checked_shape> checked_shapes()
{
    const bending_senses symmetric{0, pi, true};
    // The web (on the trace's y = 0 line, flanges towards +y) compressed is
    // the positive sense of the channels with exchanged axes.
    const bending_senses web_down{pi, 0};
    const auto one = [](path (*f)(const dims &)) { return [f](const dims &d) { return std::vector{f(d)}; }; };
    return {
        {"LC", [](const dims &d) { return std::vector{lipped_channel(d[0], d[1], d[2], d[3], d[4])}; }, symmetric},
        {"OC", [](const dims &d) { return std::vector{plain_channel(d[0], d[1], d[3], d[4])}; }, symmetric},
        {"ZD", [](const dims &d) { return std::vector{lipped_z(d[0], d[1], d[2], d[3], d[4])}; }, symmetric},
        {"ZB", [](const dims &d) { return std::vector{lipped_z(d[0], d[1], d[2], d[3], 2 * d[4])}; }, symmetric},
        {"BX", one(box), symmetric},
        {"LE", [](const dims &d) { return mapped({lipped_channel(d[0], d[1], d[2], d[3], d[4])}, swap_xy); }, web_down},
        {"OE", [](const dims &d) { return mapped({plain_channel(d[0], d[1], d[3], d[4])}, swap_xy); }, web_down},
        // The trace has the leg along x at y = 0: pi compresses it, the positive sense.
        {"LN", one(angle), {pi, 0}},
        // The trace has the web on top: the web compressed is the positive sense.
        {"UC", one(hemmed_u), {0, pi}},
        // The traces have the top plate at the bottom: the top plate compressed is the positive sense.
        {"TH", one(top_hat), {pi, 0}},
        {"TM", one(lipped_top_hat), {pi, 0}},
        {"LD", [](const dims &d) { return back_to_back(lipped_channel(d[0], d[1], d[2], d[3], d[4]), d); }, symmetric,
         webs_tied},
        {"OD", [](const dims &d) { return back_to_back(plain_channel(d[0], d[1], d[3], d[4]), d); }, symmetric,
         webs_tied},
        {"LH", [](const dims &d) { return toe_to_toe(lipped_channel(d[0], d[1], d[2], d[3], d[4]), d); }, symmetric,
         [](const dims &d) { return toes_tied(toe_to_toe(lipped_channel(d[0], d[1], d[2], d[3], d[4]), d)); }},
        {"OH", [](const dims &d) { return toe_to_toe(plain_channel(d[0], d[1], d[3], d[4]), d); }, symmetric,
         [](const dims &d) { return toes_tied(toe_to_toe(plain_channel(d[0], d[1], d[3], d[4]), d)); }},
        {"OB", boxed_plain_pair, symmetric, layers_tied},
        {"OF", [](const dims &d) { return mapped(boxed_plain_pair(d), swap_xy); }, symmetric,
         [](const dims &d) { return mapped(layers_tied(d), swap_xy); }},
        {"LB", boxed_lipped_pair_cut, symmetric, boxed_lipped_pair_ties},
        {"LF", [](const dims &d) { return mapped(boxed_lipped_pair_cut(d), swap_xy); }, symmetric,
         [](const dims &d) { return mapped(boxed_lipped_pair_ties(d), swap_xy); }},
        {"LO", closed_lipped_channel_cut, symmetric, closed_lipped_channel_ties},
    };
}

// The distortional strength curve of the direct strength method, the
// lowest of the families' curves of a mode with strength after buckling:
// the yield load while the elastic load is above it by 1/0.561² (1/0.673²
// for a moment), then (1 − c·r)·r of it, r = (elastic/yield)^0.6 (^0.5), c
// 0.25 (0.22).
double after_buckling(double yield, double elastic, bool moment)
{
    const double r = std::pow(elastic / yield, moment ? 0.5 : 0.6);
    if (std::sqrt(yield / elastic) <= (moment ? 0.673 : 0.561))
        return yield;
    return (1 - (moment ? 0.22 : 0.25) * r) * r * yield;
}

// One section of a shape as a member of the given length in every family:
// the member compression and moment capacities never above the elastic
// finite-strip force and moment, nor above the yield force and moment with
// room for the raised yield stress of cold work and a shape factor (the
// envelope every family's curve keeps under), within 25 % (the closed forms
// leave out the cross-section's distortion, which the strips take in at
// shorter lengths). Where the strips' load rises from the member's length
// to 1.5 times it, the load at that length is no member mode but the
// rising side of a local or distortional one (a member mode's load falls
// with its length): the section buckles in it in shorter half-waves and
// keeps strength beyond it, so the capacity is held to the distortional
// strength curve of that load instead. Worst ratios go into `worst`
// (compression, positive, negative).
//
// `limits`: how far above the elastic load and the yield load or moment a
// capacity may lie; by default 25 % over the elastic one and 25 % over the
// yield one with the room above.
struct limits {
    double elastic = 1.25, yield = 1.25 * 1.25;
    // The elastic limit raised for the families whose modulus is above the
    // strips' 200000 (AISI S100 and CSA S136 203395, ENV 1993-1-3 210000).
    bool per_modulus = false;
};

double modulus_of(const family &f)
{
    const std::string code = f.code;
    if (code.rfind("AISI", 0) == 0 || code.rfind("CSA", 0) == 0)
        return 203395.0;
    return code.rfind("ENV", 0) == 0 ? 210000.0 : 200000.0;
}

void check_member(const checked_shape &c, const dims &d, double length,
                  std::map<std::string, std::array<double, 3>> &worst, const limits &lim = {})
{
    char text[160];
    int used = std::snprintf(text, sizeof text, "%.4f %.4f %.4f %.4f %.4f %.1f %.1f", d[0], d[1], d[2], d[3], d[4],
                             d[5], d[6]);
    if (d.size() > 7)
        std::snprintf(text + used, sizeof text - used, " %.4f", d[7]);
    Text props;
    if (VdProp(c.shape, text, &props.t) != VD_OK)
        return;
    const std::vector<std::string> pw = zeltcodes_test::words(props.str());
    const double area = std::strtod(pw[1].c_str(), nullptr), zx = std::strtod(pw[14].c_str(), nullptr);
    const std::vector<path> walls = c.trace(d);
    std::vector<path> tied = walls;
    if (c.ties)
        for (const path &p : c.ties(d))
            tied.push_back(p);
    const finite_strip::section s = finite_strip::mesh(tied, 4);
    if (c.ties) {
        // Each tie is cut into four strips and joined at both ends: three new nodes.
        const std::size_t joined = finite_strip::mesh(walls, 4).nodes.size() + 3 * c.ties(d).size();
        ASSERT_EQ(s.nodes.size(), joined) << c.shape << " " << text << ": a tie left unjoined";
    }
    // The force on the walls alone: the ties carry none of the member's load.
    double strip_area = 0;
    const finite_strip::section bare = finite_strip::mesh(walls, 4);
    for (const finite_strip::strip &st : bare.strips)
        strip_area +=
            st.t * std::hypot(bare.nodes[st.j].x - bare.nodes[st.i].x, bare.nodes[st.j].y - bare.nodes[st.i].y);
    const std::vector<double> stresses[3] = {finite_strip::uniform_stress(s),
                                             finite_strip::bending_stress(s, c.senses.positive),
                                             finite_strip::bending_stress(s, c.senses.negative)};
    // The elastic loads at a half-wavelength: force, positive and negative moment.
    const auto elastic = [&](double at) {
        std::array<double, 3> e{};
        for (int k = 0; k < 3; ++k)
            e[k] = finite_strip::load_factor(s, stresses[k], at) * (k == 0 ? strip_area : 1.0);
        if (c.senses.either)
            e[1] = e[2] = std::min(e[1], e[2]);
        return e;
    };
    const std::array<double, 3> at_length = elastic(length);
    std::array<double, 3> longer{};  // at 1.5 times the length, worked out where needed
    const double yield[3] = {area * d[5], zx * d[5], zx * d[5]};
    for (const family &f : families) {
        int status = VD_OK;
        const std::vector<double> cap = capacities(f.code, c.shape, text, length, &status);
        if (status == VD_NO_MEMBER_CHECK)
            continue;
        // A refused record's words read as zeros: every bound would hold.
        EXPECT_EQ(status, VD_OK) << f.code << " " << c.shape << " [" << text << "] at " << length;
        ASSERT_EQ(cap.size(), 14u) << f.code << " " << c.shape << " " << text;
        // Losing width never adds modulus: the effective moduli (words 12
        // and 13, whole numbers) of a section symmetric about its bending
        // axis stay at most its gross one.
        if (c.senses.either) {
            for (int word : {12, 13})
                EXPECT_LE(cap[word], zx + 0.5) << f.code << " " << c.shape << " [" << text << "] word " << word;
        }
        // The member moments unfactored: the elastic moment bounds the
        // nominal capacity itself.
        const double got[3] = {cap[4], cap[6] / f.phi_b, cap[8] / f.phi_b};
        std::array<double, 3> &w = worst[f.code];
        const double elastic_limit = lim.elastic * (lim.per_modulus ? modulus_of(f) / 200000.0 : 1.0);
        for (int k = 0; k < 3; ++k) {
            double strip_bound = at_length[k];
            if (got[k] > elastic_limit * strip_bound) {
                if (longer[0] == 0)
                    longer = elastic(1.5 * length);
                if (longer[k] > at_length[k])
                    strip_bound = std::max(at_length[k], after_buckling(yield[k], at_length[k], k > 0));
            }
            // The ratio to the lower of the two limits, each with its room.
            const double ratio = std::max(got[k] / (elastic_limit * strip_bound), got[k] / (lim.yield * yield[k]));
            w[k] = std::max(w[k], ratio);
            EXPECT_LE(ratio, 1.0) << f.code << " " << c.shape << " [" << text << "] at " << length << " word "
                                  << (k == 0 ? 4 : 4 + 2 * k) << ": " << got[k] << " against the strips' "
                                  << strip_bound << " and the yield " << yield[k] << " (elastic " << at_length[k]
                                  << ")";
        }
    }
}

// For every traced shape and family, random sections and lengths (another
// draw than CI's with ZC_CHECK_SEED), and the records other draws found
// above their bounds before the mends that hold them now.
TEST(MemberCheck, CapacitiesNeverExceedTheFiniteStripElasticLoads)
{
    const bool show = std::getenv("ZC_SHOW_CHECK") != nullptr;
    const char *seed = std::getenv("ZC_CHECK_SEED");
    std::mt19937 random(seed ? static_cast<unsigned>(std::strtoul(seed, nullptr, 10)) : 79u);
    struct found {
        const char *shape;
        dims d;
        double length;
    };
    const found table[] = {
        // The channel on its side with the lips compressed, its flanges
        // turning about the web's corners: Mb- was 1.6 to 1.7 times the
        // elastic moment in every family.
        {"LE", {217.7007, 154.4098, 30.6533, 1.7599, 1.9369, 442.2, 600}, 2153.5765},
        {"LE", {341.7320, 204.9269, 54.9787, 5.0049, 2.0352, 529.0, 600}, 2174.3636},
        // The turned boxed pair bent on the upright pair's elements about the
        // axis across its webs: AS/NZS 4600:2005 φMs 93.4 kN m against its
        // own Zf·fy of 47.6 kN m, every family 1.5 to 2 times the bound.
        {"LF", {330.1, 130.0, 37.7, 4.83, 2.53, 337.8, 600}, 6400},
        // Members whose length lies on the rising side of a local or
        // distortional mode: the Z's web 300 thicknesses deep, the channel
        // near its distortional half-wavelength (BS 5950, with no
        // distortional curve, 1.25 times the elastic load).
        {"ZD", {329.8028, 85.2525, 24.6675, 1.2040, 1.0773, 529.5, 600}, 2085.9212},
        {"LC", {273.1596, 97.5072, 39.0690, 3.4651, 1.6315, 493.3, 600}, 1623.6608},
    };
    for (const checked_shape &c : checked_shapes()) {
        std::map<std::string, std::array<double, 3>> worst;  // family: compression, positive, negative
        for (const found &f : table)
            if (std::string(f.shape) == c.shape)
                check_member(c, f.d, f.length, worst);
        // The pairs' meshes are twice as large: fewer of them.
        for (int round = 0; round < (c.ties ? 4 : 6); ++round) {
            dims d = random_section(random);
            if (c.shape[1] == 'D' || c.shape[1] == 'H')
                d.push_back(std::uniform_real_distribution<double>(2 * d[4], 40)(random));  // the gap
            const double length = std::uniform_real_distribution<double>(1500, 8000)(random);
            check_member(c, d, length, worst);
        }
        if (show)
            for (const auto &[code, w] : worst)
                std::printf("%s %-18s worst Nc %.3f  Mb+ %.3f  Mb- %.3f\n", c.shape, code.c_str(), w[0], w[1], w[2]);
    }
}

// The turned boxed plain pair and the angle over many sections: the pair
// from square to twelve times as deep as wide, up to 400 mm (its compressed
// web slender where deep), the angle with equal and unequal legs, members
// of 1.5 to 8 m. The steel is given
// fu = fy, so no family may raise its yield stress for cold work: every
// nominal moment is at most the yield moment Zx·fy, and at most the strips'
// elastic moment of its own sense within 8 % (the angle's closed form on
// square corners lies up to 7.7 % above the strips on the round ones, for
// stocky legs with large corners and very unequal legs; before it took the
// moment about the principal axes it lay up to 28 % above).
TEST(MemberCheck, TurnedBoxedPairAndAngleMomentsStayUnderTheStripsAndTheYieldMoment)
{
    std::mt19937 random(11114);
    const auto in = [&random](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); };
    const bool show = std::getenv("ZC_SHOW_CHECK") != nullptr;
    const limits lim{1.08, 1.0 + 1e-6};
    for (const checked_shape &c : checked_shapes()) {
        const bool pair = std::string(c.shape) == "OF";
        if (!pair && std::string(c.shape) != "LN")
            continue;
        std::map<std::string, std::array<double, 3>> worst;
        for (int round = 0; round < 300; ++round) {
            // fy to a tenth, as the record gives it to the library.
            const double t = in(0.75, 3), ri = in(0.5, 2.5) * t, corner = ri + t;
            const double fy = std::round(in(250, 550) * 10) / 10;
            dims d;
            if (pair) {
                const double width = in(std::max(2 * corner + 8 * t, 25.0), 120);
                d = {std::clamp(width * in(0.6, 12), 2 * corner + 8 * t, 400.0), width, 0, ri, t, fy, fy};
            } else {
                const double depth = in(2 * corner + 6 * t, 150);
                d = {depth, round % 3 == 0 ? depth : in(2 * corner + 6 * t, 150), 0, ri, t, fy, fy};
            }
            check_member(c, d, in(1500, 8000), worst, lim);
        }
        if (show)
            for (const auto &[code, w] : worst)
                std::printf("%s %-18s worst Mb+ %.3f  Mb- %.3f of the limits\n", c.shape, code.c_str(), w[1], w[2]);
    }
}

// The boxed lipped pair and the lipped channel closed by a plain one over
// many sections, from square to nine times as deep as wide, members of 1.5
// to 40 m (evenly on logarithms), fu = fy (no raise for cold work): every
// nominal moment at most the yield moment Zx·fy, and at most the strips'
// elastic moment within 5 % (AISI S100 and CSA S136 take E 1.7 % higher,
// ENV 1993-1-3 5 %: the limit is raised as much). The closed-section formula
// π·√(G·J·E·Iy)/L keeps the box's shape (and takes J of the outside
// dimensions): a deep narrow box racks as it buckles, and that formula lay
// up to 1.3 times above the strips at 8 m, 1.2 at 12 m, the member moments
// of the pairs 1.1 to 1.24 times. The library's strip model of the box (one
// half of it, the flanges two sheets, the pair's webs lapped by the lips)
// lay up to 1.10 times the strips beyond 12 m while its sheets sheared
// together (271.9 33.4 15.7 t 1.81 1.073 at 12 m, 1.10 at 50 m); they shear
// as one now (the model lies 0.78 to 1.04 times the strips for the pair, the
// squat boxes' moments far above their yield moment lowest, and 0.73 to 0.97
// for the closed channel). Beyond 40 m the strips themselves start to lose
// their digits: there
// every moment, to the library's longest member (1e9 mm), stays at most the
// closed-section moment of the undistorted box with its cell's J worked
// from the centre lines by Bredt's formula, each wall at the thickness of
// all its layers (an upper bound: the box only loses by racking).
// The members of a box from 40 m to the library's longest: every nominal
// moment at most the undistorted box's closed-section moment π·√(G·J·E·Iy)/L
// with Iy of the record and J = 4·A²/∮ds/t of the centre-line cell (the
// pair: D − 2t by B − t, the flanges of two layers, each web's flat under
// the other channel's lip of two; the closed channel: D by B, its flanges
// of two), G = E/2.6, the moment of each family's E.
void check_longest_members(const checked_shape &c, const dims &d)
{
    const bool pair = std::string(c.shape) == "LB";
    const double t = d[4], r = d[3] + t / 2;
    const double h = pair ? d[0] - 2 * t : d[0], b = pair ? d[1] - t : d[1];
    const double lap = pair ? std::clamp(d[2] - t - r, 0.0, h / 2) : 0;  // a lip's flat and its bend
    const double path = 2 * b / (2 * t) + 2 * ((h - 2 * lap) / t + 2 * lap / (2 * t));
    const double j = 4 * (h * b) * (h * b) / path;
    char text[160];
    std::snprintf(text, sizeof text, "%.4f %.4f %.4f %.4f %.4f %.1f %.1f", d[0], d[1], d[2], d[3], d[4], d[5], d[6]);
    Text props;
    ASSERT_EQ(VdProp(c.shape, text, &props.t), VD_OK) << text;
    const double iy = std::strtod(zeltcodes_test::words(props.str())[6].c_str(), nullptr);
    for (const family &f : families) {
        const double e = modulus_of(f);
        for (const double length : {40000.0, 120000.0, 1e6, 1e8, 1e9}) {
            int status = VD_OK;
            const std::vector<double> cap = capacities(f.code, c.shape, text, length, &status);
            if (status == VD_NO_MEMBER_CHECK)
                break;
            ASSERT_EQ(status, VD_OK) << f.code << " " << c.shape << " [" << text << "] at " << length;
            const double closed = pi / length * std::sqrt(e / 2.6 * j * e * iy);
            for (const int word : {6, 8})
                EXPECT_LE(cap[word] / f.phi_b, closed + 1.0)
                    << f.code << " " << c.shape << " [" << text << "] at " << length << " word " << word;
        }
    }
}

TEST(MemberCheck, BoxedPairMomentsStayUnderTheStripsAndTheYieldMoment)
{
    std::mt19937 random(4142);
    const auto in = [&random](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); };
    const bool show = std::getenv("ZC_SHOW_CHECK") != nullptr;
    struct found {
        const char *shape;
        dims d;
        double length;
    };
    // The sections the mends were found on: 1.17 to 1.21 (LB), 1.10 to 1.12
    // (LO) times the strips before the strip model of the box; 1.07 at 12 m
    // (LB) with the sheets shearing together.
    const found table[] = {
        {"LB", {246.5, 33.6, 9.4, 1.5, 1.5, 450, 450}, 7981},
        {"LB", {250, 35, 10, 1.5, 1.5, 450, 450}, 12000},
        {"LO", {294.6, 33.9, 11.6, 1.63, 1.63, 450, 450}, 7244},
        {"LB", {271.9, 33.4, 15.7, 1.81, 1.81, 450, 450}, 12000},
        {"LB", {227.9, 34.2, 30.2, 2.11, 2.11, 450, 450}, 12000},
        {"LB", {271.9, 33.4, 15.7, 1.81, 1.81, 450, 450}, 40000},
    };
    for (const checked_shape &c : checked_shapes()) {
        if (std::string(c.shape) != "LB" && std::string(c.shape) != "LO")
            continue;
        std::map<std::string, std::array<double, 3>> worst;
        for (const found &f : table)
            if (std::string(f.shape) == c.shape) {
                check_member(c, f.d, f.length, worst, {1.05, 1.0 + 1e-6, true});
                check_longest_members(c, f.d);
            }
        for (int round = 0; round < 40; ++round) {
            const double t = in(0.75, 3), ri = in(0.5, 2.5) * t, corner = ri + t;
            const double fy = std::round(in(250, 550) * 10) / 10;
            const double width = in(std::max(2 * corner + 8 * t, 25.0), 120);
            const double lip = in(corner + 3 * t, std::min(width / 2, corner + 25 * t));
            const dims d{std::clamp(width * in(1, 9), 2 * corner + 8 * t, 400.0), width, lip, ri, t, fy, fy};
            check_member(c, d, 1500 * std::pow(40000.0 / 1500, in(0, 1)), worst, {1.05, 1.0 + 1e-6, true});
            if (round % 8 == 0)
                check_longest_members(c, d);
        }
        if (show)
            for (const auto &[code, w] : worst)
                std::printf("%s %-18s worst Mb+ %.3f  Mb- %.3f of the limits\n", c.shape, code.c_str(), w[1], w[2]);
    }
}

// Sections of every shape, real and sound, under every family: each answers
// with its capacities (a real section is never refused), and the effective
// moduli of the shapes symmetric about their bending axis stay at most the
// gross one; with fu = fy (no raise for cold work) their section and member
// moments stay at most the yield moment Zx·fy. Thicknesses 0.4 to 3.2 mm,
// inside radii 0 to 3 t, flats of 12 to the codes' 200 thicknesses, members
// braced throughout or 0.3 to 12 m long; first the sections found refused
// or above the gross modulus before: deep thin lipped C and Z sections
// (their web's rotational stiffness in the distortional stress below zero),
// nested Z's of an inside radius below half a sheet, plain channels on their
// side whose deep web puts the axis before the flanges' flats, and the
// boxed lipped pair and the closed lipped channel above their gross modulus.
// Capacities that do not exist stay refused, and the flats are drawn so as
// to have them: BS 5950's tension takes a 12 t hole out of each connected
// flat (none is left of a narrower one), and the web crippling of AS/NZS
// 4600:1996 and BS 5950 falls to nothing at some 550 thicknesses deep.
TEST(MemberCheck, RealSectionsGetTheirCapacitiesInEveryFamily)
{
    struct given {
        const char *shape, *dims;
    };
    const given table[] = {
        {"LC", "250 40 10 1.2 1.2 450 450"},
        {"ZD", "250 40 10 1.2 1.2 450 450"},
        {"LC", "200 40 10 1 1 450 450"},
        {"ZD", "200 40 10 1 1 450 450"},
        {"LC", "300 50 15 1.5 1.5 450 450"},
        {"ZD", "300 50 15 1.5 1.5 450 450"},
        {"LC", "250 50 15 1 1 450 450"},
        {"ZD", "250 50 15 1 1 450 450"},
        {"LC", "262.3 38.5 15.7 1.74 1.74 450 450"},
        {"LD", "250 40 10 1.2 1.2 450 450 12"},
        {"LE", "250 40 10 1.2 1.2 450 450"},
        {"ZB", "250 40 10 1.2 1.2 450 450"},
        {"ZB", "200 75 20 0.5 1.5 450 450"},
        {"ZB", "238.9776 89.1865 17.5287 0.1544 2.2671 423.7 423.7"},
        {"OE", "394.4502 29.2582 35.5635 7.707 3.0498 315.5 315.5"},
        {"OE", "283.6822 24.8031 8.778 4.1696 1.8202 430 430"},
        {"LB", "250 35 10 1.5 1.5 450 450"},
        {"LO", "156.1 48.1 21 2.18 2.18 450 450"},
        {"LB", "250 35 10 1.5 3 450 450"},
    };
    const char *const shapes[] = {"LC", "OC", "ZD", "ZB", "BX", "LE", "OE", "LN", "UC", "TH",
                                  "TM", "LD", "OD", "LH", "OH", "OB", "OF", "LB", "LF", "LO"};
    const auto symmetric = [](const std::string &shape) {
        for (const char *s : {"LC", "OC", "ZD", "ZB", "BX", "LD", "OD", "LH", "OH", "OB", "OF", "LB", "LF", "LO"})
            if (shape == s)
                return true;
        return false;
    };
    std::mt19937 random(4141);
    const auto in = [&random](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); };
    std::vector<given> cases(std::begin(table), std::end(table));
    std::vector<std::string> texts;
    texts.reserve(20 * 40);
    for (const char *shape : shapes)
        for (int k = 0; k < 40; ++k) {
            const double t = in(0.4, 3.2), ri = in(0, 3) * t, corner = ri + t;
            const double fy = std::round(in(250, 550) * 10) / 10;
            const double depth = in(2 * corner + 14 * t, std::min(400.0, 200 * t + 2 * corner));
            const double width = in(2 * corner + 14 * t, std::min({150.0, 200 * t + 2 * corner, depth}));
            const double lip = in(corner + 2 * t, std::min(40.0, 60 * t + corner));
            char text[160];
            int used = std::snprintf(text, sizeof text, "%.4f %.4f %.4f %.4f %.4f %.1f %.1f", depth, width, lip, ri, t,
                                     fy, fy);
            if (shape[0] != 'Z' && (shape[1] == 'D' || shape[1] == 'H'))
                std::snprintf(text + used, sizeof text - used, " %.4f", in(2 * t, 40));  // the gap
            texts.push_back(text);
            cases.push_back({shape, texts.back().c_str()});
        }
    int checked = 0;
    for (const given &g : cases) {
        Text props;
        if (VdProp(g.shape, g.dims, &props.t) != VD_OK)
            continue;  // not a sound section
        const std::vector<std::string> pw = zeltcodes_test::words(props.str());
        const double zx = std::strtod(pw[14].c_str(), nullptr);
        const std::vector<std::string> dw = zeltcodes_test::words(g.dims);
        const double fy = std::strtod(dw[5].c_str(), nullptr), fu = std::strtod(dw[6].c_str(), nullptr);
        for (const double length : {0.0, in(300, 12000)}) {
            for (const family &f : families) {
                int status = VD_OK;
                const std::vector<double> cap = capacities(f.code, g.shape, g.dims, length, &status);
                if (status == VD_NO_MEMBER_CHECK)
                    continue;
                ++checked;
                EXPECT_EQ(status, VD_OK) << f.code << " " << g.shape << " [" << g.dims << "] at " << length;
                if (status != VD_OK || !symmetric(g.shape))
                    continue;
                for (int word : {12, 13})
                    EXPECT_LE(cap[word], zx + 0.5) << f.code << " " << g.shape << " [" << g.dims << "] word " << word;
                if (fu != fy)
                    continue;
                // Word 5 and 6 factored: at most φ 1 on the yield moment.
                for (int word : {5, 6, 7, 8})
                    EXPECT_LE(cap[word], zx * fy + 0.5)
                        << f.code << " " << g.shape << " [" << g.dims << "] at " << length << " word " << word;
            }
        }
    }
    EXPECT_GT(checked, 3000);
}

}  // namespace
}  // namespace member_checks

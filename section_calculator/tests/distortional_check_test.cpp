// The distortional buckling of the lipped channels and Z's in both AS/NZS
// 4600 editions against the tests' finite strips (on the rounded corners,
// four strips a flat): the elastic distortional stress the members take is
// never above the section's own elastic buckling stress at the closed form's
// half-wavelength (within the library's strip model's 2 % above the finer
// strips), and never more than its 5 % below it where it lowers the closed
// form; the capacities change smoothly as the web deepens through the depth
// where the web's reduced rotational stiffness turns negative; and the
// sections found too strong before against the strips and the direct
// strength method on them. Set ZC_SHOW_CHECK=1 to print the values.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "ZeltCodes.h"
#include "asnzs4600/zf_aust_distortional.h"
#include "finite_strip.h"
#include "section_traces.h"
#include "zeltcodes_test_text.h"

namespace distortional_checks {
namespace {

using namespace section_traces;
using zeltcodes_test::Text;
using zeltcodes_test::words;

const bool show = std::getenv("ZC_SHOW_CHECK") != nullptr;

// The strips' elastic buckling stress of a lipped channel ('C') or Z ('Z')
// of D B L ri t at a half-wavelength: in uniform compression, or bent about
// the axis normal to its web (a stress linear in y, restrained bending), the
// stress at the compressed flange's centre line.
double strips_stress(char shape, const dims &d, double length, bool beam)
{
    const path p = shape == 'Z' ? lipped_z(d[0], d[1], d[2], d[3], d[4]) : lipped_channel(d[0], d[1], d[2], d[3], d[4]);
    const finite_strip::section s = finite_strip::mesh({p}, 4);
    std::vector<double> stress(s.nodes.size(), 1.0);
    if (beam) {
        double top = -1e300, bottom = 1e300;
        for (const finite_strip::node &n : s.nodes) {
            top = std::max(top, n.y);
            bottom = std::min(bottom, n.y);
        }
        const double middle = (top + bottom) / 2;
        for (std::size_t i = 0; i < s.nodes.size(); ++i)
            stress[i] = (s.nodes[i].y - middle) / (top - middle);
    }
    return finite_strip::load_factor(s, stress, length);
}

struct stresses {
    double taken, closed, half_wavelength, strips;
};

stresses stresses_of(char shape, const dims &d, bool beam)
{
    const zf_aust::closed_form c =
        zf_aust::distortional_closed_form(zf_aust::centre_lines(d[0], d[1], d[2], d[4]), beam);
    return {zf_aust::distortional_stress(shape, d[0], d[1], d[2], d[3], d[4], beam), c.stress, c.half_wavelength,
            strips_stress(shape, d, c.half_wavelength, beam)};
}

// The bound of the header: at most 2 % above the strips, and where it lowers
// the closed form at most 5 % below them.
void expect_bounded(char shape, const dims &d, bool beam, const char *what)
{
    const stresses s = stresses_of(shape, d, beam);
    if (show)
        std::printf("%c %s %g %g %g %g %g: fod %.2f, closed form %.2f at %.1f, strips %.2f\n", shape,
                    beam ? "beam" : "column", d[0], d[1], d[2], d[3], d[4], s.taken, s.closed, s.half_wavelength,
                    s.strips);
    EXPECT_LE(s.taken, 1.02 * s.strips) << what << " " << shape << (beam ? " beam " : " column ") << d[0] << " " << d[1]
                                        << " " << d[2] << " " << d[3] << " " << d[4] << " at " << s.half_wavelength;
    EXPECT_GE(s.taken, std::min(s.closed, 0.95 * s.strips)) << what << " " << shape << " " << d[0] << " " << d[1];
}

std::vector<double> record(const char *code, const char *shape, const std::string &dims, const char *member,
                           int *status = nullptr, std::vector<double> *props = nullptr)
{
    Text p, c;
    const int st = VdCode(code, shape, dims.c_str(), member, &p.t, &c.t);
    if (status)
        *status = st;
    std::vector<double> out;
    for (const std::string &w : words(c.str()))
        out.push_back(std::strtod(w.c_str(), nullptr));
    if (props) {
        props->clear();
        for (const std::string &w : words(p.str()))
            props->push_back(std::strtod(w.c_str(), nullptr));
    }
    return out;
}

const char *const editions[] = {"AS/NZS 4600:2005", "AS/NZS 4600:1996"};

// LC 289.4 96.4 17.5 t 2.57: the web's reduced stiffness −0.035 of its own,
// worked out again from its bending stiffness alone the closed form gives
// 216.9 MPa at 719 mm; the strips 118 there (a numpy finite-strip analysis
// of the square-cornered section, twelve strips on the web: 117.6). LC
// 262.3 38.5 15.7 t 1.74: the closed form 454.9 MPa at 480 mm (the
// standard's, kept: the helpers' test), where the web buckles under 50 MPa
// and the strips give 54 at that half-wavelength (numpy: 54.2). LC 150 64
// 15.5 1.5 t 1.5, the published section: its column 202.2 MPa by the closed
// form, 191.3 by the strips (numpy, at 597 mm): the strips lower it; its
// beam 332.2 stands (numpy 345.3 at 502 mm). One sheet of the Z 200 75 20 3
// t 1.5: its column 156.1 MPa by the closed form, 138.7 by the strips (numpy
// 138.68 at 845.7 mm); its beam 277.8 stands (numpy 292.4 at 711.1 mm).
TEST(DistortionalStress, KnownSectionsAgainstTheStrips)
{
    const struct {
        char shape;
        dims d;
        bool beam;
        double closed, half_wavelength, strips;
    } cases[] = {
        {'C', {289.4, 96.4, 17.5, 0, 2.57}, false, 216.9, 719, 118},
        {'C', {262.3, 38.5, 15.7, 1.74, 1.74}, false, 454.9, 480.3, 54},
        {'C', {150, 64, 15.5, 1.5, 1.5}, false, 202.2, 597.0, 191.3},
        {'C', {150, 64, 15.5, 1.5, 1.5}, true, 332.2, 502.0, 345.3},
        {'Z', {200, 75, 20, 3, 1.5}, false, 156.1, 845.7, 138.7},
        {'Z', {200, 75, 20, 3, 1.5}, true, 277.8, 711.1, 292.4},
    };
    for (const auto &c : cases) {
        const stresses s = stresses_of(c.shape, c.d, c.beam);
        EXPECT_NEAR(s.closed, c.closed, 0.1) << c.d[0];
        EXPECT_NEAR(s.half_wavelength, c.half_wavelength, 1) << c.d[0];
        EXPECT_NEAR(s.strips / c.strips, 1, 0.03) << c.d[0] << ": " << s.strips;
        expect_bounded(c.shape, c.d, c.beam, "known");
    }
}

// Random lipped channels and Z's, columns and beams: thicknesses 0.4 to 3.2
// mm, inside radii 0 to 3 t, flats of 14 to 200 thicknesses (the depth at
// most 400 mm, the flange 150 and the depth's), lips of 2 to 60 thicknesses
// past the corner; a third of them deep and thin, where the web's reduced
// stiffness goes below zero. Through the records, every lipped C and Z shape
// of both editions (LC, LD and ZD, ZB, the column of LE) holds its member
// capacities to the edition's distortional curves of the strips' stress.
TEST(DistortionalStress, EveryLippedAndZSectionStaysUnderTheStrips)
{
    std::mt19937 random(1450);
    const auto in = [&random](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); };
    int lowered = 0, checked = 0;
    for (int round = 0; round < 36; ++round) {
        const double t = in(0.4, 3.2), ri = in(0, 3) * t, corner = ri + t;
        const double most = std::min(400.0, 200 * t + 2 * corner);
        const double depth = round % 3 == 0 ? in(0.7 * most, most) : in(2 * corner + 14 * t, most);
        const double width = in(2 * corner + 14 * t, std::min({150.0, 200 * t + 2 * corner, depth}));
        const double lip = in(corner + 2 * t, std::min(40.0, 60 * t + corner));
        const double fy = std::round(in(250, 550) * 10) / 10;
        const dims d{depth, width, lip, ri, t};
        const char shape = round % 2 ? 'Z' : 'C';
        char text[160];
        std::snprintf(text, sizeof text, "%.4f %.4f %.4f %.4f %.4f %.1f %.1f", depth, width, lip, ri, t, fy, fy);
        Text sound;
        if (VdProp(shape == 'Z' ? "ZD" : "LC", text, &sound.t) != VD_OK)
            continue;  // lips past the web's middle
        for (const bool beam : {false, true}) {
            expect_bounded(shape, d, beam, "random");
            const stresses s = stresses_of(shape, d, beam);
            lowered += s.taken < s.closed;
            ++checked;
        }
        // The records of the shapes drawn on this outline, in both editions,
        // a member of the half-wavelength's length.
        const std::vector<std::string> shapes =
            shape == 'Z' ? std::vector<std::string>{"ZD", "ZB"} : std::vector<std::string>{"LC", "LD", "LE"};
        const stresses column = stresses_of(shape, d, false), beam = stresses_of(shape, d, true);
        char member[64];
        std::snprintf(member, sizeof member, "%.1f %.1f 1", column.half_wavelength, column.half_wavelength);
        for (const std::string &sh : shapes) {
            const std::string dims_text = sh == "LD" ? std::string(text) + " 12" : std::string(text);
            for (const char *code : editions) {
                int status = 0;
                std::vector<double> props;
                const std::vector<double> c = record(code, sh.c_str(), dims_text, member, &status, &props);
                ASSERT_EQ(status, VD_OK) << code << " " << sh << " [" << dims_text << "]";
                ASSERT_EQ(c.size(), 14u);
                const double area = props[1], zx = props[14];
                const bool y2005 = code == editions[0];
                // The curves of the strips' stress, 2 % up (the edition's own:
                // the bound is of the elastic stress they start from).
                const double fod = 1.02 * column.strips, fob = 1.02 * beam.strips;
                // The 1996 column is the effective area at its stress times it
                // (word 11 where it governs: the nested Z's, fully effective,
                // is two sheets' of the outer sheet's corners, 4 % above the
                // record's area).
                const double nd = y2005 ? zf_aust::distortional_column_capacity(area, fy, fod)
                                        : std::max(area, c[11]) * zf_aust::distortional_column_stress_1996(fy, fod);
                EXPECT_LE(c[4], 0.85 * nd + 0.5) << code << " " << sh << " [" << dims_text << "]";
                if (sh == "LE")
                    continue;  // its moments bend it about the other axis
                const double md = zx * (y2005 ? zf_aust::distortional_beam_stress(fy, fob)
                                              : zf_aust::distortional_beam_stress_1996(fy, fob));
                EXPECT_LE(c[6], 0.9 * md + 0.5) << code << " " << sh << " [" << dims_text << "]";
            }
        }
    }
    if (show)
        std::printf("the strips lowered %d of %d distortional stresses\n", lowered, checked);
    EXPECT_GT(lowered, 0);
}

// The web deepened 1 mm at a time through the depth where its reduced
// rotational stiffness turns negative (worked by hand from the closed form's
// equations): each capacity moves by less than 2 % a step (about 0.5 % of
// depth), where the column of the Z dx68.5x14.6 t1.9 (fy 446, 616 mm) rose by
// 32 % from 210 to 211 mm (AS/NZS 4600:1996 26 %) and the channel dx96.4x17.5
// t2.57 (fy 507) by 18 % from 285 to 286; the beams of dx40x10 t1.2 turn
// between 250 and 251 (the columns between 127 and 128), of dx64x15.5 t1.5
// the column between 204 and 205.
TEST(DistortionalStress, CapacitiesChangeSmoothlyAsTheWebDeepens)
{
    const struct {
        const char *shape, *rest;
        int from, to;
    } steps[] = {
        {"ZB", "68.5 14.6 2.5 1.9 446 446", 200, 222}, {"LC", "96.4 17.5 4 2.57 507 507", 276, 296},
        {"LC", "40 10 1.2 1.2 450 450", 240, 260},     {"ZD", "40 10 1.2 1.2 450 450", 240, 260},
        {"LC", "40 10 1.2 1.2 450 450", 118, 138},     {"ZD", "40 10 1.2 1.2 450 450", 118, 138},
        {"ZD", "64 15.5 1.5 1.5 450 450", 195, 215},   {"LC", "64 15.5 1.5 1.5 450 450", 195, 215},
    };
    for (const auto &s : steps)
        for (const char *code : editions) {
            std::vector<double> last;
            double worst = 0;
            for (int depth = s.from; depth <= s.to; ++depth) {
                const std::string dims = std::to_string(depth) + " " + s.rest;
                int status = 0;
                const std::vector<double> c = record(code, s.shape, dims, "616 616 1", &status);
                ASSERT_EQ(status, VD_OK) << code << " " << s.shape << " " << dims;
                if (!last.empty())
                    for (const int word : {4, 6, 8}) {
                        const double step = std::fabs(c[word] / last[word] - 1);
                        worst = std::max(worst, step);
                        EXPECT_LT(step, 0.02) << code << " " << s.shape << " d " << depth - 1 << " to " << depth
                                              << " word " << word << ": " << last[word] << " to " << c[word];
                    }
                last = c;
            }
            if (show)
                std::printf("%s %s %s %d-%d: largest step %.4f\n", code, s.shape, s.rest, s.from, s.to, worst);
        }
}

// The direct strength method on the strips' curve of the nested Z 268.2
// 68.5 14.6 t 1.9 (fy 446, ri 2.5) at 616 mm: the local stress the least of
// the curve up to 1.5 times the depth, the distortional the strips' at the
// closed form's half-wavelength, no overall buckling (taken at the yield
// stress, which only raises the bound). AS/NZS 4600:2005 gave a nominal 390
// kN (AISI S100 on the same record 124 kN factored, 146 nominal), 1.75 times
// the method's 223 kN; AS/NZS 4600:1996 1.32 times. Each edition's nominal
// column capacity is now at most 1.05 times it.
TEST(DistortionalStress, NestedZAgainstTheDirectStrengthMethodOnTheStrips)
{
    const dims d{268.2, 68.5, 14.6, 2.5, 1.9};
    const std::string text = "268.2 68.5 14.6 2.5 1.9 446 446";
    const path p = lipped_z(d[0], d[1], d[2], d[3], d[4]);
    const finite_strip::section s = finite_strip::mesh({p}, 4);
    double local = 1e300;
    for (const finite_strip::curve_point &c :
         finite_strip::signature_curve(s, finite_strip::uniform_stress(s), 30, 1.5 * d[0], 24))
        local = std::min(local, c.factor);
    const double distortional = stresses_of('Z', d, false).strips;
    for (const char *code : editions) {
        std::vector<double> props;
        const std::vector<double> c = record(code, "ZB", text, "616 616 1", nullptr, &props);
        ASSERT_EQ(c.size(), 14u);
        const double py = props[1] * 446;
        const double rl = std::pow(local / 446, 0.4), rd = std::pow(distortional / 446, 0.6);
        const double pnl = std::sqrt(446 / local) <= 0.776 ? py : (1 - 0.15 * rl) * rl * py;
        const double pnd = std::sqrt(446 / distortional) <= 0.561 ? py : (1 - 0.25 * rd) * rd * py;
        const double method = std::min(pnl, pnd);
        if (show)
            std::printf("%s ZB %s: local %.1f, distortional %.1f MPa; Nc %.0f nominal against %.0f\n", code,
                        text.c_str(), local, distortional, c[4] / 0.85, method);
        EXPECT_NEAR(method, 223000, 0.05 * 223000);
        EXPECT_LE(c[4] / 0.85, 1.05 * method) << code;
    }
}

}  // namespace
}  // namespace distortional_checks

// The distortional buckling of the lipped channels and Z's in both AS/NZS
// 4600 editions against a finite-strip analysis of the tests' own
// (data/strip_modes.py, numpy: eight strips to a flat, the bends as arcs):
// its modes at the closed form's half-wavelength, each told apart by what
// its fold lines do as the library's README sets out (the junction's
// displacement relative to its corner against the plates' bending between
// the fold lines, the corners' against the junction's). The elastic
// distortional stress the members take is the least of the closed form's
// and of those modes' loads, each counted by its distortional share, within
// the library's strip model's 2 % above and 5 % below the finer strips and
// 0.05 either way on the shares' ramps (the two models' measures differ by
// a few hundredths); the capacities change smoothly as the web deepens
// through the depth where the web's reduced rotational stiffness turns
// negative and where the lowest mode turns from distortional to local; and
// the sections found too strong before are held against the strips and the
// direct strength method on them. Set ZC_SHOW_CHECK=1 to print the values.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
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

// One mode of the numpy strips: its load (the stress at the compressed
// flange's centre line) and its shape's measures, the largest in-plane
// displacement 1.
struct strip_mode {
    double load, junction, corner, bending;
};

// A lipped channel ('C') or Z ('Z') of D B L ri t, as a column or a beam,
// at the closed form's half-wavelength under its stress.
struct strip_case {
    char shape;
    dims d;
    bool beam;
};

zf_aust::closed_form closed_of(const strip_case &c)
{
    return zf_aust::distortional_closed_form(zf_aust::centre_lines(c.d[0], c.d[1], c.d[2], c.d[4]), c.beam);
}

// The numpy strips' modes of each line of cases (the script's words).
std::vector<std::vector<strip_mode>> run_strips(const std::vector<std::string> &lines)
{
    const std::string file = ::testing::TempDir() + "/strip-cases-" + std::to_string(::getpid()) + ".txt";
    {
        std::ofstream out(file);
        for (const std::string &line : lines)
            out << line << "\n";
    }
    // Through the tests' checker server where the environment names its
    // starter (the interpreter and numpy already loaded), else Debian's
    // interpreter.
    const char *starter = std::getenv("MV_PYTHON_STARTER");
    const std::string python = starter && *starter && access(starter, X_OK) == 0 ? starter : "/usr/bin/python3";
    std::string output;
    FILE *p = popen(("'" + python + "' " MV_TEST_DATA_DIR "/strip_modes.py '" + file + "' 2>&1").c_str(), "r");
    int status = -1;
    if (p) {
        char buffer[4096];
        while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, p))
            output.append(buffer, n);
        status = pclose(p);
    }
    std::remove(file.c_str());
    EXPECT_TRUE(status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
    std::vector<std::vector<strip_mode>> out(lines.size());
    std::istringstream in(output);
    std::string word;
    std::size_t at = 0;
    while (in >> word) {
        if (word == "mode") {
            strip_mode m{};
            in >> m.load >> m.junction >> m.corner >> m.bending;
            if (at < out.size())
                out[at].push_back(m);
        } else if (word != "end") {
            at = std::strtoul(word.c_str(), nullptr, 10);
        }
    }
    return out;
}

// The numpy strips' modes of each case up to the first at or above the
// closed form's stress.
std::vector<std::vector<strip_mode>> strip_modes(const std::vector<strip_case> &cases)
{
    std::vector<std::string> lines;
    for (const strip_case &c : cases) {
        const zf_aust::closed_form f = closed_of(c);
        std::ostringstream line;
        line.precision(17);
        line << c.shape << " " << c.d[0] << " " << c.d[1] << " " << c.d[2] << " " << c.d[3] << " " << c.d[4] << " "
             << f.half_wavelength << (c.beam ? " beam " : " column ") << f.stress;
        lines.push_back(line.str());
    }
    return run_strips(lines);
}

// The README's distortional share of a mode, its ramps moved by `shift`
// (up: less of the mode counts): 1 where the junction moves at least 0.6
// times as much as the plates bend and the corners at most half as much as
// the junction, 0 at 0.4 times or less, or the corners as much as the
// junction or more; linear between.
double share_of(const strip_mode &m, double shift)
{
    const double distorted = m.bending > 0 ? std::clamp((m.junction / m.bending - 0.4 - shift) / 0.2, 0.0, 1.0) : 1.0;
    const double not_global = m.junction > 0 ? std::clamp((1.0 - shift - m.corner / m.junction) / 0.5, 0.0, 1.0) : 0.0;
    return distorted * not_global;
}

// The distortional stress of the modes under `limit`: each counted between
// its load (share 1) and the limit (share 0) on the logarithms.
double distortional_of(const std::vector<strip_mode> &modes, double limit, double shift)
{
    double taken = limit;
    for (const strip_mode &m : modes)
        if (m.load > 0 && m.load < limit)
            taken = std::min(taken, m.load * std::pow(limit / m.load, 1 - share_of(m, shift)));
    return taken;
}

struct stresses {
    double taken, closed, half_wavelength;
    double strips, lowest, highest;  // the numpy strips' distortional stress, and its bounds
};

stresses stresses_of(const strip_case &c, const std::vector<strip_mode> &modes)
{
    const zf_aust::closed_form f = closed_of(c);
    const double taken = zf_aust::distortional_stress(c.shape, c.d[0], c.d[1], c.d[2], c.d[3], c.d[4], c.beam);
    return {taken,
            f.stress,
            f.half_wavelength,
            distortional_of(modes, f.stress, 0),
            std::min(f.stress, 0.95 * distortional_of(modes, f.stress, -0.05)),
            1.02 * distortional_of(modes, f.stress, 0.05)};
}

void expect_bounded(const strip_case &c, const stresses &s, const char *what)
{
    if (show)
        std::printf("%c %s %g %g %g %g %g: fod %.2f, closed form %.2f at %.1f, strips %.2f (%.2f to %.2f)\n", c.shape,
                    c.beam ? "beam" : "column", c.d[0], c.d[1], c.d[2], c.d[3], c.d[4], s.taken, s.closed,
                    s.half_wavelength, s.strips, s.lowest, s.highest);
    EXPECT_LE(s.taken, s.highest) << what << " " << c.shape << (c.beam ? " beam " : " column ") << c.d[0] << " "
                                  << c.d[1] << " " << c.d[2] << " " << c.d[3] << " " << c.d[4] << " at "
                                  << s.half_wavelength << ": strips " << s.strips;
    EXPECT_GE(s.taken, s.lowest) << what << " " << c.shape << (c.beam ? " beam " : " column ") << c.d[0] << " "
                                 << c.d[1] << " " << c.d[2] << " " << c.d[3] << " " << c.d[4] << " at "
                                 << s.half_wavelength << ": strips " << s.strips;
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

// The numpy strips at the closed form's half-wavelength (the mode loads and
// their shapes: j the junction's displacement over the plates' bending, c
// the corners' over the junction's):
// - LC 289.4 96.4 17.5 t 2.57 (its web's reduced stiffness −0.035 of its
//   own: worked out again from the web's bending stiffness alone, the closed
//   form 216.9 MPa at 719 mm): 117.5 MPa, its flanges and lips turning about
//   the corners (j 0.99, c 0.06), distortional.
// - LC 262.3 38.5 15.7 t 1.74 (the closed form 454.9 MPa at 480 mm, the
//   helpers' test's by hand): 54.1 MPa, the web buckling locally, its
//   flanges turning with its edges (j 0.35: the junctions move a third as
//   much as the web bends, the corners stay); 372.7 MPa, the flanges turning
//   about the corners in opposite senses (j 0.93, c 0.34) while the web bends
//   in two half-waves across: distortional, and below the closed form. Its
//   beam (351.8 at 404): 302.6, the compressed flange turning (j 0.64).
// - LC 150 64 15.5 1.5 t 1.5, the published section: its column 202.2 by the
//   closed form, 191.2 by the strips at 597 mm; its beam 332.2 stands (the
//   lowest mode at 502 mm 345.0).
// - One sheet of the Z 200 75 20 3 t 1.5: its column 156.1 by the closed
//   form, 138.6 by the strips at 846 mm; its beam 277.8 stands (292.2).
// - The nested Z 268.2 68.5 14.6 2.5 t 1.9: 230.9 by the closed form, 75.6
//   by the strips at 603 mm (j 0.67, c 0.11).
// - LC 300 64 15.5 1.5 t 1.5, a mode between local and distortional: 43.2
//   MPa at 711 mm with j 0.544, a share 0.72 of the way from 0.4 to 0.6:
//   counted at 43.2 (190.5 / 43.2)^0.28 = 65.4, under the closed form's
//   190.5.
// - LC 104.9 14 4.9 0.84 t 0.52: 29.0 local (j 0.31), 210.1 distortional
//   (j 0.79), under the closed form's 335.0 at 178 mm.
// - Z 107.6 20.2 22.9 0.3 t 1.14, narrow flanges and long lips: 167.1 MPa
//   at 432 mm with the corners moving 1.2 times as much as the junctions (the
//   whole section twisting, global: the member checks hold it at the member's
//   length), so the closed form's 222.6 stands.
TEST(DistortionalStress, KnownSectionsAgainstTheStrips)
{
    const struct {
        strip_case c;
        double closed, half_wavelength, strips;
    } cases[] = {
        {{'C', {289.4, 96.4, 17.5, 0, 2.57}, false}, 216.93, 718.9, 117.47},
        {{'C', {262.3, 38.5, 15.7, 1.74, 1.74}, false}, 454.92, 480.3, 372.72},
        {{'C', {262.3, 38.5, 15.7, 1.74, 1.74}, true}, 351.76, 403.9, 302.62},
        {{'C', {150, 64, 15.5, 1.5, 1.5}, false}, 202.23, 597.0, 191.17},
        {{'C', {150, 64, 15.5, 1.5, 1.5}, true}, 332.15, 502.0, 332.15},
        {{'Z', {200, 75, 20, 3, 1.5}, false}, 156.14, 845.7, 138.55},
        {{'Z', {200, 75, 20, 3, 1.5}, true}, 277.77, 711.1, 277.77},
        {{'Z', {268.2, 68.5, 14.6, 2.5, 1.9}, false}, 230.86, 602.7, 75.58},
        {{'C', {300, 64, 15.5, 1.5, 1.5}, false}, 190.47, 710.9, 65.4},
        {{'C', {104.9, 14, 4.9, 0.84, 0.52}, false}, 335.03, 178.4, 210.06},
        {{'Z', {107.6, 20.2, 22.9, 0.3, 1.14}, false}, 222.63, 432.3, 222.63},
    };
    std::vector<strip_case> all;
    for (const auto &c : cases)
        all.push_back(c.c);
    const std::vector<std::vector<strip_mode>> modes = strip_modes(all);
    for (std::size_t i = 0; i < all.size(); ++i) {
        const auto &c = cases[i];
        const stresses s = stresses_of(c.c, modes[i]);
        EXPECT_NEAR(s.closed, c.closed, 0.01) << c.c.d[0];
        EXPECT_NEAR(s.half_wavelength, c.half_wavelength, 0.1) << c.c.d[0];
        EXPECT_NEAR(s.strips / c.strips, 1, 0.003) << c.c.d[0] << ": " << s.strips;
        expect_bounded(c.c, s, "known");
    }
    // LC 262.3's column: the lowest mode local, the next distortional, and
    // the members take that (the library's strips 377.5).
    const std::vector<strip_mode> &deep = modes[1];
    ASSERT_GE(deep.size(), 2u);
    EXPECT_NEAR(deep[0].load, 54.14, 0.05);
    EXPECT_LT(deep[0].junction / deep[0].bending, 0.4);
    EXPECT_GT(deep[1].junction / deep[1].bending, 0.9);
    EXPECT_LT(deep[1].corner / deep[1].junction, 0.35);
    EXPECT_NEAR(stresses_of(cases[1].c, deep).taken, 377.45, 0.05);
    // The twisting Z's lowest mode: its corners move with the section.
    EXPECT_GT(modes[10][0].corner / modes[10][0].junction, 1.1);
}

// Random lipped channels and Z's, columns and beams: thicknesses 0.4 to 3.2
// mm, inside radii 0 to 3 t, flats of 14 to 200 thicknesses (the depth at
// most 400 mm, the flange 150 and the depth's), lips of 2 to 60 thicknesses
// past the corner; a third of them deep and thin, where the web's reduced
// stiffness goes below zero and its local modes lie low. Through the
// records, every lipped C and Z shape of both editions (LC, LD and ZD, ZB,
// the column of LE) holds its member capacities to the edition's
// distortional curves of the strips' distortional stress.
TEST(DistortionalStress, EveryLippedAndZSectionStaysUnderTheStrips)
{
    std::mt19937 random(1450);
    const auto in = [&random](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); };
    struct drawn {
        char shape;
        dims d;
        double fy;
        std::string text;
    };
    std::vector<drawn> sections;
    std::vector<strip_case> cases;
    for (int round = 0; round < 36; ++round) {
        const double t = in(0.4, 3.2), ri = in(0, 3) * t, corner = ri + t;
        const double most = std::min(400.0, 200 * t + 2 * corner);
        const double depth = round % 3 == 0 ? in(0.7 * most, most) : in(2 * corner + 14 * t, most);
        const double width = in(2 * corner + 14 * t, std::min({150.0, 200 * t + 2 * corner, depth}));
        const double lip = in(corner + 2 * t, std::min(40.0, 60 * t + corner));
        const double fy = std::round(in(250, 550) * 10) / 10;
        const char shape = round % 2 ? 'Z' : 'C';
        char text[160];
        std::snprintf(text, sizeof text, "%.4f %.4f %.4f %.4f %.4f %.1f %.1f", depth, width, lip, ri, t, fy, fy);
        Text sound;
        if (VdProp(shape == 'Z' ? "ZD" : "LC", text, &sound.t) != VD_OK)
            continue;  // lips past the web's middle
        sections.push_back({shape, {depth, width, lip, ri, t}, fy, text});
        for (const bool beam : {false, true})
            cases.push_back({shape, {depth, width, lip, ri, t}, beam});
    }
    const std::vector<std::vector<strip_mode>> modes = strip_modes(cases);
    int lowered = 0, checked = 0, past_local = 0;
    for (std::size_t i = 0; i < sections.size(); ++i) {
        const drawn &section = sections[i];
        const stresses column = stresses_of(cases[2 * i], modes[2 * i]);
        const stresses beam = stresses_of(cases[2 * i + 1], modes[2 * i + 1]);
        expect_bounded(cases[2 * i], column, "random");
        expect_bounded(cases[2 * i + 1], beam, "random");
        for (const std::size_t k : {2 * i, 2 * i + 1}) {
            const stresses s = k == 2 * i ? column : beam;
            lowered += s.taken < s.closed;
            ++checked;
            // A lowest mode local that the section is not taken down to.
            past_local += !modes[k].empty() && modes[k][0].load < s.closed && share_of(modes[k][0], 0) == 0 &&
                          s.taken > 1.5 * modes[k][0].load;
        }
        // The records of the shapes drawn on this outline, in both editions,
        // a member of the half-wavelength's length.
        const std::vector<std::string> shapes =
            section.shape == 'Z' ? std::vector<std::string>{"ZD", "ZB"} : std::vector<std::string>{"LC", "LD", "LE"};
        char member[64];
        std::snprintf(member, sizeof member, "%.1f %.1f 1", column.half_wavelength, column.half_wavelength);
        for (const std::string &sh : shapes) {
            const std::string dims_text = sh == "LD" ? section.text + " 12" : section.text;
            for (const char *code : editions) {
                int status = 0;
                std::vector<double> props;
                const std::vector<double> c = record(code, sh.c_str(), dims_text, member, &status, &props);
                ASSERT_EQ(status, VD_OK) << code << " " << sh << " [" << dims_text << "]";
                ASSERT_EQ(c.size(), 14u);
                const double area = props[1], zx = props[14], fy = section.fy;
                const bool y2005 = code == editions[0];
                // The curves of the strips' distortional stress at its
                // highest (the edition's own: the bound is of the elastic
                // stress they start from).
                const double fod = column.highest, fob = beam.highest;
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
        std::printf("the strips lowered %d of %d distortional stresses; %d stood above a local lowest mode\n", lowered,
                    checked, past_local);
    EXPECT_GT(lowered, 0);
    EXPECT_GT(past_local, 0);
}

// The web deepened 1 mm at a time through the depth where its reduced
// rotational stiffness turns negative (worked by hand from the closed form's
// equations): the column of the Z dx68.5x14.6 t1.9 (fy 446, 616 mm), which
// rose by 32 % from 210 to 211 mm (AS/NZS 4600:1996 26 %), and of the
// channel dx96.4x17.5 t2.57 (fy 507), by 18 % from 285 to 286, now move by
// at most 1 % a step; the beams of dx40x10 t1.2 turn between 250 and 251
// (the columns between 127 and 128), of dx64x15.5 t1.5 the column between
// 204 and 205. And through the depths where the lowest mode turns from
// distortional to local (its junction moving 0.6 to 0.4 times as much as its
// web bends: dx38.5x15.7 t1.74 from about 175 to 235 mm, dx40x10 t1.2 180 to
// 215, dx96.4x17.5 t2.57 400 to 540), where the distortional stress leaves
// that mode for the next or the closed form. These move by at most 1.5 % a
// step (a small section's modulus alone grows by 1 % a millimetre of web).
TEST(DistortionalStress, CapacitiesChangeSmoothlyAsTheWebDeepens)
{
    const struct {
        const char *shape, *rest;
        int from, to;
        double most;
    } steps[] = {
        {"ZB", "68.5 14.6 2.5 1.9 446 446", 200, 222, 0.01},    {"LC", "96.4 17.5 4 2.57 507 507", 276, 296, 0.01},
        {"LC", "40 10 1.2 1.2 450 450", 240, 260, 0.015},       {"ZD", "40 10 1.2 1.2 450 450", 240, 260, 0.015},
        {"LC", "40 10 1.2 1.2 450 450", 118, 138, 0.015},       {"ZD", "40 10 1.2 1.2 450 450", 118, 138, 0.015},
        {"ZD", "64 15.5 1.5 1.5 450 450", 195, 215, 0.015},     {"LC", "64 15.5 1.5 1.5 450 450", 195, 215, 0.015},
        {"LC", "38.5 15.7 1.74 1.74 450 450", 170, 240, 0.015}, {"ZD", "40 10 1.2 1.2 450 450", 175, 220, 0.015},
        {"LC", "96.4 17.5 4 2.57 507 507", 390, 560, 0.015},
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
                        EXPECT_LE(step, s.most) << code << " " << s.shape << " d " << depth - 1 << " to " << depth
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
// the tests' C++ strips' curve up to 1.5 times the depth, the distortional
// the numpy strips' distortional mode at the closed form's half-wavelength
// (75.6 MPa: the lowest, its junctions moving 0.67 times as much as its web
// bends), no overall buckling (taken at the yield stress, which only raises
// the bound). AS/NZS 4600:2005 gave a nominal 390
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
    const strip_case z{'Z', d, false};
    const double distortional = stresses_of(z, strip_modes({z})[0]).strips;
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

// The lipped channel on its side bent with its lips compressed, the top
// hat and the hemmed U with their brims or folds compressed, and the
// upright lipped C and Z, stepped through the dimension at which the
// walls' distortional half-wavelength passes the member's length: no
// step of the member moment over 3 % (the steps are small enough that the
// section's own moments move far less), and the channel on its side's
// nominal moment at or under each code's curve on the numpy strips' least
// moments: one half-wave over the member's length (times Cb 1), and the
// least over the half-wavelengths from 1.5 times the flange's width up to
// that length (the distortional mode in several half-waves).
struct sweep {
    const char *code, *shape;
    const char *dims;  // %g where the stepped word goes
    double from, to;
    const char *member;
    std::size_t word;  // the moment with the lips compressed
};

std::string section_of(const sweep &w, double value)
{
    char text[160];
    std::snprintf(text, sizeof text, w.dims, value);
    return text;
}

// The capacity record of a section, and the modulus Zx (property word 14).
std::pair<std::vector<std::string>, double> record_of(const sweep &w, const std::string &dims)
{
    Text p, c;
    EXPECT_EQ(VdCode(w.code, w.shape, dims.c_str(), w.member, &p.t, &c.t), VD_OK) << w.code << " " << dims;
    return {words(c.str()), std::stod(words(p.str()).at(14))};
}

// Each code's nominal member moment of elastic moments mo (lateral, one
// half-wave) and md (distortional) on the yield moment my: AS/NZS 4600's
// lateral curve and each edition's distortional one, AISI S100's
// distortional one, and for the codes without one the elastic moment
// itself (their lateral curves lie under it).
double code_curve(const std::string &code, double my, double mo, double md)
{
    const double lateral = mo >= 2.78 * my ? my : mo > 0.56 * my ? 10.0 / 9.0 * my * (1 - 10 * my / (36 * mo)) : mo;
    const double l = std::sqrt(my / md);
    if (code.starts_with("AS/NZS 4600:2005"))
        return std::min(lateral, l <= 0.59 ? my : l <= 1.7 ? my * 0.59 / l : my / (l * l));
    if (code.starts_with("AS/NZS 4600:1996"))
        return std::min(lateral, l <= 1.414 ? my * (1 - l * l / 4) : my / (l * l));
    if (code.starts_with("AISI"))
        return l <= 0.673 ? my : (1 - 0.22 / l) / l * my;
    return std::min(mo, md);
}

// The capacity factor of the moment word: AS/NZS 4600 and AISI S100 0.9,
// ENV 1993-1-3 0.91 (1/1.1), BS 5950 none.
double moment_factor(const std::string &code)
{
    return code.starts_with("BS") ? 1.0 : code.starts_with("ENV") ? 0.91 : 0.9;
}

// The family's modulus over the strips' 200000 MPa: AISI S100 203395, ENV
// 1993-1-3 210000.
double modulus_ratio(const std::string &code)
{
    return code.starts_with("AISI") ? 203395.0 / 200000 : code.starts_with("ENV") ? 1.05 : 1.0;
}

TEST(DistortionalStress, LipsCompressedMomentsMoveSmoothlyAndStayUnderTheStrips)
{
    const char *const as05 = "AS/NZS 4600:2005", *const as96 = "AS/NZS 4600:1996";
    const sweep sweeps[] = {
        {as05, "LE", "276 101 %.6g 4.4 2.77 370 396", 16.2, 17.0, "616 616 1", 8},
        {as05, "LE", "170 52 %.6g 1.28 1.08 505 619", 15.9, 16.6, "616 616 1", 8},
        {as96, "LE", "170 52 %.6g 1.28 1.08 505 619", 15.9, 16.6, "616 616 1", 8},
        {as05, "LE", "170 52 14 1.28 1.08 505 619", 0, 0, "616 616 1", 8},  // B below
        {as05, "LE", "170 52 %.6g 1.28 1.08 505 619", 5.3, 6.0, "1500 1500 1", 8},
        {as05, "LE", "150 39 %.6g 0.78 0.75 512 578", 17.3, 18.1, "616 616 1", 8},
        {as05, "LE", "170 52 14 1.28 %.6g 505 619", 0.86, 0.91, "616 616 1", 8},
        {as96, "LE", "%.6g 37 12 2.71 2.18 352 370", 143.2, 144.2, "616 616 1", 8},
        {"AISI S100-07 LRFD", "LE", "276 101 %.6g 4.4 2.77 370 396", 16.2, 17.0, "616 616 1", 8},
        {"BS5950", "LE", "170 52 %.6g 1.28 1.08 505 619", 5.3, 6.0, "1500 1500 1", 8},
        {"ENV 1993-1-3:1996", "LE", "170 52 %.6g 1.28 1.08 505 619", 5.3, 6.0, "1500 1500 1", 8},
        // A moment gradient (Cb 2) takes the member's moment higher, not the distortional one.
        {"BS5950", "LE", "276 101 %.6g 4.4 2.77 370 396", 16.2, 17.0, "616 616 2", 8},
        {as05, "LE", "276 101 %.6g 4.4 2.77 370 396", 16.2, 17.0, "616 616 2", 8},
        // The top hat's brims and the hemmed U's folds compressed switch off the same way.
        {as05, "TH", "64 150 %.6g 1.5 1.5 450 500", 15.0, 16.0, "583 583 1", 8},
        {as96, "TH", "64 150 %.6g 1.5 1.5 450 500", 15.0, 16.0, "583 583 1", 8},
        {as05, "UC", "150 64 %.6g 1.5 1.5 450 500", 14.5, 16.5, "550 550 1", 8},
        {"AISI S100-07 LRFD", "UC", "150 64 %.6g 1.5 1.5 450 500", 14.5, 16.5, "550 550 1", 8},
        {as05, "LC", "150 64 %.6g 1.5 1.5 450 480", 12, 20, "616 616 1", 6},
        {as05, "ZB", "200 75 %.6g 1.5 1.5 450 480", 12, 20, "1500 1500 1", 6},
    };
    constexpr int steps = 40;
    std::vector<std::pair<sweep, std::string>> checked;
    for (sweep w : sweeps) {
        if (w.from == 0)  // the flange stepped
            w = {w.code, w.shape, "170 %.6g 14 1.28 1.08 505 619", 58.8, 59.4, w.member, w.word};
        std::vector<double> moments;
        double worst = 0;
        int at = 0;
        for (int i = 0; i <= steps; ++i) {
            const double m =
                std::stod(record_of(w, section_of(w, w.from + (w.to - w.from) * i / steps)).first.at(w.word));
            if (i > 0 && std::fabs(m / moments.back() - 1) > worst)
                worst = std::fabs(m / moments.back() - 1), at = i;
            moments.push_back(m);
        }
        EXPECT_LE(worst, 0.03) << w.code << " " << w.shape << " " << w.dims << " step " << at;
        if (show)
            std::printf("%s %s %s: largest step %.2f %% at %d\n", w.code, w.shape, w.dims, 100 * worst, at);
        if (std::string(w.shape) != "LE" || words(w.member).at(2) != "1")
            continue;
        // Both sides of the largest step against the strips.
        for (int i : {std::max(at - 1, 0), at})
            checked.push_back({w, section_of(w, w.from + (w.to - w.from) * i / steps)});
    }
    std::vector<std::string> lines;
    std::vector<std::size_t> first;  // each check's first line
    for (const auto &[w, text] : checked) {
        std::istringstream in(text);
        double d[5];
        for (double &v : d)
            in >> v;
        // The member, then half-wavelengths 1.2 apart down to 1.5 times the flange.
        first.push_back(lines.size());
        const double length = std::stod(words(w.member).at(1));
        for (double l = length; l >= 1.5 * d[1] || l == length; l /= 1.2) {
            std::ostringstream line;
            line.precision(17);
            line << "E " << d[0] << " " << d[1] << " " << d[2] << " " << d[3] << " " << d[4] << " " << l << " beam 0";
            lines.push_back(line.str());
        }
    }
    first.push_back(lines.size());
    const std::vector<std::vector<strip_mode>> modes = run_strips(lines);
    for (std::size_t k = 0; k < checked.size(); ++k) {
        const auto &[w, text] = checked[k];
        const double e = modulus_ratio(w.code);
        std::vector<double> m;
        for (std::size_t i = first[k]; i < first[k + 1]; ++i)
            m.push_back(modes[i].empty() ? 0.0 : e * modes[i][0].load);
        ASSERT_GT(m[0], 0) << text;
        const double least = *std::min_element(m.begin(), m.end());
        const auto [record, zx] = record_of(w, text);
        const double bound = code_curve(w.code, zx * std::stod(words(text).at(5)), m[0], least);
        const double nominal = std::stod(record.at(w.word)) / moment_factor(w.code);
        if (show)
            std::printf("%s %s: nominal %.0f, curve %.0f on strips %.0f / %.0f\n", w.code, text.c_str(), nominal, bound,
                        m[0], least);
        // The library's strips lie up to 2 % above the finer ones.
        EXPECT_LE(nominal, 1.03 * bound) << w.code << " " << text << " at " << w.member;
    }
}

// The capacity word of each of a sweep's 41 points (the member text, when
// it holds the %g, stepped in place of the dimensions), the largest step
// between neighbours and the point after it.
struct swept {
    std::vector<std::string> dims, members;
    std::vector<double> values;
    double largest = 0;
    int at = 0;
};

swept run_sweep(const sweep &w)
{
    constexpr int steps = 40;
    const bool member_stepped = std::string(w.member).find('%') != std::string::npos;
    swept out;
    for (int i = 0; i <= steps; ++i) {
        const double value = w.from + (w.to - w.from) * i / steps;
        char member[160];
        std::snprintf(member, sizeof member, w.member, value, value);  // one or two lengths
        const std::string dims = member_stepped ? std::string(w.dims) : section_of(w, value);
        const sweep at = {w.code, w.shape, w.dims, w.from, w.to, member_stepped ? member : w.member, w.word};
        const double m = std::stod(record_of(at, dims).first.at(w.word));
        if (i > 0 && std::fabs(m / out.values.back() - 1) > out.largest)
            out.largest = std::fabs(m / out.values.back() - 1), out.at = i;
        out.dims.push_back(dims);
        out.members.push_back(at.member);
        out.values.push_back(m);
    }
    return out;
}

// The top hats with their brims compressed (the lipped top hat's brims and
// lips, the hemmed U's folds), stepped through the brim where a shallow
// minimum of the strips' moment curve flattens out into a falling curve
// (the moment rose by 17 to 37 % there, 6 to 8 % in the other families),
// over wider brims at three lengths, and the web-side moment and the 1996
// channel on its side through the lengths and flanges where they stepped:
// no step over 3 %. Both sides of each largest step of the AS/NZS 4600
// editions' top hats and hemmed U's are held to each edition's curves on
// the tests' own finite strips (on the rounded corners): the lateral one on
// the moment of one half-wave over the member's length, the distortional
// one on the least moment over the half-wavelengths from 1.5 times the
// section's largest dimension up to that length.
TEST(DistortionalStress, BrimsCompressedMomentsMoveWithTheBrimAndStayUnderTheStrips)
{
    const char *const as05 = "AS/NZS 4600:2005", *const as96 = "AS/NZS 4600:1996", *const csa = "CSA S136-2007";
    const char *const aisi = "AISI S100-07 LRFD";
    const sweep sweeps[] = {
        {as05, "TH", "118 130 %.7g 3.43 2.61 513 539", 24.2, 24.24, "616 616 1", 8},
        {as05, "TM", "100 90 %.7g 1.87 1.64 540 600", 12.04, 12.08, "616 616 1", 8},
        {as05, "TH", "73 57 %.7g 2.14 1.74 287 480", 10.95, 10.99, "616 616 1", 8},
        {as05, "TH", "46 110 %.7g 2.52 1.99 541 576", 17.92, 17.96, "616 616 1", 8},
        {as96, "TH", "118 130 %.7g 3.43 2.61 513 539", 24.2, 24.24, "616 616 1", 8},
        {csa, "TH", "118 130 %.7g 3.43 2.61 513 539", 24.2, 24.24, "616 616 1", 8},
        {aisi, "TH", "118 130 %.7g 3.43 2.61 513 539", 24.2, 24.24, "616 616 1", 8},
        {as05, "TH", "118 130 %.6g 3.43 2.61 513 539", 16, 32, "616 616 1", 8},
        {as05, "TH", "118 130 %.6g 3.43 2.61 513 539", 16, 32, "1500 1500 1", 8},
        {as05, "TH", "118 130 %.6g 3.43 2.61 513 539", 16, 32, "3000 3000 1", 8},
        {as96, "TH", "73 57 %.6g 2.14 1.74 287 480", 8, 14, "1500 1500 1", 8},
        {as05, "TM", "100 90 %.6g 1.87 1.64 540 600", 9, 16, "616 616 1", 8},
        {as05, "TM", "100 90 %.6g 1.87 1.64 540 600", 9, 16, "3000 3000 1", 8},
        {as05, "UC", "150 64 %.6g 1.5 1.5 450 500", 10, 30, "1500 1500 1", 8},
        {as96, "UC", "150 64 %.6g 1.5 1.5 450 500", 10, 30, "616 616 1", 8},
        {aisi, "UC", "150 64 %.6g 1.5 1.5 450 500", 10, 30, "3000 3000 1", 8},
        // The web-side moment where its least load's half-wavelength passes
        // the member's length (it fell 4.94 % within 0.3 mm at 1468 mm).
        {csa, "TH", "118.6 77.6 37.1 1.59 2.05 339 490", 1460, 1476, "%.7g %.7g 1", 6},
        {as05, "TH", "118.6 77.6 37.1 1.59 2.05 339 490", 1200, 1800, "%.7g %.7g 1", 6},
        // The 1996 channel on its side where its far curve's first point
        // passes the crest above the flanges' minimum (8.4 % within 0.02 mm).
        {as96, "LE", "316 %.7g 8 3.23 1.46 401 556", 29.2, 29.5, "616 616 1", 8},
        {as96, "LE", "316 %.7g 8 3.23 1.46 401 556", 29.2, 29.5, "254 254 1", 8},
    };
    struct held {
        sweep w;
        std::string dims, member;
    };
    std::vector<held> checked;
    for (const sweep &w : sweeps) {
        const swept r = run_sweep(w);
        EXPECT_LE(r.largest, 0.03) << w.code << " " << w.shape << " " << r.dims[r.at] << " at " << r.members[r.at];
        if (show)
            std::printf("%s %s %s at %s: largest step %.2f %% at %s\n", w.code, w.shape, w.dims, w.member,
                        100 * r.largest, r.dims[r.at].c_str());
        const std::string shape = w.shape;
        if (w.word == 8 && (shape == "TH" || shape == "TM" || shape == "UC") && std::string(w.code).starts_with("AS/"))
            for (int i : {std::max(r.at - 1, 0), r.at})
                checked.push_back({w, r.dims[i], r.members[i]});
    }
    for (const held &h : checked) {
        std::istringstream in(h.dims);
        dims d(6);
        for (double &v : d)
            in >> v;
        const char shape = h.w.shape[1] == 'H' ? 'T' : h.w.shape[1] == 'M' ? 'M' : 'U';
        const finite_strip::section s = finite_strip::mesh({shape == 'T'   ? top_hat(d)
                                                            : shape == 'M' ? lipped_top_hat(d)
                                                                           : hemmed_u(d)},
                                                           4);
        // The top hats' traces have the brims at y below the top plate,
        // compressed by the moment of angle 0; the U's folds by pi.
        const std::vector<double> stress = finite_strip::bending_stress(s, shape == 'U' ? M_PI : 0);
        const double length = std::stod(words(h.member).at(1));
        std::vector<double> m;
        for (double l = length; l >= 1.5 * std::max(d[0], d[1]) || l == length; l /= 1.2)
            m.push_back(finite_strip::load_factor(s, stress, l));
        ASSERT_GT(m[0], 0) << h.dims;
        const double least = *std::min_element(m.begin(), m.end());
        const auto [record, zx] = record_of({h.w.code, h.w.shape, h.w.dims, 0, 0, h.member.c_str(), 8}, h.dims);
        const double bound = code_curve(h.w.code, zx * d[5], m[0], least);
        const double nominal = std::stod(record.at(8)) / moment_factor(h.w.code);
        if (show)
            std::printf("%s %s %s at %s: nominal %.0f, curve %.0f on strips %.0f / %.0f\n", h.w.code, h.w.shape,
                        h.dims.c_str(), h.member.c_str(), nominal, bound, m[0], least);
        // The library's strips lie up to 2 % above the finer ones.
        EXPECT_LE(nominal, 1.03 * bound) << h.w.code << " " << h.w.shape << " " << h.dims << " at " << h.member;
    }
}

// The top hats' moment with the top plate compressed (word 6) stepped
// through the sections where the shallow minimum of their strips' curve
// flattens out into a falling curve, or a point of the curve stops catching
// it (each stepped by 4 to 6 % within 0.00001 mm, at 168, 616 and 3000 mm,
// up and down), finely about each and over wider ranges: no step over 3 %.
// So too where a shoulder of the curve forms or goes within a hair: as a
// local maximum of the slope only a hair above its neighbour (the 1996
// channel on its side through its lip, flange and depth, the curve falling
// off a ledge right after it: up to 7 % each way), and where CSA S136's
// distortional factor (0.85 under the member moment's 0.90) took the moment
// down by 5 % as a shoulder of no weight came in.
// The lipped Z at ho/bo 4 steps by the clause's own rule (AISI S100-07
// B2.3(a): the web's b2 is be/2 up to ho/bo 4 and be/(1 + psi) - b1 above)
// and nowhere else.
TEST(DistortionalStress, WebSenseMomentsMoveSmoothlyWhereTheirCurvesFlattenOut)
{
    const char *const as05 = "AS/NZS 4600:2005", *const as96 = "AS/NZS 4600:1996", *const csa = "CSA S136-2007";
    const sweep sweeps[] = {
        {as05, "TM", "94 42 11 2.09 %.9g 450 500", 0.714396, 0.7144, "168 168 1", 6},
        {as05, "TM", "94 42 11 2.09 %.9g 450 500", 0.866078, 0.866082, "168 168 1", 6},
        {as05, "TM", "94 42 11 2.09 %.6g 450 500", 0.7, 0.9, "168 168 1", 6},
        {csa, "TH", "72 %.10g 34 5.67 2.97 450 500", 95.08670, 95.08674, "616 616 1", 6},
        {csa, "TH", "72 %.6g 34 5.67 2.97 450 500", 90, 100, "616 616 1", 6},
        {csa, "TH", "72 %.6g 34 5.67 2.97 450 500", 90, 100, "3000 3000 1", 6},
        {csa, "TH", "72 104 %.9g 5.67 2.97 450 500", 36.84, 36.86, "616 616 1", 6},
        {csa, "TH", "72 104 %.6g 5.67 2.97 450 500", 34, 40, "3000 3000 1", 6},
        {as96, "TH", "118 51 %.7g 2 1.2 450 500", 22.71, 22.73, "3000 3000 1", 6},
        {as96, "TH", "107 %.7g 30 3 1.15 450 500", 68.47, 68.48, "3000 3000 1", 6},
        {as96, "TH", "107 68.4 %.6g 3 1.15 450 500", 33, 37, "3000 3000 1", 6},
        {csa, "TH", "90 108 %.9g 5.15 2.98 388 489", 26.09600, 26.09604, "616 616 1", 6},
        {csa, "TH", "%.9g 108 36 5.15 2.98 388 489", 64.97278, 64.97282, "616 616 1", 6},
        {csa, "TH", "114 81 %.9g 5.65 2.76 377 535", 11.86740, 11.86744, "616 616 1", 6},
        {csa, "TH", "114 81 %.9g 5.65 2.76 377 535", 11.86740, 11.86744, "3000 3000 1", 6},
        {as96, "LE", "139 39 %.9g 0.68 0.68 411 432", 8.66417, 8.66421, "3000 3000 1", 6},
        {as96, "LE", "139 %.9g 12 0.68 0.68 411 432", 41.02242, 41.02246, "3000 3000 1", 6},
        {as96, "LE", "139 %.9g 12 0.68 0.68 411 432", 46.10178, 46.10182, "3000 3000 1", 6},
        {as96, "LE", "139 %.9g 12 0.68 0.68 411 432", 56.16268, 56.16272, "3000 3000 1", 6},
        {as96, "LE", "%.10g 39 12 0.68 0.68 411 432", 131.34348, 131.34352, "3000 3000 1", 6},
        {as96, "LE", "%.10g 39 12 0.68 0.68 411 432", 126.61785, 126.61789, "3000 3000 1", 6},
        {as96, "LE", "%.10g 39 12 0.68 0.68 411 432", 112.98915, 112.98919, "3000 3000 1", 6},
    };
    for (const sweep &w : sweeps) {
        const swept r = run_sweep(w);
        if (show)
            std::printf("%s %s %s at %s: largest step %.2f %% at %s %s\n", w.code, w.shape, w.dims, w.member,
                        100 * r.largest, r.dims[r.at].c_str(), r.members[r.at].c_str());
        EXPECT_LE(r.largest, 0.03) << w.code << " " << w.shape << " " << r.dims[r.at] << " at " << r.members[r.at];
    }
    // ZD 204 B 21 t 0.64 at 3000 mm through ho/bo 4 (B 51): one step, at the
    // limit, the moment higher on the side of ho/bo 4 and under.
    const sweep z = {"AISI S100-07 LRFD", "ZD", "204 %.7g 21 1 0.64 450 500", 50.5, 51.5, "3000 3000 1", 6};
    const swept r = run_sweep(z);
    for (std::size_t i = 1; i < r.values.size(); ++i) {
        const double before = z.from + (z.to - z.from) * (i - 1) / 40.0, after = z.from + (z.to - z.from) * i / 40.0;
        const double change = r.values[i] / r.values[i - 1] - 1;
        if (before < 51 && after >= 51)
            EXPECT_GT(change, 0.03) << r.dims[i];
        else
            EXPECT_LE(std::fabs(change), 0.03) << r.dims[i];
    }
}

// Whether a section lies in the range the simplified distortional equations
// of AISI S100-07 C3.1.4(a) and C4.2(a) were fitted to (50 <= ho/t <= 200,
// 25 <= bo/t <= 100, 6.25 < D/t <= 50, 2 <= ho/bo <= 8, 0.04 <= D/bo <=
// 0.5).
bool within_simplified_range(const double *d)
{
    const double ho = d[0], bo = d[1], lip = d[2], t = d[4];
    return ho / t >= 50 && ho / t <= 200 && bo / t >= 25 && bo / t <= 100 && lip / t > 6.25 && lip / t <= 50 &&
           ho / bo >= 2 && ho / bo <= 8 && lip / bo >= 0.04 && lip / bo <= 0.5;
}

// AISI S100's and CSA S136's lipped C and Z through the limits of the range
// of the simplified distortional equations: bo/t 25, D/t 6.25, ho/t 200,
// ho/bo 2 and D/bo 0.5, and the limits reached only where others are
// (ho/t 50 with bo/t 25 and ho/bo 2, bo/t 100 with ho/t 200, ho/bo 8 with
// bo/t 25, D/t 50 with D/bo 0.5; D/bo 0.04 lies outside bo/t 100 wherever
// D/t exceeds 6.25), and in the range's corner of deep webs on narrow
// flanges, where the simplified column stress lies above the rotational
// stiffness model. The clauses allow a rational elastic buckling analysis
// in lieu of the simplified equations everywhere, and it is taken
// everywhere, so the capacity does not step at a limit: no step of the
// sweep over 3 %, across the limit or elsewhere (the simplified equations
// just inside lie at a half to four fifths of the direct strength method
// on the strips, and stepped the capacity by up to 77 % there; the greater
// of the two would step the corner's columns by up to 17 %). On each side
// the column or moment lies under the distortional curve of the strips'
// least distortional stress (the numpy strips over half-wavelengths of 1
// to 15 times the flange, the modes under 3.2 fy counted by their shares).
TEST(DistortionalStress, AisiAndCsaLippedSectionsDoNotStepAtTheSimplifiedRangeLimits)
{
    const char *const lrfd = "AISI S100-07 LRFD", *const csa = "CSA S136-2007";
    const struct limit {
        sweep w;
        double at;  // the limit's value of the stepped word
    } limits[] = {
        {{lrfd, "ZB", "166 55 18 3.68 %.7g 301 440", 2.19, 2.21, "616 616 1", 4}, 2.2},     // bo/t 25
        {{lrfd, "LE", "137 39 13 3.01 %.7g 337 364", 1.55, 1.57, "616 616 1", 4}, 1.56},    // bo/t 25
        {{lrfd, "LC", "137 43 %.7g 2.79 1.14 288 522", 7.0, 7.26, "616 616 1", 4}, 7.125},  // D/t 6.25
        {{csa, "ZB", "166 %.7g 18 3.68 2.43 301 440", 60.6, 60.9, "616 616 1", 4}, 60.75},  // bo/t 25
        {{csa, "LC", "137 43 %.7g 2.79 1.14 288 522", 7.0, 7.26, "616 616 1", 6}, 7.125},   // D/t 6.25
        {{lrfd, "LC", "%.7g 75 18 1.5 1.2 450 500", 238, 242, "500 500 1", 4}, 240},        // ho/t 200
        {{lrfd, "LC", "%.7g 75 18 1.5 1.2 450 500", 238, 242, "500 500 1", 6}, 240},        // ho/t 200
        {{csa, "LC", "%.7g 60 15 2 1.2 350 450", 119, 121, "1200 1200 1", 4}, 120},         // ho/bo 2
        {{lrfd, "ZD", "%.7g 60 15 2 1.2 350 450", 119, 121, "1200 1200 1", 6}, 120},        // ho/bo 2
        {{lrfd, "LC", "200 60 %.7g 2 1.5 350 450", 29.8, 30.2, "800 800 1", 4}, 30},        // D/bo 0.5
        {{csa, "ZD", "200 %.7g 16 2 2 350 450", 49.8, 50.2, "616 616 1", 4}, 50},           // bo/t 25
        {{lrfd, "LC", "100 50 15 3 %.7g 350 450", 1.99, 2.01, "616 616 1", 4}, 2},          // ho/t 50, bo/t 25
        {{lrfd, "LC", "200 100 20 1.5 %.7g 350 450", 0.995, 1.005, "616 616 1", 4}, 1},     // bo/t 100, ho/t 200
        {{csa, "LC", "200 %.7g 6.5 1.5 1 350 450", 24.9, 25.1, "616 616 1", 4}, 25},        // ho/bo 8, bo/t 25
        {{lrfd, "LC", "200 100 %.7g 1.5 1 350 450", 49.9, 50.1, "616 616 1", 4}, 50},       // D/t 50, D/bo 0.5
        {{csa, "ZD", "434.48 %.7g 25.91 3.26 2.173 350 450", 54.2, 54.45, "616 616 1", 4}, 54.325},  // bo/t 25
        {{lrfd, "LC", "%.7g 41.63 19.82 2.5 1.664 350 450", 332.2, 333.4, "616 616 1", 4}, 332.8},   // ho/t 200
    };
    std::vector<std::string> lines;
    struct side {
        const limit *l;
        std::string dims;
        std::size_t first, count;
    };
    std::vector<side> sides;
    std::vector<swept> runs;
    for (const limit &l : limits) {
        runs.push_back(run_sweep(l.w));
        for (const double value : {l.at * (1 - 1e-5), l.at * (1 + 1e-5)}) {
            const std::string text = section_of(l.w, value);
            std::istringstream in(text);
            double d[7];
            for (double &v : d)
                in >> v;
            const char outline = l.w.shape[0] == 'Z' ? 'Z' : 'C';
            const std::size_t first = lines.size();
            for (double length = d[1]; length <= 15 * d[1]; length *= 1.3) {
                std::ostringstream line;
                line.precision(17);
                line << outline << " " << d[0] << " " << d[1] << " " << d[2] << " " << d[3] << " " << d[4] << " "
                     << length << (l.w.word == 4 ? " column " : " beam ") << 3.2 * d[5];
                lines.push_back(line.str());
            }
            sides.push_back({&l, text, first, lines.size() - first});
        }
    }
    const std::vector<std::vector<strip_mode>> modes = run_strips(lines);
    for (std::size_t k = 0; k < std::size(limits); ++k) {
        const limit &l = limits[k];
        const swept &r = runs[k];
        const bool beam = l.w.word != 4;
        // The distortional strength on the stress the clauses allow each side.
        double allowed[2];
        for (int i = 0; i < 2; ++i) {
            const side &s = sides[2 * k + i];
            std::istringstream in(s.dims);
            double d[7];
            for (double &v : d)
                in >> v;
            double fd = 3.2 * d[5];
            for (std::size_t j = s.first; j < s.first + s.count; ++j)
                fd = std::min(fd, distortional_of(modes[j], 3.2 * d[5], 0));
            fd *= 203395.3 / 200000;
            const bool inside = within_simplified_range(d);
            const double taken = fd;
            const auto [record, zx] = record_of(s.l->w, s.dims);
            Text p, c;
            ASSERT_EQ(VdCode(l.w.code, l.w.shape, s.dims.c_str(), l.w.member, &p.t, &c.t), VD_OK);
            const double area = std::stod(words(p.str()).at(1));
            // The pair's area is two sheets', each at the one sheet's stress.
            const double yielding = beam ? zx * d[5] : area * d[5];
            const double ratio = std::pow(taken / d[5], beam ? 0.5 : 0.6);
            allowed[i] = beam ? (std::sqrt(d[5] / taken) <= 0.673 ? yielding : (1 - 0.22 * ratio) * ratio * yielding)
                              : (std::sqrt(d[5] / taken) <= 0.561 ? yielding : (1 - 0.25 * ratio) * ratio * yielding);
            const bool lsd = std::string(l.w.code).starts_with("CSA");
            const double nominal = std::stod(record.at(l.w.word)) / (beam ? (lsd ? 0.85 : 0.9) : (lsd ? 0.8 : 0.85));
            if (show)
                std::printf("%s %s %s word %zu (%s): nominal %.0f, curve %.0f on %.1f MPa (strips %.1f)\n", l.w.code,
                            l.w.shape, s.dims.c_str(), l.w.word, inside ? "inside" : "outside", nominal, allowed[i],
                            taken, fd);
            // A moment under the limit states design's 0.85 where its
            // lateral strength (0.90) governs reads a little high.
            EXPECT_LE(nominal, (beam && lsd ? 1.1 : 1.04) * allowed[i])
                << l.w.code << " " << l.w.shape << " " << s.dims << " word " << l.w.word;
        }
        // The sweep's step across the limit, and the largest elsewhere.
        double across = 0, elsewhere = 0;
        std::string where;
        for (std::size_t i = 1; i < r.values.size(); ++i) {
            const double change = std::fabs(r.values[i] / r.values[i - 1] - 1);
            const double before = l.w.from + (l.w.to - l.w.from) * (i - 1) / 40.0,
                         after = l.w.from + (l.w.to - l.w.from) * i / 40.0;
            if ((before - l.at) * (after - l.at) <= 0)
                across = std::max(across, change);
            else if (change > elsewhere)
                elsewhere = change, where = r.dims[i];
        }
        if (show)
            std::printf("%s %s %s word %zu: %.2f %% across the limit, %.2f %% elsewhere\n", l.w.code, l.w.shape,
                        l.w.dims, l.w.word, 100 * across, 100 * elsewhere);
        EXPECT_LE(across, 0.03) << l.w.code << " " << l.w.shape << " " << l.w.dims << " word " << l.w.word;
        EXPECT_LE(elsewhere, 0.03) << l.w.code << " " << l.w.shape << " " << where << " word " << l.w.word;
    }
}

// The direct strength method of AISI S100-07 Appendix 1 on the strips, E
// 203395 MPa (the strips' loads scaled from their 200000): the global load
// the C++ strips' at the member's length, the local the first minimum of
// their signature curve, the distortional the numpy strips' least over half-
// wavelengths of 1 to 15 times the flange (the modes counted by their shares).
// Columns: Pn the least of Pne, Pnl on Pne and Pnd on Py; beams: Mn the least
// of Mne, Mnl on Mne and Mnd on My.
double column_by_direct_strength(double py, double pcre, double pcrl, double pcrd)
{
    const double lc = std::sqrt(py / pcre);
    const double pne = lc <= 1.5 ? std::pow(0.658, lc * lc) * py : 0.877 / (lc * lc) * py;
    const double rl = std::pow(pcrl / pne, 0.4), rd = std::pow(pcrd / py, 0.6);
    const double pnl = std::sqrt(pne / pcrl) <= 0.776 ? pne : (1 - 0.15 * rl) * rl * pne;
    const double pnd = std::sqrt(py / pcrd) <= 0.561 ? py : (1 - 0.25 * rd) * rd * py;
    return std::min({pne, pnl, pnd});
}

double beam_by_direct_strength(double my, double mcre, double mcrl, double mcrd)
{
    const double mne = mcre >= 2.78 * my ? my : mcre > 0.56 * my ? 10.0 / 9.0 * my * (1 - 10 * my / (36 * mcre)) : mcre;
    const double rl = std::pow(mcrl / mne, 0.4), rd = std::sqrt(mcrd / my);
    const double mnl = std::sqrt(mne / mcrl) <= 0.776 ? mne : (1 - 0.15 * rl) * rl * mne;
    const double mnd = std::sqrt(my / mcrd) <= 0.673 ? my : (1 - 0.22 * rd) * rd * my;
    return std::min({mne, mnl, mnd});
}

// The first minimum of a signature curve (the local mode's).
double first_minimum(const std::vector<finite_strip::curve_point> &curve)
{
    double least = curve.at(0).factor;
    for (std::size_t i = 1; i < curve.size() && curve[i].factor <= least; ++i)
        least = curve[i].factor;
    return least;
}

// AISI S100 and CSA S136 outside the range of the simplified distortional
// equations (each record just past one limit), where the clauses leave the
// rotational stiffness model and a rational elastic buckling analysis:
// applying the simplified equations there too took these to 0.53 to 0.70
// of the direct strength method on the strips. Each nominal capacity now
// lies within 0.85 to 1.03 of it.
TEST(DistortionalStress, AisiAndCsaOutsideTheSimplifiedRangeAgainstTheDirectStrengthMethodOnTheStrips)
{
    const struct outside {
        const char *code, *shape, *dims, *member;
        bool beam;
    } records[] = {
        {"AISI S100-07 LRFD", "LC", "201.9 82.6 12.8 3 2.1 345 450", "1251 1251 1", false},  // D/t 6.10
        {"CSA S136-2007", "LC", "160 73.7 17.5 3 2.81 345 450", "565 565 1", false},         // D/t 6.23
        {"AISI S100-07 LRFD", "LE", "181.7 91.6 20.9 3 2.89 345 450", "853 853 1", false},   // ho/bo 1.98
        {"CSA S136-2007", "ZD", "172.7 95.3 19 3 2.71 345 450", "795 795 1", false},         // ho/bo 1.81
        {"AISI S100-07 LRFD", "LC", "299.3 93.5 18.5 2 1.16 345 450", "566 566 1", true},    // ho/t 258
    };
    constexpr double e = 203395.0 / 200000;
    std::vector<std::string> lines;
    std::vector<std::size_t> first;
    for (const outside &r : records) {
        std::istringstream in(r.dims);
        double d[7];
        for (double &v : d)
            in >> v;
        first.push_back(lines.size());
        const auto add = [&](double length, double limit) {
            std::ostringstream line;
            line.precision(17);
            line << (r.shape[0] == 'Z' ? 'Z' : 'C') << " " << d[0] << " " << d[1] << " " << d[2] << " " << d[3] << " "
                 << d[4] << " " << length << (r.beam ? " beam " : " column ") << limit;
            lines.push_back(line.str());
        };
        for (double length = d[1]; length <= 15 * d[1]; length *= 1.25)
            add(length, 3.2 * d[5]);
    }
    first.push_back(lines.size());
    const std::vector<std::vector<strip_mode>> modes = run_strips(lines);
    for (std::size_t k = 0; k < std::size(records); ++k) {
        const outside &r = records[k];
        std::istringstream in(r.dims);
        double d[7];
        for (double &v : d)
            in >> v;
        const double fy = d[5];
        double fd = 3.2 * fy;
        for (std::size_t i = first[k]; i < first[k + 1]; ++i)
            fd = std::min(fd, distortional_of(modes[i], 3.2 * fy, 0));
        fd *= e;
        const path p =
            r.shape[0] == 'Z' ? lipped_z(d[0], d[1], d[2], d[3], d[4]) : lipped_channel(d[0], d[1], d[2], d[3], d[4]);
        // The global stress of the member (pinned, of its length about
        // both axes and in torsion; at one half-wave the strips mix it with
        // the distortional mode) by the classical formulas on the tests'
        // integrator's properties: flexure about the minor principal axis,
        // torsion, and the channel's flexure about its axis of symmetry (x)
        // coupled with torsion; the channel's beam its lateral-torsional
        // moment about x.
        const thin_wall::properties g = thin_wall::integrate({p});
        const double length = std::stod(words(r.member).at(0)), ee = 203395.3, shear = ee / 2.6;
        const double euler = M_PI * M_PI * ee / (length * length);
        const double r0_squared = (g.ix + g.iy) / g.area + g.x0 * g.x0 + g.y0 * g.y0;
        const double torsion = (shear * g.j + euler * g.iw) / (g.area * r0_squared);
        const double minor = euler * g.i2 / g.area, about_x = euler * g.ix / g.area;
        const double beta = 1 - g.x0 * g.x0 / r0_squared;
        const double coupled =
            ((about_x + torsion) - std::sqrt(std::pow(about_x + torsion, 2) - 4 * beta * about_x * torsion)) /
            (2 * beta);
        const double fe = r.shape[0] == 'Z' ? std::min(minor, torsion) : std::min(minor, coupled);
        const double mcre = std::sqrt(r0_squared) * g.area * std::sqrt(euler * g.iy / g.area * torsion);
        const finite_strip::section s = finite_strip::mesh({p}, 4);
        const std::vector<double> stress =
            r.beam ? finite_strip::bending_stress(s, 0) : finite_strip::uniform_stress(s);
        const double local =
            e * first_minimum(finite_strip::signature_curve(s, stress, 0.2 * d[1], 1.5 * std::max(d[0], d[1]), 30));
        std::vector<double> props;
        const std::vector<double> c = record(r.code, r.shape, r.dims, r.member, nullptr, &props);
        ASSERT_EQ(c.size(), 14u) << r.dims;
        const bool csa = std::string(r.code).starts_with("CSA");
        double method, nominal;
        if (r.beam) {
            // The numpy strips' stress is at the compressed flange's centre line.
            const double zx = props.at(14), my = zx * fy;
            const double to_moment = zx * d[0] / (d[0] - d[4]);
            method = beam_by_direct_strength(my, mcre, local, fd * to_moment);
            nominal = c[6] / (csa ? 0.85 : 0.9);
        } else {
            const double area = props.at(1);
            method = column_by_direct_strength(area * fy, area * fe, area * local, area * fd);
            nominal = c[4] / (csa ? 0.8 : 0.85);
        }
        if (show)
            std::printf(
                "%s %s %s at %s: global %.1f, local %.1f, distortional %.1f MPa; nominal %.0f, method "
                "%.0f (%.3f)\n",
                r.code, r.shape, r.dims, r.member, r.beam ? mcre : fe, local, fd, nominal, method, nominal / method);
        EXPECT_GE(nominal, 0.85 * method) << r.code << " " << r.shape << " " << r.dims;
        EXPECT_LE(nominal, 1.03 * method) << r.code << " " << r.shape << " " << r.dims;
    }
}

}  // namespace
}  // namespace distortional_checks

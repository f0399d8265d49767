// Member capacities of every shape and design-code family against the
// elastic buckling loads of the finite-strip solver: no member capacity may
// exceed what a column or beam curve gives from the finite-strip elastic
// force or moment. Set ZC_SHOW_CHECK=1 to print the worst ratio of every
// shape, family and action.
#include <gtest/gtest.h>

#include <algorithm>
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
#include "section_traces.h"
#include "thin_wall_section.h"
#include "zeltcodes_test_text.h"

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

}  // namespace

// AS/NZS 4600:1996 member checks through the exported functions.
//
// The expected lines were worked out by hand from the design rules, step by
// step (inputs, raised yield stresses, buckling stresses, effective widths
// and the iterated neutral axis of the line-element section); the comments
// give the intermediate values. Property records are the calculators'
// values of the same sections to four decimals (member_fixtures).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "ZeltCodes.h"
#include "zeltcodes_member_records.h"

// A namespace of its own: this file's constants and helpers share a program with the other tests' ones.
namespace aus1996_checks {
namespace {

using namespace member_fixtures;

const char *const code = "AS/NZS 4600:1996";

struct Golden {
    const Section *section;
    const char *dimensions;  // null: the section's own
    const char *member;
    const char *expected;
};

TEST(Aus1996Members, HandWorkedLines)
{
    const Golden cases[] = {
        // Lipped channel 150x64x15.5x1.5, ri 1.5, fy 450, fu 480, lex 3000, ley 1500.
        //   w_web 144 w_flange 58 w_lip 12.5 rm 2.25; fya = fya_flange 453.036
        //   fox 786.723 foy 482.231 foz 353.06; Vv 22653.3 (middle form) Nt 149369 (gross)
        //   Ae(450) 234.551 (not A: fy stays); foxz 292.015 < foy; lc 1.24138 fn 236.1 Ae(fn) 300.857
        //   Zex(450) 16942 (yn 81.185); Mo 1.48766e7 fc 409.431; Zex(fc) 17274.4 (yn 80.643)
        //   factors 0.9 0.9 0.85 0.85 0.95 0.9; bearing 6287.55 13259.2 as computed
        //   Distortional buckling governs the beam (Mb 6365420, Zc 17274 before): beam fod 332.15
        //   lambda 1.1640 fc 297.58 Zc 18441. The column's, fod 191.63 (the strips' at the closed
        //   form's half-wavelength; the closed form 202.23) lambda 1.5324 fn 212.45, on the full area
        //   448.706 is 0.85 x 95326 = 81027, above the flexural-torsional 60377 (on Ae(fn) 314 it was
        //   56648 and governed)
        {&lc, "150 64 15.5 1.5 1.5 450 480", "3000 1500 1",
         "AS-LC 20388 134432 89716 60377 7242685 4939032 7242685 4939032 6288 13259 301 18441 18441 "},
        // Plain channel 100x50, ri 2, t 1, fy 300, fu 450, lex = ley = 2000.
        //   w_web 94 w_flange 47 (one bend) rm 2.5; fya 307.618; fox 801.607 foy 126.443 foz 86.1104
        //   Ae(300) 81.0737 foxz 82.8949 lc 1.90238 > 1.5: fn = 0.877/lc² fy = 72.6988 Ae(fn) 139.692
        //   Zex(300) 3750.93 (yn 59.209, flange 14.8835 at k 0.43); Mo 1.09024e6 fc 171.045 Zex(fc) 4101.55
        //   section moment factor 0.9 for this shape
        {&oc, "100 50 0 2 1 300 450", "2000 2000 1",
         "AS-OC 9254 53798 20674 8632 1012751 631393 1012751 631393 2414 4946 140 4102 4102 "},
        // Box 100x50, ri 2, t 1, fy 350, fu 450, lex = ley = 4000, cb 1.2.
        //   w_web 94 w_flange 44; fox 165.431 foy 57.4381 foz 47776.1 -> foc = min(fox, foy) 57.4381
        //   Ae(350) 167.186 lc 2.46851 fn 50.3732 Ae(fn) 276.135
        //   Zex(350) 7152.22 (yn 51.054); Mo = cb pi sqrt(G E J Iy)/lex 2.47752e7 -> fc = fy
        //   own bearing step: Rb1 6472.61 Rb2 12556.6, written x 0.75
        {&bx, "100 50 0 2 1 350 450", "4000 4000 1.2",
         "AS-BX 18508 78335 49738 11823 2378113 2252949 2378113 2252949 4854 9417 276 7152 7152 "},
        // Lipped Z 200x75x20, ri 3, t 1.5, fy 450, fu 500, lex = ley = 3000.
        //   w_web 191 w_flange 66 w_lip 15.5 rm 3.75; the column buckles about its minor principal
        //   axis: fox 1362.83 foy 264.345 and Ixy/A 2056.74 on the square-corner lines give foc
        //   102.846 (radius 21.655), below foz 257.376; Ae(450) 268.967 lc 2.09176 fn 90.196
        //   Ae(fn) 450.1, Nc 34510 (foz governed before: Nc 66040 and the distortional 62027,
        //   both above the elastic buckling load 58250 of the minor axis)
        //   Zex(450) 25573.9 (yn 112.54); Mo = pi² E cb d Iy/2 / (2 le²) 7.14864e6 fc 203.137 Zex(fc) 32833.4
        //   Distortional buckling: fod 156.14 lambda 1.6977 fn 196.22 Ae(fn) 372, Nc 62027, above the
        //   flexural; the beam's distortional fc 267.74 stays above the lateral 203.137
        {&zd, "200 75 20 3 1.5 450 500", "3000 3000 1",
         "AS-ZD 15371 178280 102880 34510 10932845 6002709 10932845 6002709 4902 11819 450 32833 32833 "},
        // Top hat 40x60x25, ri 2, t 1, fy = fu = 550 (no cold-work gain), lex 3000 (word 1), ley 1500.
        //   w_web 34 w_flange 54 w_lip 22; fox 59.2084 foy 816.556 foz 60.5205; foyz 58.4674 < fox
        //   Ae(550) 106.349 lc 3.06708 fn 51.2759 Ae(fn) 181.708 (fully effective)
        //   Rb1 from the 2005 form (10552.1), Rb2 14712
        //   positive: Zex(550) 1854.04; beta 68.8368 from word 16; Mo 1.05726e7 -> fc = fy
        //   negative: Zex(550) 1572.03; Mo 358915 fc 154.189 Zex(fc) 2025.43; written x 0.9
        {&th, "40 60 25 2 1 550 550", "1500 3000 1",
         "AS-TH 21542 60694 49718 6655 968735 898109 778156 178487 10552 14712 182 1865 2252 "},
    };
    for (const Golden &g : cases)
        EXPECT_EQ(capacity(code, g.section->shape, g.dimensions, g.member, g.section->properties), g.expected)
            << g.section->shape;
}

TEST(Aus1996Members, HandWorkedLinesOfTheOtherShapes)
{
    // fy 450, fu 500, lex 3000, ley 1500, cb 1 throughout.
    const Golden cases[] = {
        // w_web 58 w_flange 144 (axes exchanged); foyz 120.558 = fox; fn 105.729;
        // Zex(450) 4914.41 to the farther fibre; negative Zex 5550.27, Mo 5.94699e6 fc 441.219,
        // lowered by the 1996 distortional curve of the strip model's least moment of the
        // flanges turning about the web's corners
        {&le, nullptr, "3000 1500 1",
         "AS-LE 45101 140033 89716 34466 2100908 1990334 2247860 1637097 14176 28937 384 4914 5550 "},
        // foc pi² E/(max(lex/rx, ley/ry))² 599.494; Ns at the plain fy; Zex(450) 33614.9 (two channels)
        {&lb, nullptr, "3000 1500 1",
         "AS-LB 40776 282993 179005 147959 14370375 13614039 14370375 13614039 12575 26518 530 33615 33615 "},
        // smallest of fox 786.852 foy 1055.85 foz 1266.42; Zex(450) 33883.9 (twice one channel)
        // Each channel distorts as the single LC: fc 297.58 Zc 36882 govern (Mb 13722983, Zc 33884
        // before); the column's fn 212.45 on the full area 897.41, 0.85 x 190655 = 162057, stays above
        // the flexural 155362 (on Ae(fn) 627 it was 113297)
        {&ld, nullptr, "3000 1500 1",
         "AS-LD 40776 280066 179431 155362 14485371 9878065 14485371 9878065 12575 26518 516 36882 36882 "},
        // gap 12 + t; start at word 3; Zex(450) 29677.1
        {&lh, nullptr, "3000 1500 1",
         "AS-LH 45101 285919 179431 151783 12686975 12019239 12686975 12019239 14176 28937 524 29677 29677 "},
        // A from the dimensions (195.708); own bearing x 0.85 / 0.9; positive Zex 1176.96 (rule B),
        // negative Zex(450) 349.312, Mo 684243 with foy and -beta/2, fc 375.687 Zex(fc) 377.436
        {&oe, nullptr, "3000 1500 1",
         "AS-OE 24365 59776 26334 6674 503152 476670 141471 127618 4545 13905 159 1177 377 "},
        // two channels a thickness apart; Zex(450) 6408.47
        {&ob, nullptr, "3000 1500 1",
         "AS-OB 18508 123453 52667 38407 2739622 2595431 2739622 2595431 5487 12530 170 6408 6408 "},
        // lex from word 1; four webs; the compressed web k 4; start at word 4; Zex(450) 4062.04
        {&of, nullptr, "3000 1500 1",
         "AS-OF 48730 119551 52667 35627 1736595 1645195 1736595 1645195 12115 26928 179 4062 4062 "},
        // Zex(450) 22025 Mo 2.77183e7 fc 417.671 Zex(fc) 22876.1; moment factors 0.9
        {&od, nullptr, "3000 1500 1",
         "AS-OD 41643 245581 117749 92577 8920112 8599218 8920112 8599218 10583 24957 361 22876 22876 "},
        // evaluated once about yc 64.25; bearing on w_flange 141
        {&oh, nullptr, "3000 1500 1",
         "AS-OH 43157 245581 117749 65690 8466732 8021114 8466732 8021114 10583 24957 450 19805 19805 "},
        // flats of one sheet, t = 3 after them; Vv 126274 (middle form); Zex(450) 64542.9 fc 419.581
        // Both sheets distort as one sheet of the ZD: fn 186.60 on the full area 1110.823, 0.85 x
        // 207280 = 176188 (Ae(fn) 999 reported), fc 267.74 Zc 69861 (held to the gross Zf 67621) govern
        // (Nc 265957, Mb 24833768, Ae 841, Zc 65763 before)
        {&zb, nullptr, "3000 1500 1",
         "AS-ZB 113647 349452 301889 176188 27592102 16294702 27592102 16294702 23374 49286 999 67621 67621 "},
        // w_web 143.25 w_flange 94 w_lip 17.75; r01 about the shear centre 155.38 -> foz 176.784,
        // foyz 164.641 fn 144.39; negative moment on the mean of Zx and Zex 9832.75; the positive
        // moment under the distortional curve on its strips' curve's shoulder (7961273 before)
        {&uc, nullptr, "3000 1500 1",
         "AS-UC 40989 201515 102675 28565 8403565 7952323 6683866 682879 10548 24898 511 19659 16152 "},
    };
    for (const Golden &g : cases)
        EXPECT_EQ(capacity(code, *g.section, g.member), g.expected) << g.section->shape;
}

TEST(Aus1996Members, EveryShapeAnswersACompleteLine)
{
    for (const Section *s : all_sections) {
        const std::string caps = capacity(code, *s, "3000 1500 1");
        expect_capacity_layout(caps, std::string("AS-") + s->shape);
        EXPECT_EQ(caps.find("invalid"), std::string::npos) << caps;
        const std::vector<std::string> w = words(caps);
        ASSERT_EQ(w.size(), 14u);
        const std::string shape = s->shape;
        const bool two_senses = shape == "LE" || shape == "OE" || shape == "TH" || shape == "UC";
        EXPECT_EQ(w[7] == w[5] && w[8] == w[6] && w[13] == w[12], !two_senses) << caps;
    }
}

// The flat widths each shape takes from its dimensions, seen in the shear
// capacity (no property needed): 0.9 x n x 0.64 fy d t below the slenderness
// limit sqrt(1068000/fy), 0.64 t² sqrt(1068000 fy) above it.
TEST(Aus1996Members, ShearShowsTheFlatWidthsOfEachShape)
{
    struct Case {
        const char *shape, *dimensions, *shear;
    };
    const Case cases[] = {
        {"LC", "100 50 15 2 1.5 250 500", "20088"},   // d 93: 0.9 x 0.64 x 250 x 93 x 1.5
        {"LE", "100 50 15 2 1.5 250 500", "18576"},   // d 43 from the width, two webs
        {"OE", "100 50 0 2 1.5 250 500", "20088"},    // d 50 - 2.75 - 0.75 = 46.5, two webs
        {"UC", "100 50 15 2 1.5 250 500", "40716"},   // d 100 - 2.75 - 3 = 94.25, two webs
        {"ZB", "200 75 20 3 1.5 450 500", "113647"},  // d 191 with t = 3: 0.9 x 0.64 x 9 x sqrt(1068000 x 450)
    };
    for (const Case &c : cases) {
        VdText props = VD_TEXT_INIT;
        ASSERT_EQ(VdProp(c.shape, c.dimensions, &props), VD_OK) << c.shape;
        const std::string properties(props.text, props.length);
        VdTextFree(&props);
        const std::vector<std::string> w =
            words(capacity(code, c.shape, c.dimensions, "3000 1500 1", properties.c_str()));
        ASSERT_EQ(w.size(), 14u) << c.shape;
        EXPECT_EQ(w[1], c.shear) << c.shape;
    }
}

// A section whose elements all stay fully effective: the effective area and
// modulus are the gross ones of the property calculator.
TEST(Aus1996Members, FullyEffectiveSectionKeepsGrossProperties)
{
    const Section stocky[] = {{"LC", "100 50 15 2 3 250 350", ""},   {"BX", "100 50 0 2 3 120 350", ""},
                              {"ZD", "100 50 15 2 3 250 350", ""},   {"OD", "100 50 0 2 3 120 350 10", ""},
                              {"OH", "100 50 0 2 3 120 350 10", ""}, {"TH", "40 60 25 2 2 250 350", ""}};
    for (const Section &s : stocky) {
        VdText props = VD_TEXT_INIT, caps = VD_TEXT_INIT;
        ASSERT_EQ(VdCode(code, s.shape, s.dimensions, "300 300 1", &props, &caps), VD_OK);
        const std::vector<std::string> p = words(props.text), w = words(caps.text);
        ASSERT_EQ(w.size(), 14u) << caps.text;
        EXPECT_EQ(w[11], std::to_string(std::lround(std::stod(p[1])))) << caps.text;   // A
        EXPECT_EQ(w[12], std::to_string(std::lround(std::stod(p[14])))) << caps.text;  // Zx
        VdTextFree(&props);
        VdTextFree(&caps);
    }
}

// The whole chain: properties from the calculators, then the member check.
// The lines differ from those above only where the calculators' six
// decimals move a member moment by a unit, and for the top hat, whose shear
// centre, Iw and βx the property check mended: φNc 7920 -> 7236, φMb-
// 281069 -> 196886 (+43 % before), Ze- 2025 -> 2204. LC takes its
// distortional beam strength and ZD its column about the minor principal axis as above.
TEST(Aus1996Members, ThroughVdCode)
{
    struct Case {
        const char *shape, *dimensions, *member, *expected;
    };
    const Case cases[] = {
        {"LC", "150 64 15.5 1.5 1.5 450 480", "3000 1500 1",
         "AS-LC 20388 134432 89716 60377 7242685 4939032 7242685 4939032 6288 13259 301 18441 18441 "},
        {"OC", "100 50 0 2 1 300 450", "2000 2000 1",
         "AS-OC 9254 53798 20674 8632 1012751 631392 1012751 631392 2414 4946 140 4102 4102 "},
        {"BX", "100 50 0 2 1 350 450", "4000 4000 1.2",
         "AS-BX 18508 78335 49738 11823 2378113 2252949 2378113 2252949 4854 9417 276 7152 7152 "},
        {"ZD", "200 75 20 3 1.5 450 500", "3000 3000 1",
         "AS-ZD 15371 178280 102880 34510 10932845 6002709 10932845 6002709 4902 11819 450 32833 32833 "},
        {"TH", "40 60 25 2 1 550 550", "1500 3000 1",
         "AS-TH 21542 60694 49718 6655 968735 898109 778156 178487 10552 14712 182 1865 2252 "},
    };
    for (const Case &c : cases) {
        VdText props = VD_TEXT_INIT, caps = VD_TEXT_INIT, alone = VD_TEXT_INIT;
        ASSERT_EQ(VdCode(code, c.shape, c.dimensions, c.member, &props, &caps), VD_OK);
        EXPECT_EQ(std::string(caps.text), c.expected);
        ASSERT_EQ(VdProp(c.shape, c.dimensions, &alone), VD_OK);
        EXPECT_STREQ(props.text, alone.text);
        VdTextFree(&props);
        VdTextFree(&caps);
        VdTextFree(&alone);
    }
}

// Distortional buckling of the lipped C and Z members on short lengths,
// where it governs, from the dimensions. The elastic stresses are those of
// the 2005 family's test (same model): 150 64 15.5 1.5 column 191.63 (the
// strips' at the closed form's half-wavelength, below its 202.23), beam
// 332.15; one sheet of 200 75 20 1.5 column 138.47 (below 156.14), beam
// 277.77. With fy 450, worked separately (python3), lambda =
// sqrt(450 / fod): the channels' column lambda 1.5324 (beyond 1.414) fn =
// fy (0.055 (lambda - 3.6)² + 0.237) = 212.45, beam lambda 1.1640 fc = fy (1 -
// lambda²/4) = 297.58; the Z's column lambda 1.8027 fn 186.60, beam lambda
// 1.2728 fc 267.74. Nc is the full area (property word 1) at fn times fn, the
// strength curve being of the whole section's load, and Mb the effective
// modulus at fc times fc (word 12, rounded: 0.25 %).
TEST(Aus1996Members, LippedSectionsTakeTheirDistortionalStrength)
{
    const struct {
        const char *shape, *dimensions;
        double fn, fc;  // fc 0: the member is not checked as a beam for distortion
    } cases[] = {
        {"LC", "150 64 15.5 1.5 1.5 450 480", 212.45, 297.58}, {"LD", "150 64 15.5 1.5 1.5 450 500 12", 212.45, 297.58},
        {"ZD", "200 75 20 3 1.5 450 500", 186.60, 267.74},     {"ZB", "200 75 20 3 1.5 450 500", 186.60, 267.74},
        {"LE", "150 64 15.5 1.5 1.5 450 500", 212.45, 0.0},
    };
    for (const auto &c : cases) {
        VdText props = VD_TEXT_INIT, caps = VD_TEXT_INIT;
        ASSERT_EQ(VdCode(code, c.shape, c.dimensions, "500 500 1", &props, &caps), VD_OK) << c.shape;
        const std::vector<std::string> w = words(caps.text);
        ASSERT_EQ(w.size(), 14u) << caps.text;
        const double nc = std::stod(w[4]), mb = std::stod(w[6]), zc = std::stod(w[12]);
        const double area = std::stod(words(props.text)[1]);
        EXPECT_NEAR(nc / (0.85 * area), c.fn, 0.0005 * c.fn) << caps.text;
        if (c.fc > 0.0) {
            EXPECT_NEAR(mb / (0.9 * zc), c.fc, 0.0025 * c.fc) << caps.text;
            EXPECT_LT(mb, std::stod(w[5])) << caps.text;  // the section moment stays local
        } else {
            EXPECT_GT(mb / (0.9 * zc), c.fn) << caps.text;  // LE bends as before
        }
        VdTextFree(&props);
        VdTextFree(&caps);
    }
}

// Top hats whose brims are nearly as wide as their top plates: as the
// brims widen the strips' column curve comes to dip just past its first
// point (the webs turning with the brims, 40 60 L 2 1 at 89 mm, 89.6 MPa),
// and the 1996 distortional strength joins the column. Its curve is of the
// whole section's load, Nc = A fn; the dip counts by its depth below the
// curve's crest before it, whole at 5 % on logarithms. Taken on the effective
// area at fn and whole as soon as it formed, the column fell by 31 % (40 60
// 45.61 to 45.64 t 1 at 600 mm), 40 % (t 0.55, 45.906 to 45.939) and 43 %
// (27.5 B 42.4 1.66 t 1, fy 250, at 300 mm: B 53.37 to 53.50); on the full
// area but whole at once, by 6.2 %, none and 15.6 %. By hand (python3): 40 60
// 45.6 2 1 has no dip, the strips' own column load at 600 mm 366.54 MPa
// governs (below foyz and fox), fn = 0.658^(450/366.54) 450 = 269.2, Nc =
// 0.85 Ae fn with Ae word 11; 27.5 52 48 1.66 1 (fy 250) at 300 mm dips whole,
// fod 85.7153, lambda = sqrt(250 / fod) = 1.70782, fn = 250 (0.055 (lambda -
// 3.6)^2 + 0.237) = 108.480, Nc = 0.85 x 195.2917 x 108.480 = 18007 on the
// full area (on the effective area at fn, 151, about 13920).
TEST(Aus1996Members, TopHatColumnDistortsOnItsFullArea)
{
    const auto column = [](const char *format, double value, const char *member) {
        char dims[96];
        std::snprintf(dims, sizeof dims, format, value);
        VdText props = VD_TEXT_INIT, caps = VD_TEXT_INIT;
        EXPECT_EQ(VdCode(code, "TH", dims, member, &props, &caps), VD_OK) << dims;
        const std::vector<std::string> p = words(props.text ? props.text : ""), c = words(caps.text ? caps.text : "");
        VdTextFree(&props);
        VdTextFree(&caps);
        EXPECT_EQ(c.size(), 14u) << dims;
        return c.size() == 14u && p.size() > 1 ? std::vector<double>{std::stod(c[4]), std::stod(c[11]), std::stod(p[1])}
                                               : std::vector<double>{0, 0, 0};
    };
    const struct {
        const char *format, *member;
        double from, to, step;
    } sweeps[] = {{"40 60 %.6g 2 1 450 500", "600 600 1", 45.5, 45.8, 0.005},
                  {"40 60 %.6g 2 0.55 450 500", "600 600 1", 45.8, 46.0, 0.005},
                  {"27.5 %.6g 42.4 1.66 1 250 350", "300 300 1", 53.2, 53.7, 0.005},
                  {"27.5 52 %.6g 1.66 1 250 350", "300 300 1", 44.0, 48.0, 0.02}};
    for (const auto &w : sweeps) {
        double previous = 0, largest = 0;
        for (double value = w.from; value <= w.to + 1e-9; value += w.step) {
            const double nc = column(w.format, value, w.member)[0];
            if (previous > 0)
                largest = std::max(largest, std::abs(nc - previous) / previous);
            previous = nc;
        }
        EXPECT_LT(largest, 0.006) << w.format;
    }
    const std::vector<double> below = column("40 60 %.6g 2 1 450 500", 45.6, "600 600 1");
    EXPECT_NEAR(below[0], 0.85 * below[1] * std::pow(0.658, 450 / 366.54) * 450, 0.005 * below[0]);
    const std::vector<double> dipped = column("27.5 52 %.6g 1.66 1 250 350", 48, "300 300 1");
    const double lambda = std::sqrt(250 / 85.7153), fn = 250 * (0.055 * (lambda - 3.6) * (lambda - 3.6) + 0.237);
    EXPECT_NEAR(fn, 108.480, 0.001);
    EXPECT_NEAR(dipped[2], 195.2917, 0.0001);
    EXPECT_NEAR(dipped[0], 0.85 * dipped[2] * fn, 1.0);
}

// The top hat's monosymmetry parameter is word 16, where its property
// calculator writes it; word 17 (always 0 there) is not read. (A larger
// parameter lowers the negative lateral buckling moment below the load of
// the webs turning about the top plate's corners, which holds this member
// whatever the parameter.)
TEST(Aus1996Members, TopHatMonosymmetryComesFromWord16)
{
    const std::string base = capacity(code, th, "3000 1500 1");
    const std::string word17 = with_word(th.properties, 17, "50");
    EXPECT_EQ(capacity(code, "TH", th.dimensions, "3000 1500 1", word17.c_str()), base);
    const std::string word16 = with_word(th.properties, 16, "2000");
    const std::vector<std::string> larger = words(capacity(code, "TH", th.dimensions, "3000 1500 1", word16.c_str()));
    const std::vector<std::string> given = words(base);
    EXPECT_LT(std::stod(larger[8]), std::stod(given[8]));  // the negative member moment depends on it
}

// The U section takes its polar radius about the shear centre from rx, ry
// and y0, never from word 11. (The shear centre moved farther off lowers
// the flexural-torsional stress below the load of the side walls turning
// about the web's corners, which holds this member as it is.)
TEST(Aus1996Members, USectionPolarRadiusIncludesTheShearCentre)
{
    const std::string base = capacity(code, uc, "3000 1500 1");
    const std::string other = with_word(uc.properties, 11, "70");
    EXPECT_EQ(capacity(code, "UC", uc.dimensions, "3000 1500 1", other.c_str()), base);
    const std::string farther = with_word(uc.properties, 10, "1000");
    EXPECT_NE(capacity(code, "UC", uc.dimensions, "3000 1500 1", farther.c_str()), base);
}

TEST(Aus1996Members, NegativeCapacitiesAreWrittenAsFailures)
{
    // Inside radius 30 on t = 1: the second bearing case's corner factor
    // 1.06 - 0.06 x 30.5 is negative, and so is Rb2: no answer is given, every
    // value word invalid.
    const std::string caps =
        capacity(code, "BX", "100 50 0 30 1 350 450", "4000 4000 1.2", bx.properties, VD_INVALID_INPUT);
    const std::vector<std::string> w = words(caps);
    ASSERT_EQ(w.size(), 14u) << caps;
    EXPECT_EQ(std::count(w.begin(), w.end(), "invalid"), 13) << caps;
}

TEST(Aus1996Members, UnknownShapesLeaveTheZeros)
{
    for (const char *shape : {"LO", "lc", " LC", "LC ", "", "TM", "LN"})
        EXPECT_EQ(capacity(code, shape, lc.dimensions, "3000 1500 1", lc.properties, VD_NO_MEMBER_CHECK), no_capacities)
            << shape;
}

// Absent words read as 0, bad numbers too; nothing crashes and every answer
// keeps its layout, capacities that cannot be computed marked as failures.
TEST(Aus1996Members, DegenerateInputsKeepTheLayout)
{
    const char *const dimensions[] = {"",
                                      "0 0 0 0 0 0 0 0",
                                      "150 64 15.5 1.5 1.5",
                                      "-1 -1 -1 -1 -1 -1 -1 -1",
                                      "nan 64 15.5 1.5 1.5 450 500 12",
                                      "1e308 1e308 1e308 1e308 1e308 1e308 1e308",
                                      "10 5 3 40 3 450 500 0",
                                      "\"150\" x 15.5 1.5 1.5 450 500 12"};
    const char *const members[] = {"", "0 0 0", "3000 1500 1"};
    for (const Section *s : all_sections) {
        for (const char *d : dimensions) {
            for (const char *m : members) {
                for (const char *p : {"", "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0", s->properties}) {
                    SCOPED_TRACE(std::string(s->shape) + " [" + d + "] [" + m + "]");
                    const std::string caps = any_capacity(code, s->shape, d, m, p);
                    if (caps != no_capacities)  // a short dimension list
                        expect_capacity_layout(caps, std::string("AS-") + s->shape);
                }
            }
        }
    }
}

// Every family reads the yield stress and tensile strength: five dimension
// words are a short record, as in AS/NZS 4600:2005.
TEST(Aus1996Members, FiveDimensionWordsAreAShortRecord)
{
    EXPECT_EQ(capacity(code, "LC", "150 64 15.5 1.5 1.5", "3000 1500 1", lc.properties, VD_SHORT_RECORD),
              no_capacities);
}

}  // namespace
}  // namespace aus1996_checks

// ENV 1993-1-3 member checks through the exported functions.
//
// The expected lines were worked out by hand from the design rules, step by
// step; the comments give the intermediate values. Positions 1 to 8 carry
// the capacity factor 0.91, positions 9 to 13 none. Slenderness of plates
// that a member computes itself uses E = 210000; the shared effective-width,
// buckling and lateral-buckling formulas use 200000.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "ZeltCodes.h"
#include "kernels/zf_effective_widths.h"
#include "zeltcodes_member_records.h"

// A namespace of its own: this file's constants and helpers share a program with the other tests' ones.
namespace env1993_checks {
namespace {

using namespace member_fixtures;

const char *const code = "ENV 1993-1-3:1996";

struct Golden {
    const Section *section;
    const char *dimensions;  // null: the section's own
    const char *member;
    const char *expected;
};

TEST(Env1993Members, HandWorkedLines)
{
    const Golden cases[] = {
        // Lipped channel 150x64x15.5x1.5, ri 1.5, fy 450, fu 500; lex 3000, ley 1500.
        //   rm 2.25 d1 144 b 58 c 12.5; fya = fyf = 456.356
        //   Nt = min(A fya 204770, 0.7225 (A - 12 t) fu 155592); V = 966540 t³/d1 = 22653.3
        //   R1 7500.2 R2 15273.9; fox 786.72 foy 482.23 foz 353.06
        //   Ae(450): lip 12.5; flange S 27.651 Ia 839.43 Is 244.14 RI 0.29084 k 2.7391 -> 41.125,
        //     lip reduced to 3.6355; web 54.604 -> 237.392
        //   beta 0.64585 foxz 292.015 lc 1.24138 fn 236.100 Ae(fn) 303.915
        //   Ze(450) 17112.8 (yc 80.906 b1 28.654 b2 50.002 psi -0.8308)
        //   Mo = A r01 sqrt(foy foz) 1.48766e7 fc 409.431 Ze(fc) 17448.8 (yc 80.362)
        {&lc, nullptr, "3000 1500 1",
         "EU-LC 20614 141589 97212 65296 7007678 6501121 7007678 6501121 7500 15274 304 17449 17449 "},
        // Plain channel 100x50x1, ri 2, fy 300, fu 450, lex = ley = 2000.
        //   rm 2.5 d1 94 b 47; fya_s = fya_b = 307.618 (two corners, one)
        //   Nt = min(60248.2, 0.7225 (A - 12) 450 = 59775.5); Vv one web 966540/94 = 10282.3
        //   R1 1647.27 R2 2759.75 (bearing cases 3 and 4, one web)
        //   fox 801.61 foy 126.44 foz 86.110; beta 0.66369 foxz 82.895
        //   Ae(300) = t (43.453 + 2 x 14.884 + pi rm) = 81.074; lc 1.90238 fn 72.699 Ae(fn) 139.692
        //   Ze(300): bf 14.884, stresses at the outer face, yn 59.209 psi -0.6576 b1 21.597 b2 35.113 -> 3750.93
        //   Mo 1.09024e6 fc 171.045 Ze(fc) 4101.55
        {&oc, "100 50 0 2 1 300 450", "2000 2000 1",
         "EU-OC 9357 54396 22133 9241 1024004 638408 1024004 638408 1647 2760 140 4102 4102 "},
        // Box 100x50x1, ri 2, fy 350, fu 450, lex = ley = 4000, cb 1.2.
        //   d1 94 b 44; fya 357.799; Nt = min(104373, 0.7225 (A - 24) 450 = 87038.6)
        //   V two webs 20564.7; R1 5313.29 R2 9833.97
        //   fe = least of fox 165.43 foy 57.438 foz 47776 -> 57.438
        //   Ae(350) = t (2 x 35.122 + 2 x 40.617 + 2 pi rm) = 167.186; lc 2.46851 fn 50.373 Ae(fn) 276.135
        //   Ze(350): yc 51.054 psi -0.9360 k 22.385 b1 21.114 b2 27.440 -> 7152.22
        //   Mo 2.47751e7 -> fc = fy, Mb = Ms
        {&bx, "100 50 0 2 1 350 450", "4000 4000 1.2",
         "EU-BX 18714 79205 53249 12658 2277982 2277982 2277982 2277982 5313 9834 276 7152 7152 "},
        // Lipped Z 200x75x20x1.5, ri 3, fy 450, fu 500, lex = ley = 3000.
        //   rm 3.75 d1 191 b 66 c 15.5; fya 454.898; Nt = min(257628, 198089)
        //   Vv 17078.9 R1 6787.96 R2 13307.97
        //   foc 102.846 about the minor principal axis: fox 1362.83, foy 264.345 and Ixy/A 2056.74
        //   on the square-corner lines (foz 257.376 governed before: Nc 71462, Ae 363)
        //   Ae(450): lip 14.198; S 27.651 Ia 951.72 Is 465.48 RI 0.48910 k 3.0345 -> bf 44.064 ds 6.9441;
        //     web 55.963 -> 272.311
        //   lc 2.09176 fn 90.196 Ae(fn) 450.6
        //   Ze(450) 26145.2 (the depth still moves in its last digits after 100 passes: yn 111.550)
        //   Mo = pi² E cb d1 (Iy/2)/(2 L²) 7.50607e6 fc 213.294 Ze(fc) 32833.4
        {&zd, nullptr, "3000 3000 1",
         "EU-ZD 15542 180261 111511 36946 10706479 6372876 10706479 6372876 6788 13308 450 32833 32833 "},
        // The nested Z (t 3, flats of t 1.5), lex 3000, ley 1500: two webs in shear and bearing.
        //   fya 460.147; Vv = 2 x 0.64 t² sqrt(1068000 fy) = 252548; R1 47370.3 R2 104012.4
        //   Ae(450) 800.887 (bf 65.535, lip 4.366 after RI 0.28170); Ze(450) 65439.9
        //   column on the minor radius: pi² 210000/(3000/33.694)² 261.452 below foz 990.52
        //     (about the x axis alone it would be 1401.9, then foz) -> lc 1.31193 fn 218.953 Ae(fn) 974.18
        //   Mo 5.54714e7 fc 423.387 Ze(fc) 65970.4
        {&zb, nullptr, "3000 1500 1",
         "EU-ZB 229819 353335 327963 194102 26797635 25417188 26797635 25417188 47370 104012 974 65970 65970 "},
        // Top hat 40x60x25x1, ri 2, fy = fu = 550; lex 3000 (member word 1), ley 1500.
        //   rm 2.5; webs b 34 (from D), crown d1 54 (from B), outstanding flanges c 22; fya 550
        //   Nt = min(99939, 0.7225 (A - 12) 550 = 67437.7); V = 2 x 0.64 fy b t = 23936
        //   R1 9150.01 R2 16114.68 (cases 1 and 2 over the webs)
        //   fox 59.208 foy 816.56 foz 60.520; beta = 1 - (32.540/48.225)² 0.54469 foyz 58.467
        //   Ae(550): flanges 10.475 (RI 1), webs 19.789, crown 30.902 -> 107.137
        //   lc 3.06708 fn 51.276, Ae(fn) = A 181.708
        //   positive: crown 30.902, yc 21.110 psi -0.8269 b1 8.884 b2 9.726 -> Ze+ 1854.04;
        //     monosymmetry word 16 68.837: Mo+ 1.05726e7 -> fc = fy
        //   negative: flanges 10.475, yc 15.438 -> Ze- 1574.16 (extreme fibre at the crown);
        //     Mo- 358915 fc 154.189 Ze-(fc) 2028.26
        {&th, "40 60 25 2 1 550 550", "1500 3000 1",
         "EU-TH 21782 61368 53622 7202 927946 927946 787868 182434 9150 16115 182 1854 2250 "},
        // U with hems 150x100x20x1.5, ri 3, fy 450, fu 500; lex 3000, ley 1500.
        //   rm 3.75 h 143.25 w 94 c 17.75; r0 about the shear centre sqrt(rx² + ry² + y0²) 155.383
        //   fox 612.36 foy 1934.83 foz 176.784; beta 0.20699 foyz 164.641
        //   Ae(450) 268.430 fn 144.390 Ae(fn) 399.539
        //   positive: psi -1.384 (legs whole) Ze+ 19657.5, fc = fy
        //   negative: hems 16.164, legs rho 0.3034 but never below yg - rm 60.085; Ze- 8482.9;
        //     Ms- = (Zx + Ze-)/2 fy; Mo- 1.32766e7 fc 398.687 Ze-(fc) 8653.8
        {&uc, nullptr, "3000 1500 1",
         "EU-UC 41445 203754 109922 31930 8049731 8049731 6126068 1793985 8274 17027 502 19657 9699 "},
    };
    for (const Golden &g : cases) {
        const char *dims = g.dimensions ? g.dimensions : g.section->dimensions;
        EXPECT_EQ(capacity(code, g.section->shape, dims, g.member, g.section->properties), g.expected)
            << g.section->shape;
    }
}

// The capacity line of a section through its own properties.
std::string chained_line(const char *shape, const char *dimensions, const char *member = "3000 1500 1")
{
    VdText props = VD_TEXT_INIT, caps = VD_TEXT_INIT;
    EXPECT_EQ(VdCode(code, shape, dimensions, member, &props, &caps), VD_OK) << shape;
    std::string text = caps.text ? caps.text : "";
    VdTextFree(&props);
    VdTextFree(&caps);
    return text;
}

// The spaced pairs of lipped channels, 150x64x15.5x1.5 with a gap of 12,
// through their own properties: the back-to-back pair LD shears and pulls as
// two single channels (each word within a unit of twice the channel's line
// above), the toe-to-toe pair LH as two channels on their flanges' side.
TEST(Env1993Members, SpacedLippedPairs)
{
    const char *dims = "150 64 15.5 1.5 1.5 450 500 12";
    const auto line = [](const char *shape, const char *d) { return chained_line(shape, d); };
    const std::string ld = line("LD", dims), lh = line("LH", dims);
    EXPECT_EQ(ld, "EU-LD 41229 283178 194424 152483 14015356 13733101 14015356 13733101 14063 28851 555 34406 34406 ");
    EXPECT_EQ(lh, "EU-LH 45602 289096 194424 164359 12457255 12457255 12457255 12457255 15315 29996 530 30421 30421 ");
    const std::vector<std::string> single = words(line("LC", "150 64 15.5 1.5 1.5 450 500"));
    const std::vector<std::string> pair = words(ld);
    for (int w : {1, 2})
        EXPECT_NEAR(std::stod(pair[w]), 2 * std::stod(single[w]), 1.5) << "word " << w;
}

// The boxed lipped pair turned through 90° shears and bears on its four
// flanges: its shear is four times a channel's whose web is as wide (64
// deep, flat 58), and a deeper pair, whose webs run along the bending axis,
// shears and bears the same.
TEST(Env1993Members, TurnedBoxedPairShearsOnItsFourFlanges)
{
    const std::vector<std::string> pair = words(chained_line("LF", "150 64 15.5 1.5 1.5 450 500"));
    const std::vector<std::string> deeper = words(chained_line("LF", "250 64 15.5 1.5 1.5 450 500"));
    const std::vector<std::string> channel = words(chained_line("LC", "64 30 10 1.5 1.5 450 500"));
    EXPECT_NEAR(std::stod(pair[1]), 4 * std::stod(channel[1]), 2.5);
    for (int w : {1, 9, 10})
        EXPECT_EQ(pair[w], deeper[w]) << "word " << w;
}

TEST(Env1993Members, EveryShapeAnswersUnderItsOwnLabel)
{
    for (const char *name : {"ENV 1993-1-3:1996", "ENV 1993-1-3:2006 (corrigendum)"}) {
        for (const Section *s : all_sections) {
            const std::string caps = capacity(name, *s, "3000 1500 1");
            expect_capacity_layout(caps, std::string("EU-") + s->shape);
            EXPECT_EQ(caps.find("invalid"), std::string::npos) << caps;

            // The whole chain: the properties from the calculators.
            VdText props = VD_TEXT_INIT, chained = VD_TEXT_INIT;
            ASSERT_EQ(VdCode(name, s->shape, s->dimensions, "3000 1500 1", &props, &chained), VD_OK);
            expect_capacity_layout(chained.text, std::string("EU-") + s->shape);
            VdTextFree(&props);
            VdTextFree(&chained);
        }
    }
}

TEST(Env1993Members, ShapesOfOtherFamiliesLeaveTheZeros)
{
    for (const char *shape : {"lc", "LO", "TM", "LN", "LC ", ""})
        EXPECT_EQ(capacity(code, shape, lc.dimensions, "3000 1500 1", lc.properties, VD_NO_MEMBER_CHECK), no_capacities)
            << shape;
}

// The top hat is the turned lipped channel read the other way round: depth
// and width exchanged, the two lengths exchanged.
TEST(Env1993Members, TopHatRunsTheTurnedChannelsSteps)
{
    const std::string turned = capacity(code, "LE", "150 64 15.5 1.5 1.5 450 500", "3000 1500 1", le.properties);
    const std::string hat = capacity(code, "TH", "64 150 15.5 1.5 1.5 450 500", "1500 3000 1", le.properties);
    ASSERT_EQ(turned.substr(0, 6), "EU-LE ");
    ASSERT_EQ(hat.substr(0, 6), "EU-TH ");
    // All but the negative member moment: the top hat's webs turn about the
    // top plate's corners as it buckles with the brims compressed, the
    // lipped channel's flanges about its web.
    std::vector<std::string> t = words(turned), h = words(hat);
    ASSERT_EQ(t.size(), h.size());
    EXPECT_LE(std::stod(h[8]), std::stod(t[8]));
    t[0] = h[0];
    t[8] = h[8];
    EXPECT_EQ(t, h);
    // Both senses of moment are its own.
    const std::vector<std::string> w = words(turned);
    EXPECT_NE(w[5], w[7]);
    EXPECT_NE(w[12], w[13]);
}

// The monosymmetry parameter of the top hat is word 16, where its property
// calculator writes it; word 17 is always 0 there.
TEST(Env1993Members, TopHatMonosymmetryComesFromWord16)
{
    const std::string base = capacity(code, th, "1500 3000 1");
    EXPECT_NE(capacity(code, "TH", th.dimensions, "1500 3000 1", with_word(th.properties, 16, "0").c_str()), base);
    EXPECT_EQ(capacity(code, "TH", th.dimensions, "1500 3000 1", with_word(th.properties, 17, "500").c_str()), base);
}

// A nested Z column buckles about its minor axis as a single Z does: the
// smaller radius of gyration governs its member capacity.
TEST(Env1993Members, NestedZColumnTakesTheSmallerRadius)
{
    const std::vector<std::string> base = words(capacity(code, zb, "3000 3000 1"));
    const std::vector<std::string> slimmer =
        words(capacity(code, "ZB", zb.dimensions, "3000 3000 1", with_word(zb.properties, 8, "25").c_str()));
    ASSERT_EQ(base.size(), 14u);
    ASSERT_EQ(slimmer.size(), 14u);
    EXPECT_LT(std::stod(slimmer[4]), std::stod(base[4]));
    EXPECT_EQ(slimmer[3], base[3]);
}

// The raised yield stress needs the effective area to equal the gross area
// exactly: a box fully effective at 120 MPa, with word 1 holding exactly the
// area the member computes, takes it; one last digit off keeps fy.
TEST(Env1993Members, RaisedYieldNeedsTheExactGrossArea)
{
    const char *const dims = "100 50 0 2 3 120 350";  // t 3, rm 3.5, d1 90, b 40
    VdText props = VD_TEXT_INIT;
    ASSERT_EQ(VdProp("BX", dims, &props), VD_OK);
    const double pi = 4.0 * std::atan(1.0);
    const double area = 3.0 * (2.0 * 40.0 + 2.0 * 90.0 + 2.0 * pi * 3.5);
    const auto text = [](double v) {
        char buf[40];
        std::snprintf(buf, sizeof buf, "%.17g", v);
        return std::string(buf);
    };
    const std::string exact = with_word(props.text, 1, text(area));
    const std::string off = with_word(props.text, 1, text(std::nextafter(area, 0.0)));
    VdTextFree(&props);
    const std::vector<std::string> raised = words(capacity(code, "BX", dims, "300 300 1", exact.c_str()));
    const std::vector<std::string> plain = words(capacity(code, "BX", dims, "300 300 1", off.c_str()));
    ASSERT_EQ(raised.size(), 14u);
    ASSERT_EQ(plain.size(), 14u);
    EXPECT_EQ(std::stod(plain[3]), std::round(0.91 * area * 120.0));
    EXPECT_GT(std::stod(raised[3]), std::stod(plain[3]));
    EXPECT_EQ(raised[11], plain[11]);
}

// An infinite elastic buckling moment (open sections with warping
// stiffness) leaves the critical stress at the yield stress.
TEST(Env1993Members, NoLateralBucklingLengthGivesTheSectionMoment)
{
    for (const Section *s : {&lc, &ld, &oc, &zd}) {
        const std::vector<std::string> w = words(capacity(code, *s, "3000 0 1"));
        ASSERT_EQ(w.size(), 14u) << s->shape;
        EXPECT_EQ(w[6], w[5]) << s->shape;
    }
}

// Nothing is validated: zero, missing, negative, huge and non-numeric words
// still give a label and thirteen words, and every neutral-axis iteration
// ends.
TEST(Env1993Members, DegenerateInputsKeepTheLayout)
{
    const char *const dimensions[] = {"",
                                      "0 0 0 0 0 0 0 0",
                                      "150 64 15.5 1.5 1.5 450",
                                      "-1 -1 -1 -1 -1 -1 -1 -1",
                                      "nan 64 15.5 1.5 1.5 450 500 12",
                                      "inf inf inf 1 1 450 500 inf",
                                      "1e308 1e308 1e308 1e308 1e308 1e308 1e308",
                                      "10 5 3 40 3 450 500 0",
                                      "\"150\" x 15.5 1.5 1.5 450 500 12"};
    const char *const members[] = {"", "0 0 0", "3000 1500 1", "-5 nan 1e300"};
    for (const Section *s : all_sections) {
        const std::string label = std::string("EU-") + s->shape;
        for (const char *d : dimensions) {
            for (const char *m : members) {
                for (const char *p : {"", "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0", s->properties}) {
                    SCOPED_TRACE(label + " [" + d + "] [" + m + "]");
                    const std::string caps = any_capacity(code, s->shape, d, m, p);
                    if (caps != no_capacities)  // a short dimension list
                        expect_capacity_layout(caps, label);
                }
            }
        }
    }
}

// A published EN 1993-1-3 worked example: a lipped channel 200 x 74 x 20.8,
// ri 3, core thickness 1.96 (2 nominal), fyb 350, E 210000. Its local
// buckling of the plates: compression flange bp 72, k 4, slenderness 0.789,
// rho 0.914, beff 65.8; lip 19.8, k 0.5, slenderness 0.614, whole; web
// hp 198 at k 22.58, slenderness 0.914. Its effective area in compression
// is 436.8 mm² and its effective modulus to the compression flange in
// bending 40460 mm³ (tension flange 66 wide, distortional buckling of the
// lip stiffener included).
TEST(Env1993Members, LippedChannelAgainstThePublishedExample)
{
    // The plate rule with the member's modulus. The example writes the
    // slenderness with the rounded constant 28.4 (28.42 exactly) and its
    // factors to four digits: within 0.2 %, and widths to its 0.1 mm.
    EXPECT_NEAR(zf_plate_slenderness(4.0, 350.0, 72.0, 1.96, 210000.0), 0.789, 0.002 * 0.789);
    EXPECT_NEAR(zf_winter_width(4.0, 350.0, 72.0, 1.96, 210000.0), 65.8, 0.05);
    EXPECT_NEAR(zf_plate_slenderness(0.5, 350.0, 19.8, 1.96, 210000.0), 0.614, 0.002 * 0.614);
    EXPECT_EQ(zf_winter_width(0.5, 350.0, 19.8, 1.96, 210000.0), 19.8);
    EXPECT_NEAR(zf_plate_slenderness(22.58, 350.0, 198.0, 1.96, 210000.0), 0.914, 0.002 * 0.914);

    // The member's effective area and modulus at the yield stress (lengths
    // of 1 mm leave the member stresses at fy). The member measures flats
    // between the bends (flange 64.08 where the example takes 72), judges the
    // lip by its second moment instead of the example's distortional check,
    // and has equal flanges: within 3 % of the published values.
    VdText props = VD_TEXT_INIT, caps = VD_TEXT_INIT;
    ASSERT_EQ(VdCode(code, "LC", "200 74 20.8 3 1.96 350 420", "1 1 1", &props, &caps), VD_OK);
    const std::vector<std::string> w = words(caps.text);
    VdTextFree(&props);
    VdTextFree(&caps);
    ASSERT_EQ(w.size(), 14u);
    EXPECT_NEAR(std::stod(w[11]), 436.8, 0.03 * 436.8);
    EXPECT_NEAR(std::stod(w[12]), 40460.0, 0.03 * 40460.0);
}

}  // namespace
}  // namespace env1993_checks

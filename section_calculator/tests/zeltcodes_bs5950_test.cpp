// BS 5950 member checks through the exported functions.
//
// The expected lines were worked out by hand from the design rules (see the
// AS/NZS 4600:1996 tests for the method); the comments give the values in
// which this family differs: the design strength fy <= 0.84 fu in every step,
// tension through the connected webs, the two-term shear, the BS bearing
// forms, and no capacity factors.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "ZeltCodes.h"
#include "zeltcodes_member_records.h"

// A namespace of its own: this file's constants and helpers share a program with the other tests' ones.
namespace bs5950_checks {
namespace {

using namespace member_fixtures;

const char *const code = "BS5950";

struct Golden {
    const Section *section;
    const char *dimensions;  // null: the section's own
    const char *member;
    const char *expected;
};

TEST(Bs5950Members, HandWorkedLines)
{
    const Golden cases[] = {
        // Lipped channel 150x64x15.5x1.5, fy 450, fu 480: design strength 0.84 x 480 = 403.2 throughout.
        //   fya 408.817; Vv = min(0.6 fy d t 52254, 1e6 t³/d 23437.5)
        //   Nt: a1 = t d - 12 t = 198, a2 = A - a1 = 250.706, area a1(3a1 + 4a2)/(3a1 + a2) 374.299 -> 150917
        //   Ae(403.2) 245.12 foxz 292.015 lc 1.17505 fn 226.222 Ae(fn) 305.535
        //   Zex(403.2) 17329.1; Mo with foy from the smaller radius 1.48766e7 fc 375.243 Zex(fc) 17587.3
        {&lc, "150 64 15.5 1.5 1.5 450 480", "3000 1500 1",
         "BS-LC 23438 150917 98832 69119 6987081 6599504 6987081 6599504 6986 12592 306 17587 17587 "},
        // Plain channel 100x50x1, ri 2, fy 300, fu 450 (not limited), lex = ley = 2000.
        //   Vv 10638.3 (buckling term 1e6/94); bearing forms 3 and 2: 1898.11 4957.38
        //   web stress taken at the extreme fibre: Zex(300) 3750.93 (b1 21.2407 b2 35.4684)
        //   Mo 1.09024e6 fc 171.045 Zex(fc) 4101.55
        {&oc, "100 50 0 2 1 300 450", "2000 2000 1",
         "BS-OC 10638 47950 24322 10155 1125279 701548 1125279 701548 1898 4957 140 4102 4102 "},
        // Box 100x50x1, fy 350, fu 450, lex = ley = 4000, cb 1.2.
        //   Vv 2 x 10638.3; Nt: a1 = 2 t d - 24 t = 164, net A - 48 t -> 85297.8
        //   foc smallest of fox 165.431 foy 57.4381 foz 47776.1; Ae(350) 167.186 fn 50.3732 Ae(fn) 276.135
        //   Zex(350) 7152.22; Mo from foy on the smaller radius 2.47751e7 -> fc = fy
        {&bx, "100 50 0 2 1 350 450", "4000 4000 1.2",
         "BS_BX 21277 85298 58515 13910 2503276 2503276 2503276 2503276 5838 10967 276 7152 7152 "},
        // Lipped Z 200x75x20x1.5, ri 3, fy 450, fu 500: fy 420.
        //   Ae(420) 276.87; foc 102.846 about the minor principal axis (radius 21.655), below foz
        //   257.376 (which gave Nc 76703, Ae 362); lc 2.02083 fn 90.196 Ae(fn) 450.1
        //   Zex(420) 26426 Mo 7.14864e6 fc 203.137 Zex(fc) 32833.4
        {&zd, "200 75 20 3 1.5 450 500", "3000 3000 1",
         "BS-ZD 17670 204095 116286 40600 11098930 6669677 11098930 6669677 5484 11468 450 32833 32833 "},
        // Top hat 40x60x25x1, ri 2, fy = fu = 550: fy 462; lex 3000 (word 1), ley 1500.
        //   shear, tension and bearing on the two webs, d 34: Vv = 2 x 0.6 x 462 x 34 = 18849.6
        //   Nt: a1 = 2 x 34 - 12 = 56, a2 125.708, area 127.905 -> 59091.9
        //   Ae(462) 113.127 foyz 58.4674 fn 51.2759 Ae(fn) 181.708
        //   positive Zex(462) 1927.16, fc = fy; negative Zex(462) 1625.3 Mo 358915 fc 154.189 Zex(fc) 2025.43
        {&th, "40 60 25 2 1 550 550", "1500 3000 1",
         "BS-TH 18850 59092 52265 7830 890346 890346 750890 198319 7018 13906 182 1927 2252 "},
    };
    for (const Golden &g : cases)
        EXPECT_EQ(capacity(code, g.section->shape, g.dimensions, g.member, g.section->properties), g.expected)
            << g.section->shape;
}

TEST(Bs5950Members, HandWorkedLinesOfTheOtherShapes)
{
    // fy 450 limited to 420 (fu 500), lex 3000, ley 1500, cb 1 throughout.
    const Golden cases[] = {
        // negative Zex 5550.27; Mo 5.94699e6 lowered to the strip model's least moment of the
        // flanges turning about the web's corners, in several half-waves shorter than 1500 mm
        // (one half-wave over the member: fc 397.0, Mb 2207736)
        {&le, nullptr, "3000 1500 1",
         "BS-LE 43848 141153 101284 40548 2072870 2072870 2331114 1858442 15889 28054 384 4935 5550 "},
        {&lb, nullptr, "3000 1500 1",
         "BS-LB 46875 318060 202054 168988 14319829 14319829 14319829 14319829 14079 25722 539 34095 34095 "},
        {&ld, nullptr, "3000 1500 1",
         "BS-LD 46875 314410 202568 176966 14434608 14434608 14434608 14434608 14079 25722 527 34368 34368 "},
        // tension: a1 = 2 t d - 12 t on d = 58 -> 442.9 x 420
        {&lh, nullptr, "3000 1500 1",
         "BS-LH 43848 186018 202568 173140 12544486 12544486 12544486 12544486 15889 28054 534 29868 29868 "},
        // A from word 1; rule B with rho' = rho(1 + psi) - psi: Zex 1182.75; negative Zex(fc) 479.191
        {&oe, nullptr, "3000 1500 1",
         "BS-OE 23688 67129 29732 7851 496757 496757 186946 171716 4578 13054 159 1183 479 "},
        {&ob, nullptr, "3000 1500 1",
         "BC-OB 21277 138240 59465 44279 2781801 2781801 2781801 2781801 4284 12153 173 6623 6623 "},
        {&of, nullptr, "3000 1500 1",
         "BS-OF 47376 138240 59465 41278 1726190 1726190 1726190 1726190 9155 26108 181 4110 4110 "},
        {&od, nullptr, "3000 1500 1",
         "BS-OD 47872 288497 132911 106169 9580558 9235769 9580558 9235769 8262 24207 367 23387 23387 "},
        // two webs for shear, four for tension and bearing (on w_flange 141)
        {&oh, nullptr, "3000 1500 1",
         "BS-OH 41958 265315 132911 77125 8489651 8489651 8489651 8489651 23698 48414 451 20213 20213 "},
        // one web of t = 3: Vv = 1e6 x 27 / 191 = 141361
        // the column about the minor principal axis over ley 1500: foc 386.97, fn 266.66, Ae(fn)
        // 944 (foz governed before: Nc 300720, Ae 855)
        {&zb, nullptr, "3000 1500 1",
         "BS-ZB 141361 403248 341947 251730 27618564 26199670 27618564 26199670 26187 47793 944 66064 66064 "},
        // rule B on the webs even when wholly compressed; negative webs never below yc - rm
        {&uc, nullptr, "3000 1500 1",
         "BS-UC 47120 245200 115733 33606 8287903 8287903 6289214 1824066 8244 24150 511 19733 9763 "},
    };
    for (const Golden &g : cases)
        EXPECT_EQ(capacity(code, *g.section, g.member), g.expected) << g.section->shape;
}

// The second form of web bearing scales with the steel as k·(1.22 − 0.22k),
// k = fy/228, against its value at fy 228 (k = 1), where the first and third
// forms' (1.33 − 0.33k) gives the same 1: only other steels tell them apart.
TEST(Bs5950Members, SecondBearingFormScalesWithTheSteel)
{
    const auto bearing = [](double fy) {
        const std::string dims = "300 90 25 3 3 " + std::to_string(fy) + " 1000";
        VdText props = VD_TEXT_INIT, caps = VD_TEXT_INIT;
        EXPECT_EQ(VdCode(code, "LC", dims.c_str(), "3000 1500 1", &props, &caps), VD_OK);
        const std::vector<std::string> w = words(caps.text ? caps.text : "");
        VdTextFree(&props);
        VdTextFree(&caps);
        return w.size() > 10 ? std::strtod(w[10].c_str(), nullptr) : 0.0;
    };
    const double at_228 = bearing(228);
    for (double fy : {200.0, 250.0, 350.0, 450.0, 550.0}) {
        const double k = fy / 228;
        EXPECT_NEAR(bearing(fy) / at_228, k * (1.22 - 0.22 * k), 2e-4) << "fy " << fy;
    }
}

// The whole chain: properties from the calculators, then the member check.
TEST(Bs5950Members, ThroughVdCode)
{
    struct Case {
        const char *shape, *dimensions, *member, *expected;
    };
    const Case cases[] = {
        {"LC", "150 64 15.5 1.5 1.5 450 480", "3000 1500 1",
         "BS-LC 23438 150917 98832 69119 6987081 6599503 6987081 6599503 6986 12592 306 17587 17587 "},
        {"OC", "100 50 0 2 1 300 450", "2000 2000 1",
         "BS-OC 10638 47950 24322 10155 1125279 701546 1125279 701546 1898 4957 140 4102 4102 "},
        {"BX", "100 50 0 2 1 350 450", "4000 4000 1.2",
         "BS_BX 21277 85298 58515 13910 2503276 2503276 2503276 2503276 5838 10967 276 7152 7152 "},
        {"ZD", "200 75 20 3 1.5 450 500", "3000 3000 1",
         "BS-ZD 17670 204095 116286 40600 11098930 6669677 11098930 6669677 5484 11468 450 32833 32833 "},
        {"TH", "40 60 25 2 1 550 550", "1500 3000 1",
         "BS-TH 18850 59092 52265 7830 890346 890346 750890 198319 7018 13906 182 1927 2252 "},
    };
    for (const Case &c : cases) {
        VdText props = VD_TEXT_INIT, caps = VD_TEXT_INIT;
        ASSERT_EQ(VdCode(code, c.shape, c.dimensions, c.member, &props, &caps), VD_OK);
        EXPECT_EQ(std::string(caps.text), c.expected);
        VdTextFree(&props);
        VdTextFree(&caps);
    }
}

// A fully effective box: gross area and modulus of its calculator.
TEST(Bs5950Members, FullyEffectiveBoxKeepsGrossProperties)
{
    VdText props = VD_TEXT_INIT, caps = VD_TEXT_INIT;
    ASSERT_EQ(VdCode(code, "BX", "100 50 0 2 3 120 350", "300 300 1", &props, &caps), VD_OK);
    const std::vector<std::string> p = words(props.text), w = words(caps.text);
    ASSERT_EQ(w.size(), 14u) << caps.text;
    EXPECT_EQ(w[11], std::to_string(std::lround(std::stod(p[1])))) << caps.text;
    EXPECT_EQ(w[12], std::to_string(std::lround(std::stod(p[14])))) << caps.text;
    VdTextFree(&props);
    VdTextFree(&caps);
}

TEST(Bs5950Members, EveryShapeAnswersUnderItsOwnLabel)
{
    for (const Section *s : all_sections) {
        const std::string shape = s->shape;
        const std::string label = shape == "BX" ? "BS_BX" : shape == "OB" ? "BC-OB" : "BS-" + shape;
        const std::string caps = capacity(code, *s, "3000 1500 1");
        expect_capacity_layout(caps, label);
        EXPECT_EQ(caps.find("invalid"), std::string::npos) << caps;
    }
    // "LO" is read and checked as the LB member, label included.
    EXPECT_EQ(capacity(code, "LO", lb.dimensions, "3000 1500 1", lb.properties), capacity(code, lb, "3000 1500 1"));
}

TEST(Bs5950Members, UnknownShapesLeaveTheZeros)
{
    for (const char *shape : {"lb", "LB ", "", "TM", "LN"})
        EXPECT_EQ(capacity(code, shape, lb.dimensions, "3000 1500 1", lb.properties, VD_NO_MEMBER_CHECK), no_capacities)
            << shape;
}

// The design strength fy <= 0.84 fu holds for every capacity: a yield stress
// above the limit gives the same line as the limit itself.
TEST(Bs5950Members, DesignStrengthLimitsEveryCapacity)
{
    for (const Section *s : all_sections) {
        const std::string above = with_word(s->dimensions, 5, "450");
        const std::string limit = with_word(with_word(s->dimensions, 5, "403.2"), 6, "480");
        const std::string high = with_word(above, 6, "480");
        EXPECT_EQ(capacity(code, s->shape, high.c_str(), "3000 1500 1", s->properties),
                  capacity(code, s->shape, limit.c_str(), "3000 1500 1", s->properties))
            << s->shape;
    }
}

// Below the limit both families compute the same effective sections: the
// open shapes without a rule of their own agree on the unfactored moments.
// The Zs are taken long enough for lateral buckling to govern them, below
// the distortional buckling that the Australian family checks as well.
TEST(Bs5950Members, OpenShapesBendLikeTheAustralianFamilyBelowTheLimit)
{
    const struct {
        const Section *section;
        const char *member;
    } cases[] = {{&ob, "3000 1500 1"}, {&od, "3000 1500 1"}, {&of, "3000 1500 1"},
                 {&oh, "3000 1500 1"}, {&zb, "6000 6000 1"}, {&zd, "6000 6000 1"}};
    for (const auto &c : cases) {
        const Section *s = c.section;
        const std::string dims = with_word(s->dimensions, 6, "600");  // 0.84 x 600 > 450
        const std::vector<std::string> bs = words(capacity(code, s->shape, dims.c_str(), c.member, s->properties));
        const std::vector<std::string> as =
            words(capacity("AS/NZS 4600:1996", s->shape, dims.c_str(), c.member, s->properties));
        ASSERT_EQ(bs.size(), 14u);
        ASSERT_EQ(as.size(), 14u);
        const double section_factor = std::string(s->shape) == "OD" ? 0.9 : 0.95;
        EXPECT_EQ(bs[12], as[12]) << s->shape;
        EXPECT_NEAR(std::stod(bs[5]), std::stod(as[5]) / section_factor, 1.0) << s->shape;
        EXPECT_NEAR(std::stod(bs[6]), std::stod(as[6]) / 0.9, 1.0) << s->shape;
    }
}

TEST(Bs5950Members, NegativeCapacitiesAreWrittenAsFailures)
{
    // A 15 mm channel: the connected web (d 8) is smaller than the hole, the
    // tension formula's area goes negative: no answer is given, every value
    // word invalid.
    const std::string caps =
        capacity(code, "LC", "15 50 15 2 1.5 300 450", "3000 1500 1", lc.properties, VD_INVALID_INPUT);
    const std::vector<std::string> w = words(caps);
    ASSERT_EQ(w.size(), 14u) << caps;
    EXPECT_EQ(std::count(w.begin(), w.end(), "invalid"), 13) << caps;
}

TEST(Bs5950Members, DegenerateInputsKeepTheLayout)
{
    const char *const dimensions[] = {"",
                                      "0 0 0 0 0 0 0 0",
                                      "150 64 15.5 1.5 1.5 450",
                                      "-1 -1 -1 -1 -1 -1 -1 -1",
                                      "nan 64 15.5 1.5 1.5 450 500 12",
                                      "1e308 1e308 1e308 1e308 1e308 1e308 1e308",
                                      "10 5 3 40 3 450 500 0",
                                      "\"150\" x 15.5 1.5 1.5 450 500 12"};
    const char *const members[] = {"", "0 0 0", "3000 1500 1"};
    for (const Section *s : all_sections) {
        const std::string shape = s->shape;
        const std::string label = shape == "BX" ? "BS_BX" : shape == "OB" ? "BC-OB" : "BS-" + shape;
        for (const char *d : dimensions) {
            for (const char *m : members) {
                for (const char *p : {"", "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0", s->properties}) {
                    SCOPED_TRACE(shape + " [" + d + "] [" + m + "]");
                    const std::string caps = any_capacity(code, s->shape, d, m, p);
                    if (caps != no_capacities)  // a short dimension list
                        expect_capacity_layout(caps, label);
                }
            }
        }
    }
}

// Six dimension words leave out the tensile strength: a short record; a
// tensile strength of 0 is no real steel.
TEST(Bs5950Members, WithoutTensileStrengthNothingIsStrong)
{
    EXPECT_EQ(capacity(code, "LC", "150 64 15.5 1.5 1.5 450", "3000 1500 1", lc.properties, VD_SHORT_RECORD),
              no_capacities);
    const std::string caps =
        capacity(code, "LC", "150 64 15.5 1.5 1.5 450 0", "3000 1500 1", lc.properties, VD_INVALID_INPUT);
    const std::vector<std::string> w = words(caps);
    ASSERT_EQ(w.size(), 14u) << caps;
    for (std::size_t i = 1; i < w.size(); ++i)
        EXPECT_EQ(w[i], "invalid") << caps;
}

}  // namespace
}  // namespace bs5950_checks

// The strengths a code lets a steel be designed with, through the export: AS/NZS 4600 holds thin
// G550 sheet, short of the ductility its rules assume, to three quarters of its strengths.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "ZeltCodes.h"

namespace {

struct answer {
    int status;
    std::string text;
};

answer design_steel(const char *code, const char *steel)
{
    VdText text = VD_TEXT_INIT;
    const int status = VdDesignSteel(code, steel, &text);
    answer a{status, text.text ? text.text : ""};
    VdTextFree(&text);
    return a;
}

}  // namespace

TEST(DesignSteel, ThinLowDuctilitySheetUnderAsNzs4600)
{
    const struct {
        const char *code, *steel, *expected;
    } cases[] = {
        // G550 0.55: 0.75 x 550 = 412.5 above 410, so 410; fu 412.5 under 495.
        {"AS/NZS 4600:2005-N", "0.55 550 550", "410.000000 412.500000 "},
        {"AS/NZS 4600:1996", "0.42 550 550", "410.000000 412.500000 "},
        // A weaker steel of the same low ductility: three quarters of each.
        {"AS/NZS 4600:2005", "0.75 500 520", "375.000000 390.000000 "},
        // From 0.9 mm, or with fu 1.08 fy or more (G300), the steel is its own.
        {"AS/NZS 4600:2005-N", "0.9 550 550", "550.000000 550.000000 "},
        {"AS/NZS 4600:2005-N", "0.55 300 340", "300.000000 340.000000 "},
        // G450 (fu 480, 1.067 fy) is no high-strength sheet: its own at every thickness.
        {"AS/NZS 4600:2005-N", "0.75 450 480", "450.000000 480.000000 "},
        // The grades named are G500 and G550: a steel a hair above G450, or
        // short of G500, is its own (450.0000001 / 480 was designed at 337.5 /
        // 360, a quarter below G450's).
        {"AS/NZS 4600:2005-N", "0.75 450.0000001 480", "450.000000 480.000000 "},
        {"AS/NZS 4600:1996", "0.75 499.99 510", "499.990000 510.000000 "},
        // The other families take the steel as given.
        {"BS5950", "0.55 550 550", "550.000000 550.000000 "},
        {"AISI S100-07", "0.55 550 550", "550.000000 550.000000 "},
        {"ENV 1993-1-3:2006", "0.55 550 550", "550.000000 550.000000 "},
    };
    for (const auto &k : cases) {
        const answer a = design_steel(k.code, k.steel);
        EXPECT_EQ(a.status, VD_OK) << k.code << " " << k.steel;
        EXPECT_EQ(a.text, k.expected) << k.code << " " << k.steel;
    }
}

TEST(DesignSteel, RecordsOfNoSteel)
{
    EXPECT_EQ(design_steel("AS/NZS 4600:2005", "0.55 550").status, VD_SHORT_RECORD);
    EXPECT_EQ(design_steel("AS/NZS 4600:2005", nullptr).status, VD_SHORT_RECORD);
    for (const char *steel : {"0 550 550", "0.55 -1 550", "0.55 550 nan", "0.55 550 1e6", "0.55 5S0 550"}) {
        const answer a = design_steel("AS/NZS 4600:2005", steel);
        EXPECT_EQ(a.status, VD_INVALID_INPUT) << steel;
        EXPECT_EQ(a.text, "invalid invalid ") << steel;
    }
}

namespace {

struct records {
    int status;
    std::string properties, capacities;
};

records code_check(const char *code, const char *dimensions, const char *member = "2700 1350 1")
{
    VdText p = VD_TEXT_INIT, c = VD_TEXT_INIT;
    const int status = VdCode(code, "LC", dimensions, member, &p, &c);
    records r{status, p.text ? p.text : "", c.text ? c.text : ""};
    VdTextFree(&p);
    VdTextFree(&c);
    return r;
}

double word(const std::string &record, std::size_t n)
{
    std::size_t at = 0;
    for (std::size_t k = 0; k < n; ++k)
        at = record.find(' ', record.find_first_not_of(' ', at));
    return std::atof(record.c_str() + at);
}

}  // namespace

// The member checks apply the clause themselves: a stud of 89 x 41 x 11 lipped channel (inside
// radius 1), 2700 high braced at mid-height, handed its steel's own strengths. Its area (the
// properties, which the steel does not change) is 140.730 mm2 at 0.75 mm and 187.06 at 1.0 mm; the
// tension word by hand is 0.9 x 0.7225 fu (A - 12 t), the net section through one 12 mm hole
// governing. G550 at 0.75 mm: fu 0.75 x 550 = 412.5, 0.9 x 0.7225 x 412.5 x 131.730 = 35334
// (47112 at the nominal 550); the whole record is that of the steel given as 410 / 412.5. From
// 0.9 mm, G450 (fu 480 = 1.067 fy) and BS 5950 keep the steel's own.
TEST(DesignSteel, TheMemberChecksDesignThinG550AtItsReducedStrengths)
{
    const struct {
        const char *code, *steel, *same_as;  // same_as: the steel whose record it is, given outright
        double t, fu;                        // the tension word's thickness and fu
    } cases[] = {
        {"AS/NZS 4600:2005-N", "0.75 550 550", "0.75 410 412.5", 0.75, 412.5},
        {"AS/NZS 4600:1996", "0.75 550 550", "0.75 410 412.5", 0.75, 412.5},
        {"AS/NZS 4600:2005-N", "1 550 550", nullptr, 1.0, 550},
        {"AS/NZS 4600:2005-N", "0.9 550 550", nullptr, 0.9, 550},
        {"AS/NZS 4600:2005-N", "0.75 450 480", nullptr, 0.75, 480},
        {"BS5950", "0.75 550 550", nullptr, 0.75, 0},
    };
    for (const auto &k : cases) {
        const std::string dimensions = std::string("89 41 11 1 ") + k.steel;
        const records r = code_check(k.code, dimensions.c_str());
        ASSERT_EQ(r.status, VD_OK) << k.code << " " << k.steel;
        // The properties are the section's whatever the steel.
        VdText p = VD_TEXT_INIT;
        ASSERT_EQ(VdProp("LC", dimensions.c_str(), &p), VD_OK);
        EXPECT_EQ(r.properties, p.text ? p.text : "") << k.steel;
        VdTextFree(&p);
        const std::string reduced = std::string("89 41 11 1 ") + std::to_string(k.t).substr(0, 4) + " 410 412.5";
        const records at_410 = code_check(k.code, reduced.c_str());
        if (k.same_as)
            EXPECT_EQ(r.capacities, at_410.capacities) << k.code << " " << k.steel;
        else
            EXPECT_NE(r.capacities, at_410.capacities) << k.code << " " << k.steel;
        // The capacities from properties the caller holds take the same steel.
        VdText c = VD_TEXT_INIT;
        ASSERT_EQ(VdCapacity(k.code, "LC", dimensions.c_str(), "2700 1350 1", r.properties.c_str(), &c), VD_OK);
        EXPECT_EQ(c.text ? c.text : "", r.capacities) << k.code << " " << k.steel;
        VdTextFree(&c);
        if (k.fu > 0) {
            const double area = word(r.properties, 1);
            EXPECT_NEAR(area, k.t == 0.75 ? 140.730 : area, 0.001);
            EXPECT_NEAR(word(r.capacities, 2), 0.9 * 0.7225 * k.fu * (area - 12 * k.t), 1) << k.code << " " << k.steel;
        }
    }
    EXPECT_NEAR(word(code_check("AS/NZS 4600:2005-N", "89 41 11 1 0.75 550 550").capacities, 2), 35334, 1);
}

// Across 0.9 mm the G550 stud's capacities move with the thickness, each step of 0.005 mm by a
// few per cent at most, but for the one step into 0.9 mm, which is the clause's own: the same as
// the step from the steel at 410 / 412.5 to the steel at 550 at 0.9 mm, within those few per cent
// (tension and the section's compression and bending by 15 % or more; the member buckling
// elastically between its restraints by less, or not at all).
TEST(DesignSteel, TheStepAcrossNineTenthsOfAMillimetreIsTheClausesOwn)
{
    const char *code = "AS/NZS 4600:2005-N";
    const std::size_t checked[] = {2, 3, 4, 5, 6};  // tension, section and member compression, bending
    const auto at = [&](double t, const char *steel) {
        const std::string d = "89 41 11 1 " + std::to_string(t) + " " + steel;
        const records r = code_check(code, d.c_str());
        EXPECT_EQ(r.status, VD_OK) << d;
        return r.capacities;
    };
    for (std::size_t n : checked) {
        const double clause = word(at(0.9, "550 550"), n) / word(at(0.9, "410 412.5"), n);
        // The section's own capacities take the whole of it; the slender member's buckling less.
        EXPECT_GT(clause, n == 4 || n == 6 ? 0.999 : 1.15) << "word " << n;
        for (int i = 0; i < 40; ++i) {
            const double t1 = 0.8 + 0.005 * i, t2 = t1 + 0.005;
            double step = word(at(t2, "550 550"), n) / word(at(t1, "550 550"), n);
            if (t1 < 0.9 - 1e-9 && t2 > 0.9 - 1e-9)
                step /= clause;
            EXPECT_GT(step, 0.99) << "word " << n << " from " << t1;
            EXPECT_LT(step, 1.04) << "word " << n << " from " << t1;
        }
    }
}

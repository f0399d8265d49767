// Screwed and bolted lap joints through VdScrewJoint and VdBoltJoint, against
// values worked by hand from the clauses' formulas (the arithmetic in the
// comments), and swept across the shear's t2/t1 range for steps.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "ZeltCodes.h"
#include "zeltcodes_test_text.h"

namespace connections_checks {
namespace {

using zeltcodes_test::Text;
using zeltcodes_test::words;

constexpr const char *kAs = "AS/NZS 4600:1996", *kBs = "BS5950-5:1998";

std::vector<double> numbers(const std::string &text)
{
    std::vector<double> out;
    for (const std::string &w : words(text))
        out.push_back(std::strtod(w.c_str(), nullptr));
    return out;
}

std::string joint(double d, double t1, double t2, double fu1, double fu2, double n)
{
    char text[160];
    std::snprintf(text, sizeof text, "%.17g %.17g %.17g %.17g %.17g %.17g", d, t1, t2, fu1, fu2, n);
    return text;
}

std::vector<double> screws(const char *code, const std::string &record)
{
    Text out;
    EXPECT_EQ(VdScrewJoint(code, record.c_str(), &out.t), VD_OK) << code << " " << record;
    return numbers(out.str());
}

TEST(ScrewJoint, CapacitiesWorkedByHand)
{
    struct Case {
        const char *code, *record;
        double edge, spacing, shear, pull_out, pull_over, head;
    } cases[] = {
        // 4.2 sqrt(1 x 4.8) 550 = 5060.96 < 2.7 x 4.8 x 550 = 7128: 0.5 x 5060.96;
        // 0.5 x 0.85 x 1.0 x 4.8 x 550 = 1122; dw 10.8: 0.5 x 1.5 x 1.0 x 10.8 x 550 = 4455
        {kAs, "4.8 1.0 1.0 550 550 1", 7.2, 14.4, 2530.48, 1122, 4455, 10.8},
        // r = 1.2: A = 4.2 sqrt(1.728 x 5.5) 550 = 7121.40 (tilting), B = 2.7 x 1.0 x 5.5 x 550
        // = 8167.5 (t1 bears, t2 gives 9801); 7121.40 + (0.2 / 1.5) 1046.10 = 7260.88 a screw,
        // 0.5 x 2 x 7260.88. Pull-out 0.5 x 0.85 x 1.2 x 5.5 x 550 x 2 = 3085.5; dw 12.375
        // (under 12.5): 0.5 x 1.5 x 1.0 x 12.375 x 550 x 2 = 10209.375
        {kAs, "5.5 1.0 1.2 550 550 2", 8.25, 16.5, 7260.88, 3085.5, 10209.375, 12.375},
        // r = 2.5: B = min(2.7 x 4.8 x 550 = 7128, 2.7 x 2.5 x 4.8 x 300 = 9720), halved
        {kAs, "4.8 1.0 2.5 550 300 1", 7.2, 14.4, 3564, 1530, 4455, 10.8},
        // dw = 2.25 x 6 = 13.5 held at 12.5: 0.5 x 1.5 x 12.5 x 550 = 5156.25;
        // 4.2 sqrt(6) 550 = 5658.32 < 8910, halved
        {kAs, "6.0 1.0 1.0 550 550 1", 9, 18, 2829.16, 1402.5, 5156.25, 12.5},
        // 3.2 sqrt(4.8) 550 = 3855.97 < 2.1 x 4.8 x 550 = 5544, no factor;
        // 0.65 x 4.8 x 550 = 1716; 1.1 x 10.8 x 550 = 6534
        {kBs, "4.8 1.0 1.0 550 550 1", 7.2, 14.4, 3855.97, 1716, 6534, 10.8},
        // r = 1.2: A = 3.2 sqrt(5.5) 550 = 4127.57, B = 2.1 x 5.5 x 550 = 6352.5;
        // 2 (4127.57 + (0.2 / 1.5) 2224.93) = 8848.45; 2 x 0.65 x 1.2 x 5.5 x 550 = 4719;
        // 2 x 1.1 x 12.375 x 550 = 14973.75
        {kBs, "5.5 1.0 1.2 550 550 2", 8.25, 16.5, 8848.45, 4719, 14973.75, 12.375},
        // 1.5 x 7 held at 10; r 2.5 takes B = 2.1 x 7 x 550 = 8085; 0.65 x 2.5 x 7 x 550 =
        // 6256.25; dw 15.75: 1.1 x 15.75 x 550 = 9528.75
        {kBs, "7.0 1.0 2.5 550 550 1", 10, 21, 8085, 6256.25, 9528.75, 15.75},
        // The ends of the clauses' range of diameters.
        {kAs, "3.0 1.0 1.0 550 550 1", 4.5, 9, 0.5 * 4.2 * std::sqrt(3.0) * 550, 0.5 * 0.85 * 3 * 550,
         0.5 * 1.5 * 6.75 * 550, 6.75},
        {kBs, "7 1.0 1.0 550 550 1", 10, 21, 3.2 * std::sqrt(7.0) * 550, 0.65 * 7 * 550, 1.1 * 15.75 * 550, 15.75},
    };
    for (const Case &c : cases) {
        const std::vector<double> v = screws(c.code, c.record);
        ASSERT_EQ(v.size(), 6u);
        const double expected[] = {c.edge, c.spacing, c.shear, c.pull_out, c.pull_over, c.head};
        for (int i = 0; i < 6; ++i)
            EXPECT_NEAR(v[i], expected[i], 0.01) << c.code << " " << c.record << " word " << i;
    }
}

// G550 sheet under 0.9 mm is rated at 0.75 fu = 412.5 MPa in both AS/NZS
// 4600 editions, sheet by sheet, in shear, pull-out and pull-over; BS 5950
// and sheets from 0.9 mm keep their fu. Hand values from the clauses'
// formulas at the design strengths.
TEST(ScrewJoint, ThinHighStrengthSheetAtTheCodesDesignStrength)
{
    struct Case {
        const char *record;
        double shear, pull_out, pull_over, head;
    } cases[] = {
        // Four 10g screws tilting in 0.75 mm G550: 4 x 0.5 x 4.2 sqrt(0.75^3 x 4.8) 412.5 =
        // 4930.78 (bearing 2.7 x 0.75 x 4.8 x 412.5 = 4009.5 more); 4 x 0.5 x 0.85 x 0.75 x 4.8 x
        // 412.5 = 2524.5; 4 x 0.5 x 1.5 x 0.75 x 10.8 x 412.5 = 10023.75. With the yield stresses
        // given, and without them (taken as fu: the same sheet).
        {"4.8 0.75 0.75 550 550 4 550 550", 4930.78, 2524.5, 10023.75, 10.8},
        {"4.8 0.75 0.75 550 550 4", 4930.78, 2524.5, 10023.75, 10.8},
        // 5.5 through 0.75 into 1.15 G550: r 1.533, the upper sheet bears, A = B = 2.7 x 0.75 x 5.5 x
        // 412.5 = 4594.22, 4 x 0.5 x 4594.22 = 9188.44 (12251.25 at 550); the lower sheet of 1.15
        // keeps 550: 4 x 0.5 x 0.85 x 1.15 x 5.5 x 550 = 5913.88.
        {"5.5 0.75 1.15 550 550 4 550 550", 9188.44, 5913.88, 11485.55, 12.375},
        // The batten over a truss chord: 0.55 mm G550 under a 9.5 mm head, into 1.2 mm G550. 0.5 x
        // 0.85 x 1.2 x 5.5 x 550 = 1542.75; 0.5 x 1.5 x 0.55 x 9.5 x 412.5 = 1616.48.
        {"5.5 0.55 1.2 550 550 1 550 550 9.5", 1684.55, 1542.75, 1616.48, 9.5},
        // G450 under 0.9 mm keeps 480: 0.5 x 4.2 sqrt(0.75^3 x 4.8) 480 = 1434.41, with its yield of
        // 450 given and without it (taken as its fu, 480, below the G500 the thin rule starts at).
        {"4.8 0.75 0.75 480 480 1 450 450", 1434.41, 734.4, 2916, 10.8},
        {"4.8 0.75 0.75 480 480 1", 1434.41, 734.4, 2916, 10.8},
        // Yields of 0: the fu given is the design strength already (the four screws at 550).
        {"4.8 0.75 0.75 550 550 4 0 0", 6574.38, 3366, 13365, 10.8},
        // From 0.9 mm G550 keeps 550: 0.5 x 4.2 sqrt(0.9^3 x 4.8) 550 = 2160.56.
        {"4.8 0.9 0.9 550 550 1 550 550", 2160.56, 1009.8, 4009.5, 10.8},
    };
    for (const char *code : {"AS/NZS 4600:1996", "AS/NZS 4600:2005", "AS/NZS 4600:2005-N"})
        for (const Case &c : cases) {
            const std::vector<double> v = screws(code, c.record);
            ASSERT_EQ(v.size(), 6u);
            EXPECT_NEAR(v[2], c.shear, 0.01) << code << " " << c.record;
            EXPECT_NEAR(v[3], c.pull_out, 0.01) << code << " " << c.record;
            EXPECT_NEAR(v[4], c.pull_over, 0.01) << code << " " << c.record;
            EXPECT_NEAR(v[5], c.head, 1e-9) << code << " " << c.record;
        }
    // BS 5950 takes the sheet as given: 3.2 sqrt(0.75^3 x 4.8) 550 = 2504.52 a screw.
    EXPECT_NEAR(screws(kBs, "4.8 0.75 0.75 550 550 4 550 550")[2], 4 * 2504.52, 0.05);
    // The one-screw export rates the thin sheet as the joint does: 4930.78 / 4.
    EXPECT_NEAR(VdScrew("AS/NZS 4600:2005", "4.8", "0.75", "550"), 1232.70, 0.01);
    EXPECT_NEAR(VdScrew("AS/NZS 4600:1996", "4.8", "0.75", "550"), 1232.70, 0.01);
    EXPECT_NEAR(VdScrew(kBs, "4.8", "0.75", "550"), 2504.52, 0.01);
}

// Between t2/t1 = 1.0 and 2.5 the shear moves with the thickness: no step
// at either end of the range, nor anywhere between, in either code.
TEST(ScrewJoint, ShearHasNoStepAcrossTheThicknessRatio)
{
    for (const char *code : {kAs, kBs}) {
        double last = -1, largest_step = 0;
        for (int i = 0; i <= 2000; ++i) {
            const double t2 = 0.9 + i * 0.001;  // r from 0.9 through 1.0 and 2.5 to 2.9
            const double shear = screws(code, joint(5.5, 1.0, t2, 550, 550, 1))[2];
            if (last >= 0)
                largest_step = std::max(largest_step, std::fabs(shear - last));
            last = shear;
        }
        // The steepest part, AS tilting of the lower sheet, moves 0.5 x 1.5 V1 / t2 per mm, some
        // 4 to 5 N a step of 0.001 mm; the mean of the two limits jumped about 690 N at 1.0.
        EXPECT_LT(largest_step, 8.0) << code;
        for (double r : {1.0, 2.5}) {
            const double below = screws(code, joint(5.5, 1.0, r - 1e-9, 550, 550, 1))[2];
            const double above = screws(code, joint(5.5, 1.0, r + 1e-9, 550, 550, 1))[2];
            EXPECT_NEAR(below, above, 1e-3) << code << " at " << r;
        }
    }
}

TEST(ScrewJoint, TheOneScrewExportIsTheJointOfEqualSheets)
{
    for (const char *code : {kAs, kBs})
        for (const char *t : {"0.6", "1.0", "1.6"}) {
            const double one = VdScrew(code, "4.8", t, "450");
            const double t_value = std::strtod(t, nullptr);
            EXPECT_NEAR(screws(code, joint(4.8, t_value, t_value, 450, 450, 1))[2], one, 1e-6) << code << " " << t;
        }
}

TEST(ScrewJoint, ShortAndUnsoundRecords)
{
    Text out;
    EXPECT_EQ(VdScrewJoint(kAs, "4.8 1 1 550 550", &out.t), VD_SHORT_RECORD);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(VdScrewJoint(kAs, nullptr, &out.t), VD_SHORT_RECORD);
    // Sound words whose products overflow are no joint either.
    // A count of screws is a whole number of at least 1 (a word that is no number reads as 0).
    for (const char *record : {"4.8 -1 1 550 550 1", "4.8 1 1 550 nan 1", "4.8 1 1 inf 550 1", "4.8 1 1 550 550 -2",
                               "1e200 1e200 1e200 550 550 1", "4.8 1 1 550 550 2.5", "4.8 1 1 550 550 0.5",
                               "4.8 1 1 550 550 0", "4.8 1 1 550 550 x"})
        for (const char *code : {kAs, kBs}) {
            EXPECT_EQ(VdScrewJoint(code, record, &out.t), VD_INVALID_INPUT) << record;
            EXPECT_EQ(out.str(), "invalid invalid invalid invalid invalid invalid ") << record;
        }
    EXPECT_EQ(screws(kAs, "4.8 1 1 550 550 3").size(), 6u);
}

// What the screw clauses cover: sheets a member could be (a micrometre to
// 1000 mm), a count a double tells from the next whole number (2^53), a
// head or washer at least as wide as the screw, a yield stress of a steel
// (1 MPa to 1e5 MPa; 0 says the fu given is the design one). Each answered
// VD_OK with zero or absurd figures: a sheet of 0 mm, 1e20 screws, a head of
// 1e-320, and a yield of 1e-320 read as a ductile steel, so that four
// screws in 0.75 mm G550 carried 6574.4 N where 4930.8 N is due.
TEST(ScrewJoint, InputsOutsideTheClausesAreRefused)
{
    Text out;
    for (const char *code : {kAs, kBs, "AISI S100-07 LRFD"}) {
        for (const char *record : {"4.8 0 1 550 550 1", "4.8 1 0 550 550 1", "4.8 0.0009 1 550 550 1",
                                   "4.8 1 1000.1 550 550 1", "4.8 1 1 550 550 1e20", "4.8 1 1 550 550 9007199254740994",
                                   "4.8 1 1 550 550 1 550 550 1e-320", "4.8 1 1 550 550 1 550 550 4.7",
                                   "4.8 0.75 0.75 550 550 4 1e-320 1e-320", "4.8 0.75 0.75 550 550 4 550 0.99",
                                   "4.8 0.75 0.75 550 550 4 1e-320 0", "4.8 0.75 0.75 550 550 4 100001 550"}) {
            EXPECT_EQ(VdScrewJoint(code, record, &out.t), VD_INVALID_INPUT) << code << " " << record;
            EXPECT_EQ(out.str(), "invalid invalid invalid invalid invalid invalid ") << record;
        }
        // The bounds themselves are joints.
        for (const char *record :
             {"4.8 0.001 1000 550 550 1", "4.8 1 1 550 550 9007199254740992", "4.8 1 1 550 550 1 550 550 4.8",
              "4.8 0.75 0.75 550 550 4 1 1e5", "4.8 0.75 0.75 550 550 4 0 0"})
            EXPECT_EQ(VdScrewJoint(code, record, &out.t), VD_OK) << code << " " << record;
    }
    EXPECT_NEAR(screws(kAs, "4.8 0.75 0.75 550 550 4 550 550")[2], 4930.78, 0.05);
    EXPECT_EQ(VdScrew(kAs, "4.8", "0", "550"), 0.0);
    EXPECT_EQ(VdScrew(kAs, "4.8", "1e-320", "550"), 0.0);
}

// The screw clauses hold screws of 3.0 to 7.0 mm: a "screw" outside them is
// refused in every code (1000 mm answered VD_OK), and the one-screw export
// carries nothing.
TEST(ScrewJoint, DiametersOutsideTheClausesRangeAreRefused)
{
    Text out;
    for (const char *code : {kAs, "AS/NZS 4600:2005", kBs, "AISI S100-07 LRFD", "CSA S136-2007", ""})
        for (const char *d : {"2.999", "7.001", "8", "1000", "0"}) {
            const std::string record = std::string(d) + " 1 1 550 550 1";
            EXPECT_EQ(VdScrewJoint(code, record.c_str(), &out.t), VD_INVALID_INPUT) << code << " " << record;
            EXPECT_EQ(out.str(), "invalid invalid invalid invalid invalid invalid ") << record;
            EXPECT_EQ(VdScrew(code, d, "1", "550"), 0.0) << code << " " << d;
        }
    EXPECT_GT(VdScrew(kBs, "7", "1", "550"), 0.0);
    EXPECT_GT(VdScrew(kAs, "3", "1", "550"), 0.0);
}

// A joint record's words are decimal numbers: "0x7" (which the number
// reader takes as 7) and "7mm" are no screw of 7 mm, nor "0x1p0" a sheet of
// 1 mm; the same words written plainly are a joint.
TEST(ScrewJoint, WordsThatAreNoDecimalNumberAreRefused)
{
    Text out;
    for (const char *record : {"0x7 1 1 550 550 1", "7mm 1 1 550 550 1", "4.8 0x1p0 1 550 550 1", "4.8 1 1 550 550 1,0",
                               "4.8 1 1 550 550 +1e0x", "4.8 1 1 550 550 1 550", "4.8 1 1 550 550 1 550 550 0",
                               "4.8 1 1 550 550 1 550 55O", "4.8 1 1 550 550 1 550 550 9.5mm"}) {
        EXPECT_EQ(VdScrewJoint(kAs, record, &out.t), VD_INVALID_INPUT) << record;
        EXPECT_EQ(out.str(), "invalid invalid invalid invalid invalid invalid ") << record;
    }
    for (const char *record : {"7 1 1 550 550 1", "4.8 1.0 1 550 550 1", "+4.8 .9 1e0 5.5E2 550 1",
                               "4.8 1 1 550 550 1 550 550 9.5 words past the head"})
        EXPECT_EQ(VdScrewJoint(kAs, record, &out.t), VD_OK) << record;
    // The one-screw export reads its texts by the same rule: no screw of 7 mm, no sheet of 1 mm.
    for (const char *d : {"0x7", "7mm", "7 mm", "7,0"})
        EXPECT_EQ(VdScrew(kAs, d, "1", "550"), 0.0) << d;
    EXPECT_EQ(VdScrew(kAs, "4.8", "0x1p0", "550"), 0.0);
    EXPECT_EQ(VdScrew(kAs, "4.8", "1", "550MPa"), 0.0);
    EXPECT_NEAR(VdScrew(kAs, " 7 ", "1", "550"), 0.5 * 4.2 * std::sqrt(7.0) * 550, 1e-6);
    for (const char *record : {"0x10 30 1.5 1.5 300 500 400", "12 30 1.5 1.5 300 500 4e2mm"}) {
        EXPECT_EQ(VdBoltJoint("AS/NZS 4600:2005", record, &out.t), VD_INVALID_INPUT) << record;
        EXPECT_EQ(out.str(), "invalid invalid invalid invalid invalid ") << record;
    }
}

TEST(BoltJoint, CapacitiesWorkedByHand)
{
    struct Case {
        const char *record;
        int status;
        const char *expected;  // edge tear_out bearing bolt_shear joint
    } cases[] = {
        // fu/fy 1.67: 0.70 x 30 x 1.5 x 500 = 15750; 0.60 x 3.0 x 500 x 12 x 1.5 = 16200;
        // grade 4.6, threads in the plane: 0.8 x 0.62 x 400 x 76.2 = 15118.08 governs
        {"12 30 1.5 1.5 300 500 400", VD_OK, "18 15750 16200 15118.08 15118.08"},
        // 0.70 x 20 x 3 x 450 = 18900; 0.60 x 3.0 x 450 x 6 x 3 = 14580; 0.8 x 0.62 x 400 x 17.9
        {"6 20 3 3 300 450 400", VD_OK, "9 18900 14580 3551.36 3551.36"},
        // fu/fy 0.96: 0.60 x 35 x 1.2 x 500 = 12600 < 12960 < 15118.08; the thinner sheet
        {"12 35 1.2 2.0 520 500 400", VD_OK, "18 12600 12960 15118.08 12600"},
        // G550 sheets of 0.75 are designed at 0.75 fy and 0.75 fu (410, 412.5), the factor 0.60
        // (fu/fy 1.0): 0.60 x 30 x 0.75 x 412.5 = 5568.75; 0.60 x 3.0 x 412.5 x 12 x 0.75 = 6682.5
        // (7425 and 8910 at the nominal 550); from 0.9 mm the steel's own
        {"12 30 0.75 0.75 550 550 400", VD_OK, "18 5568.75 6682.5 15118.08 5568.75"},
        {"12 30 0.9 0.9 550 550 400", VD_OK, "18 8910 10692 15118.08 8910"},
        // M20 of 830 MPa: 0.8 x 0.62 x 830 x 225 = 92628 is more than the sheets
        {"20 40 2 2 450 500 830", VD_OK, "30 28000 36000 92628 28000"},
        // No coarse bolt of 11: the sheets only; an empty diameter bears nothing.
        {"11 30 1.5 1.5 300 500 400", VD_NO_MEMBER_CHECK, "16.5 15750 14850 invalid invalid"},
        {"0 30 1.5 1.5 300 500 400", VD_NO_MEMBER_CHECK, "0 15750 0 invalid 0"},
        {"12 30 1.5 -1.5 300 500 400", VD_INVALID_INPUT, "invalid invalid invalid invalid invalid"},
        // Strengths, an edge distance or a sheet of nothing are no joint (fy 0 gave a tear-out).
        {"12 30 1.5 1.5 0 500 400", VD_INVALID_INPUT, "invalid invalid invalid invalid invalid"},
        {"12 30 1.5 1.5 300 0 400", VD_INVALID_INPUT, "invalid invalid invalid invalid invalid"},
        {"12 0 1.5 1.5 300 500 400", VD_INVALID_INPUT, "invalid invalid invalid invalid invalid"},
        {"12 30 0 1.5 300 500 400", VD_INVALID_INPUT, "invalid invalid invalid invalid invalid"},
        {"12 30 1.5 1.5 300 500 0", VD_INVALID_INPUT, "invalid invalid invalid invalid invalid"},
        {"12 30 1.5 1.5 -300 500 400", VD_INVALID_INPUT, "invalid invalid invalid invalid invalid"},
        {"12 30 1.5 1.5 300 500", VD_SHORT_RECORD, ""},
    };
    for (const Case &c : cases) {
        Text out;
        EXPECT_EQ(VdBoltJoint(kAs, c.record, &out.t), c.status) << c.record;
        const std::vector<std::string> got = words(out.str()), want = words(c.expected);
        ASSERT_EQ(got.size(), want.size()) << c.record << ": " << out.str();
        for (std::size_t i = 0; i < got.size(); ++i) {
            if (want[i] == "invalid")
                EXPECT_EQ(got[i], "invalid") << c.record << " word " << i;
            else
                EXPECT_NEAR(std::strtod(got[i].c_str(), nullptr), std::strtod(want[i].c_str(), nullptr), 1e-6)
                    << c.record << " word " << i;
        }
    }
}

// The bearing factor C by edition: 3.0 at every d/t by the 1996 rule; by the
// 2005 edition 3.0 below d/t 10, 4 - 0.1 d/t to 22, 1.8 above, continuous at
// both ends. Codes whose bolt clause the library does not hold are refused.
TEST(BoltJoint, BearingFactorByEdition)
{
    const char *as05 = "AS/NZS 4600:2005";
    struct Case {
        const char *record;
        double bearing96, bearing05;
    } cases[] = {
        // M16 in 0.6 mm (d/t 26.7): 0.6 x 3.0 x 500 x 16 x 0.6 = 8640; by 2005 C 1.8: 5184
        // (the 1996 rule 67 % above it)
        {"16 40 0.6 0.6 300 500 400", 8640, 5184},
        // M12 in 0.8 (d/t 15): C = 4 - 1.5 = 2.5: 0.6 x 2.5 x 500 x 12 x 0.8 = 7200
        {"12 40 0.8 1.0 300 500 400", 8640, 7200},
        // M12 in 1.2 (d/t 10): C 3.0 both ways: 0.6 x 3 x 500 x 12 x 1.2 = 12960
        {"12 40 1.2 1.2 300 500 400", 12960, 12960},
        // M6 in 3 (d/t 2): 14580 both ways
        {"6 20 3 3 300 450 400", 14580, 14580},
    };
    for (const Case &c : cases) {
        Text a, b;
        ASSERT_EQ(VdBoltJoint(kAs, c.record, &a.t), VD_OK) << c.record;
        ASSERT_EQ(VdBoltJoint(as05, c.record, &b.t), VD_OK) << c.record;
        EXPECT_NEAR(numbers(a.str()).at(2), c.bearing96, 1e-6) << c.record;
        EXPECT_NEAR(numbers(b.str()).at(2), c.bearing05, 1e-6) << c.record;
    }
    // Swept through d/t 10 and 22 (M12, t from 1.3 down to 0.5): no step.
    double last = 0;
    for (int i = 0; i <= 800; ++i) {
        const double t = 1.3 - i * 0.001;
        char record[96];
        std::snprintf(record, sizeof record, "12 40 %.17g %.17g 300 500 400", t, t);
        Text out;
        ASSERT_EQ(VdBoltJoint(as05, record, &out.t), VD_OK) << record;
        const double c = numbers(out.str()).at(2) / (0.6 * 500 * 12 * t);
        // C falls by 1.2 / t² a millimetre of sheet: some 0.002 a step at 0.77 mm.
        if (i > 0) {
            EXPECT_LT(std::fabs(c - last), 0.005) << record;
        }
        const double ratio = 12 / t;
        EXPECT_NEAR(c, ratio < 10 ? 3.0 : ratio <= 22 ? 4 - 0.1 * ratio : 1.8, 1e-9) << record;
        last = c;
    }
    // An edition is named by its whole year: "AS/NZS 4600:19960" is none.
    Text named;
    EXPECT_EQ(VdBoltJoint("AS/NZS 4600:2005 LSD", "12 30 1.5 1.5 300 500 400", &named.t), VD_OK);
    for (const char *code : {"BS5950-5:1998", "AISI S100-07 LRFD", "CSA S136-2007", "ENV 1993-1-3:2006", "",
                             "AS/NZS 4600:19960", "AS/NZS 4600:20051", "AS/NZS 4600:199"}) {
        Text out;
        EXPECT_EQ(VdBoltJoint(code, "12 30 1.5 1.5 300 500 400", &out.t), VD_NO_MEMBER_CHECK) << code;
        EXPECT_EQ(out.str(), "invalid invalid invalid invalid invalid ") << code;
    }
}

// Records of odd words (seeded, so a failure repeats): every answer has its words (six, five), each a
// finite capacity not below 0 or the invalid word, under one of the documented statuses.
TEST(Fuzz, ConnectionRecordsAnswerCapacitiesOrTheInvalidWord)
{
    const char *pieces[] = {"",       "0",   "4.8", "12", "1.2", "550", "-1", "nan", "inf",  "1e308",
                            "1e-320", "abc", "(",   "\"", "2.5", "300", "6",  "-0",  "0x10", "   "};
    std::mt19937 random(149);
    std::uniform_int_distribution<int> pick(0, static_cast<int>(std::size(pieces)) - 1), count(0, 8);
    for (int round = 0; round < 3000; ++round) {
        std::string record;
        for (int i = count(random); i > 0; --i)
            record += std::string(pieces[pick(random)]) + " ";
        Text screw, bolt;
        const int s = VdScrewJoint(round % 2 ? kBs : kAs, record.c_str(), &screw.t);
        const int b = VdBoltJoint(round % 3 ? kAs : "AS/NZS 4600:2005", record.c_str(), &bolt.t);
        ASSERT_TRUE(s == VD_OK || s == VD_SHORT_RECORD || s == VD_INVALID_INPUT) << record;
        ASSERT_TRUE(b == VD_OK || b == VD_SHORT_RECORD || b == VD_INVALID_INPUT || b == VD_NO_MEMBER_CHECK) << record;
        for (const auto &[status, text, size] : {std::tuple{s, screw.str(), 6u}, std::tuple{b, bolt.str(), 5u}}) {
            if (status == VD_SHORT_RECORD) {
                EXPECT_EQ(text, "") << record;
                continue;
            }
            const std::vector<std::string> w = words(text);
            ASSERT_EQ(w.size(), size) << record << " -> " << text;
            for (const std::string &word : w) {
                if (word == "invalid")
                    continue;
                const double value = std::strtod(word.c_str(), nullptr);
                EXPECT_TRUE(std::isfinite(value) && value >= 0) << record << " -> " << text;
            }
        }
    }
}

}  // namespace
}  // namespace connections_checks

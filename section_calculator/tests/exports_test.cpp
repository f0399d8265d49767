// The section calculator through its exported C functions.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "ZeltCodes.h"
#include "zeltcodes_test_text.h"

// A namespace of its own: this file's constants and helpers share a program with the other tests' ones.
namespace exports_checks {
namespace {

// A caller-owned result text, released on scope exit.
struct Text {
    VdText t = VD_TEXT_INIT;
    Text() = default;
    explicit Text(const char *preset) { assign(preset); }
    ~Text() { VdTextFree(&t); }
    Text(const Text &) = delete;
    Text &operator=(const Text &) = delete;
    void assign(const char *value)
    {
        VdTextFree(&t);
        t.length = std::string(value).size();
        t.text = static_cast<char *>(std::malloc(t.length + 1));
        std::memcpy(t.text, value, t.length + 1);
    }
    std::string str() const { return t.text ? std::string(t.text, t.length) : std::string(); }
    VdText *out() { return &t; }
};

using zeltcodes_test::words;

const char *const lc_dimensions = "150 64 15.5 1.5 1.5 450 480";
const char *const lc_member = "3000 1500 1";
// The worked lipped channel. Its printed line (member moment 6365420 for
// lateral buckling, Zc 17274) leaves distortional buckling out, which
// governs this beam: fc 228.10 MPa, Zc 19438 (worked in the AS/NZS 4600:2005
// tests).
const char *const lc_capacities =
    "AS-LC 20388 134432 89716 60377 7242685 3990483 7242685 3990483 7500 15274 301 19438 19438 ";
const char *const no_capacities = "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0";

std::string lc_properties()
{
    Text props;
    EXPECT_EQ(VdProp("LC", lc_dimensions, props.out()), VD_OK);
    return props.str();
}

TEST(Properties, LippedChannelWorkedExample)
{
    const double expected[21] = {299.1372,   448.7058,  3.5223,  18.8184,  74.2500,  1609517.5917, 246643.1232,
                                 59.8918,    23.4452,   47.8173, 0,        80.3507,  336.5293,     1135162045.5853,
                                 21460.2346, 5551.0694, 0,       167.7743, 454.5000, 1641779.2813, 253366.5074};
    const std::string text = lc_properties();
    ASSERT_EQ(text.back(), ' ');
    const std::vector<std::string> w = words(text.substr(0, text.size() - 1));
    ASSERT_EQ(w.size(), 21u);
    for (int i = 0; i < 21; ++i) {
        const int decimals = (i == 0 || i >= 18) ? 8 : 6;
        const std::size_t point = w[i].find('.');
        ASSERT_NE(point, std::string::npos) << "word " << i;
        EXPECT_EQ(w[i].size() - point - 1, static_cast<std::size_t>(decimals)) << "word " << i;
        EXPECT_NEAR(std::stod(w[i]), expected[i], 0.000051) << "word " << i;
    }
    EXPECT_EQ(w[10], "0.000000");
    EXPECT_EQ(w[16], "0.000000");
    // The whole record, byte for byte.
    EXPECT_EQ(text,
              "299.13716694 448.705750 3.522340 18.818359 74.250000 1609517.591740 246643.123211 59.891756 "
              "23.445186 47.817314 0.000000 80.350689 336.529313 1135162045.585278 21460.234557 5551.069396 "
              "0.000000 167.774271 454.50000000 1641779.28125000 253366.50742574 ");
}

TEST(Properties, SmallLippedChannelGeometry)
{
    Text props;
    ASSERT_EQ(VdProp("LC", "100 50 15 1 1", props.out()), VD_OK);
    const std::vector<std::string> w = words(props.str());
    const double length = 2 * (1.5 * M_PI + 59) + 96;
    EXPECT_NEAR(std::stod(w[0]), length, 1e-8);
    EXPECT_NEAR(std::stod(w[1]), length, 1e-6);
    EXPECT_NEAR(std::stod(w[2]), 0.00785 * length, 1e-6);
}

TEST(Properties, WordsAfterThicknessAndBracketsAreIgnored)
{
    const std::string base = lc_properties();
    for (const char *dims : {"150 64 15.5 1.5 1.5", "150 64 15.5 1.5 1.5 300 999 x y", "(150) (64) (15.5) (1.5) (1.5)",
                             "150\\ 64 15.5\\ 1.5 1.5\\", "  150  64 15.5 1.5 1.5 "}) {
        Text props;
        EXPECT_EQ(VdProp("LC", dims, props.out()), VD_OK) << dims;
        EXPECT_EQ(props.str(), base) << dims;
    }
    // A bracketed group is one word, so five numbers in one bracket are a short record.
    Text props;
    EXPECT_EQ(VdProp("LC", "(150 64 15.5 1.5 1.5)", props.out()), VD_SHORT_RECORD);
}

TEST(Properties, UnknownShapeGivesEmptyText)
{
    for (const char *shape : {"lc", "XX", "", "LCX", "L"}) {
        Text props("stale");
        EXPECT_EQ(VdProp(shape, lc_dimensions, props.out()), VD_OK) << shape;
        EXPECT_EQ(props.str(), "") << shape;
    }
}

TEST(Properties, ShortRecordFailsWithEmptyText)
{
    Text props("stale");
    EXPECT_EQ(VdProp("LC", "150 64 15.5 1.5", props.out()), VD_SHORT_RECORD);
    EXPECT_EQ(props.str(), "");
    EXPECT_EQ(VdProp("LC", "", props.out()), VD_SHORT_RECORD);
}

TEST(Capacities, LippedChannelWorkedExample)
{
    Text props, caps;
    ASSERT_EQ(VdCode("AS/NZS 4600:2005", "LC", lc_dimensions, lc_member, props.out(), caps.out()), VD_OK);
    EXPECT_EQ(caps.str(), lc_capacities);
    EXPECT_EQ(props.str(), lc_properties());

    Text again;
    ASSERT_EQ(VdCapacity("AS/NZS 4600:2005", "LC", lc_dimensions, lc_member, props.str().c_str(), again.out()), VD_OK);
    EXPECT_EQ(again.str(), lc_capacities);
}

// What one VdCode call and one VdProp call on the same section give back.
struct Answer {
    int status;
    std::string properties, capacities;
    int prop_status;
    std::string prop_properties;
    int given_status;  // VdCapacity on the properties VdCode wrote
    std::string given_capacities;
    bool operator==(const Answer &) const = default;
};

Answer answer(const char *code, const char *shape, const char *dimensions, const char *member)
{
    Text props, caps, alone, given;
    const int status = VdCode(code, shape, dimensions, member, props.out(), caps.out());
    const int prop_status = VdProp(shape, dimensions, alone.out());
    const int given_status = VdCapacity(code, shape, dimensions, member, props.str().c_str(), given.out());
    return {status, props.str(), caps.str(), prop_status, alone.str(), given_status, given.str()};
}

// The library keeps the properties of the last few sections each thread asked
// for, the effective sections and distortional stresses it worked out last,
// and its last few capacity records. Calls that come back to a section, or
// to one whose text differs in one character, answer as a thread that never
// saw a section before: sections in turn (more than it keeps), one byte
// apart, in another shape or family, short and unsound ones, other members
// of the same section, and through VdCapacity as well as VdCode.
TEST(Properties, RepeatedSectionsAnswerAsFreshOnes)
{
    struct Call {
        const char *code, *shape, *dimensions, *member;
    };
    const Call calls[] = {
        {"AS/NZS 4600:2005", "LC", lc_dimensions, lc_member},
        {"AS/NZS 4600:2005", "LC", "150 64 15.5 1.5 1.5 450 481", lc_member},  // fu only
        {"AS/NZS 4600:2005", "LC", "150 64 15.5 1.5 1.6 450 480", "2400 1200 1.2"},
        {"AS/NZS 4600:2005", "LC", "150 64 15.5 1.5 1.5 450 480 ", "(3000) 1500 1"},
        {"AS/NZS 4600:2005", "LD", "150 64 15.5 1.5 1.5 450 480 10", lc_member},
        {"AS/NZS 4600:2005", "ZD", lc_dimensions, "2400 1200 1.2"},
        {"AS/NZS 4600:1996", "LC", lc_dimensions, lc_member},
        {"AS/NZS 4600:2005", "LC", "150 64 15.5 1.5", lc_member},               // short
        {"AS/NZS 4600:2005", "LC", "150 64 15.5 1.5 -1.5 450 480", lc_member},  // unsound
        {"AS/NZS 4600:2005", "LC", "\"150\" 64 15.5 1.5 1.5 450 480", lc_member},
        {"AS/NZS 4600:2005", "LC", lc_dimensions, "2400 1200 1.2"},  // another member of the first
        {"AS/NZS 4600:2005", "LD", "150 64 15.5 1.5 1.5 450 480 10", "2400 1200 1.2"},
        {"BS5950", "TH", "40 60 25 2 1 450 480", lc_member},
        {"ENV 1993-1-3:2006", "UC", "150 100 20 3 1.5 450 480", "6000 6000 1"},
        {"AISI S100-07 LRFD", "ZB", "200 75 20 3 1.5 450 480", "4000 2000 1"},
        {"AISI S100-07 LRFD", "ZB", "200 75 20 3 1.5 450 480", "4000 2000 1.1"},  // Cb only
        {"CSA S136-2007", "ZB", "200 75 20 3 1.5 450 480", "4000 2000 1"},
    };
    std::vector<Answer> fresh;
    for (const Call &c : calls)
        std::thread([&] { fresh.push_back(answer(c.code, c.shape, c.dimensions, c.member)); }).join();
    ASSERT_EQ(fresh[0].capacities, lc_capacities);
    EXPECT_NE(fresh[1].capacities, fresh[0].capacities);
    EXPECT_EQ(fresh[7].status, VD_SHORT_RECORD);
    EXPECT_EQ(fresh[8].status, VD_INVALID_INPUT);
    EXPECT_EQ(fresh[9].status, VD_OK);
    EXPECT_EQ(fresh[4].status, VD_OK);  // a pair of channels 10 apart
    EXPECT_NE(fresh[15].capacities, fresh[14].capacities);
    EXPECT_NE(fresh[16].capacities, fresh[14].capacities);
    for (const Answer &a : fresh) {
        if (a.status != VD_SHORT_RECORD) {  // VdCode writes no properties and no capacities then
            EXPECT_EQ(a.given_capacities, a.capacities);
        }
    }

    const std::size_t order[] = {0,  10, 1, 0,  2,  11, 3,  1, 4,  5,  6, 0, 7, 10, 0, 8,  9, 2,  11, 1,  0,  12,
                                 13, 14, 7, 15, 16, 5,  12, 4, 10, 14, 3, 2, 1, 0,  9, 13, 8, 15, 0,  11, 10, 0};
    for (const std::size_t i : order) {
        const Call &c = calls[i];
        EXPECT_EQ(answer(c.code, c.shape, c.dimensions, c.member), fresh[i]) << "call " << i;
    }

    // What a thread keeps is its own: four threads taking the calls in turns
    // from different places answer as fresh threads all the same.
    std::vector<int> wrong(4, 0);
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < wrong.size(); ++t)
        threads.emplace_back([&, t] {
            for (int pass = 0; pass < 20; ++pass)
                for (std::size_t k = 0; k < std::size(order); ++k) {
                    const std::size_t i = order[(k + 7 * t) % std::size(order)];
                    const Call &c = calls[i];
                    wrong[t] += answer(c.code, c.shape, c.dimensions, c.member) == fresh[i] ? 0 : 1;
                }
        });
    for (std::thread &thread : threads)
        thread.join();
    EXPECT_EQ(wrong, std::vector<int>(4, 0));
}

// Which family answers a code name: the AS/NZS 4600:2005 family writes "AS-LC",
// every other family anything but that.
TEST(Capacities, DesignCodeNamesChooseTheirFamily)
{
    struct Case {
        const char *code;
        bool default_family;
    };
    const Case cases[] = {
        {"AS/NZS 4600:2005", true},
        {"", true},
        {"BS 5950", true},
        {"AISI S100-2007", true},
        {"EN 1993-1-3", true},
        {"as/nzs 4600:1996", true},
        {"AS/NZS 4600:199", true},
        {"BS595", true},
        {"AS/NZS 4600:1996", false},
        {"BS5950", false},
        {"BS5950-5:1998 ASD", false},
        {"AISI S100-07 LRFD", false},
        {"CSA S136-2007", false},
        {"ENV 1993-1-3:1996", false},
        {"ENV 1993-1-3:2006", false},
    };
    for (const Case &c : cases) {
        Text props, caps;
        VdCode(c.code, "LC", lc_dimensions, lc_member, props.out(), caps.out());
        EXPECT_EQ(caps.str() == lc_capacities, c.default_family) << c.code << ": " << caps.str();
    }
}

TEST(Capacities, UnknownShapeGivesSixteenZeros)
{
    const std::string props = lc_properties();
    for (const char *code : {"AS/NZS 4600:2005", "BS5950", "AISI S100-07", "ENV 1993-1-3:2006", "AS/NZS 4600:1996"}) {
        Text caps;
        EXPECT_EQ(VdCapacity(code, "lc", lc_dimensions, lc_member, props.c_str(), caps.out()), VD_NO_MEMBER_CHECK);
        EXPECT_EQ(caps.str(), no_capacities);
        EXPECT_EQ(caps.str().size(), 31u);
        Text p2("stale"), c2;
        EXPECT_EQ(VdCode(code, "XX", lc_dimensions, lc_member, p2.out(), c2.out()), VD_NO_MEMBER_CHECK);
        EXPECT_EQ(p2.str(), "");
        EXPECT_EQ(c2.str(), no_capacities);
    }
}

TEST(Capacities, ShortRecords)
{
    // Dimensions too short for the properties: properties emptied, capacities untouched.
    Text props("stale"), caps("untouched");
    EXPECT_EQ(VdCode("", "LC", "150 64 15.5 1.5", lc_member, props.out(), caps.out()), VD_SHORT_RECORD);
    EXPECT_EQ(props.str(), "");
    EXPECT_EQ(caps.str(), "untouched");

    // Properties fine, but no yield stress or tensile strength for the member check.
    EXPECT_EQ(VdCode("", "LC", "150 64 15.5 1.5 1.5 450", lc_member, props.out(), caps.out()), VD_SHORT_RECORD);
    EXPECT_EQ(words(props.str()).size(), 21u);
    EXPECT_EQ(caps.str(), no_capacities);

    // Properties text cut after word 13.
    std::vector<std::string> w = words(lc_properties());
    std::string cut;
    for (int i = 0; i < 14; ++i)
        cut += w[i] + " ";
    Text short_caps("untouched");
    EXPECT_EQ(VdCapacity("", "LC", lc_dimensions, lc_member, cut.c_str(), short_caps.out()), VD_SHORT_RECORD);
    EXPECT_EQ(short_caps.str(), no_capacities);

    // Missing member data reads as zeros, and a Cb of 0 is no real member.
    Text p3, c3;
    EXPECT_EQ(VdCode("", "LC", lc_dimensions, "", p3.out(), c3.out()), VD_INVALID_INPUT);
    std::string all_invalid = "AS-LC ";
    for (int i = 0; i < 13; ++i)
        all_invalid += "invalid ";
    EXPECT_EQ(c3.str(), all_invalid);
}

TEST(Capacities, LippedChannelRepeatsOneSenseOfBending)
{
    const std::vector<std::string> w = words(lc_capacities);
    EXPECT_EQ(w[7], w[5]);
    EXPECT_EQ(w[8], w[6]);
    EXPECT_EQ(w[13], w[12]);
}

// An element stiffened at one edge (a top hat's web by its brim, a
// channel's flange by its lip) takes k = (4.82 - 5 D/w) RI^n + 0.43 up to
// D/w = 0.8, the end of the range the rule holds for, and that end's value
// beyond it: carried on, the form fell below the 0.43 of an element free
// along the edge at 0.964 and to 0 at 1.05, where the element then counted
// whole (no slenderness of a negative k), so the top hat's column fell by up
// to three quarters towards 1.05 and the channel's moment rose by nine
// tenths past it. Across 0.8 and 1.05, in every family, the column and both
// moments move by under 1 %.
//
// By hand (AISI S100, E 203395.3, fy 450): the top hat 100 x 60, brim 96.2
// (its web's flat: D/w 1.0), ri 1, t 0.9 has flats 96.2 (webs), 56.2 (top)
// and 94.75 (brims); S = 1.28 sqrt(E/fy) = 27.213, w/t = 106.89, Ia = 399
// t^4 (w/t/S - 0.328)^3 = 299.6 mm4 under Is = 6.289e4 (RI 1), n 0.333, k =
// 0.82 + 0.43 = 1.25: webs 19.392, brims 11.596 (k 0.43), top 31.200 (k 4),
// with the four bends Ae = 92.058 mm2 and phi Ns = 0.85 x 450 x 92.058 =
// 35212 N (the form carried on, k 0.25: 73.18 mm2).
TEST(Capacities, EdgeStiffenedElementsKeepTheRangeEndsCoefficientBeyondIt)
{
    const char *const codes[] = {"AS/NZS 4600:2005",  "AS/NZS 4600:1996", "BS5950-5:1998",
                                 "AISI S100-07 LRFD", "CSA S136-2007",    "ENV 1993-1-3:2006"};
    const struct {
        const char *shape, *format;  // the lip's overall depth is the %.10g
        double flat;                 // the element the lip stiffens
        const char *member;
    } cases[] = {
        {"TH", "100 60 %.10g 1 0.9 450 480", 100 - 2 * 1.45 - 0.9, "616 616 1"},
        {"LC", "150 40 %.10g 1 0.8 450 480", 40 - 2 * 1.4 - 0.8, "1500 1500 1"},
    };
    const auto capacities = [](const char *code, const char *shape, const char *format, double lip,
                               const char *member) {
        char dims[120];
        std::snprintf(dims, sizeof dims, format, lip);
        Text props, caps;
        EXPECT_EQ(VdCode(code, shape, dims, member, props.out(), caps.out()), VD_OK) << code << " " << dims;
        const std::vector<std::string> w = words(caps.str());
        std::vector<double> v;
        for (std::size_t i = 1; i < w.size(); ++i)
            v.push_back(std::atof(w[i].c_str()));
        v.resize(13);
        return v;
    };
    for (const char *code : codes)
        for (const auto &c : cases)
            for (const double limit : {0.8, 1.05}) {
                const std::vector<double> below =
                    capacities(code, c.shape, c.format, limit * c.flat * (1 - 1e-7), c.member);
                const std::vector<double> above =
                    capacities(code, c.shape, c.format, limit * c.flat * (1 + 1e-7), c.member);
                for (const int word : {4, 6, 8})
                    EXPECT_NEAR(above[word - 1] / below[word - 1], 1.0, 0.01)
                        << code << " " << c.shape << " D/w " << limit << " word " << word;
            }
    EXPECT_NEAR(capacities("AISI S100-07 LRFD", "TH", cases[0].format, cases[0].flat, "616 616 1")[2], 35212, 2);
}

// Dimensions that describe no real section get no capacity at all: every
// value word is the invalid word, the status says so, and such a result
// never passes the combined checks. A steel of negative strength is no real
// steel either.
TEST(Capacities, DegenerateSectionsAreMarkedInvalid)
{
    struct degenerate {
        const char *dims;
        int status;
    };
    for (const degenerate &c :
         {degenerate{"150 64 15.5 1.5 0 450 480", VD_INVALID_INPUT}, degenerate{"0 0 0 0 0 0 0", VD_INVALID_INPUT},
          degenerate{"10 5 3 0 3 450 480", VD_INVALID_INPUT},
          degenerate{"nan 64 15.5 1.5 1.5 450 480", VD_INVALID_INPUT},
          degenerate{"150 64 15.5 1.5 1.5 -450 480", VD_INVALID_INPUT}}) {
        const char *dims = c.dims;
        Text props, caps;
        EXPECT_EQ(VdCode("", "LC", dims, lc_member, props.out(), caps.out()), c.status) << dims;
        const std::vector<std::string> w = words(caps.str());
        ASSERT_EQ(w.size(), 14u) << caps.str();
        EXPECT_EQ(w[0], "AS-LC");
        EXPECT_EQ(caps.str().back(), ' ');
        int invalid = 0;
        for (std::size_t i = 1; i < 14; ++i) {
            const bool number = !w[i].empty() && w[i].find_first_not_of("0123456789") == std::string::npos;
            EXPECT_TRUE(number || w[i] == "invalid") << dims << ": " << caps.str();
            invalid += w[i] == "invalid";
        }
        EXPECT_EQ(invalid == 13, c.status == VD_INVALID_INPUT) << dims << ": " << caps.str();
        EXPECT_GT(invalid, 0) << dims << ": " << caps.str();
        Text ratios, governing;
        const double largest =
            VdComply("", caps.str().c_str(), "D", "10 10 -10 10 10 10 10 10", ratios.out(), governing.out());
        EXPECT_EQ(largest, VD_FAILED) << dims;
        EXPECT_NE(governing.str(), "") << dims;
    }
    Text props;
    EXPECT_EQ(VdProp("LC", "150 64 15.5 1.5 0", props.out()), VD_INVALID_INPUT);
}

// Member data of no real member: a negative or non-finite effective length,
// or Cb outside the codes' range, is refused alike in every family, for the section
// calculators' own properties and for properties the caller holds.
// The largest utilisation is never below 0: no actions, and actions whose
// every ratio comes out negative, both answer 0.
TEST(Compliance, LargestUtilisationClampsAtZero)
{
    for (const char *actions : {"0 0 0 0 0 0 0 0", "-0 -0 -0 -0 -0 -0 -0 -0"}) {
        Text ratios, governing;
        EXPECT_EQ(VdComply("", lc_capacities, "D", actions, ratios.out(), governing.out()), 0.0) << actions;
        EXPECT_EQ(governing.str(), "") << actions;
    }
    // A capacity line of negative values has no usable capacity: it fails.
    Text ratios, governing;
    const double largest = VdComply("", "AS-LC -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 ", "D", "10 10 10 10 10 10 10 10",
                                    ratios.out(), governing.out());
    EXPECT_EQ(largest, VD_FAILED);
}

TEST(Capacities, MemberDataOfNoRealMemberIsRefusedInEveryFamily)
{
    const char *const codes[] = {"AS/NZS 4600:2005", "AS/NZS 4600:1996", "BS5950",
                                 "AISI S100-07",     "CSA S136-2007",    "ENV 1993-1-3:2006"};
    // Cb outside the codes' range of 1 to 3 as well.
    const char *const refused[] = {"-3000 1500 1",   "3000 -1500 1",  "3000 1500 0",   "3000 1500 -1",
                                   "inf 1500 1",     "3000 nan 1",    "3000 1500 inf", "3000 1500 3000",
                                   "3000 1500 3.01", "3000 1500 0.99"};
    const char *dims = "150 64 15.5 1.5 1.5 450 480";
    for (const char *code : codes) {
        Text props, good;
        ASSERT_EQ(VdCode(code, "LC", dims, "3000 1500 1", props.out(), good.out()), VD_OK) << code;
        for (const char *member : refused) {
            Text p, caps, held;
            EXPECT_EQ(VdCode(code, "LC", dims, member, p.out(), caps.out()), VD_INVALID_INPUT) << code << " " << member;
            EXPECT_EQ(VdCapacity(code, "LC", dims, member, props.str().c_str(), held.out()), VD_INVALID_INPUT);
            const std::vector<std::string> w = words(caps.str());
            ASSERT_EQ(w.size(), 14u) << caps.str();
            EXPECT_EQ(w[0], words(good.str())[0]);
            for (std::size_t i = 1; i < w.size(); ++i)
                EXPECT_EQ(w[i], "invalid") << code << " " << member << ": " << caps.str();
            EXPECT_EQ(held.str(), caps.str());
        }
        // Zero lengths (a member braced throughout) are a real member, and
        // the ends of the range of Cb are in it.
        for (const char *member : {"0 0 1", "3000 1500 3", "3000 1500 2.3"}) {
            Text p, caps;
            EXPECT_EQ(VdCode(code, "LC", dims, member, p.out(), caps.out()), VD_OK) << code << " " << member;
        }
    }
}

TEST(Screw, Capacities)
{
    struct Case {
        const char *code, *d, *t, *fu;
        double expected;
    };
    const Case cases[] = {
        {"", "4", "1", "450", 1890},       {"AS/NZS 4600:2005", "4", "1", "450", 1890},
        {"bs5950", "4", "1", "450", 1890}, {"BS5950", "4", "1", "450", 2880},
        {"BS", "4", "1", "450", 2880},     {"", "x", "1", "450", 0},
        {"", "4", "", "450", 0},           {"", "4", "-1", "450", 0},
        {"BS", "nan", "1", "450", 0},      {"", "4", "1", "-450", 0},
        {"", "4", "1", "inf", 0},          {"", " 4", "1.0e0", "+450", 1890},
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(VdScrew(c.code, c.d, c.t, c.fu), c.expected)
            << c.code << " " << c.d << " " << c.t << " " << c.fu;
    EXPECT_DOUBLE_EQ(VdScrew(nullptr, nullptr, nullptr, nullptr), 0.0);
}

// Cb worked by hand for the textbook moment diagrams of one segment.
TEST(MomentFactor, TextbookDiagramsAndItsRange)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double m_max, m_a, m_b, m_c, expected;
    } cases[] = {
        {1, 1, 1, 1, 1.0},                           // uniform moment
        {4, 3, 4, 3, 12.5 * 4 / (10 + 9 + 16 + 9)},  // uniform load, pinned: 1.136
        {1, 0.25, 0.5, 0.75, 12.5 / 7.5},            // one end moment: 1.667
        {-1, 0.5, 0, -0.5, 12.5 / 5.5},              // double curvature, magnitudes: 2.273
        {2, 1, 2, 1, 12.5 * 2 / (5 + 3 + 8 + 3)},    // point load at mid-span: 1.316
        {1, 0, 0, 0, 3.0},                           // 5 by the formula, held to 3
        {1, 2, 2, 2, 1.0},                           // below 1 by the formula
        {0, 0, 0, 0, 1.0},                           // no moment
        {nan, 1, 1, 1, 1.0},
        {1, std::numeric_limits<double>::infinity(), 0, 0, 1.0},
    };
    for (const Case &c : cases)
        EXPECT_NEAR(VdMomentFactor(c.m_max, c.m_a, c.m_b, c.m_c), c.expected, 1e-12)
            << c.m_max << " " << c.m_a << " " << c.m_b << " " << c.m_c;
}

struct Comply {
    double largest;
    std::string ratios, governing;
};

Comply comply(const char *caps, const char *actions, const char *orientation = "D")
{
    Text ratios, governing;
    Comply c;
    c.largest = VdComply("", caps, orientation, actions, ratios.out(), governing.out());
    c.ratios = ratios.str();
    c.governing = governing.str();
    return c;
}

// Capacities 1000 in shear, 2000 in tension, 4000/2000 in compression,
// 10000/5000 in positive and 20000/8000 in negative bending.
const char *const caps = "AS-LC 1000 2000 4000 2000 10000 5000 20000 8000 1 1 1 1 1 ";

TEST(Comply, Ratios)
{
    struct Case {
        const char *actions, *orientation, *ratios, *governing;
        double largest;
    };
    const Case cases[] = {
        {"100 -500 1000 0 0 0 0 0", "D", "50 50 0 0 0 0 50 50 0 ", "", 50},
        {"0 0 -1000 0 0 0 0 0", "D", "0 0 25 50 0 0 0 0 25 ", "", 50},
        {"0 0 0 0 2500 -4000 0 0", "D", "0 0 0 0 20 50 20 50 42 ", "", 50},
        {"0 0 0 0 2500 -4000 0 0", "U", "0 0 0 0 40 80 40 80 68 ", "", 80},
        {"0 0 0 4000 0 -4000 0 0", "D", "0 0 0 0 40 80 40 80 68 ", "", 80},
        // Bending and shear by the circle of an unstiffened web, sqrt((M/Ms)^2 + (V/Vv)^2) as a
        // ratio of the actions to those on it, also where v > 0.7 and m > 0.5 (0.6 m + v <= 1.3
        // is a stiffened web's): sqrt(0.6^2 + 0.8^2) = 1.00, sqrt(1.2^2 + 1.2^2) = 1.697,
        // sqrt(0.65^2 + 0.8^2) = 1.031; m = v = 0.5 is 70.7 %, not 50 %.
        {"800 0 0 6000 0 0 0 0", "D", "80 0 0 0 60 120 100 120 102 ", "Bending and Compression", 120},
        {"1200 0 0 12000 0 0 0 0", "D", "120 0 0 0 120 240 170 240 204 ", "Bending and Compression", 240},
        {"800 0 0 6500 0 0 0 0", "D", "80 0 0 0 65 130 103 130 110 ", "Bending and Compression", 130},
        {"500 0 0 5000 0 0 0 0", "D", "50 0 0 0 50 100 71 100 85 ", "", 100},
        {"0 0 0 0 0 0 0 0", "D", "0 0 0 0 0 0 0 0 0 ", "", 0},
        {"0 0 3000 0 0 0 0 0", "D", "0 150 0 0 0 0 0 150 0 ", "Bending and Tension", 150},
    };
    for (const Case &c : cases) {
        const Comply r = comply(caps, c.actions, c.orientation);
        EXPECT_EQ(r.ratios, c.ratios) << c.actions;
        EXPECT_EQ(r.governing, c.governing) << c.actions;
        EXPECT_NEAR(r.largest, c.largest, 1e-9) << c.actions;
    }
}

TEST(Comply, SixteenZerosAndInvalidCapacitiesNeverPass)
{
    for (const char *bad :
         {no_capacities, "AS-LC invalid invalid invalid invalid invalid invalid invalid invalid 0 0 0 0 0 ",
          "AS-LC -1000 -2000 -4000 -2000 -10000 -5000 -20000 -8000 1 1 1 1 1 ",
          "AS-LC inf inf inf inf inf inf inf inf 1 1 1 1 1 ", "AS-LC nan nan nan nan nan nan nan nan 1 1 1 1 1 "}) {
        for (const char *actions : {"0 0 0 0 0 0 0 0", "10 10 -10 10 10 10 10 10", "10 10 10 10 10 10 10 10"}) {
            const Comply r = comply(bad, actions);
            EXPECT_EQ(r.largest, VD_FAILED) << bad << " / " << actions;
            EXPECT_NE(r.governing, "") << bad << " / " << actions;
            EXPECT_EQ(r.ratios.find("nan"), std::string::npos) << r.ratios;
            EXPECT_EQ(r.ratios.find("inf"), std::string::npos) << r.ratios;
            EXPECT_NE(r.ratios.find("invalid"), std::string::npos) << r.ratios;
        }
    }
}

TEST(Comply, ShortRecordsWriteNothing)
{
    struct Case {
        const char *caps, *actions;
        bool fails;
    };
    const Case cases[] = {
        {caps, "0 0 0 0 0 0 0", true},
        {caps, "", true},
        {"AS-LC 1000 2000 4000 2000 10000 5000 ", "0 0 0 0 0 0 0 0", false},  // positive bending reads 7 words
        {"AS-LC 1000 2000 4000 2000 10000 5000 20000 ", "0 0 0 -1 0 0 0 0", true},
        {"AS-LC 1000 2000 4000 2000 10000 5000 20000 8000", "0 0 0 -1 0 0 0 0", false},
    };
    for (const Case &c : cases) {
        Text ratios("untouched"), governing("untouched");
        const double largest = VdComply(nullptr, c.caps, "D", c.actions, ratios.out(), governing.out());
        if (c.fails) {
            EXPECT_EQ(largest, VD_FAILED) << c.caps << " / " << c.actions;
            EXPECT_EQ(ratios.str(), "untouched");
            EXPECT_EQ(governing.str(), "untouched");
        } else {
            EXPECT_GE(largest, 0.0) << c.caps << " / " << c.actions;
            EXPECT_EQ(governing.str(), "");
        }
    }
}

// Capacities of a slender member: shear 50 kN, tension 100 kN, compression
// 80 kN on the section and 50 kN on the member, bending 4.0/3.0 kNm positive
// and 5.0/3.5 kNm negative.
const char *const slender_caps = "AS-LC 50000 100000 80000 50000 4000000 3000000 5000000 3500000 1 1 1 1 1 ";
// A stocky one: compression 80/78 kN, bending 4.0/3.0 kNm.
const char *const stocky_caps = "AS-LC 50000 100000 80000 78000 4000000 3000000 4000000 3000000 1 1 1 1 1 ";

struct Combined {
    double largest;
    std::string word8, governing;
};

Combined combined(const char *code, const char *caps, const std::string &actions)
{
    Text ratios, governing;
    Combined c;
    c.largest = VdComply(code, caps, "D", actions.c_str(), ratios.out(), governing.out());
    const std::vector<std::string> w = words(ratios.str());
    EXPECT_EQ(w.size(), 9u) << ratios.str();
    c.word8 = w.size() == 9 ? w[8] : "";
    c.governing = governing.str();
    return c;
}

// The combined check of bending with compression, worked by hand from each
// standard's clause (αn = 1 − N/Ne, Cm on the member term; the section
// check against Ns and Ms; the light-compression branch of AS/NZS 4600 and
// AISI; ASD's Ωc = 1.8 in the amplification; ENV's kx from curve b).
TEST(Comply, AmplifiedBendingAndCompressionByStandard)
{
    struct Case {
        const char *code, *caps, *actions;
        double expected;  // percent
        const char *word8;
    };
    const Case cases[] = {
        // N/Nc = 0.4, αn = 1 − 20/100 = 0.8: 0.4 + 0.85 x 0.2 / 0.8 = 0.6125; the
        // section 0.25 + 0.15 = 0.40.
        {"AS/NZS 4600:2005", slender_caps, "0 0 -20000 0 0 600000 0 0 100000 0.85", 61.25, "61"},
        {"", slender_caps, "0 0 -20000 0 0 600000 0 0 100000 0.85", 61.25, "61"},
        {"AS/NZS 4600:1996", slender_caps, "0 0 -20000 0 0 600000 0 0 100000 0.85", 61.25, "61"},
        // No word 9: Cm = 1, 0.4 + 0.2 / 0.8 = 0.65.
        {"AS/NZS 4600:2005", slender_caps, "0 0 -20000 0 0 600000 0 0 100000", 65.0, "65"},
        // N/Nc = 0.1 <= 0.15: 0.1 + 2.4/3.0 = 0.9, not amplified.
        {"AS/NZS 4600:2005", slender_caps, "0 0 -5000 0 0 2400000 0 0 100000 0.85", 90.0, "90"},
        // The section governs: 30/80 + 2.1/4.0 = 0.9 over 30/78 + 0.6 x 0.7 / 0.97.
        {"AS/NZS 4600:2005", stocky_caps, "0 0 -30000 0 0 2100000 0 0 1000000 0.6", 90.0, "90"},
        // A negative moment reads the negative capacities: 0.4 + 0.85 x (1.4/3.5) / 0.8.
        {"AS/NZS 4600:2005", slender_caps, "0 0 -20000 0 0 -1400000 0 0 100000 0.85", 82.5, "82"},
        // Tension: the terms at no compression, M/Mb = 0.2.
        {"AS/NZS 4600:2005", slender_caps, "0 0 2000 0 0 600000 0 0 100000 0.85", 20.0, "20"},
        // BS 5950: local 0.0625 + 0.6; overall 0.1 + 0.85 x 0.8 / 0.95 = 0.815789; lateral
        // buckling unamplified 0.1 + 0.8 governs.
        {"BS5950-5:1998", slender_caps, "0 0 -5000 0 0 2400000 0 0 100000 0.85", 90.0, "90"},
        {"BS5950-5:1998", slender_caps, "0 0 -20000 0 0 600000 0 0 100000 0.85", 61.25, "61"},
        // Local 0.375 + 0.525 = 0.9, overall 30/78 + 0.6 x 0.7 / 0.97, lateral 30/78 + 0.7.
        {"BS5950-5:1998", stocky_caps, "0 0 -30000 0 0 2100000 0 0 1000000 0.6", 100 * (30.0 / 78 + 0.7), "108"},
        // AISI: the light branch as AS/NZS; the section check with Mn = Mb:
        // 30/80 + 2.1/3.0 = 1.075.
        {"AISI S100-07 LRFD", slender_caps, "0 0 -5000 0 0 2400000 0 0 100000 0.85", 90.0, "90"},
        {"AISI S100-07 LRFD", stocky_caps, "0 0 -30000 0 0 2100000 0 0 1000000 0.6", 107.5, "108"},
        {"CSA S136-2007", slender_caps, "0 0 -20000 0 0 600000 0 0 100000 0.85", 61.25, "61"},
        {"AISI S100-07 LSD", slender_caps, "0 0 -20000 0 0 600000 0 0 100000 0.85", 61.25, "61"},
        // ASD: αn = 1 − 1.8 x 0.2 = 0.64: 0.4 + 0.85 x 0.2 / 0.64 = 0.665625.
        {"AISI S100-07 ASD", slender_caps, "0 0 -20000 0 0 600000 0 0 100000 0.85", 66.5625, "67"},
        // ENV: Aeff fyb = 80000 / 0.91, lambda = 0.937614, chi = 0.636968,
        // betaM = 1.3625, mu = -1.195458, kx = 1.426971: 0.4 + kx x 0.15.
        {"ENV 1993-1-3:2006", slender_caps, "0 0 -20000 0 0 600000 0 0 100000 0.85", 61.40457, "61"},
        {"ENV 1993-1-3:1996", slender_caps, "0 0 -20000 0 0 600000 0 0 100000 0.85", 61.40457, "61"},
        // Lateral buckling governs the ENV check at a light force: 0.1 + 0.8.
        {"ENV 1993-1-3:2006", slender_caps, "0 0 -5000 0 0 2400000 0 0 100000 0.85", 90.0, "90"},
    };
    for (const Case &c : cases) {
        const Combined r = combined(c.code, c.caps, c.actions);
        EXPECT_NEAR(r.largest, c.expected, 1e-4) << c.code << " / " << c.actions;
        EXPECT_EQ(r.word8, c.word8) << c.code << " / " << c.actions;
        EXPECT_EQ(r.governing, c.expected > 100 ? "Bending and Compression" : "") << c.code << " / " << c.actions;
    }
}

// VdComplyExact writes the ratios unrounded: each reads back as the value
// worked by hand and rounds to VdComply's whole percent, where the combined
// check governs and where another check stands above it; the answer and the
// governing check are VdComply's, and a failing check is invalid in both.
TEST(Comply, ExactRatiosAreTheUnroundedWholePercents)
{
    struct Case {
        const char *code, *actions;
        double word8;  // percent, by hand
    };
    const Case cases[] = {
        // 0.4 + 0.85 x 0.2 / 0.8, as above.
        {"AS/NZS 4600:2005", "0 0 -20000 0 0 600000 0 0 100000 0.85", 61.25},
        // N/Nc = 0.2, M/Mb = 2.0 above the check: αn = 1 − 10/1000 = 0.99,
        // 0.2 + 0.85 x 2.0 / 0.99 = 1.917171..., over the section's 0.125 + 1.5.
        {"AS/NZS 4600:2005", "0 0 -10000 0 0 6000000 0 0 1000000 0.85", 100 * (0.2 + 0.85 * 2.0 / 0.99)},
        // BS 5950: 0.1 + 0.85 x 0.8 / 0.95 under its lateral buckling check 0.1 + 0.8.
        {"BS5950-5:1998", "0 0 -5000 0 0 2400000 0 0 100000 0.85", 100 * (0.1 + 0.8)},
        // Eight words: 20/80 + 0.85 x 600/3000.
        {"AS/NZS 4600:2005", "0 0 -20000 0 0 600000 0 0", 42.0},
    };
    for (const Case &c : cases) {
        Text whole, whole_governing, exact, exact_governing;
        const double largest = VdComply(c.code, slender_caps, "D", c.actions, whole.out(), whole_governing.out());
        EXPECT_EQ(VdComplyExact(c.code, slender_caps, "D", c.actions, exact.out(), exact_governing.out()), largest)
            << c.actions;
        EXPECT_EQ(exact_governing.str(), whole_governing.str()) << c.actions;
        const std::vector<std::string> w = words(whole.str()), x = words(exact.str());
        ASSERT_EQ(x.size(), 9u) << exact.str();
        ASSERT_EQ(w.size(), 9u) << whole.str();
        EXPECT_NEAR(std::strtod(x[8].c_str(), nullptr), c.word8, 1e-9 * c.word8) << exact.str();
        for (std::size_t k = 0; k < 9; ++k) {
            char rounded[64];
            std::snprintf(rounded, sizeof rounded, "%.0f", std::strtod(x[k].c_str(), nullptr));
            EXPECT_EQ(rounded, w[k]) << k << ": " << exact.str();
        }
    }
    Text ratios, governing;
    EXPECT_EQ(VdComplyExact("AS/NZS 4600:2005", slender_caps, "D", "0 0 -20000 0 0 600000 0 0 20000 0.85", ratios.out(),
                            governing.out()),
              VD_FAILED);
    EXPECT_EQ(governing.str(), "Bending and Compression");
    EXPECT_EQ(words(ratios.str()).back(), "invalid") << ratios.str();
    EXPECT_EQ(VdComplyExact(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), VD_FAILED);
}

// Compression that reaches the buckling load leaves no stiffness to carry the
// moment, and a moment coefficient outside (0, 1] is no coefficient: the check
// fails. The eight words of old callers keep their ratios.
TEST(Comply, BucklingLoadReachedOrNoCoefficientFails)
{
    struct Case {
        const char *code, *actions;
    };
    const Case failing[] = {
        {"AS/NZS 4600:2005", "0 0 -20000 0 0 600000 0 0 20000 0.85"},
        {"AS/NZS 4600:2005", "0 0 -5000 0 0 0 0 0 4000"},  // in the light branch too
        {"AS/NZS 4600:2005", "0 0 -20000 0 0 600000 0 0 0"},
        {"AS/NZS 4600:2005", "0 0 -20000 0 0 600000 0 0 nan"},
        {"AS/NZS 4600:2005", "0 0 -20000 0 0 600000 0 0 -100000"},
        {"BS5950", "0 0 -20000 0 0 600000 0 0 -100000"},
        {"BS5950", "0 0 -20000 0 0 600000 0 0 19999"},
        {"ENV 1993-1-3:2006", "0 0 -20000 0 0 600000 0 0 20000"},
        // 1.8 x 60 kN exceeds 100 kN.
        {"AISI S100-07 ASD", "0 0 -6000 0 0 60000 0 0 10000 1"},
        {"AS/NZS 4600:2005", "0 0 -20000 0 0 600000 0 0 100000 0"},
        {"AS/NZS 4600:2005", "0 0 -20000 0 0 600000 0 0 100000 1.2"},
        {"AS/NZS 4600:2005", "0 0 -20000 0 0 600000 0 0 100000 -0.85"},
        // Cm below each clause's range (BS 5950 0.4, the others 0.2), and forces of no number.
        {"AS/NZS 4600:2005", "0 0 -20000 0 0 600000 0 0 100000 1e-300"},
        {"AS/NZS 4600:2005", "0 0 -20000 0 0 600000 0 0 100000 0.19"},
        {"BS5950", "0 0 -20000 0 0 600000 0 0 100000 0.39"},
        {"ENV 1993-1-3:2006", "0 0 -20000 0 0 600000 0 0 100000 0.1"},
        {"AS/NZS 4600:2005", "0 0 -20000 0 0 nan 0 0 100000 0.85"},
        {"BS5950", "0 0 -20000 0 0 600000 inf 0 100000 0.85"},
        {"AS/NZS 4600:2005", "0 0 nan 0 0 600000 0 0 100000 0.85"},
        {"AISI S100-07 LRFD", "0 0 -inf 0 0 600000 0 0 100000 0.85"},
    };
    for (const Case &c : failing) {
        Text ratios, governing;
        EXPECT_EQ(VdComply(c.code, slender_caps, "D", c.actions, ratios.out(), governing.out()), VD_FAILED)
            << c.code << " / " << c.actions;
        EXPECT_EQ(governing.str(), "Bending and Compression") << c.actions;
        const std::vector<std::string> w = words(ratios.str());
        ASSERT_EQ(w.size(), 9u) << ratios.str();
        EXPECT_EQ(w[8], "invalid") << ratios.str();
    }
    // A force of no number fails the checks that read it, with or without Ne (a NaN moment
    // passed as no moment): the shear, the moments or the axial force.
    for (const char *actions : {"0 0 -20000 0 0 nan 0 0", "nan 0 0 0 0 600000 0 0", "0 0 nan 0 0 600000 0 0"}) {
        Text ratios, governing;
        EXPECT_EQ(VdComply("AS/NZS 4600:2005", slender_caps, "D", actions, ratios.out(), governing.out()), VD_FAILED)
            << actions;
        const std::vector<std::string> w = words(ratios.str());
        ASSERT_EQ(w.size(), 9u) << ratios.str();
        // The axial force's: tension and both compressions; the moments' and the shear's
        // own checks likewise, and the combined checks that read them.
        const std::size_t own = actions[0] == 'n' ? 0 : actions[4] == 'n' ? 1 : 4;
        EXPECT_EQ(w[own], "invalid") << ratios.str();
        if (own == 1) {
            EXPECT_EQ(w[2] + w[3], "invalidinvalid") << ratios.str();
        }
        EXPECT_EQ(w[own == 0 ? 6 : 8], "invalid") << ratios.str();
    }
    // The clauses' least Cm and an infinite Ne (a member braced throughout) are taken.
    EXPECT_NEAR(combined("AS/NZS 4600:2005", slender_caps, "0 0 -20000 0 0 600000 0 0 100000 0.2").largest,
                100 * std::max(0.4 + 0.2 * 0.2 / 0.8, 0.25 + 0.15), 1e-9);
    EXPECT_NEAR(combined("BS5950", slender_caps, "0 0 -20000 0 0 600000 0 0 inf 0.4").largest, 100 * (0.4 + 0.2), 1e-9);
    // Without compression the buckling load does not matter.
    EXPECT_NEAR(combined("AS/NZS 4600:2005", slender_caps, "0 0 1000 0 0 600000 0 0 0 0.85").largest, 20.0, 1e-9);
    // Eight words: 20/80 + 0.85 x 600/3000 whatever the code.
    for (const char *code : {"AS/NZS 4600:2005", "BS5950", "AISI S100-07 ASD", "ENV 1993-1-3:2006"})
        EXPECT_EQ(combined(code, slender_caps, "0 0 -20000 0 0 600000 0 0").word8, "42") << code;
}

// Moving the compression a little moves the check a little, through every
// branch up to near the buckling load; the one step of the light-compression
// branch (AS/NZS 4600 and AISI at N/Nc = 0.15, N = 7.5 kN) jumps by no more
// than that branch's own difference there: with M/Mb = 0.5, the amplified
// 0.15 + Cm x 0.5 / αn against the plain 0.15 + 0.5.
TEST(Comply, CombinedCheckHasNoJumpsBeyondTheLightBranch)
{
    const double ne = 200000, step = 50;  // N: 0.1 % of Nc
    for (const std::string code :
         {"AS/NZS 4600:2005", "BS5950", "AISI S100-07 LRFD", "AISI S100-07 ASD", "ENV 1993-1-3:2006"})
        for (double cm : {0.4, 0.85, 1.0}) {
            const bool asd = code.ends_with("ASD");
            const bool light_branch = code.starts_with("AS/NZS") || code.starts_with("AISI");
            const double alpha = 1 - (asd ? 1.8 : 1.0) * 7500 / ne;
            const double branch = std::fabs((0.15 + cm * 0.5 / alpha) - 0.65) * 100;
            double previous = -1, previous_word = -1, largest_step = 0;
            const double last = asd ? 0.5 * ne / 1.8 : 0.9 * ne;
            for (double n = 0; n <= last; n += step) {
                char actions[160];
                std::snprintf(actions, sizeof actions, "0 0 %.1f 0 0 1500000 0 0 %.1f %.2f", -n, ne, cm);
                const Combined r = combined(code.c_str(), slender_caps, actions);
                const double word = std::atof(r.word8.c_str());
                ASSERT_GE(r.largest, 0) << code << " " << actions;
                if (previous >= 0) {
                    const double jump = std::max(std::fabs(r.largest - previous), std::fabs(word - previous_word) - 1);
                    if (light_branch && n - step <= 7500 && n > 7500)
                        EXPECT_LE(jump, branch + 1.0) << code << " Cm " << cm << " at " << n;
                    else
                        largest_step = std::max(largest_step, jump);
                }
                previous = r.largest;
                previous_word = word;
            }
            // Near the buckling load the amplification grows fast; a step of
            // 0.1 % of Nc still moves the check by a few percent at most.
            EXPECT_LT(largest_step, 3.0) << code << " Cm " << cm;
        }
}

// A locale whose decimal separator is the comma: an installed one, or one
// made for the test in a private folder.
bool switch_to_comma_locale()
{
    for (const char *name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "nl_NL.UTF-8"}) {
        if (std::setlocale(LC_ALL, name))
            return true;
    }
    const std::string folder = std::string(MV_BINARY_DIR) + "/zeltcodes_test_locale";
    const std::string command = "localedef -i de_DE -f UTF-8 '" + folder + "/de_DE.UTF-8' >/dev/null 2>&1";
    if (std::system(("mkdir -p '" + folder + "'").c_str()) != 0 || std::system(command.c_str()) != 0)
        return false;
    setenv("LOCPATH", folder.c_str(), 1);
    return std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
}

// The records are the same bytes whatever the process locale says about
// decimal points.
TEST(Records, LocaleIndependent)
{
    const std::string props = lc_properties();
    if (!switch_to_comma_locale())
        GTEST_SKIP() << "no locale with a decimal comma available";
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 1.5);
    Text p2, caps;
    VdCode("", "LC", lc_dimensions, lc_member, p2.out(), caps.out());
    const double screw = VdScrew("", "4.5", "1.5", "450");
    std::setlocale(LC_ALL, "C");
    unsetenv("LOCPATH");
    EXPECT_STREQ(probe, "1,5") << "the locale did not switch the decimal separator";
    EXPECT_EQ(p2.str(), props);
    EXPECT_EQ(caps.str(), lc_capacities);
    EXPECT_DOUBLE_EQ(screw, VdScrew("", "4.5", "1.5", "450"));
}

TEST(Records, NullArgumentsAreEmptyTexts)
{
    EXPECT_EQ(VdProp(nullptr, nullptr, nullptr), VD_OK);
    EXPECT_EQ(VdProp("LC", nullptr, nullptr), VD_SHORT_RECORD);
    // No member data: a Cb of 0, no real member.
    EXPECT_EQ(VdCode(nullptr, "LC", lc_dimensions, nullptr, nullptr, nullptr), VD_INVALID_INPUT);
    EXPECT_EQ(VdCapacity(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), VD_NO_MEMBER_CHECK);
    EXPECT_EQ(VdComply(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), VD_FAILED);
}

// The status rules, one table over every family: invalid input answers
// VD_INVALID_INPUT with every value word invalid, too few dimension words
// VD_SHORT_RECORD, a shape the family does not check VD_NO_MEMBER_CHECK, and
// VdComply answers no infinity or NaN.
TEST(Statuses, OneRuleInEveryFamily)
{
    const char *const codes[] = {"AS/NZS 4600:2005",  "AS/NZS 4600:1996",  "BS5950",       "AISI S100-07 LRFD",
                                 "ENV 1993-1-3:2006", "ENV 1993-1-3:1996", "CSA S136-2007"};
    struct row {
        const char *shape, *dims, *member;
        int status;
        bool with_caller_properties;  // VdCapacity on the record with word 1 (A) replaced by `area`
        const char *area;
    };
    const row rows[] = {
        {"LC", "150 64 15.5 1.5 1.5", "3000 1500 1", VD_SHORT_RECORD, false, nullptr},
        {"LC", "150 64 15.5 1.5 1.5 0 480", "3000 1500 1", VD_INVALID_INPUT, false, nullptr},
        {"LC", "150 64 15.5 1.5 1.5 -450 480", "3000 1500 1", VD_INVALID_INPUT, false, nullptr},
        {"LC", "150 64 15.5 1.5 1.5 nan 480", "3000 1500 1", VD_INVALID_INPUT, false, nullptr},
        {"LC", "150 64 15.5 1.5 1.5 1e308 480", "3000 1500 1", VD_INVALID_INPUT, false, nullptr},
        {"LC", "150 64 15.5 1.5 1.5 450 0", "3000 1500 1", VD_INVALID_INPUT, false, nullptr},
        {"LC", "150 64 15.5 1.5 1.5 450 480", "1e-300 1e-300 1", VD_INVALID_INPUT, false, nullptr},
        {"LC", "150 64 15.5 1.5 1.5 450 480", "3000 1500 1", VD_INVALID_INPUT, true, "0"},
        {"LC", "150 64 15.5 1.5 1.5 450 480", "3000 1500 1", VD_INVALID_INPUT, true, "-897"},
        {"LC", "150 64 15.5 1.5 1.5 450 480", "0 0 1", VD_OK, false, nullptr},
        {"XX", "150 64 15.5 1.5 1.5 450 480", "3000 1500 1", VD_NO_MEMBER_CHECK, false, nullptr},
        // Every number word is a decimal number as a whole, as the joint
        // records' and VdDesignSteel's are: the reader took "5S0" as a 5 MPa
        // steel (VD_OK, Nt 633 N), "3000mm" and "0x7" as their leading
        // numbers. Words after those read are free.
        {"LC", "150 64 15.5 1.5 1.5 5S0 480", "3000 1500 1", VD_INVALID_INPUT, false, nullptr},
        {"LC", "150 64 15.5 1.5 1.5 450 480MPa", "3000 1500 1", VD_INVALID_INPUT, false, nullptr},
        {"LC", "150 64 15.5 1.5 1.5 450 480", "3000mm 1500 1", VD_INVALID_INPUT, false, nullptr},
        {"LC", "150 64 15.5 1.5 1.5 450 480", "3000 1500 0x1", VD_INVALID_INPUT, false, nullptr},
        {"LC", "150 64 15.5 1.5 1.5 450 480", "3000 1500 1", VD_INVALID_INPUT, true, "4.5x2"},
        {"LC", "150 64 15.5 1.5 1.5 +450 4.8e2", "3e3 1500. 1", VD_OK, false, nullptr},
        {"LC", "150 64 15.5 1.5 1.5 450 480 x", "3000 1500 1 1 x", VD_OK, false, nullptr},
        {"LC", "150 64 15.5 1.5 1.5 450 480", "3000 1500 1", VD_OK, true, "4.5e2"},
    };
    for (const char *code : codes) {
        for (const row &r : rows) {
            SCOPED_TRACE(std::string(code) + " " + r.shape + " [" + r.dims + "] [" + r.member + "]");
            Text props, caps;
            int status = VdCode(code, r.shape, r.dims, r.member, props.out(), caps.out());
            if (r.with_caller_properties) {
                std::vector<std::string> w = words(props.str());
                ASSERT_GE(w.size(), 21u);
                w[1] = r.area;
                std::string held;
                for (std::size_t i = 0; i < 21; ++i)
                    held += w[i] + " ";
                status = VdCapacity(code, r.shape, r.dims, r.member, held.c_str(), caps.out());
            }
            EXPECT_EQ(status, r.status);
            const std::vector<std::string> w = words(caps.str());
            if (r.status == VD_SHORT_RECORD || r.status == VD_NO_MEMBER_CHECK) {
                EXPECT_EQ(caps.str(), no_capacities);
            } else {
                ASSERT_EQ(w.size(), 14u) << caps.str();
                for (std::size_t i = 1; i < w.size(); ++i)
                    EXPECT_EQ(w[i] == "invalid", r.status == VD_INVALID_INPUT) << caps.str();
            }
            Text ratios, governing;
            const double largest =
                VdComply(code, caps.str().c_str(), "D", "10 10 -10 10 10 10 10 10", ratios.out(), governing.out());
            EXPECT_TRUE(std::isfinite(largest));
            EXPECT_EQ(largest == VD_FAILED, r.status != VD_OK) << largest;
        }
    }
}

// Every entry point that takes dimensions refuses what the others refuse,
// with the same status, in every family and for the shapes of each kind of
// calculator: VdProp on the dimensions, VdCode, and VdCapacity both with the
// properties VdProp wrote for the section and with those of a sound section
// of the same shape (a sheet 1 mm thick, as a caller's record kept from
// another section would be). An inside radius of −1 took VdCapacity's word
// under BS 5950 for every shape and AS/NZS 4600:2005 for the angle; a sheet
// of 1e-9 mm with the 1 mm sheet's properties gave an AS/NZS 4600:1996 top
// hat 3.2e10 N of web crippling and a hemmed U 3.06 kN m of section moment.
TEST(Statuses, EveryEntryPointRefusesWhatTheOthersRefuse)
{
    const char *const codes[] = {"AS/NZS 4600:2005",  "AS/NZS 4600:1996",  "BS5950",
                                 "AISI S100-07 LRFD", "ENV 1993-1-3:2006", "CSA S136-2007"};
    struct shape_case {
        const char *shape, *sound;  // the shape and its dimensions with a 1 mm sheet
    };
    const shape_case shapes[] = {
        {"LC", "150 64 15.5 1.5 1 450 480"}, {"ZB", "150 64 15.5 1.5 1 450 480"},
        {"LB", "150 64 15.5 1.5 1 450 480"}, {"LD", "150 64 15.5 1.5 1 450 480 12"},
        {"OC", "150 64 0 1.5 1 450 480"},    {"OE", "150 64 0 1.5 1 450 480"},
        {"BX", "150 64 0 1.5 1 450 480"},    {"LN", "75 50 0 3 1 450 480"},
        {"TH", "40 60 25 2 1 450 480"},      {"UC", "150 100 20 3 1 450 480"},
    };
    // Each row changes one word of the sound dimensions (word, text).
    const struct {
        int word;
        const char *text;
        int status;  // of VdProp
    } rows[] = {
        {3, "-1", VD_INVALID_INPUT},
        {4, "1e-9", VD_INVALID_INPUT},
        {4, "0", VD_INVALID_INPUT},
        {4, "-1", VD_INVALID_INPUT},
        {3, "nan", VD_INVALID_INPUT},
        {4, "inf", VD_INVALID_INPUT},
        {1, "1", VD_INVALID_INPUT},
        {0, "2", VD_INVALID_INPUT},
        {3, "0", VD_OK},
        {4, "1.2", VD_OK},
        {0, "15O", VD_INVALID_INPUT},
        {4, "1mm", VD_INVALID_INPUT},
        {3, "0x1", VD_INVALID_INPUT},
        {4, "1.2e0", VD_OK},
    };
    int refused = 0;
    for (const shape_case &sc : shapes)
        for (const auto &r : rows) {
            std::vector<std::string> w = words(sc.sound);
            w[r.word] = r.text;
            std::string dims;
            for (const std::string &word : w)
                dims += word + " ";
            SCOPED_TRACE(std::string(sc.shape) + " [" + dims + "]");
            Text props, sound_props;
            EXPECT_EQ(VdProp(sc.shape, dims.c_str(), props.out()), r.status);
            ASSERT_EQ(VdProp(sc.shape, sc.sound, sound_props.out()), VD_OK);
            for (const char *code : codes) {
                SCOPED_TRACE(code);
                Text code_props, caps, own, kept;
                const int by_code = VdCode(code, sc.shape, dims.c_str(), "3000 1500 1", code_props.out(), caps.out());
                if (by_code != VD_NO_MEMBER_CHECK) {
                    EXPECT_EQ(by_code, r.status);
                }
                refused += by_code == VD_INVALID_INPUT;
                EXPECT_EQ(VdCapacity(code, sc.shape, dims.c_str(), "3000 1500 1", props.str().c_str(), own.out()),
                          by_code);
                EXPECT_EQ(caps.str(), own.str());
                EXPECT_EQ(
                    VdCapacity(code, sc.shape, dims.c_str(), "3000 1500 1", sound_props.str().c_str(), kept.out()),
                    by_code);
            }
        }
    EXPECT_GT(refused, 300);
}

// VD_OK means every capacity word is a number, in every shape and family:
// members braced throughout (effective lengths 0), braced about one axis,
// and of lengths beyond any member's. A braced box's member capacities are
// its section capacities, and VdComply checks it as any other.
TEST(Statuses, BracedAndEndlessMembersAnswerNumbers)
{
    const char *const codes[] = {"AS/NZS 4600:2005",  "AS/NZS 4600:1996",  "BS5950",
                                 "AISI S100-07 LRFD", "ENV 1993-1-3:2006", "CSA S136-2007"};
    const char *const shapes[] = {"LC", "OC", "BX", "ZD", "ZB", "LE", "OE", "LB", "OB", "OD",
                                  "OH", "LH", "LD", "LF", "OF", "LN", "LO", "UC", "TH", "TM"};
    const char *const members[] = {"0 0 1", "3000 0 1", "0 3000 1", "1e308 1e308 1", "1e308 0 1"};
    for (const char *code : codes)
        for (const char *shape : shapes)
            for (const char *member : members) {
                const std::string s = shape;
                const char *dims = s == "UC"                ? "150 100 20 3 1.5 450 480"
                                   : s == "TH" || s == "TM" ? "40 60 25 2 1 450 480"
                                   : s == "LN"              ? "75 50 0 3 2 450 500"
                                                            : "150 64 15.5 1.5 1.5 450 480 12";
                SCOPED_TRACE(std::string(code) + " " + shape + " [" + member + "]");
                Text props, caps;
                const int status = VdCode(code, shape, dims, member, props.out(), caps.out());
                if (status == VD_NO_MEMBER_CHECK)
                    continue;
                EXPECT_EQ(status, VD_OK);
                EXPECT_EQ(caps.str().find("invalid"), std::string::npos) << caps.str();
                // An endless member's column capacity is nil: VdComply fails it.
                if (std::string(member).find("1e308") != std::string::npos)
                    continue;
                Text ratios, governing;
                EXPECT_NE(
                    VdComply(code, caps.str().c_str(), "D", "10 10 -10 10 10 10 10 10", ratios.out(), governing.out()),
                    VD_FAILED)
                    << caps.str();
            }
    Text props, caps;
    ASSERT_EQ(VdCode("AS/NZS 4600:2005", "BX", "100 50 0 2 1 450 480", "0 0 1", props.out(), caps.out()), VD_OK);
    const std::vector<std::string> w = words(caps.str());
    ASSERT_EQ(w.size(), 14u);
    EXPECT_EQ(w[4], w[3]);                                            // φNc = φNs, both 0.85
    EXPECT_NEAR(std::stod(w[6]) / 0.9, std::stod(w[5]) / 0.95, 1.5);  // Mb = Ms
}

}  // namespace
}  // namespace exports_checks

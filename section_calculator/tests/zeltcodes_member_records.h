// Fixtures shared by the member-check tests of the AS/NZS 4600:1996 and
// BS 5950 families: the section_properties records of one section of each
// shape (the property calculators' values to four decimals), and small
// helpers around the exported functions.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ZeltCodes.h"
#include "zeltcodes_test_text.h"

namespace member_fixtures {

// One section of a shape: its dimension words and its property record.
struct Section {
    const char *shape;
    // At least seven blank-separated words, because VdCapacity answers a shorter list with
    // VD_SHORT_RECORD. The spaced pairs LD, LH, OD and OH carry an eighth word, the gap between
    // the channels, such as the 12 that ends the list of ld.
    const char *dimensions;
    // Twenty-one words, each followed by a blank, handed to VdCapacity as text. Counting from 0,
    // word 1 is word 0 times the sheet thickness: for lc 299.1372 x 1.5 = 448.7058.
    const char *properties;
};

// clang-format off
inline const Section lc{"LC", "150 64 15.5 1.5 1.5 450 500",
    "299.1372 448.7058 3.5223 18.8184 74.2500 1609517.5917 246643.1232 59.8918 23.4452 47.8173 0 80.3507 336.5293 1135162045.5853 21460.2346 5551.0694 0 167.7743 454.5000 1641779.2813 253366.5074 "};
inline const Section le{"LE", "150 64 15.5 1.5 1.5 450 500",
    "299.1372 448.7058 3.5223 74.2500 18.8184 246643.1232 1609517.5917 23.4452 59.8918 0 47.8173 80.3507 336.5293 1135162045.5853 5551.0694 21460.2346 167.7743 0 454.5000 253366.5074 1641779.28125 "};
inline const Section lb{"LB", "150 64 15.5 1.5 1.5 450 500",
    "592.2743 888.4115 6.9740 32.0000 75.0000 3219539.9774 607088.9672 60.1991 26.1408 0 0 65.3742 1503929.6703 0 42502.1779 18537.0677 0 0 900.0000 3235447.9375 610955.0000 "};
inline const Section lf{"LF", "150 64 15.5 1.5 1.5 450 500",
    "592.2743 888.4115 6.9740 75.0000 32.0000 607088.9672 3219539.9774 26.1408 60.1991 0 0 65.3742 1503929.6703 0 18537.0677 42502.1779 0 0 900.0000 610955.0000 3235447.9375 "};
inline const Section ld{"LD", "150 64 15.5 1.5 1.5 450 500 12",
    "598.2743 897.4115 7.0447 69.2500 74.2500 3219566.7397 1080056.6222 59.8967 34.6918 0 0 69.5098 673.0586 6197773407.3922 42927.5565 15429.3803 0 0 909.0000 3283558.5625 1108375.8125 "};
inline const Section lh{"LH", "150 64 15.5 1.5 1.5 450 500 12",
    "598.2743 897.4115 7.0447 74.2500 69.2500 2775806.6222 3219035.1835 55.6159 59.8918 0 0 81.8359 673.0586 5001488403.3203 39654.3803 42920.4691 0 0 909.0000 2804125.8125 3283558.5625 "};
// The 0 in third place is not read by VdProp for this shape, but it has to stand there so that the
// words after it keep their positions.
inline const Section oc{"OC", "100 50 0 2 1 450 500",
    "195.8540 195.8540 1.5375 12.5151 49.5000 318143.9272 50182.9112 40.3038 16.0071 30.9375 0 53.3474 65.2847 86678780.5898 6362.8785 1356.8478 0 116.3161 198.0000 323441.2500 50544.65625 "};
inline const Section oe{"OE", "100 50 0 2 1 450 500",
    "195.8540 195.8540 1.5375 49.5000 12.5151 50182.9112 318143.9272 16.0071 40.3038 0 30.9375 53.3474 65.2847 86678780.5898 1356.8478 6362.8785 116.3161 0 198.0000 50544.6562 323441.2500 "};
inline const Section bx{"BX", "100 50 0 2 1 450 500",
    "291.7080 291.7080 2.2899 24.5000 49.5000 391159.4432 135812.4600 36.6187 21.5772 0 0 42.7249 318002.7162 0 7823.1889 5432.4984 0 0 296.0000 401849.1667 138474.1667 "};
inline const Section ob{"OB", "100 50 0 2 1 450 500",
    "391.7080 391.7080 3.0749 26.0000 50.0000 636290.7035 171610.9066 40.3039 20.9311 0 0 45.5490 429206.3492 0 12599.8159 6475.8833 0 0 396.0000 646981.5000 174603.0000 "};
inline const Section of{"OF", "100 50 0 2 1 450 500",
    "391.7080 391.7080 3.0749 50.0000 26.0000 297890.7035 514522.9066 27.5770 36.2428 0 0 49.0378 429206.3492 0 11241.1586 10188.5724 0 0 396.0000 661683.0000 290581.5000 "};
inline const Section od{"OD", "150 60 0 3 1.5 450 500 10",
    "527.5619 791.3429 6.2120 65.0000 74.2500 2724533.4312 563434.4315 58.6764 26.6833 0 0 64.5964 593.5072 1717598756.6719 36327.1124 8569.3450 0 0 801.0000 2778650.1562 563682.6562 "};
// Turning the pair moves its inertia from word 5 to word 6, so 2724533.4312 stands in both od and
// oh.
inline const Section oh{"OH", "150 60 0 3 1.5 450 500 10",
    "527.5619 791.3429 6.2120 74.2500 64.2500 2328718.2016 2724533.4312 54.2470 58.6764 0 0 80.1683 593.5072 1080170760.3640 35826.4339 36327.1124 0 0 801.0000 2369341.4062 2778650.1562 "};
inline const Section zd{"ZD", "200 75 20 3 1.5 450 500",
    "377.5619 566.3429 4.4458 73.5000 99.2500 3519126.5579 682594.5850 78.8275 34.7170 0 0 86.6480 424.7572 4834795759.3701 35191.2656 9193.1931 0 0 576.0000 3615427.0312 709111.9688 "};
// Two nested sheets, so word 1 counts the thickness twice: 370.2743 x 2 x 1.5 is about 1110.82.
inline const Section zb{"ZB", "200 75 20 3 1.5 450 500",
    "370.2743 1110.8230 8.7200 72.0000 98.5000 6762137.2348 1261127.7840 78.0224 33.6944 0 0 85.6186 3332.4690 8889990127.7143 67621.3723 17158.2011 0 0 1134.0000 6990382.5000 1322446.5000 "};
inline const Section th{"TH", "40 60 25 2 1 450 500",
    "181.7080 181.7080 1.4264 54.0000 18.4268 49053.3268 169127.4373 16.4304 30.5084 0 32.5402 48.2245 60.5693 23628491.0675 2327.7643 3131.9896 68.8368 0 186.0000 50758.1786 184854.5000 "};
inline const Section uc{"UC", "150 100 20 3 1.5 450 500",
    "437.2058 655.8086 5.1481 53.7500 63.8346 1831032.5546 1446344.0521 52.8396 46.9621 0 138.3704 155.1454 491.8565 3145795708.3884 21436.7997 26538.4230 177.7724 0 666.7500 1813966.0684 1468937.6094 "};
// clang-format on

inline const Section *const all_sections[] = {&bx, &lb, &lc, &ld, &le, &lf, &lh, &ob, &oc,
                                              &od, &oe, &of, &oh, &th, &uc, &zb, &zd};

// Compared as exact text, so it has no blank at its end, unlike the records of a check that ran.
// Its sixteen words also set it apart from their fourteen.
inline const char *const no_capacities = "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0";

using zeltcodes_test::words;

// The capacity_result of VdCapacity for inputs that may describe no real
// member: VD_OK, VD_INVALID_INPUT with every value word invalid, or (fewer
// than seven dimension words) VD_SHORT_RECORD with the sixteen zeros.
inline std::string any_capacity(const char *code, const char *shape, const char *dimensions, const char *member,
                                const char *properties)
{
    VdText out = VD_TEXT_INIT;
    const int status = VdCapacity(code, shape, dimensions, member, properties, &out);
    // The text is copied before VdTextFree releases it, and by its stored length. A null pointer
    // has to be caught first, since building a std::string from one is undefined.
    std::string text = out.text ? std::string(out.text, out.length) : std::string();
    VdTextFree(&out);
    if (status == VD_SHORT_RECORD) {
        std::size_t count = 0;
        // Only non-empty entries count as words, so an entry that words() returns empty cannot
        // hide that the list was too short.
        for (const std::string &w : words(dimensions))
            count += !w.empty();
        EXPECT_LT(count, 7u) << dimensions;
        EXPECT_EQ(text, no_capacities);
        return text;
    }
    EXPECT_TRUE(status == VD_OK || status == VD_INVALID_INPUT) << status;
    if (status == VD_INVALID_INPUT) {
        const std::vector<std::string> w = words(text);
        // Starts at 1 because word 0 is the label, which stays readable when the values are
        // invalid.
        for (std::size_t i = 1; i < w.size(); ++i)
            EXPECT_EQ(w[i], "invalid") << text;
    }
    return text;
}

// The capacity_result of VdCapacity; the status must be `status`.
inline std::string capacity(const char *code, const char *shape, const char *dimensions, const char *member,
                            const char *properties, int status = VD_OK)
{
    VdText out = VD_TEXT_INIT;
    // EXPECT rather than ASSERT, because a fatal gtest assertion cannot be used in a function that
    // returns a value. After a wrong status the caller still gets whatever text was written.
    EXPECT_EQ(VdCapacity(code, shape, dimensions, member, properties, &out), status) << shape;
    std::string text = out.text ? std::string(out.text, out.length) : std::string();
    VdTextFree(&out);
    return text;
}

// Expects VD_OK, as it leaves the status argument at its default. A test of another outcome has to
// call the longer overload.
inline std::string capacity(const char *code, const Section &s, const char *member)
{
    return capacity(code, s.shape, s.dimensions, member, s.properties);
}

// A record with word `index` replaced by `value`.
inline std::string with_word(const std::string &record, std::size_t index, const std::string &value)
{
    // The result has one blank after each word: record "10 20 30 " with index 1 and value "x"
    // gives "10 x 30 ". An index past the end replaces nothing. Empty entries are dropped from the
    // result but still count towards the index.
    std::vector<std::string> w = words(record);
    std::string out;
    for (std::size_t i = 0; i < w.size(); ++i) {
        if (w[i].empty())
            continue;
        out += (i == index ? value : w[i]) + " ";
    }
    return out;
}

// Label and thirteen words, each a whole number or "invalid", each followed
// by one blank; or the sixteen zeros.
// A member check ran: the label and 13 values, numbers or the invalid word.
// The sixteen zeros (no member ran) are refused.
inline void expect_capacity_layout(const std::string &caps, const std::string &label)
{
    EXPECT_NE(caps, no_capacities) << label << ": no member check ran";
    const std::vector<std::string> w = words(caps);
    // Fatal, because the lines below read w[0] to w[13] and caps.back(), which is undefined on an
    // empty string.
    ASSERT_EQ(w.size(), 14u) << caps;
    EXPECT_EQ(w[0], label) << caps;
    EXPECT_EQ(caps.back(), ' ') << caps;
    for (std::size_t i = 1; i < 14; ++i) {
        // Digits only, so "12" passes while "-3" and "1.5" fail. The empty test is needed because
        // find_first_not_of also returns npos for an empty word.
        const bool number = !w[i].empty() && w[i].find_first_not_of("0123456789") == std::string::npos;
        EXPECT_TRUE(number || w[i] == "invalid") << caps;
    }
}

}  // namespace member_fixtures

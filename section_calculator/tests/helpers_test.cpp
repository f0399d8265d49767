// Text helpers and design formulas of the section calculator.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "asnzs4600/zf_aust_distortional.h"
#include "asnzs4600/zf_aust_rules.h"
#include "zf_formulas.h"
#include "zf_records.h"
#include "zf_text.h"

namespace {

TEST(GetListWord, Cases)
{
    struct Case {
        const char *record;
        int index;
        const char *word;
    };
    const Case cases[] = {
        {"1 2 3", 2, "3"},
        {"1 2 3", 3, ""},
        {"", 0, ""},
        {"", -1, ""},
        {"a  b", 1, "b"},
        {" a b", 0, "a"},
        {"\"a b\" c", 0, "a b"},
        {"\"a b\" c", 1, "c"},
        {"\"ab\"cd e", 0, "ab"},
        {"\"ab\"cd e", 1, "d"},
        {"\"ab\"cd e", 2, "e"},
        {"x \"\" y", 1, " "},
        {"x \"\" y", 2, "y"},
        {"a \"b c", 1, ""},
        {"a \"b c", 2, "b"},
        {"a \"b c", 3, "c"},
        {"(1 2) 3", 0, "(1"},
        {"1\\ 2", 1, "2"},
        {"1\\2 3", 0, "12"},
        {"a\tb c", 0, "a\tb"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(get_list_word(c.record, c.index), c.word) << "[" << c.record << "] word " << c.index;
    EXPECT_THROW(get_list_word("1 2", -1), zf_short_record);
}

TEST(SplitParameterList, Cases)
{
    struct Case {
        const char *record;
        std::vector<std::string> words;
    };
    const Case cases[] = {
        {"", {}},
        {" ", {}},
        {"1  2 ", {"1", "2"}},
        {"(1 2) 3", {"1 2", "3"}},
        {"() 5", {"", "5"}},
        {"\"ab\"cd e", {"ab", "d", "e"}},
        {"a \"b c", {"a", "", "b", "c"}},
        {"x\\y (\\1) z", {"xy", "1", "z"}},
    };
    zf_word_list list = {"stale"};
    for (const Case &c : cases) {
        split_parameter_list(c.record, list);
        EXPECT_EQ(list, c.words) << "[" << c.record << "]";
    }
}

TEST(FormatDouble, Cases)
{
    struct Case {
        int decimals;
        double value;
        const char *text;
    };
    const Case cases[] = {
        {0, 2.5, "2"},
        {0, 3.5, "4"},
        {0, 0.5, "0"},
        {0, -0.4, "-0"},
        {0, 1e6 + 0.49, "1000000"},
        {8, 0.0, "0.00000000"},
        {6, -1.25, "-1.250000"},
        {6, 1e21, "1000000000000000000000.000000"},
        {2, INFINITY, "inf"},
        {2, -INFINITY, "-inf"},
        {-3, 1.5, "2"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(format_double(c.decimals, c.value), c.text) << c.value;
    EXPECT_EQ(format_double(2, NAN).find("nan") != std::string::npos, true);
}

// Byte-exact agreement with the C library's "%.Nf" over many values.
TEST(FormatDouble, AgreesWithPrintf)
{
    std::mt19937_64 random(14);
    std::uniform_int_distribution<int> exponent(-30, 30);
    std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
    char expected[512];
    for (int i = 0; i < 20000; ++i) {
        const double value =
            i % 7 == 0 ? std::round(mantissa(random) * 1000) / 8 : mantissa(random) * std::pow(10.0, exponent(random));
        const int decimals = i % 13;
        std::snprintf(expected, sizeof expected, "%.*f", decimals, value);
        ASSERT_EQ(format_double(decimals, value), expected) << value << " with " << decimals;
    }
    std::snprintf(expected, sizeof expected, "%.0f", 1.7976931348623157e308);
    EXPECT_EQ(format_double(0, 1.7976931348623157e308), expected);
}

// Values at and beside the halfway points of the last decimal, where the
// rounding decides, and at the size where the quick conversion gives way.
TEST(FormatDouble, AgreesWithPrintfAtHalfwayPoints)
{
    std::mt19937_64 random(7);
    std::uniform_int_distribution<long long> whole(0, 99999999);
    char expected[512];
    for (int i = 0; i < 20000; ++i) {
        const int decimals = i % 16;
        const double scale = std::pow(10.0, decimals);
        const long long n = whole(random) % (i % 3 == 0 ? 100 : 100000000);
        double value = (static_cast<double>(n) + 0.5) / scale;  // a binary tie when decimals is 0
        if (i % 5 == 1)
            value = std::ldexp(static_cast<double>(2 * n + 1), -1 - decimals % 4);  // exact binary ties
        if (i % 5 == 2)
            value = std::nextafter(value, 0.0);
        if (i % 5 == 3)
            value = std::nextafter(value, 1e300);
        if (i % 5 == 4)
            value = std::nextafter(std::ldexp(1.0, 50 + i % 4) / scale, (i & 8) ? 0.0 : 1e300);
        if (i % 5 == 0 && decimals == 0)  // halves and quarters between 2^50 and 2^52
            value = std::ldexp(static_cast<double>((1LL << 52) + 2 * n + 1), -1 - (i & 2) / 2);
        if (i & 1)
            value = -value;
        std::snprintf(expected, sizeof expected, "%.*f", decimals, value);
        ASSERT_EQ(format_double(decimals, value), expected) << value << " with " << decimals;
    }
}

// What the writer says a word reads as is what the reader reads of it, bit
// for bit, on both sides of the quick conversion's limits.
TEST(AppendValueRead, GivesWhatTheWordReadsAs)
{
    std::mt19937_64 random(11);
    std::uniform_int_distribution<int> exponent(-12, 20);
    std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
    std::vector<double> values = {0.0, -0.0, -1e-9, INFINITY, -INFINITY, NAN, 1e300, 4.9e-324};
    for (int i = 0; i < 20000; ++i)
        values.push_back(i % 4 == 0 ? std::nextafter(std::ldexp(1.0, 50 + i % 5) / std::pow(10.0, i % 9), 0.0)
                                    : mantissa(random) * std::pow(10.0, exponent(random)));
    for (std::size_t i = 0; i < values.size(); ++i) {
        const int decimals = static_cast<int>(i % 9);
        std::string text = "x ";
        const double said = append_value_read(text, decimals, values[i]);
        ASSERT_EQ(text.back(), ' ');
        const double read = read_double(std::string_view(text).substr(2, text.size() - 3));
        ASSERT_EQ(std::memcmp(&said, &read, sizeof read), 0) << text << " said " << said;
    }
}

// The number list reads each word as the splitters split it and the reader
// reads it, and tells a short record as the word lists do.
TEST(NumberList, ReadsAsTheWordListsDo)
{
    std::vector<std::string> records = {"", "  ", "1 2.5 -3", "(1 2) 3", "\"ab\"cd e", "a \"b c", "x\\y (\\1) z",
                                        "150 64 15.5 1.5 1.5 450 480 ", "1e3 0x10 inf invalid -0",
                                        // Words of digits, points and minus signs that are no plain
                                        // decimal, and plain words before a word that needs the
                                        // general splitter.
                                        "- . -. 5. -.5 --5 1-2 1.2.3 5- -0",
                                        "12345678901234567890 9007199254740993 9007199254740992 0.0000000000000000001",
                                        "  7   -8  ", "1 2\t3", "1 2.5 (3 4) 5", "1 2 \"3 4\""};
    std::string long_record;
    for (int i = 0; i < 60; ++i)
        long_record += std::to_string(i * 1.25) + ' ';
    records.push_back(long_record);
    for (const std::string &record : records) {
        zf_word_list words;
        split_parameter_list(record, words);
        zf_number_list numbers;
        numbers.push_back(99.0);  // emptied by read
        numbers.read(record);
        ASSERT_EQ(numbers.size(), words.size()) << record;
        for (std::size_t i = 0; i < words.size(); ++i) {
            const double expected = list_number(words, i), got = numbers.at(i);
            EXPECT_EQ(std::memcmp(&expected, &got, sizeof got), 0) << "[" << record << "] word " << i;
        }
        EXPECT_THROW(numbers.at(words.size()), zf_short_record) << record;
        EXPECT_THROW(list_number(words, words.size()), zf_short_record) << record;
        numbers.read(record, false);
        for (int i = 0; i < 64; ++i) {
            const double expected = read_double(get_list_word(record, i)), got = numbers.or_zero(i);
            EXPECT_EQ(std::memcmp(&expected, &got, sizeof got), 0) << "[" << record << "] bare word " << i;
        }
    }
}

// The reader agrees with the C library's conversion in the C locale.
TEST(ReadDouble, AgreesWithStrtod)
{
    const char *const words[] = {
        "12abc",     " 1.5",
        "\t-2",      "+3",
        "+-3",       "-+3",
        "1e3",       "1e",
        "1e+",       ".5",
        "5.",        ".",
        "-",         "",
        "0x1p4",     "0x",
        "-0x",       "0X1.8",
        "0x1p-2000", "0x1p+2000",
        "inf",       "INF",
        "-Infinity", "infin",
        "1e400",     "-1e400",
        "1e-400",    "0.0000000000001e-320",
        "1e-320",    "123456789012345678901234567890",
        "00012",     "1,5",
        "1_000",     "abc",
        "  ",        "\n7",
        "4.9e-324",  "2.4703282292062327e-324",
        "-0",        "1e308",
    };
    for (const char *word : words) {
        const double expected = std::strtod(word, nullptr);
        const double got = read_double(word);
        EXPECT_EQ(std::memcmp(&expected, &got, sizeof got), 0) << "[" << word << "] " << expected << " vs " << got;
        EXPECT_EQ(reads_finite(word), std::isfinite(expected)) << "[" << word << "]";
    }
    const std::string long_number = "1" + std::string(400, '0');
    EXPECT_EQ(read_double(long_number), HUGE_VAL);
    EXPECT_FALSE(reads_finite(long_number));
    EXPECT_FALSE(reads_finite("-" + std::string(309, '9') + "." + std::string(10, '9')));
    EXPECT_TRUE(reads_finite(std::string(299, '9')));
    EXPECT_EQ(read_double("0." + std::string(400, '0') + "1"), 0.0);
    for (const char *word : {"nan", "-nan", "NAN(123)"})
        EXPECT_TRUE(std::isnan(read_double(word))) << word;
}

// Plain decimals of up to 21 digits, the words records hold, around the
// 2^53 limit of exact digits too.
TEST(ReadDouble, AgreesWithStrtodOnPlainDecimals)
{
    std::mt19937_64 random(3);
    std::vector<std::string> words = {"9007199254740992",   "9007199254740993",     "900719925474099.3",
                                      "0.9007199254740993", "18446744073709551615", "1844674407370955161.6"};
    for (int i = 0; i < 20000; ++i) {
        std::string word = std::to_string(random());
        word.resize(1 + i % static_cast<int>(word.size()));
        if (i % 4 != 0)
            word.insert(random() % (word.size() + 1), ".");
        words.push_back(word);
    }
    for (const std::string &word : words) {
        const double expected = std::strtod(word.c_str(), nullptr);
        const double got = read_double(word);
        ASSERT_EQ(std::memcmp(&expected, &got, sizeof got), 0) << "[" << word << "] " << expected << " vs " << got;
    }
}

TEST(ReadInt, AgreesWithAtoi)
{
    for (const char *word : {"12", " -7x", "+5", "abc", "", "2147483647", "-2147483648", "3.9", "\t42"})
        EXPECT_EQ(read_int(word), std::atoi(word)) << word;
    EXPECT_EQ(read_int("99999999999999999999"), 2147483647);
    EXPECT_EQ(read_int("-99999999999999999999"), -2147483647 - 1);
}

TEST(CapacityResult, InvalidValuesAreMarked)
{
    zf_capacity_values values = {1.4, 2.5, -0.0, -1.0, INFINITY, NAN, 7, 8, 9, 10, 11, 12, 1e9};
    EXPECT_EQ(format_capacity_result("AS", "LC", values),
              "AS-LC 1 2 0 invalid invalid invalid 7 8 9 10 11 12 1000000000 ");
}

TEST(Formulas, WebShearBranches)
{
    const double fy = 450, t = 1.0;
    const double s = std::sqrt(1068000.0 / fy);
    EXPECT_DOUBLE_EQ(calc_web_shear(s, t, fy, 1), 0.64 * fy * s * t);
    const double middle = 1.415 * s;
    EXPECT_DOUBLE_EQ(calc_web_shear(middle, t, fy, 1), 0.64 * std::sqrt(1068000.0 * fy));
    const double slender = std::nextafter(middle, 1e9);
    EXPECT_DOUBLE_EQ(calc_web_shear(slender, t, fy, 2), 2 * 966540.0 / slender);
    // The AISI form differs in its middle and slender branches, and takes
    // its family's 29500 ksi: E kv = 203395 x 5.34 = 1086131 MPa, so its
    // limit lies higher and its slender web is 1.7 % stronger.
    const double ekv = 29500.0 * 6.894757 * 5.34, sa = std::sqrt(ekv / fy);
    EXPECT_NEAR(ekv, 1086131, 1);
    EXPECT_DOUBLE_EQ(calc_web_shear_ansi(sa, t, fy, 1), 0.6 * fy * sa);
    EXPECT_DOUBLE_EQ(calc_web_shear_ansi(1.5 * sa, t, fy, 1), 0.6 * std::sqrt(ekv * fy));
    EXPECT_NEAR(calc_web_shear_ansi(1.51 * sa, t, fy, 1), 0.6 * std::sqrt(ekv * fy), 1e-9 * ekv);
    // h/t = 100 at fy 450 (limit 49.1, 1.51 of it 74.2): 0.904 x 1086131 / 100^2
    // x 100 x 1 = 9818.6 N, against 9654.7 N on 200000 MPa.
    EXPECT_NEAR(calc_web_shear_ansi(100, 1, fy, 1), 9818.6, 0.1);
    EXPECT_NEAR(calc_web_shear_ansi(200, 2, fy, 2), 2 * 2 * 2 * 9818.6, 0.5);
}

TEST(Formulas, EffectiveWidthAtTheSlendernessLimit)
{
    const double k = 4, b = 100, t = 1;
    const double fcr = k * zf_pi * zf_pi * zf_e_modulus * (t / b) * (t / b) / 10.92;
    const double at_limit = 0.673 * 0.673 * fcr;
    EXPECT_EQ(calc_effective_width(k, at_limit * (1 - 1e-12), b, t), b);
    // Just past the limit the reduction factor still reaches 1 and the flat stays whole.
    EXPECT_EQ(calc_effective_width(k, at_limit * (1 + 1e-6), b, t), b);
    const double above = calc_effective_width(k, 0.674 * 0.674 * fcr, b, t);
    EXPECT_LT(above, b);
    EXPECT_GT(above, 0.999 * b);
    EXPECT_NEAR(calc_effective_width(k, 4 * fcr, b, t), (1 - 0.22 / 2) / 2 * b, 1e-9);
    // The AISI family's plates buckle on its own modulus, 29500 ksi: the same
    // width at a stress raised by the ratio of the moduli.
    const double ratio = 29500.0 * 6.894757 / zf_e_modulus;
    EXPECT_NEAR(calc_effective_width_ansi(k, 4 * fcr * ratio, b, t), (1 - 0.22 / 2) / 2 * b, 1e-9);
}

TEST(Formulas, LateralBucklingStress)
{
    const double z = 1000, fy = 450, my = z * fy;
    EXPECT_DOUBLE_EQ(calc_lateral_buckling_stress(z, fy, 1e30), fy);
    EXPECT_DOUBLE_EQ(calc_lateral_buckling_stress(z, fy, my), 1.11 * fy * (1 - 1 / 3.6));
    EXPECT_DOUBLE_EQ(calc_lateral_buckling_stress(z, fy, my / 2.25), fy / 2.25);
    // Either side of lambda = 1.336 the two forms meet closely.
    const double mo = my / (1.336 * 1.336);
    EXPECT_NEAR(calc_lateral_buckling_stress(z, fy, mo), fy / (1.336 * 1.336), 1e-9);
}

// The 1996 distortional curves at fy 450 for lambda = sqrt(fy / fod),
// worked by hand (python3): fy (1 - lambda²/4) for both up to lambda 1.414;
// beyond, the column fy (0.055 (lambda - 3.6)² + 0.237) and the beam
// fy / lambda². Either side of 1.414 the forms meet within 0.3 %; beyond
// lambda 3.6 the column falls as 0.237 fy (3.6 / lambda)², never rising.
TEST(Formulas, Distortional1996CurvesAtTheirBranchPoints)
{
    const double fy = 450;
    const struct {
        double lambda, column, beam;
    } cases[] = {
        {0.5, 421.875, 421.875},  {1.0, 337.5, 337.5},     {1.41, 226.3388, 226.3388},
        {1.42, 224.2719, 223.17}, {2.0, 170.01, 112.5},    {3.5, 106.8975, 36.7347},
        {3.6, 106.65, 34.7222},   {3.7, 100.963, 32.8707}, {5.0, 55.2874, 18.0},
    };
    for (const auto &c : cases) {
        const double fod = fy / (c.lambda * c.lambda);
        EXPECT_NEAR(zf_aust::distortional_column_stress_1996(fy, fod), c.column, 1e-3) << c.lambda;
        EXPECT_NEAR(zf_aust::distortional_beam_stress_1996(fy, fod), c.beam, 1e-3) << c.lambda;
    }
    // No elastic stress (a flange with nothing to hold it) leaves no strength;
    // a negative one gives no number, which the member writes as a failure.
    EXPECT_EQ(zf_aust::distortional_column_stress_1996(fy, 0.0), 0.0);
    EXPECT_EQ(zf_aust::distortional_beam_stress_1996(fy, 0.0), 0.0);
    EXPECT_TRUE(std::isnan(zf_aust::distortional_column_stress_1996(fy, -1.0)));
    EXPECT_TRUE(std::isnan(zf_aust::distortional_beam_stress_1996(fy, -1.0)));
}

TEST(Formulas, WebCripplingFactors)
{
    const double one = calc_web_crippling_case1(1.5, 2.25, 144, 450, 1);
    EXPECT_NEAR(calc_web_crippling_case1(1.5, 2.25, 144, 450, 2), 2 * one * 0.75 / 0.8, 1e-9);
    EXPECT_NEAR(calc_web_crippling_ansi_case1(1.5, 2.25, 144, 450, 1), one / 0.8, 1e-9);
    EXPECT_NEAR(calc_web_crippling_ansi_case4(1.5, 2.25, 144, 450, 2),
                2 * calc_web_crippling_case4(1.5, 2.25, 144, 450, 1) / 0.85, 1e-9);
    EXPECT_NEAR(calc_web_crippling_case3(1.5, 2.25, 144, 450, 1) / 0.85,
                calc_web_crippling_case3(1.5, 2.25, 144, 450, 2) / 0.75 / 2, 1e-9);
    // Hand values of the three form families for t 1, r 1, h 100, fy 228.
    EXPECT_NEAR(calc_web_crippling_case2(1, 1, 100, 228, 1),
                0.9 * 13 * 228 * (1 - 0.23) * (1 + 0.14 * std::sqrt(75.0)) * (1 - 0.01 * 10), 1e-9);
    EXPECT_NEAR(calc_web_crippling_1996_case1(1, 1, 100, 228, 1), 0.8 * 10 * 228 * 1.0 * 1.0 * (1 - 0.183) * 1.75,
                1e-9);
    // The 1996 second case has no lower limit on its corner factor; BS 5950 stops at 0.5.
    EXPECT_NEAR(calc_web_crippling_1996_case2(1, 30, 100, 228, 1),
                0.9 * 16.3 * 228 * 1.0 * (1.06 - 1.8) * (1 - 0.138) * 1.525, 1e-9);
    EXPECT_NEAR(calc_web_crippling_brit_case2(100, 30, 1, 228), 0.5 * 1.0 * 1.0 * (3350 - 460) * 1.525, 1e-9);
    EXPECT_NEAR(calc_web_crippling_brit_case1(100, 0, 1, 228), 1.0 * (2060 - 380) * 1.75, 1e-9);
    EXPECT_NEAR(calc_web_crippling_brit_case3(100, 0, 1, 456), 1.0 * (1.33 - 0.66) * 2 * (1350 - 173) * 1.75, 1e-9);
}

TEST(Formulas, ColdWorkYieldStaysBetweenFyAndFu)
{
    double section = 0, flange = 0;
    calc_cold_work_yield(450, 450, 2.25, 1.5, 448.7, 4, 2, &section, &flange);
    EXPECT_EQ(section, 450);
    EXPECT_EQ(flange, 450);
    calc_cold_work_yield(300, 450, 2.25, 1.5, 448.7, 4, 2, &section, &flange);
    EXPECT_GT(section, 300);
    EXPECT_LT(section, 450);
    EXPECT_DOUBLE_EQ(flange, section);  // two corners on half the area
    // Corners forming most of a tiny section raise it to fu at most.
    calc_cold_work_yield(300, 450, 2.25, 1.5, 5, 4, 2, &section, &flange);
    EXPECT_EQ(section, 450);
    EXPECT_EQ(flange, 450);
    calc_cold_work_yield_ansi(300, 450, 2.25, 1.5, 448.7, 4, 2, &section, &flange);
    double s2 = 0, f2 = 0;
    calc_cold_work_yield(300, 450, 2.25, 1.5, 448.7, 4, 2, &s2, &f2);
    EXPECT_EQ(section, s2);
    EXPECT_EQ(flange, f2);
}

// The corner fraction is the corners' area over the section's: n quarter
// arcs of centre-line radius r, of thickness t. Hand values, fu/fy 450/350:
// Bc 1.60043, m 0.178857. t 2.4, r 4.2, ri/t 1.25, A 1599.309, 8 corners:
// Fyc 538.234, C 0.079202, Fya 364.909. t 0.6, r 1.5, ri/t 2, A 250,
// 4 corners: Fyc 494.838, C 0.022619, Fya 353.276 (without the thickness,
// C 0.037699 gave 355.460, unconservative).
TEST(Formulas, ColdWorkCornerFractionTakesTheThickness)
{
    struct Case {
        double r, t, a, n, fya;
    };
    for (const Case &c : {Case{4.2, 2.4, 1599.30901579, 8, 364.908589}, Case{1.5, 0.6, 250, 4, 353.276157}}) {
        double section = 0, flange = 0;
        calc_cold_work_yield(350, 450, c.r, c.t, c.a, c.n, c.n / 2, &section, &flange);
        EXPECT_NEAR(section, c.fya, 1e-5) << "t " << c.t;
        EXPECT_NEAR(flange, c.fya, 1e-5) << "t " << c.t;
    }
}

// Nested sheets (the nested Z pair: t is both sheets') are each bent on
// their own radius: the ratio is one sheet's inside radius over its
// thickness. Hand values, fu/fy 450/350, ri 0.5 under sheets of 1.5 (r 1.25,
// t 3), A 1000, 8 corners: ri/t 1/3, Fyc 681.775, C 0.047124, Fya 365.635.
// Taken on both sheets' thickness the ratio was (1.25 − 1.5)/3, below zero,
// and the raised stress no number.
TEST(Formulas, ColdWorkOfNestedSheetsTakesOneSheetsRadiusRatio)
{
    double section = 0, flange = 0;
    calc_cold_work_yield(350, 450, 1.25, 3, 1000, 8, 4, &section, &flange, 2);
    EXPECT_NEAR(section, 365.634515, 1e-5);
    EXPECT_NEAR(flange, 365.634515, 1e-5);
    calc_cold_work_yield_ansi(350, 450, 1.25, 3, 1000, 8, 4, &section, &flange, 2);
    EXPECT_NEAR(section, 365.634515, 1e-5);
}

// The elastic distortional stress of a deep thin web under a stiff flange
// and lip: the web's rotational stiffness, reduced by its own compression at
// the unrestrained flange's stress f'od, comes out negative, and both
// editions of the standard work it out again with f'od taken as zero. Worked
// by hand from the standard's equations (centre lines, E 200000):
// - LC 262.3 38.5 15.7 t 1.74, column: half-wavelength 480.30, f'od 256.34,
//   kφ −3070.5 (fod −760.8 as it stood), again with f'od 0: kφ 666.84,
//   fod 454.92. The beam's kφ 125.42 is positive and stands: fod 351.76.
// - 250 40 10 t 1.2, column: f'od 135.03, kφ −1174.9, again 230.65, fod
//   236.60; beam kφ 1.163, fod 170.18.
TEST(Formulas, DistortionalStressOfAWebWhoseStiffnessComesOutNegative)
{
    const struct {
        double d, b, l, t, column, beam;
    } cases[] = {{262.3, 38.5, 15.7, 1.74, 454.919, 351.762}, {250, 40, 10, 1.2, 236.599, 170.179}};
    for (const auto &c : cases) {
        const zf_aust::lipped_outline o = zf_aust::centre_lines(c.d, c.b, c.l, c.t);
        EXPECT_NEAR(zf_aust::distortional_stress_column(o), c.column, 0.001) << c.d << " " << c.b;
        EXPECT_NEAR(zf_aust::distortional_stress_beam(o), c.beam, 0.001) << c.d << " " << c.b;
    }
}

TEST(Formulas, BucklingStressesUseTheShorterLengthForTorsion)
{
    double fox = 0, foy = 0, foz = 0;
    const double iw = 1.1e9, j = 336.5, r01 = 80.35, a = 448.7, rx = 59.9, ry = 23.4;
    calc_buckling_stresses(iw, j, 1500, 3000, r01, a, rx, ry, &fox, &foy, &foz);
    const double pi2e = zf_pi * zf_pi * zf_e_modulus;
    EXPECT_NEAR(fox, pi2e / std::pow(1500 / rx, 2), 1e-9);
    EXPECT_NEAR(foy, pi2e / std::pow(3000 / ry, 2), 1e-9);
    EXPECT_NEAR(foz, 80000 * j / (a * r01 * r01) * (1 + pi2e * iw / (80000 * j * 1500.0 * 1500.0)), 1e-9);
    double fox2 = 0, foy2 = 0, foz2 = 0;
    calc_buckling_stresses_ansi(iw, j, 3000, 1500, r01, a, rx, ry, &fox2, &foy2, &foz2, zf_e_modulus, 80000);
    EXPECT_NEAR(foz2, foz, 1e-9);
}

// The cube gives what std::pow(x, 3.0) gives, bit for bit: over the stress
// ratios of a web (1 − psi, 1 to 3), values of every size and sign, values of
// few significant bits (whose cubes are exact, or lie at or near a half
// between two doubles), powers of two, and the values pow handles alone.
TEST(Formulas, CubeAsPow)
{
    std::mt19937_64 random(33);
    std::uniform_real_distribution<double> ratio(1.0, 3.0), unit(-1.0, 1.0);
    std::uniform_int_distribution<int> exponent(-330, 330), bits(1, 53);
    std::uniform_int_distribution<std::uint64_t> any(0, ~std::uint64_t(0));
    std::vector<double> values = {
        0.0,       -0.0,   1.0,      -1.0,   2.0,      0.5,     INFINITY,
        -INFINITY, NAN,    4.9e-324, 1e-310, 0x1p-300, 0x1p300, std::nextafter(0x1p300, INFINITY),
        1e103,     -1e-103};
    for (int i = 0; i < 400000; ++i) {
        values.push_back(ratio(random));
        values.push_back(std::ldexp(unit(random), exponent(random)));
        // Few significant bits: an integer of `bits` bits, scaled.
        const int width = bits(random);
        values.push_back(std::ldexp(static_cast<double>((any(random) >> (64 - width)) | 1), exponent(random) / 4));
        std::uint64_t raw = any(random);
        double from_bits = 0.0;
        std::memcpy(&from_bits, &raw, sizeof raw);
        values.push_back(from_bits);
    }
    for (const double x : values) {
        const double expected = std::pow(x, 3.0), got = cube_as_pow(x);
        ASSERT_EQ(std::memcmp(&expected, &got, sizeof got) == 0 || (std::isnan(expected) && std::isnan(got)), true)
            << std::hexfloat << x << " gives " << got << ", pow " << expected;
    }
}

// Neutral-axis rounds that skip a cycle end where running every round to the
// limit ends: the same value given back, and the last round started from the
// same value. Maps given as tables of what each value goes to: settling,
// cycles of two and three after runs of different lengths, a cycle longer
// than the skipping looks back, and one that closes only near the limit.
TEST(NeutralAxisRounds, EndAsEveryRoundRunToTheLimit)
{
    struct Case {
        const char *name;
        std::vector<int> next;  // value i goes to next[i]; values start at 0
    };
    auto chain = [](int lead, int cycle) {  // 0 -> 1 -> ... -> lead, then a cycle of `cycle` values
        std::vector<int> next;
        for (int i = 0; i < lead + cycle; ++i)
            next.push_back(i + 1);
        next.back() = lead;
        return next;
    };
    const Case cases[] = {
        {"settles", {1, 2, 3, 3}},
        {"two at once", chain(0, 2)},
        {"two after one", chain(1, 2)},
        {"three after five", chain(5, 3)},
        {"two after forty", chain(40, 2)},
        {"sixteen", chain(3, 16)},
        {"seventeen", chain(3, 17)},
        {"two closing at the last round", chain(zf_aust::max_neutral_axis_rounds - 2, 2)},
        {"two closing before the last round", chain(zf_aust::max_neutral_axis_rounds - 4, 2)},
        {"seven after sixty", chain(60, 7)},
    };
    for (const Case &c : cases) {
        // Values 1 apart from 1 on, so that no two share a magnitude.
        auto step = [&c](double y, double &started, int &rounds) {
            started = y;
            ++rounds;
            return static_cast<double>(c.next[static_cast<std::size_t>(y) - 1] + 1);
        };
        double every_started = 0, skipping_started = 0;
        int every_rounds = 0, skipping_rounds = 0;
        double every = 1.0;
        for (int round = 0; round < zf_aust::max_neutral_axis_rounds; ++round) {
            const double next = step(every, every_started, every_rounds);
            const bool settled = std::fabs(next) == std::fabs(every);
            every = next;
            if (settled)
                break;
        }
        const double skipping =
            zf_aust::neutral_axis_rounds(1.0, [&](double y) { return step(y, skipping_started, skipping_rounds); });
        EXPECT_EQ(skipping, every) << c.name;
        EXPECT_EQ(skipping_started, every_started) << c.name;
        EXPECT_LE(skipping_rounds, every_rounds) << c.name;
    }
}

}  // namespace

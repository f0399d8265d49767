// Section properties of every shape through VdProp: the worked records byte
// for byte, the exchanged-axes twins and degenerate dimensions. Every word
// against an independent integration: section_property_check_test.cpp.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "ZeltCodes.h"
#include "zeltcodes_test_text.h"

// A namespace of its own: this file's constants and helpers share a program with the other tests' ones.
namespace sections_checks {
namespace {

using zeltcodes_test::Text;

// The record of a shape; fails the test unless the call ran to its end.
std::string props(const std::string &shape, const std::string &dims)
{
    Text text;
    // A failed status is recorded without stopping, since a function that returns a value cannot
    // hold a fatal assertion. Callers then go on with the text they get, so one failing call may
    // show up as several failures.
    EXPECT_EQ(VdProp(shape.c_str(), dims.c_str(), &text.t), VD_OK) << shape << " " << dims;
    return text.str();
}

using zeltcodes_test::words;

// Gives one number per word, so that an index means the same in the text and in the result. The
// end of the parse is not examined: "invalid" becomes 0, so a caller that must tell numbers from
// other words needs all_numbers instead.
std::vector<double> numbers(const std::string &text)
{
    std::vector<double> out;
    for (const std::string &w : words(text))
        out.push_back(std::strtod(w.c_str(), nullptr));
    return out;
}

// ---------------------------------------------------------------------------
// Worked records: the published values to four decimals ("?" where none is
// given) and the whole record as the library writes it.

struct worked_record {
    const char *shape;
    // Five words are enough for most shapes. The spaced pairs need eight, because their gap is
    // word 7 counted from 0.
    const char *dims;
    // Lines up word for word with `record`. A value that is not compared still needs its "?", or
    // every value after it would be checked against the wrong word.
    const char *published;
    // Holds the exact bytes, with the blank after the last word and the number of decimals of each
    // word. That number can change within one record: LB begins with 592.27433388 and goes on with
    // 888.411501.
    const char *record;
};

// "?" marks a published value the independent property check showed wrong:
// the record holds the mended value (OF, LB, LF, OB Iy', LH Iw, LO xc, ZB J,
// OD Zy, UC βx and square-corner values, TH and TM shear centre, Iw and βx).
const worked_record worked_records[] = {
    {"OC", "100 50 0 2 1",
     "195.8540 195.8540 1.5375 12.5151 49.5000 318143.9272 50182.9112 40.3038 16.0071 30.9375 0 53.3474 65.2847 "
     "86678780.5898 6362.8785 1356.8478 0 116.3161 198.0000 323441.2500 50544.65625",
     "195.85398163 195.85398163 1.53745376 12.51507612 49.50000000 318143.92719936 50182.91123979 "
     "40.30376486 16.00706556 30.93750000 0.00000000 53.34741432 65.28466054 86678780.58984375 "
     "6362.87854399 1356.84776319 0.00000000 116.31611256 198.00000000 323441.25000000 50544.65625000 "},
    {"OE", "100 50 0 2 1",
     "195.8540 195.8540 1.5375 49.5000 12.5151 50182.9112 318143.9272 16.0071 40.3038 0 30.9375 53.3474 65.2847 "
     "86678780.5898 1356.8478 6362.8785 116.3161 0 198.0000 50544.6562 323441.2500",
     "195.85398163 195.85398163 1.53745376 49.50000000 12.51507612 50182.91123979 318143.92719936 "
     "16.00706556 40.30376486 0.00000000 30.93750000 53.34741432 65.28466054 86678780.58984375 "
     "1356.84776319 6362.87854399 116.31611256 0.00000000 198.00000000 50544.65625000 323441.25000000 "},
    {"LE", "150 64 15.5 1.5 1.5",
     "299.1372 448.7058 3.5223 74.2500 18.8184 246643.1232 1609517.5917 23.4452 59.8918 0 47.8173 80.3507 336.5293 "
     "1135162045.5853 5551.0694 21460.2346 167.7743 0 454.5000 253366.5074 1641779.28125",
     "299.13716694 448.70575041 3.52234014 74.25000000 18.81835888 246643.12321055 1609517.59173959 "
     "23.44518629 59.89175595 0.00000000 47.81731441 80.35068927 336.52931281 1135162045.58527827 "
     "5551.06939576 21460.23455653 167.77427060 0.00000000 454.50000000 253366.50742574 "
     "1641779.28125000 "},
    {"LB", "150 64 15.5 1.5 1.5",
     "592.2743 888.4115 6.9740 32.0000 75.0000 ? ? ? ? 0 0 65.3742 1503929.6703 0 ? ? 0 0 900.0000 3235447.9375 "
     "610955.0000",
     "592.27433388 888.411501 6.974030 32.000000 75.000000 3170918.039948 599899.654714 59.742779 "
     "25.985568 0.000000 0.000000 65.374162 1503929.670330 0.000000 41860.304158 18317.546709 "
     "0.000000 0.000000 900.000000 3235447.937500 610955.000000 "},
    {"LF", "150 64 15.5 1.5 1.5",
     "592.2743 888.4115 6.9740 75.0000 32.0000 ? ? ? ? 0 0 65.3742 1503929.6703 0 ? ? 0 0 900.0000 610955.0000 "
     "3235447.9375",
     "592.27433388 888.411501 6.974030 75.000000 32.000000 599899.654714 3170918.039948 25.985568 "
     "59.742779 0.000000 0.000000 65.374162 1503929.670330 0.000000 18317.546709 41860.304158 "
     "0.000000 0.000000 900.000000 610955.000000 3235447.937500 "},
    {"OB", "100 50 0 2 1",
     "391.7080 391.7080 3.0749 26.0000 50.0000 636290.7035 171610.9066 40.3039 20.9311 0 0 ? 429206.3492 0 12599.8159 "
     "6475.8833 0 0 396.0000 646981.5000 ?",
     "391.70796327 391.70796327 3.07490751 26.00000000 50.00000000 636290.70352287 171610.90660718 "
     "40.30385509 20.93106096 0.00000000 0.00000000 45.54896633 429206.34920635 0.00000000 "
     "12599.81591134 6475.88326820 0.00000000 0.00000000 396.00000000 646981.50000000 174603.00000000 "},
    {"OF", "100 50 0 2 1", "391.7080 391.7080 3.0749 50.0000 26.0000 ? ? ? ? 0 0 ? 429206.3492 0 ? ? 0 0 396.0000 ? ?",
     "391.70796327 391.70796327 3.07490751 50.00000000 26.00000000 171610.90660718 636290.70352287 "
     "20.93106096 40.30385509 0.00000000 0.00000000 45.54896633 429206.34920635 0.00000000 "
     "6475.88326820 12599.81591134 0.00000000 0.00000000 396.00000000 174603.00000000 646981.50000000 "},
    {"BX", "100 50 0 2 1",
     "291.7080 291.7080 2.2899 24.5000 49.5000 391159.4432 135812.4600 36.6187 21.5772 0 0 42.7249 318002.7162 0 "
     "7823.1889 5432.4984 0 0 296.0000 401849.1667 138474.1667",
     "291.70796327 291.70796327 2.28990751 24.50000000 49.50000000 391159.44319872 135812.45998629 "
     "36.61868691 21.57722873 0.00000000 0.00000000 42.72489516 318002.71621622 0.00000000 "
     "7823.18886397 5432.49839945 0.00000000 0.00000000 296.00000000 401849.16666667 138474.16666667 "},
    // Word 13: the worked value 6197773407.3922 warps the pair as one section;
    // the channels, held apart at intervals, warp each on its own.
    {"LD", "150 64 15.5 1.5 1.5 450 500 12",
     "598.2743 897.4115 7.0447 69.2500 74.2500 3219566.7397 1080056.6222 59.8967 34.6918 0 0 69.5098 673.0586 "
     "? 42927.5565 15429.3803 0 0 909.0000 3283558.5625 1108375.8125",
     "598.27433388 897.411501 7.044680 69.250000 74.250000 3219566.739654 1080056.622206 59.896701 "
     "34.691849 0.000000 0.000000 69.509790 673.058626 2270265606.115616 42927.556529 15429.380317 "
     "0.000000 0.000000 909.000000 3283558.562500 1108375.812500 "},
    {"LH", "150 64 15.5 1.5 1.5 450 500 12",
     "598.2743 897.4115 7.0447 74.2500 69.2500 2775806.6222 3219035.1835 55.6159 59.8918 0 0 81.8359 673.0586 ? "
     "39654.3803 42920.4691 0 0 909.0000 2804125.8125 3283558.5625",
     "598.27433388 897.41150082 7.04468028 74.25000000 69.25000000 2775806.62220622 3219035.18347919 "
     "55.61587679 59.89175595 0.00000000 0.00000000 81.83594885 673.05862562 33863837533.48828506 "
     "39654.38031723 42920.46911306 0.00000000 0.00000000 909.00000000 2804125.81250000 "
     "3283558.56250000 "},
    {"LN", "75 50 0 3 2",
     "121.2832 242.5664 1.9041 9.9076 22.5845 146458.6378 54625.2059 24.5721 15.0066 9.7602 22.2602 37.6475 323.4218 0 "
     "2848.5323 1397.3351 0 0 246.0000 148285.3496 55047.8496",
     "121.28318531 242.566371 1.904146 9.907583 22.584525 146458.637836 54625.205908 24.572096 "
     "15.006563 9.760163 22.260163 37.647488 323.421827 0.000000 2848.532258 1397.335075 0.000000 "
     "0.000000 246.00000000 148285.34959350 55047.84959350 "},
    {"LN", "60 60 0 3 2", "? ? ? ? ? 84788.8229 84752.1585 ? ? ? ? ? ? ? ? ? ? ? ? ? ?",
     "116.28318531 232.566371 1.825646 14.977429 14.977429 84788.822869 84752.158473 19.093953 "
     "19.089824 14.750000 14.750000 34.068558 310.088494 0.000000 1926.030704 1925.197850 0.000000 "
     "0.000000 236.00000000 85613.91666667 85613.91666667 "},
    {"LO", "150 64 15.5 1.5 1.5",
     "572.2058 858.3086 6.7377 ? 75.7500 3090400.7423 ? 60.0048 ? 0 0 ? 1536987.7275 0 40397.3953 ? 0 0",
     "572.205750 858.308626 6.737723 33.714975 75.750000 3090400.742336 610939.724741 60.004754 "
     "26.679485 0.000000 0.000000 65.668603 1536987.727520 0.000000 40397.395325 17726.393986 "
     "0.000000 0.000000 "},
    {"ZD", "200 75 20 3 1.5",
     "377.5619 566.3429 4.4458 73.5000 99.2500 3519126.5579 682594.5850 78.8275 34.7170 0 0 86.6480 424.7572 "
     "4834795759.3701 35191.2656 9193.1931 0 0 576.0000 3615427.0312 709111.9688",
     "377.56194490 566.34291735 4.44579190 73.50000000 99.25000000 3519126.55789931 682594.58499801 "
     "78.82749143 34.71695948 0.00000000 0.00000000 86.64802484 424.75718801 4834795759.37014389 "
     "35191.26557899 9193.19306395 0.00000000 0.00000000 576.00000000 3615427.03125000 "
     "709111.96875000 "},
    {"ZB", "200 75 20 3 1.5",
     "370.2743 1110.8230 8.7200 72.0000 98.5000 6762137.2348 1261127.7840 78.0224 33.6944 0 0 85.6186 ? "
     "8889990127.7143 67621.3723 17158.2011 0 0 1134.0000 6990382.5000 1322446.5000",
     "370.27433388 1110.82300165 8.71996056 72.00000000 98.50000000 6762137.23481300 1261127.78400174 "
     "78.02244543 33.69435249 0.00000000 0.00000000 85.61855545 833.11725124 8889990127.71428680 "
     "67621.37234813 17158.20114288 0.00000000 0.00000000 1134.00000000 6990382.50000000 "
     "1322446.50000000 "},
    {"OD", "150 60 0 3 1.5 450 500 10",
     "527.5619 791.3429 6.2120 65.0000 74.2500 2724533.4312 563434.4315 58.6764 26.6833 0 0 64.5964 593.5072 "
     "1717598756.6719 36327.1124 ? 0 0 801.0000 2778650.1562 563682.6562",
     "527.56194490 791.342917 6.212042 65.000000 74.250000 2724533.431193 563434.431499 58.676434 "
     "26.683287 0.000000 0.000000 64.596441 593.507188 1717598756.671875 36327.112416 8668.222023 "
     "0.000000 0.000000 801.000000 2778650.156250 563682.656250 "},
    {"OD", "150 60 0 3 1.5 450 500 0", "? ? ? 60 ? ? 432339.6812 ? ? ? ? ? ? 2207913307.1016 ? ? ? ? ? ? ?",
     "527.56194490 791.342917 6.212042 60.000000 74.250000 2724533.431193 432339.681223 58.676434 "
     "23.373847 0.000000 0.000000 63.314441 593.507188 2207913307.101562 36327.112416 7205.661354 "
     "0.000000 0.000000 801.000000 2778650.156250 432333.281250 "},
    {"OH", "150 60 0 3 1.5 450 500 10",
     "527.5619 791.3429 6.2120 74.2500 64.2500 2328718.2016 2724533.4312 54.2470 58.6764 0 0 80.1683 593.5072 "
     "1080170760.3640 35826.4339 36327.1124 0 0 801.0000 2369341.4062 2778650.1562",
     "527.56194490 791.34291735 6.21204190 74.25000000 64.25000000 2328718.20158468 2724533.43119350 "
     "54.24704789 58.67643381 0.00000000 0.00000000 80.16829647 593.50718801 1080170760.36397457 "
     "35826.43387053 36327.11241591 0.00000000 0.00000000 801.00000000 2369341.40625000 "
     "2778650.15625000 "},
    {"UC", "150 100 20 3 1.5",
     "437.2058 655.8086 5.1481 53.7500 63.8346 1831032.5546 1446344.0521 52.8396 46.9621 0 138.3704 ? 491.8565 "
     "3145795708.3884 21436.7997 26538.4230 ? 0 ? ? ?",
     "437.20575041 655.808626 5.148098 53.750000 63.834612 1831032.554619 1446344.052098 52.839594 "
     "46.962071 0.000000 138.370390 155.517210 491.856469 3145795708.388415 21436.799674 26538.422974 "
     "294.625535 0.000000 664.500000 1878935.739194 1469637.921875 "},
    {"TH", "40 60 25 2 1",
     "181.7080 181.7080 1.4264 54.0000 18.4268 49053.3268 169127.4373 16.4304 30.5084 0 ? ? 60.5693 ? 2327.7643 "
     "3131.9896 ? 0 186.0000 ? ?",
     "181.70796327 181.70796327 1.42640751 54.00000000 18.42684945 49053.32681086 169127.43725859 "
     "16.43036658 30.50844369 0.00000000 33.51817862 48.22578884 60.56932109 21081503.82823840 "
     "2327.76426589 3131.98957886 99.47355342 0.00000000 186.00000000 50758.06451613 172862.00000000 "},
    {"TM", "90 60 25 2 1.2",
     "326.1044 391.3253 3.0719 53.2000 47.3869 435753.4289 458108.3657 33.3696 34.2149 0 ? ? 187.8361 ? 9080.6776 "
     "8515.0254 ? 0 399.3600 451226.9001 470438.8736",
     "326.10442270 391.325307 3.071904 53.200000 47.386885 435753.428931 458108.365732 33.369634 "
     "34.214890 0.000000 71.293722 85.968900 187.836147 389499312.426385 9080.677568 8515.025385 "
     "151.538028 0.000000 399.360000 451226.900092 470438.873600 "},
    {"TM", "75 50 20 2 1",
     "? ? ? 43.5000 39.1508 206597.9915 210813.0169 ? ? ? ? ? ? ? ? ? ? ? 274.0000 215273.9608 217525.5833",
     "267.56194490 267.561945 2.100361 43.500000 39.150791 206597.991476 210813.016884 27.787590 "
     "28.069620 0.000000 60.575916 72.449997 89.187315 119988905.405782 5210.438079 4791.204929 "
     "128.486683 0.000000 274.000000 215273.960842 217525.583333 "},
};

// Two checks on one call: the exact text catches any change of value or format, and the published
// figures tie that text to values that do not come from the library's own output. Pasting new
// output into `record` therefore still has to satisfy `published`.
TEST(SectionRecords, WorkedExamplesByteForByte)
{
    for (const worked_record &row : worked_records) {
        const std::string text = props(row.shape, row.dims);
        EXPECT_EQ(text, row.record) << row.shape << " " << row.dims;
        const std::vector<std::string> published = words(row.published);
        const std::vector<double> got = numbers(text);
        // The loop below indexes both lists by the published one, so unequal lengths end the test
        // here and later rows are not reached. LO rows have 18 words and the others 21, which is
        // why the sizes are compared with each other and not with a constant.
        ASSERT_EQ(got.size(), published.size()) << row.shape << " " << row.dims;
        for (std::size_t i = 0; i < published.size(); ++i) {
            if (published[i] == "?")
                continue;
            // Half a unit of the fourth decimal, plus a little for binary rounding. Word 19 of OE
            // needs that margin: published 50544.6562 against 50544.65625000 lies a full 0.00005
            // away.
            EXPECT_NEAR(got[i], std::strtod(published[i].c_str(), nullptr), 0.51e-4)
                << row.shape << " " << row.dims << " word " << i;
        }
    }
}

// ---------------------------------------------------------------------------
// Twins and relations between shapes, on dimensions other than the worked ones.

// `rounding`: how far the upright record's fewer decimals may lie off.
void expect_exchanged(const std::string &upright, const std::string &turned, double rounding)
{
    const std::vector<double> u = numbers(upright), e = numbers(turned);
    // Both sizes are fixed at 21 because the swaps reach word 20. A failure here leaves only this
    // helper, and the calling test goes on with its next pair.
    ASSERT_EQ(u.size(), 21u);
    ASSERT_EQ(e.size(), 21u);
    // Pairs of words that belong to the two axes. Words 0, 1, 2, 11, 12, 13 and 18 appear in no
    // pair and must be equal in both records without any exchange.
    const int swaps[][2] = {{3, 4}, {5, 6}, {7, 8}, {9, 10}, {14, 15}, {16, 17}, {19, 20}};
    std::vector<double> expected = u;
    for (const auto &s : swaps)
        std::swap(expected[s[0]], expected[s[1]]);
    // With a rounding of 0.0, EXPECT_NEAR accepts only a difference of exactly zero, so the parsed
    // values have to be identical.
    for (std::size_t i = 0; i < 21; ++i)
        EXPECT_NEAR(e[i], expected[i], rounding) << "word " << i;
}

TEST(SectionRecords, ExchangedAxesTwinsWriteTheUprightValuesTurned)
{
    // The second list carries two words more than these shapes read, so the relation is tried with
    // and without trailing words.
    for (const char *dims : {"200 76 19 2.5 1.2", "89 41 11 1 0.75 550 600"}) {
        // The assertions sit in a helper that does not know the dimensions, so the trace adds them
        // to each failure message.
        SCOPED_TRACE(dims);
        // LC writes six decimals where LE writes eight.
        expect_exchanged(props("LC", dims), props("LE", dims), 0.51e-6);
        // No tolerance here or for LB and LF: the two shapes have to write a value with the same
        // decimals, or the parsed numbers would differ.
        expect_exchanged(props("OC", dims), props("OE", dims), 0.0);
        expect_exchanged(props("LB", dims), props("LF", dims), 0.0);
        // LE writes every word with eight decimals.
        for (const std::string &w : words(props("LE", dims)))
            EXPECT_EQ(w.size() - w.find('.') - 1, 8u) << w;
    }
}

// The nested pair is one Z of double thickness in every word but J: the two
// sheets twist each on its own, a quarter of one sheet of twice the thickness.
TEST(SectionRecords, NestedZIsOneZOfDoubleThicknessButForJ)
{
    // Each pair sets a nested section beside a single one of twice its thickness, 1.5 with 3 and
    // 0.95 with 1.9. The second pair also ends in different trailing words, 450 and 999, which
    // must not matter.
    for (const auto &[nested, single] :
         {std::pair{"200 75 20 3 1.5", "200 75 20 3 3"}, std::pair{"150 60 18 2 0.95 450", "150 60 18 2 1.9 999"}}) {
        // Kept as words and not turned into numbers, so that the comparison below also covers how
        // many decimals the two shapes write.
        const std::vector<std::string> zb = words(props("ZB", nested)), zd = words(props("ZD", single));
        ASSERT_EQ(zb.size(), zd.size());
        for (std::size_t i = 0; i < zb.size(); ++i)
            if (i != 12) {
                // Word 12 is J and is left out here because it follows the cube of the thickness
                // and not the thickness itself.
                EXPECT_EQ(zb[i], zd[i]) << "word " << i;
            }
        // Two sheets of 1.5 give 2 x 1.5³ = 6.75 where one sheet of 3 gives 3³ = 27, which is a
        // quarter. The tolerance is there because each side has been rounded to its written
        // decimals before the division.
        EXPECT_NEAR(std::strtod(zb[12].c_str(), nullptr), std::strtod(zd[12].c_str(), nullptr) / 4, 1e-6);
    }
}

TEST(SectionRecords, SpacedPairsShareWhatTheirLayoutDoesNotChange)
{
    // Eight words, since all four shapes used below read the gap, here 25, from the last one.
    const char *dims = "120 50 14 2 1.2 450 500 25";
    const std::vector<double> ld = numbers(props("LD", dims)), lh = numbers(props("LH", dims));
    // These words add up the two channels without regard to where they stand, so facing them the
    // other way changes nothing. LD writes some of them with six decimals and LH with eight, as in
    // 897.411501 and 897.41150082, hence the tolerance.
    for (int w : {0, 1, 2, 12, 18})
        EXPECT_NEAR(ld[w], lh[w], 1e-6) << "word " << w;
    // The gap shifts the channels along one axis only, and the inertia that this shift leaves
    // alone is word 19 in one layout and word 20 in the other. The worked rows show it: both hold
    // 3283558.5625.
    EXPECT_NEAR(lh[20], ld[19], 1e-6);  // LH's Iy' is LD's Ix'
    const std::vector<double> od = numbers(props("OD", dims)), oh = numbers(props("OH", dims));
    // The worked rows with a gap of 10 show the same value in both places, 2724533.431193 in OD
    // and 2724533.43119350 in OH.
    EXPECT_NEAR(oh[6], od[5], 1e-6);    // OH's Iy is OD's Ix
    EXPECT_NEAR(oh[15], od[14], 1e-6);  // and its Zy OD's Zx
}

// ---------------------------------------------------------------------------
// Words that are not read.

TEST(SectionRecords, UnreadWordsDoNotChangeTheRecord)
{
    struct variant {
        // `dims` is the reference and `same` differs from it only in ways that must not show in
        // the record.
        const char *shape, *dims, *same;
    };
    // The unread words are the third for the unlipped shapes, and those from the sixth on for the
    // five-word shapes. The spaced pairs skip the sixth and seventh but read the eighth, so their
    // variants keep the gap of 12 or 10. Even -3 or "x" in an unread place must not make the
    // record invalid. Some rows vary the writing instead: brackets round a word, a backslash
    // before a blank, and leading or doubled blanks.
    const variant variants[] = {
        {"OC", "100 50 0 2 1", "100 50 99 2 1 450 500 x y"},
        {"OE", "100 50 0 2 1", "100 50 7 2 1 300"},
        {"OB", "100 50 0 2 1", "100 50 5 2 1"},
        {"OF", "100 50 0 2 1", "(100) (50) (5) (2) (1)"},
        {"BX", "100 50 0 2 1", "100 50 -3 2 1 450 500"},
        {"LN", "75 50 0 3 2", "75 50 40 3 2 1 2 3"},
        {"LE", "150 64 15.5 1.5 1.5", "150 64 15.5 1.5 1.5 450 500"},
        {"LB", "150 64 15.5 1.5 1.5", "150\\ 64 15.5 1.5 1.5 1"},
        {"LF", "150 64 15.5 1.5 1.5", "150 64 15.5 1.5 1.5 0 0 0"},
        {"LO", "150 64 15.5 1.5 1.5", "  150  64 15.5 1.5 1.5 450 "},
        {"ZD", "200 75 20 3 1.5", "200 75 20 3 1.5 450 500"},
        {"ZB", "200 75 20 3 1.5", "200 75 20 3 1.5 450 500"},
        {"UC", "150 100 20 3 1.5", "150 100 20 3 1.5 250 320"},
        {"TH", "40 60 25 2 1", "40 60 25 2 1 550 600"},
        {"TM", "90 60 25 2 1.2", "90 60 25 2 1.2 550 600"},
        {"LD", "150 64 15.5 1.5 1.5 450 500 12", "150 64 15.5 1.5 1.5 0 0 12 99"},
        {"LH", "150 64 15.5 1.5 1.5 450 500 12", "150 64 15.5 1.5 1.5 x y 12 z"},
        {"OD", "150 60 0 3 1.5 450 500 10", "150 60 42 3 1.5 1 1 10 1"},
        {"OH", "150 60 0 3 1.5 450 500 10", "150 60 42 3 1.5 1 1 10"},
    };
    // props also requires VD_OK of both calls, so two failing calls with equal texts do not pass.
    for (const variant &v : variants)
        EXPECT_EQ(props(v.shape, v.dims), props(v.shape, v.same)) << v.shape << " " << v.same;
}

TEST(SectionRecords, ShortRecordsFailWithAnEmptyText)
{
    const char *const five_word_shapes[] = {"OC", "BX", "ZD", "ZB", "LE", "OE", "LB", "OB",
                                            "LF", "OF", "LN", "LO", "UC", "TH", "TM"};
    for (const char *shape : five_word_shapes) {
        Text text;
        // Four words, one fewer than these shapes read. The missing one is the thickness, so
        // nothing can be computed.
        EXPECT_EQ(VdProp(shape, "100 50 10 2", &text.t), VD_SHORT_RECORD) << shape;
        // The text has to stay empty: a short record writes no part of the 21 words and no invalid
        // words either, which is how it differs from VD_INVALID_INPUT.
        EXPECT_EQ(text.str(), "") << shape;
    }
    // The spaced pairs read the gap from word 7.
    for (const char *shape : {"LD", "LH", "OD", "OH"}) {
        Text text;
        // Seven words would satisfy the five-word shapes. Here the gap is missing, and it must be
        // reported and not taken as 0, because a gap of 0 is a valid section of its own.
        EXPECT_EQ(VdProp(shape, "150 64 15.5 1.5 1.5 450 500", &text.t), VD_SHORT_RECORD) << shape;
        EXPECT_EQ(text.str(), "") << shape;
    }
}

// ---------------------------------------------------------------------------
// Dimensions that describe no section that can be folded.

bool all_invalid(const std::string &text, std::size_t count)
{
    const std::vector<std::string> w = words(text);
    // The order of the two tests matters. The size is compared first, so with the counts used here
    // an empty text has already returned before back() is called, which is undefined on an empty
    // string.
    if (w.size() != count || text.back() != ' ')
        return false;
    // One word that differs is enough to fail, so a record that mixes numbers with invalid words
    // is refused.
    for (const std::string &word : w)
        if (word != "invalid")
            return false;
    return true;
}

bool all_numbers(const std::string &text)
{
    for (const std::string &w : words(text)) {
        char *end = nullptr;
        const double v = std::strtod(w.c_str(), &end);
        // strtod has to use up the whole word: "1.5x" leaves `end` on the x and fails. The empty
        // word needs its own test, because there `end` already points at the terminator. "nan" and
        // "inf" parse without error and are caught only by isfinite.
        if (w.empty() || *end != '\0' || !std::isfinite(v))
            return false;
    }
    return true;
}

TEST(SectionRecords, DegenerateDimensionsGiveAnInvalidRecord)
{
    struct degenerate {
        const char *shape, *dims;
    };
    // Each row breaks one limit set by the folds. OC with a flange of 2 has less than its corner
    // of 2 + 1 = 3, and BX with a flange of 5 has less than two corners, 2 x 3 = 6. Lips of 80 in
    // a web of 150 would cross, since 160 exceeds 150. The ZB lip of 5 would hold a single corner
    // of 3 + 1.5 = 4.5 but not the nested one of 3 + 2 x 1.5 = 6.
    const degenerate cases[] = {
        // No thickness, no section, a negative radius, words that are not finite.
        {"OC", "100 50 0 2 0"},
        {"BX", "0 0 0 0 0"},
        {"ZD", "200 75 20 -3 1.5"},
        {"LN", "nan 50 0 3 2"},
        {"TH", "40 60 25 2 inf"},
        {"UC", "150 100 20 3 -1.5"},
        {"LO", "1e300 1e300 10 2 1e300"},
        // Flanges narrower than their corners, webs shorter than theirs.
        {"OC", "100 2 0 2 1"},
        {"OE", "100 2 0 2 1"},
        {"OB", "4 50 0 2 1"},
        {"OF", "100 2 0 2 1"},
        {"BX", "100 5 0 2 1"},
        {"LN", "75 3 0 3 2"},
        {"TH", "5 60 25 2 1"},
        {"TM", "90 60 3 2 1.2"},
        {"UC", "4 100 20 3 1.5"},
        {"UC", "150 5 20 3 1.5"},
        {"LB", "150 8 15.5 1.5 1.5"},
        // Lips shorter than their corners, or so long they would cross.
        {"LC", "150 64 2 1.5 1.5"},
        {"LE", "150 64 80 1.5 1.5"},
        {"LB", "150 64 76 1.5 1.5"},
        {"LF", "150 64 2 1.5 1.5"},
        {"LO", "150 64 80 1.5 1.5"},
        {"ZB", "200 75 5 3 1.5"},
        {"LD", "150 64 80 1.5 1.5 450 500 12"},
        {"LH", "150 64 2 1.5 1.5 450 500 12"},
        // A return shorter than its fold.
        {"UC", "150 100 2 3 1.5"},
        // Channels that would overlap.
        {"OD", "150 60 0 3 1.5 450 500 -1"},
        {"OH", "150 60 0 3 1.5 450 500 -0.5"},
        {"LD", "150 64 15.5 1.5 1.5 450 500 -12"},
        {"LH", "150 64 15.5 1.5 1.5 x y nan"},
    };
    for (const degenerate &c : cases) {
        Text record;
        // Unlike a short record, this status comes with a text: every word is present and reads
        // "invalid", so a reader that goes by word position still finds each one.
        EXPECT_EQ(VdProp(c.shape, c.dims, &record.t), VD_INVALID_INPUT) << c.shape << " " << c.dims;
        const std::string text = record.str();
        // LO records end after word 17 and so have 18 words where the other shapes have 21.
        EXPECT_TRUE(all_invalid(text, std::string(c.shape) == "LO" ? 18u : 21u))
            << c.shape << " " << c.dims << ": " << text;
    }
}

TEST(SectionRecords, SectionsAtTheLimitsStillGiveNumbers)
{
    struct limit {
        const char *shape, *dims;
    };
    // The accepted side of the limits tested above. LC lips of 75 just meet in a web of 150, while
    // 80 was refused for LE. The LH lip of 4.5 equals its corner of 3 + 1.5, and the UC return of
    // 2.25 passes where 2 did not. A gap of 0 is accepted where a negative one is not. A change of
    // `<` to `<=` in such a check would show up here.
    const limit cases[] = {
        {"OD", "150 60 0 3 1.5 450 500 0"},    // webs in contact
        {"OH", "150 60 0 3 1.5 450 500 0"},    // flange tips touching
        {"LC", "150 64 75 1.5 1.5"},           // lips meeting
        {"LH", "150 64 4.5 3 1.5 450 500 0"},  // lips of corners only
        {"BX", "50 50 0 0 2"},                 // sharp corners
        {"UC", "150 100 2.25 3 1.5"},          // return of the fold only
        {"TM", "30 40 15 1 0.75"},             // shallow lipped top hat: Iw stays positive
        {"LN", "50 50 0 3 2"},
    };
    for (const limit &c : cases) {
        const std::string text = props(c.shape, c.dims);
        // props has already required VD_OK. This adds that no word reads "invalid" and that none
        // became infinite or nan, as a division by a length of zero at the limit would make it.
        EXPECT_TRUE(all_numbers(text)) << c.shape << " " << c.dims << ": " << text;
    }
}

// Random dimension records for every shape: the call ends normally or as a
// short record, and every word written is a finite number or the invalid
// word, never "nan" or "inf".
TEST(SectionRecords, RandomDimensionsNeverWriteNonFiniteNumbers)
{
    const char *const shapes[] = {"LC", "OC", "BX", "ZD", "ZB", "LE", "OE", "LB", "OB", "OD",
                                  "OH", "LH", "LD", "LF", "OF", "LN", "LO", "UC", "TH", "TM"};
    // Mixes ordinary sizes with zeros, negatives, words that are no numbers, and grouped or empty
    // words. The extreme sizes are finite themselves but not in use: 1e155 squared is 1e310,
    // beyond the range of a double, and 1e-300 squared underflows to 0.
    const char *const pool[] = {"0",   "1",   "1.5",  "3", "20",    "75",   "150",   "-2", "1e-300", "1e300",
                                "nan", "inf", "-inf", "x", "(1 2)", "\"\"", "0.001", "64", "15.5",   "1e155"};
    // The seed is fixed, so a failure comes back on the next run. The engine's sequence is laid
    // down by the standard but the distribution's mapping is not, so another standard library may
    // draw other words.
    std::mt19937 random(15);
    // Both bounds of the distribution are included, hence the - 1. Drawing 0 to 9 entries gives
    // lists too short for any shape as well as lists long enough for the spaced pairs.
    std::uniform_int_distribution<int> word(0, std::size(pool) - 1), count(0, 9);
    for (int round = 0; round < 400; ++round) {
        std::string dims;
        for (int i = count(random); i > 0; --i)
            dims += std::string(pool[word(random)]) + " ";
        // Each list goes to all twenty shapes, so the 400 rounds make 8000 calls, and one odd list
        // meets every calculator.
        for (const char *shape : shapes) {
            Text text;
            const int status = VdProp(shape, dims.c_str(), &text.t);
            // Any other status ends the test at once, with the shape and the list in the message,
            // which is all that is needed to repeat the call.
            ASSERT_TRUE(status == VD_OK || status == VD_SHORT_RECORD || status == VD_INVALID_INPUT)
                << shape << " " << dims;
            if (status == VD_SHORT_RECORD) {
                EXPECT_EQ(text.str(), "");
                // A short record has no words, so the count below would fail on it.
                continue;
            }
            const std::string record = text.str();
            EXPECT_EQ(words(record).size(), std::string(shape) == "LO" ? 18u : 21u) << shape << " " << dims;
            // Each word is judged alone, since this test does not predict which lists are
            // foldable. A record may therefore hold "invalid" next to numbers here, which the test
            // of degenerate dimensions does not allow.
            for (const std::string &w : words(record))
                EXPECT_TRUE(w == "invalid" || all_numbers(w)) << shape << " " << dims << ": " << record;
        }
    }
}

}  // namespace
}  // namespace sections_checks

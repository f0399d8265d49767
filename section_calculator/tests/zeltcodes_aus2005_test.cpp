// AS/NZS 4600:2005 member checks of every shape, through the exported C
// functions.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "ZeltCodes.h"
#include "zeltcodes_test_text.h"

namespace {

using zeltcodes_test::Text;

using zeltcodes_test::words;

const char *const code = "AS/NZS 4600:2005";
const char *const member = "3000 1500 1";

// `degenerate`: inputs that may describe no real member, answered with
// VD_INVALID_INPUT and every value word invalid.
std::string capacities(const std::string &shape, const std::string &dims, const std::string &props,
                       const char *member_data = member, bool degenerate = false)
{
    Text caps;
    const int status = VdCapacity(code, shape.c_str(), dims.c_str(), member_data, props.c_str(), &caps.t);
    if (degenerate && status == VD_INVALID_INPUT) {
        const std::vector<std::string> w = words(caps.str());
        for (std::size_t i = 1; i < w.size(); ++i)
            EXPECT_EQ(w[i], "invalid") << caps.str();
    } else {
        EXPECT_EQ(status, VD_OK) << shape;
    }
    return caps.str();
}

// Dimensions and section properties of the worked examples; the properties
// are given to four decimals, as they are printed for these sections.
const char *const lipped = "150 64 15.5 1.5 1.5 450 480";
const char *const lipped_pair = "150 64 15.5 1.5 1.5 450 500 12";
const char *const plain = "100 50 0 2 1 450 480";
const char *const plain_pair = "150 60 0 3 1.5 450 500 10";

const char *const le_props =
    "299.1372 448.7058 3.5223 74.2500 18.8184 246643.1232 1609517.5917 23.4452 59.8918 0 47.8173 80.3507 336.5293 "
    "1135162045.5853 5551.0694 21460.2346 167.7743 0 454.5000 253366.5074 1641779.28125 ";
const char *const lb_props =
    "592.2743 888.4115 6.9740 32.0000 75.0000 3219539.9774 607088.9672 60.1991 26.1408 0 0 65.3742 1503929.6703 0 "
    "42502.1779 18537.0677 0 0 900.0000 3235447.9375 610955.0000 ";
const char *const lf_props =
    "592.2743 888.4115 6.9740 75.0000 32.0000 607088.9672 3219539.9774 26.1408 60.1991 0 0 65.3742 1503929.6703 0 "
    "18537.0677 42502.1779 0 0 900.0000 610955.0000 3235447.9375 ";
const char *const bx_props =
    "291.7080 291.7080 2.2899 24.5000 49.5000 391159.4432 135812.4600 36.6187 21.5772 0 0 42.7249 318002.7162 0 "
    "7823.1889 5432.4984 0 0 296.0000 401849.1667 138474.1667 ";
const char *const ld_props =
    "598.2743 897.4115 7.0447 69.2500 74.2500 3219566.7397 1080056.6222 59.8967 34.6918 0 0 69.5098 673.0586 "
    "6197773407.3922 42927.5565 15429.3803 0 0 909.0000 3283558.5625 1108375.8125 ";
const char *const oc_props =
    "195.8540 195.8540 1.5375 12.5151 49.5000 318143.9272 50182.9112 40.3038 16.0071 30.9375 0 53.3474 65.2847 "
    "86678780.5898 6362.8785 1356.8478 0 116.3161 198.0000 323441.2500 50544.6562 ";
const char *const od_props =
    "527.5619 791.3429 6.2120 65.0000 74.2500 2724533.4312 563434.4315 58.6764 26.6833 0 0 64.5964 593.5072 "
    "1717598756.6719 36327.1124 8569.3450 0 0 801.0000 2778650.1562 563682.6562 ";
const char *const ob_props =
    "391.7080 391.7080 3.0749 26.0000 50.0000 636290.7035 171610.9066 40.3039 20.9311 0 0 45.5490 429206.3492 0 "
    "12599.8159 6475.8833 0 0 396.0000 646981.5000 174603.0000 ";
const char *const of_props =
    "391.7080 391.7080 3.0749 50.0000 26.0000 297890.7035 514522.9066 27.5770 36.2428 0 0 49.0378 429206.3492 0 "
    "11241.1586 10188.5724 0 0 396.0000 661683.0000 290581.5000 ";
const char *const oe_props =
    "195.8540 195.8540 1.5375 49.5000 12.5151 50182.9112 318143.9272 16.0071 40.3038 0 30.9375 53.3474 65.2847 "
    "86678780.5898 1356.8478 6362.8785 116.3161 0 198.0000 50544.6562 323441.2500 ";
const char *const th_props =
    "181.7080 181.7080 1.4264 54.0000 18.4268 49053.3268 169127.4373 16.4304 30.5084 0 32.5402 48.2245 60.5693 "
    "23628491.0675 2327.7643 3131.9896 68.8368 0 186.0000 50758.1786 184854.5000 ";
const char *const tm_props =
    "326.1044 391.3253 3.0719 53.2000 47.3869 435753.4289 458108.3657 33.3696 34.2149 0 91.8853 103.6859 187.8361 "
    "72943902.0000 9080.6776 8515.0254 172.2100 0 399.3600 451226.9001 470438.8736 ";
const char *const uc_props =
    "437.2058 655.8086 5.1481 53.7500 63.8346 1831032.5546 1446344.0521 52.8396 46.9621 0 138.3704 155.1454 "
    "491.8565 3145795708.3884 21436.7997 26538.4230 177.7724 0 666.7500 1813966.0684 1468937.6094 ";
const char *const zd_props =
    "377.5619 566.3429 4.4458 73.5000 99.2500 3519126.5579 682594.5850 78.8275 34.7170 0 0 86.6480 424.7572 "
    "4834795759.3701 35191.2656 9193.1931 0 0 576.0000 3615427.0312 709111.9688 ";
const char *const zb_props =
    "370.2743 1110.8230 8.7200 72.0000 98.5000 6762137.2348 1261127.7840 78.0224 33.6944 0 0 85.6186 3332.4690 "
    "8889990127.7143 67621.3723 17158.2011 0 0 1134.0000 6990382.5000 1322446.5000 ";
const char *const oh_props =
    "527.5619 791.3429 6.2120 74.2500 64.2500 2328718.2016 2724533.4312 54.2470 58.6764 0 0 80.1683 593.5072 "
    "1080170760.3640 35826.4339 36327.1124 0 0 801.0000 2369341.4062 2778650.1562 ";
const char *const ln_props =
    "121.2832 242.5664 1.9041 9.9076 22.5845 146458.6378 54625.2059 24.5721 15.0066 9.7602 22.2602 37.6475 "
    "323.4218 0 2848.5323 1397.3351 0 0 246.0000 148285.3496 55047.8496 ";
const char *const lh_props =
    "598.2743 897.4115 7.0447 74.2500 69.2500 2775806.6222 3219035.1835 55.6159 59.8918 0 0 81.8359 673.0586 "
    "5001488403.3203 39654.3803 42920.4691 0 0 909.0000 2804125.8125 3283558.5625 ";

struct Worked {
    const char *shape, *dims, *props, *result;
};

// Worked capacity lines, reproduced word for word.
const Worked worked[] = {
    {"LB", lipped, lb_props,
     "AS-LB 40776 271673 179005 147959 14370375 13614039 14370375 13614039 14063 28851 530 33615 33615 "},
    // The turned pair bends about the axis along its webs (the printed line
    // bent it on the upright pair's elements about the other axis: φMs
    // 14343382, Ze 33552, 1.8 times its Zf): its web, 144 wide, takes 55.62
    // at the stress of 431.9 on it; the lips and the flanges' compressed
    // parts count whole; the neutral axis lies 37.350 below the outer lip's
    // centre line, Ze 11940.16 (member_check_test: TurnedBoxedLippedPair...).
    {"LF", lipped, lf_props,
     "AS-LF 90202 266055 179005 81943 5104420 4835766 5104420 4835766 30630 59991 733 11940 11940 "},
    {"BX", plain, bx_props, "AS-BX 18508 83557 58315 38669 2958286 2802586 2958286 2802586 6831 12644 192 6920 6920 "},
    // The printed line of the pair leaves distortional buckling out (member
    // moment 13722983, Zc 33884); it governs the beam: fc 228.10, Zc 38876
    // (see DistortionalBuckling below).
    {"LD", lipped_pair, ld_props,
     "AS-LD 40776 280066 179431 155362 14485371 7980966 14485371 7980966 14063 28851 516 38876 38876 "},
    {"OC", plain, oc_props, "AS-OC 9254 57385 26334 11131 1306543 982407 1306543 982407 2471 4140 121 3771 3771 "},
    {"OD", plain_pair, od_props,
     "AS-OD 41643 245581 117749 92577 8920112 8599218 8920112 8599218 8301 17042 361 22876 22876 "},
    {"OB", plain, ob_props, "AS-OB 18508 118514 52667 38407 2739622 2595431 2739622 2595431 4360 8279 170 6408 6408 "},
    {"OF", plain, of_props, "AS-OF 48730 114769 52667 26787 1736595 1645195 1736595 1645195 9768 17079 215 4062 4062 "},
    {"OE", plain, oe_props, "AS-OE 24365 57385 26334 6674 503152 476670 174660 158481 4360 8279 159 1177 469 "},
    {"LH", lipped_pair, lh_props,
     "AS-LH 45101 285919 179431 151783 12686975 12019239 12686975 12019239 15315 29996 524 29677 29677 "},
};

TEST(Aus2005Worked, CapacityLinesReproduced)
{
    for (const Worked &w : worked)
        EXPECT_EQ(capacities(w.shape, w.dims, w.props), w.result) << w.shape;
}

// The exchanged-axes lipped channel: every word of its worked line except
// the member compression capacity and its effective area, and the member
// moment with the lips compressed, which the distortional curve of the
// strip model's least moment (the flanges turning about the web's corners)
// lowers from 2203998. Its flexural
// buckling stress about the bending axis, fox = 120.56, lies below the
// flexural-torsional stress 338.60 and governs: lambda = sqrt(450/120.56) =
// 1.932 > 1.5, fn = 0.877 fox = 105.73, Ae(fn) = 383.51, Nc = 0.85 Ae fn =
// 34466 (taking 338.60 would give fn 258.01, 63867 and 291).
TEST(Aus2005Worked, ExchangedAxesLippedChannelBucklesOnTheWeakerMode)
{
    EXPECT_EQ(capacities("LE", lipped, le_props),
              "AS-LE 45101 134432 89716 34466 2100908 1990334 2247860 1272154 15315 29996 384 4914 5550 ");
}

struct Fixture {
    const char *shape, *dims, *props, *member, *result;
};

// Shapes without a worked capacity line, computed by hand from their
// property records (four decimals) with fy 450; stresses in MPa.
const Fixture fixtures[] = {
    // Top hat 40 60 25 2 1: webs 36, top plate 56, brims 22.5 flat. fo1 (lex
    // with ry) 204.14, fo2 (ley with rx) 236.83, foz 60.52, flexural-
    // torsional 52.31 governs, fn 45.88, Ae(fy) 114.18, Ae(fn) 181.71;
    // Ze+(fy) 1938.49, Mo+ 2882520, fc+ 449.08, Zc+ 1939.38; Ze-(fy) 1633.61,
    // Mo- (on fo2) 333894, fc- 143.44, Zc- 2054.68.
    {"TH", "40 60 25 2 1 450 480", th_props, "3000 1500 1",
     "AS-TH 17626 49224 43674 2706 828705 783840 661612 76186 7486 13185 182 1939 2324 "},
    // The same top hat on lex 1000, ley 4000: fo2 = 33.30 lies below the
    // flexural-torsional 118.14 and governs: fn 29.21, Ae(fn) 181.71, Nc 4511
    // (the flexural-torsional stress alone would give 15631 and 177). With
    // the brims compressed the distortional curve takes the strips' least
    // moment over the half-wavelengths up to the member's length: there the
    // member's own, below the curve's shallow minimum.
    {"TH", "40 60 25 2 1 450 480", th_props, "1000 4000 1",
     "AS-TH 17626 49224 43674 4511 828705 785089 661612 294036 7486 13185 182 1938 2003 "},
    // Lipped top hat 90 60 25 2 1.2: webs 83.6, top plate 53.6, brims 18.6,
    // lips 21.8 flat; fya_c 453.73 (six corners). fox 244.22, foy 1027.02,
    // foz 18.78, foyz 18.52 governs, fn 16.24, Ae(fy) 253.03, Ae(fn) 391.33;
    // Ze+(fy) 7825.54 (neutral axis 49.671), Mo+ 69666690, fc+ 450;
    // Ze-(fy) 9096.92 (46.211), Mo- (on fox) 446735, fc- 49.20, Zc- 9080.68.
    {"TM", "90 60 25 2 1.2 450 480", tm_props, "3000 1500 1",
     "AS-TM 35961 113151 96783 5401 3345420 3169345 3888933 410273 9687 18291 391 7826 9081 "},
    // On lex 6000, ley 500: fox 61.06 lies below foyz 138.81 and governs:
    // fn 53.55, Nc 17811 (foyz alone: fn 121.74, Ae(fn) 356.81, 36921 and 357).
    {"TM", "90 60 25 2 1.2 450 480", tm_props, "6000 500 1",
     "AS-TM 35961 113151 96783 17811 3345420 3169345 3888933 2730328 9687 18291 391 7826 9100 "},
    // Hemmed U-channel 150 100 20 3 1.5: side walls 143.25, web 94, returns
    // 17.75 flat. r01 = sqrt(rx² + ry² + y0²) = 155.3828, beta 0.2070; fox
    // 612.36, foy 1934.83, foz 176.78, foyz 164.64, fn 144.39, Ae(fy) 268.43,
    // Ae(fn) 399.54; Ze1(fy) 19657.46 (walls whole, axis 70.678), Mo+ (foy,
    // +βx/2) 2.4035e8, fc 450; Ze2(fy) 8412.63 (returns 15.92, walls 60.08,
    // axis 37.043); Mo- (foy, −βx/2) 1.4777e7 = 1.53 My, fc- 409.33, Ze2(fc-)
    // 8550. Without y0 in r01 (70.6927) beta would be -2.83 and Nc 77417.
    {"UC", "150 100 20 3 1.5 450 480", uc_props, "3000 1500 1",
     "AS-UC 40989 193455 102675 28565 8403565 7961273 6380316 569973 8274 17027 511 19657 13482 "},
    // Lipped Z 200 75 20 3 1.5: web 191, flanges 66, lips 15.5 flat; fya
    // 451.95. Flexure on lex over ry 264.35 governs (foy 1057.38, foz
    // 1005.53), fn 220.69, Ae(fy) 268.97, Ae(fn) 356.39; Ze(fy) 25573.91
    // (axis 112.537), Mo = pi² E Cb bw Iy / (4 L²) = 28594561, fc 422.66,
    // Zc 26346.51, Mb 10022014 for lateral buckling; distortional buckling
    // governs the beam: fc 208.59, Zc 32672.
    {"ZD", "200 75 20 3 1.5 450 480", zd_props, "3000 1500 1",
     "AS-ZD 15371 171149 102880 66852 10932845 6133667 10932845 6133667 6788 13308 356 32672 32672 "},
    // On lex 1500, ley 3000: foy 264.35 governs (lex over ry alone gives
    // 1057.38, so foz 1005.53 would govern: Nc 92256, Ae(fn) 291).
    {"ZD", "200 75 20 3 1.5 450 480", zd_props, "1500 3000 1",
     "AS-ZD 15371 171149 102880 66852 10932845 6133667 10932845 6133667 6788 13308 356 32672 32672 "},
    // Nested pair of the same Zs, working thickness 3: fya 452.51; fox
    // 1335.14, foy 996.01, foz 990.52; about the minor principal axis over
    // ley (Ixy/A 1979.86 on the square-corner lines) 386.97 governs (foz
    // governed before: fn 372.08, Ae(fn) 841), fn 276.59, Ae(fy) 789.25,
    // Ae(fn) 934; Ze(fy) 64542.93 (axis 102.511), Mo 52829888, fc 419.58,
    // Zc 65763.40: Mb 24833768 before distortional buckling, which governs
    // both: Nc 183671 (its column stress the strips' 138.47 at the closed
    // form's half-wavelength 845.7, below the closed form's 156.14); fc
    // 208.59, Zc 69861 held to the gross Zf 67621 (the
    // nested sheets' effective section, whole, lies 3.3 % above it).
    {"ZB", "200 75 20 3 1.5 450 480", zb_props, "3000 1500 1",
     "AS-ZB 227293 335474 301889 183671 27592102 12694818 27592102 12694818 47370 104012 934 67621 67621 "},
    // On lex 1500, ley 3000: foy 249.00 governs, fn 211.21, Ae(fn) 979.81
    // (flexure about x alone would leave foz 990.52: Nc 265957, 841), below
    // the distortional 183671.
    {"ZB", "200 75 20 3 1.5 450 480", zb_props, "1500 3000 1",
     "AS-ZB 227293 335474 301889 175901 27592102 12694818 27592102 12694818 47370 104012 980 67621 67621 "},
    // Toe-to-toe plain channels 150 60 0 3 1.5, gap 10: webs 141, flanges
    // 55.5 flat; fya 452.34. foz 195.66 governs (fox 645.41, foy 3020.47),
    // fn 171.59, Ae(fy) 307.84, Ae(fn) 450.38; upper flanges 31.03 effective,
    // Ze(fy) 19805.22 (axis 80.578), Mo 45088705, fc 450.
    {"OH", "150 60 0 3 1.5 450 500 10", oh_props, "3000 1500 1",
     "AS-OH 43157 245581 117749 65690 8466732 8021114 8466732 8021114 8301 17042 450 19805 19805 "},
};

TEST(Aus2005Fixtures, HandComputedCapacities)
{
    for (const Fixture &f : fixtures)
        EXPECT_EQ(capacities(f.shape, f.dims, f.props, f.member), f.result) << f.shape << " " << f.member;
}

// The angle 75 50 0 3 2: words 1 to 4 and 9 to 11 are its worked values.
// Bending about x: the leg along x compressed (positive) or the tip of the
// leg along y (negative), each taken about the gross centroid (22.5845 from
// the leg along x). Warping constant 0. The moment about x is resolved on
// the principal axes of the square-corner centre lines (a = 74, b = 49,
// integrated in 40,000 pieces): Ix 148285.3, Iy 55047.8, Ixy −53446.7, the
// lateral load takes (Ix·Iy − Ixy²)/(Ix·Iy) = 0.65005 of foy (197.57 on
// ley 1500): fo 128.428; the Wagner term of the unit moment compressing
// the tip of the leg along y, ∫σ·((x − x0)² + (y − y0)²)dA about the
// corner, W = 69.809. With foz 75.26 and r01 37.6475: Mo+ 2497450, fc+
// 428.71; Mo- 322741, fc- 113.30. Positive: leg along x 22.91 of 45, leg
// along y whole, Ze+(fy) 2563.04. Negative: leg along y 46.52 of 70 (its
// tension part whole), Ze-(fy) 1405.20. Both section moments take 0.9: the
// compression leg is unstiffened.
TEST(Aus2005Fixtures, AngleCapacities)
{
    const char *const dims = "75 50 0 3 2 450 500";
    // The column couples flexure about both legs with torsion: the square
    // corner lines give Ixy/A −217.263 and the shear centre (−9.760,
    // −22.260) from the centroid; on lex 3000, ley 1500 fox 132.43, foy
    // 197.57, fxy −95.30 and foz 75.26 give foc 58.409, fn 51.225, Ae(fn)
    // 207.7 (flexure about the legs alone, fox, gave Nc 16185, Ae 164).
    const std::string caps = capacities("LN", dims, ln_props);
    EXPECT_EQ(caps, "AS-LN 36288 71061 35971 9042 1038030 991243 569105 257686 12803 24831 208 2571 2528 ");
    // The member stresses of the hand-worked moments: φMb / 0.9 / Zc.
    const std::vector<std::string> w = words(caps);
    EXPECT_NEAR(std::stod(w[6]) / 0.9 / std::stod(w[12]), 428.71, 0.5);
    EXPECT_NEAR(std::stod(w[8]) / 0.9 / std::stod(w[13]), 113.30, 0.15);
    // On lex 1000, ley 4000: foy 27.78, fox 1191.83, fxy −107.21 give foc
    // 16.508, fn 14.477, Ae(fn) 230.0 (foy alone gave fn 24.37 and Nc 4763).
    EXPECT_EQ(capacities("LN", dims, ln_props, "1000 4000 1"),
              "AS-LN 36288 71061 35971 2830 1038030 448179 569105 195145 12803 24831 230 2714 2849 ");
}

// From the dimensions alone: the properties computed to full precision give
// the same lines, except that OC, OE and the angle move a rounded word by one
// against their four-decimal properties, and the shapes whose properties the
// independent property check mended (lines of the printed properties before):
//   LB  φNc 147959 -> 147617 (flanges of the inner layer 2t shorter)
//   LF  φNc 81943 -> 81117, Ae 733 -> 735 (its moments as the line above)
//   OF  φNc 26787 -> 18983, Ae 215 -> 265 (every second moment was wrong: +41 %)
//   TH  φNc 7086 -> 6512, φMb+ 783840 -> 785089, φMb- 265250 -> 191283 (+39 %),
//       Ze+ 1939 -> 1938, Ze- 2055 -> 2218 (shear centre, Iw and βx)
//   TM  φNc 5401 -> 31341, φMb- 402062 -> 1858336, Ae 391 -> 370, Ze- 9081 -> 9098
//       (the fitted Iw was 5 times too small)
//   UC  φMb- 6044510 -> 4823336, Ze- 8413 -> 8745 (square-corner Ix'); βx is
//       positive in the section's own frame (y from the web towards the folds),
//       and each sense of bending takes its own lateral buckling moment
//   ZB  φNc 265957 -> 265041, Ae 841 -> 842 (J four times too large); distortional
//       buckling now governs its column and beam either way (its flexural column,
//       about the minor principal axis, leaves Ae 934)
TEST(Aus2005Fixtures, ThroughSectionProperties)
{
    struct Row {
        const char *shape, *dims, *result;
    };
    const Row mended[] = {
        {"LB", lipped,
         "AS-LB 40776 271673 179005 147617 14370375 13614039 14370375 13614039 14063 28851 530 33615 33615 "},
        {"LF", lipped, "AS-LF 90202 266055 179005 81117 5104420 4835766 5104420 4835766 30630 59991 735 11940 11940 "},
        // The pair's channels warp each on its own: half the warping constant,
        // a lower flexural-torsional stress.
        {"LD", lipped_pair,
         "AS-LD 40776 280066 179431 140867 14485371 7980966 14485371 7980966 14063 28851 549 38876 38876 "},
        {"OF", plain, "AS-OF 48730 114769 52667 18983 1736595 1645195 1736595 1645195 9768 17079 265 4062 4062 "},
        {"TH", "40 60 25 2 1 450 480",
         "AS-TH 17626 49224 43674 2706 828705 785089 661612 76186 7486 13185 182 1938 2324 "},
        {"TM", "90 60 25 2 1.2 450 480",
         "AS-TM 35961 113151 96783 29598 3345420 3169345 3888933 1563108 9687 18291 374 7826 9096 "},
        {"UC", "150 100 20 3 1.5 450 480",
         "AS-UC 40989 193455 102675 28565 8403565 7961273 6380316 569974 8274 17027 511 19657 13482 "},
        {"ZB", "200 75 20 3 1.5 450 480",
         "AS-ZB 227293 335474 301889 183671 27592102 12694818 27592102 12694818 47370 104012 934 67621 67621 "},
    };
    const auto is_mended = [&mended](const std::string &shape) {
        for (const Row &r : mended)
            if (shape == r.shape)
                return true;
        return false;
    };
    const Row rows[] = {
        {"OC", plain, "AS-OC 9254 57385 26334 11131 1306543 982406 1306543 982406 2471 4140 121 3771 3771 "},
        {"OE", plain, "AS-OE 24365 57385 26334 6673 503152 476670 174660 158480 4360 8279 159 1177 469 "},
        {"LN", "75 50 0 3 2 450 500",
         "AS-LN 36288 71061 35971 9042 1038030 991242 569106 257686 12803 24831 208 2571 2528 "},
        {"LE", lipped, "AS-LE 45101 134432 89716 34466 2100908 1990334 2247860 1272154 15315 29996 384 4914 5550 "},
    };
    auto through_code = [](const char *shape, const char *dims) {
        Text props, caps;
        EXPECT_EQ(VdCode(code, shape, dims, member, &props.t, &caps.t), VD_OK) << shape;
        EXPECT_EQ(words(props.str()).size(), 21u) << shape;
        return caps.str();
    };
    for (const Row &r : rows)
        EXPECT_EQ(through_code(r.shape, r.dims), r.result) << r.shape;
    for (const Row &r : mended)
        EXPECT_EQ(through_code(r.shape, r.dims), r.result) << r.shape;
    for (const Worked &w : worked) {
        const std::string shape = w.shape;
        if (shape != "OC" && shape != "OE" && !is_mended(shape)) {
            EXPECT_EQ(through_code(w.shape, w.dims), w.result) << w.shape;
        }
    }
    for (const Fixture &f : fixtures) {
        if (std::string(f.member) == member && !is_mended(f.shape)) {
            EXPECT_EQ(through_code(f.shape, f.dims), f.result) << f.shape;
        }
    }
}

// Distortional buckling of the lipped C and Z sections, from the
// dimensions. The elastic distortional stresses worked by hand from the
// flange-and-lip strut restrained by the web (centre lines; E 200000 MPa;
// half-wavelength 4.80 (Ix b² bw / (c t³))^0.25, c 1 for the column and 2 for
// the beam; the web's stiffness reduced by its own compression):
// - 150 64 15.5 1.5: column fod 202.23 (half-wavelength 597.0), beam fod
//   332.15 (502.0); the flange-and-web stiffness model of the North American
//   standard gives 195.8 and 318.7 for the same section, within 5 %.
// - 200 75 20 1.5 (one sheet of the Z and of the nested pair): column fod
//   156.14 (845.7), beam fod 277.77 (711.1) (that model: 149.8 and 263.5).
// The members take the lower of those and the section's own buckling stress
// at that half-wavelength from the strip model: the channel's column 191.63
// (the tests' strips 191.33, a numpy strip analysis 191.33), the Z's column
// 138.47 (138.74, 138.68); the beams' stand (strips 345.18 and 292.31).
// With fy 450: beam lambda = sqrt(450/332.15) = 1.164, fc = 0.59 fy/lambda
// = 228.10; for the Z, fc = 208.59. The nested pair's column (A 1110.823):
// r = (138.47/450)^0.6, Nc = A fy (1 - 0.25 r) r = 216080, 0.85 Nc = 183668
// (183671 of the unrounded stress).
// The member moment is the effective modulus at fc times fc (word 12 is that
// modulus); the section moment and the other words are not touched.
TEST(Aus2005Distortional, LippedSectionsTakeTheirDistortionalStrength)
{
    const struct {
        const char *shape, *dims;
        double fc;
    } beams[] = {{"LC", lipped, 228.10},
                 {"LD", lipped_pair, 228.10},
                 {"ZD", "200 75 20 3 1.5 450 480", 208.59},
                 {"ZB", "200 75 20 3 1.5 450 480", 208.59}};
    for (const auto &b : beams) {
        Text props, caps;
        ASSERT_EQ(VdCode(code, b.shape, b.dims, "1000 1000 1", &props.t, &caps.t), VD_OK) << b.shape;
        const std::vector<std::string> w = words(caps.str());
        ASSERT_EQ(w.size(), 14u);
        const double mb = std::atof(w[6].c_str()), zc = std::atof(w[12].c_str());
        EXPECT_NEAR(mb / (0.9 * zc), b.fc, 0.001 * b.fc) << b.shape << " " << caps.str();
        EXPECT_EQ(w[8], w[6]) << b.shape;
        EXPECT_GT(std::atof(w[5].c_str()), 1.5 * mb) << b.shape;  // the section moment stays local
    }
    Text props, caps;
    ASSERT_EQ(VdCode(code, "ZB", "200 75 20 3 1.5 450 480", "1000 1000 1", &props.t, &caps.t), VD_OK);
    EXPECT_NEAR(std::atof(words(caps.str())[4].c_str()), 183671.0, 0.001 * 183671.0) << caps.str();
}

// The shipped wall stud 75 x 41 x 11, ri 1, braced throughout: its section
// capacities by hand, E 200000. At 0.75 mm G550 it is designed at 410 MPa
// (the thin-sheet clause), at 1.0 mm G450 at its own 450. Compression at fy:
// the web k 4 (28.440 and 35.102 mm effective of 71.5 and 71), the flange
// edge-stiffened, Is = d³t/12 = 49.466 and 60.750 mm⁴ against Ia = 65.937
// and 162.682, Ri 0.75020 and 0.37343, k = (4.82 - 5 D/b) Ri^(1/3) + 0.43 on
// the lip's overall D 11 over the flange's flat b (3.4770, 2.8305: 24.303
// and 26.956 mm), the lip k 0.43 times Ri (5.844, 3.331), the corners whole:
// Ae 73.031 and 105.101 mm², phi Ns = 0.85 Ae fy = 25451 and 40201 N. Bending
// at fy, the neutral axis iterated: the web's b1 = be/(3 + psi), b2 = be/(1 +
// psi) within its compressed depth, the lip under its gradient k = 0.578/(psi
// + 0.34) times Ri, the flange as in compression: Ze 2568.8 and 3436.1 mm³ to
// the compressed face, and phi Ms = 0.95 Ze fy = 1.00055e6 and 1.46893e6 N
// mm: the section moment of a partially stiffened compression flange takes
// phi 0.95 (0.90 for unstiffened ones and for the member moment), on the
// moment at first yield (no inelastic reserve is taken). At phi 0.90 they
// would read 0.948 and 1.392 kN m.
TEST(Aus2005Fixtures, ShippedWallStudSectionCapacitiesByHand)
{
    const struct {
        const char *dims;
        double ns, ms;
    } studs[] = {{"75 41 11 1 0.75 550 550", 25451, 1.00055e6}, {"75 41 11 1 1.0 450 480", 40201, 1.46893e6}};
    for (const auto &st : studs) {
        Text props, caps;
        ASSERT_EQ(VdCode(code, "LC", st.dims, "0 0 1", &props.t, &caps.t), VD_OK) << st.dims;
        const std::vector<std::string> w = words(caps.str());
        ASSERT_EQ(w.size(), 14u);
        EXPECT_NEAR(std::atof(w[3].c_str()), st.ns, 0.001 * st.ns) << st.dims << " " << caps.str();
        EXPECT_NEAR(std::atof(w[5].c_str()), st.ms, 0.001 * st.ms) << st.dims << " " << caps.str();
    }
}

const char *const all_shapes[] = {"LB", "LF", "BX", "LD", "OC", "OD", "OB", "OF", "OE",
                                  "LH", "LE", "TH", "TM", "UC", "ZD", "ZB", "OH", "LN"};

struct Sample {
    const char *dims, *props;
};

Sample sample(const std::string &shape)
{
    for (const Worked &w : worked)
        if (shape == w.shape)
            return {w.dims, w.props};
    for (const Fixture &f : fixtures)
        if (shape == f.shape)
            return {f.dims, f.props};
    if (shape == "LE")
        return {lipped, le_props};
    return {"75 50 0 3 2 450 500", ln_props};
}

// The leading `count` words of a record, each followed by a blank.
std::string leading(const std::string &record, std::size_t count)
{
    std::string out;
    for (const std::string &w : words(record)) {
        if (count == 0)
            break;
        if (w.empty())
            continue;
        out += w + " ";
        --count;
    }
    return out;
}

TEST(Aus2005Records, EveryShapeWritesItsLabelAndOnlyExactCodesMatch)
{
    for (const char *shape : all_shapes) {
        const Sample s = sample(shape);
        const std::string caps = capacities(shape, s.dims, s.props);
        EXPECT_EQ(caps.rfind(std::string("AS-") + shape + " ", 0), 0u) << caps;
        EXPECT_EQ(words(caps).size(), 14u) << caps;
        EXPECT_EQ(caps.back(), ' ');
        std::string lower = shape;
        for (char &c : lower)
            c = static_cast<char>(c - 'A' + 'a');
        Text none;
        EXPECT_EQ(VdCapacity(code, lower.c_str(), s.dims, member, s.props, &none.t), VD_NO_MEMBER_CHECK);
        EXPECT_EQ(none.str(), "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0");
    }
}

// Words 7, 8 and 13 repeat 5, 6 and 12 for the shapes checked in one sense.
TEST(Aus2005Records, OneSenseShapesRepeatTheirMoments)
{
    for (const char *shape : {"LB", "LF", "BX", "LD", "OC", "OD", "OB", "OF", "LH", "ZD", "ZB", "OH"}) {
        const Sample s = sample(shape);
        const std::vector<std::string> w = words(capacities(shape, s.dims, s.props));
        ASSERT_GE(w.size(), 14u);
        EXPECT_EQ(w[7], w[5]) << shape;
        EXPECT_EQ(w[8], w[6]) << shape;
        EXPECT_EQ(w[13], w[12]) << shape;
    }
}

// The fewest dimension and property words each shape reads: one word less
// ends the run with the short-record failure and the sixteen zeros.
TEST(Aus2005Records, ShortRecordsFailAtTheFirstMissingWord)
{
    struct Need {
        const char *shape;
        std::size_t dims, props;
    };
    const Need needs[] = {{"LB", 7, 16}, {"LF", 7, 15}, {"BX", 7, 15}, {"LD", 7, 15}, {"OC", 7, 15}, {"OD", 7, 15},
                          {"OB", 7, 15}, {"OF", 7, 15}, {"OE", 7, 17}, {"LH", 8, 15}, {"LE", 7, 17}, {"TH", 7, 17},
                          {"TM", 7, 17}, {"UC", 7, 18}, {"ZD", 7, 15}, {"ZB", 7, 15}, {"OH", 8, 15}, {"LN", 7, 15}};
    const std::string zeros = "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0";
    for (const Need &n : needs) {
        const Sample s = sample(n.shape);
        const std::string dims = leading(std::string(s.dims) + " 12", n.dims);
        const std::string props = leading(s.props, n.props);
        Text ok, short_dims, short_props;
        EXPECT_EQ(VdCapacity(code, n.shape, dims.c_str(), member, props.c_str(), &ok.t), VD_OK) << n.shape;
        EXPECT_EQ(ok.str().rfind("AS-", 0), 0u) << n.shape;
        const std::string fewer_dims = leading(dims, n.dims - 1);
        EXPECT_EQ(VdCapacity(code, n.shape, fewer_dims.c_str(), member, props.c_str(), &short_dims.t), VD_SHORT_RECORD)
            << n.shape;
        EXPECT_EQ(short_dims.str(), zeros) << n.shape;
        const std::string fewer_props = leading(props, n.props - 1);
        EXPECT_EQ(VdCapacity(code, n.shape, dims.c_str(), member, fewer_props.c_str(), &short_props.t), VD_SHORT_RECORD)
            << n.shape;
        EXPECT_EQ(short_props.str(), zeros) << n.shape;
    }
}

bool capacity_word(const std::string &w)
{
    return w == "invalid" || (!w.empty() && w.find_first_not_of("0123456789") == std::string::npos);
}

// Records that describe no real section or member still give a complete
// result: every word a whole number or marked invalid.
TEST(Aus2005Records, DegenerateInputsGiveCompleteResults)
{
    const char *const dims[] = {"0 0 0 0 0 0 0 0",
                                "150 64 15.5 1.5 0 450 480 12",
                                "10 5 3 0 3 450 480 0",
                                "-150 64 15.5 1.5 1.5 450 480 12",
                                "nan 64 15.5 1.5 1.5 450 480 12",
                                "150 64 15.5 1.5 1.5 450 480 -500",
                                "1e308 1e308 1e308 1e308 1e308 1e308 1e308 1e308"};
    const char *const members[] = {"3000 1500 1", "", "0 0 0", "-3000 1e-300 inf"};
    const std::string zero_props = "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 ";
    for (const char *shape : all_shapes) {
        for (const std::string &props : {std::string(sample(shape).props), zero_props}) {
            for (const char *d : dims) {
                for (const char *m : members) {
                    const std::string caps = capacities(shape, d, props, m, true);
                    const std::vector<std::string> w = words(caps);
                    ASSERT_EQ(w.size(), 14u) << shape << " / " << d << " / " << m << ": " << caps;
                    for (std::size_t i = 1; i < 14; ++i)
                        EXPECT_TRUE(capacity_word(w[i])) << shape << " / " << d << " / " << m << ": " << caps;
                }
            }
        }
    }
}

TEST(Aus2005Records, ToeToToeChannelsTouchingAtTheTips)
{
    const std::string caps = capacities("OH", "150 60 0 3 1.5 450 500 0", oh_props);
    for (const std::string &w : words(caps))
        EXPECT_NE(w, "invalid") << caps;
}

std::string number(double value)
{
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

long rounded(double value)
{
    return std::lround(value);
}

// A section fully effective in compression at fy (effective area equal to
// the area word exactly) is squashed at the yield stress raised by cold
// work; an area that differs by a hair keeps fy.
TEST(Aus2005Records, FullyEffectiveBoxTakesTheRaisedYieldStress)
{
    // Box 50 50, ri 2, t 3: flats 40, stocky enough to be fully effective.
    const double area = 3.0 * (2.0 * 40.0 + 2.0 * 40.0 + 2.0 * M_PI * 3.5);
    const std::string tail = " 0 0 20 20 0 0 20 1000000 0 2000 ";
    const std::string exact = "0 " + number(area) + " 0 25 25" + tail;
    const std::string hair = "0 " + number(area * (1.0 + 1e-12)) + " 0 25 25" + tail;
    const long raised = std::stol(words(capacities("BX", "50 50 0 2 3 450 480", exact))[3]);
    const long plain = std::stol(words(capacities("BX", "50 50 0 2 3 450 480", hair))[3]);
    EXPECT_EQ(plain, rounded(0.85 * 450.0 * area));
    EXPECT_GT(raised, plain + 1000);
}

// The boxed lipped pair reports its squash load at the unraised fy even when
// fully effective; the same pair in the turned frame takes the raised value.
TEST(Aus2005Records, FullyEffectiveBoxedPairsSquashDifferently)
{
    // 100 45 15 2 4: web 88, flanges 33 and 25, lips 9, all fully effective.
    const double area = 2.0 * 4.0 * (88.0 + 33.0 + 9.0 + 25.0 + 9.0 + 2.0 * M_PI * 4.0);
    const std::string props = "0 " + number(area) + " 0 22.5 50 1000000 300000 40 20 0 0 50 1000000 0 20000 12000 ";
    const char *const dims = "100 45 15 2 4 450 480";
    const long upright = std::stol(words(capacities("LB", dims, props))[3]);
    const long turned = std::stol(words(capacities("LF", dims, props))[3]);
    EXPECT_EQ(upright, rounded(0.85 * 450.0 * area));
    EXPECT_GT(turned, upright + 1000);
}

}  // namespace

// A flat plate lintel, 200 x 1 G450, on its edge. Properties: A 200, Ix = 200^3 / 12 = 666667,
// Zx 6667, Iy 16.67, J = 200 / 3 = 66.67. Gravity compresses the top edge, which the plate above
// holds: an unstiffened element compressed at its supported edge with psi = -1 counts whole
// ((1 - 0.22 / lambda)(1 + psi) / lambda - psi = 1), Ms = 0.9 x 6666.7 x 450 = 2700000. Uplift
// compresses the free edge: k = 0.57 + 0.21 + 0.07 = 0.85, lambda = 1.052 / sqrt(0.85) x 200 x
// sqrt(450 / 200000) = 10.826, rho = 2 (1 - 0.44 / 10.826) / 10.826 = 0.17723, the plate counts
// 100 + 17.72 = 117.72 down from the top: Ms = 0.9 x 117.72^2 / 6 x 450 = 935470. Laterally
// unbraced over 1800 it buckles elastically: foy = pi^2 E / (1800 / 0.288675)^2 = 0.050770,
// foz = G J / (A r01^2) (1 + pi^2 E Iw / (G J 1800^2)) = 8.0 x 1.006346 = 8.0508, Mo = Cb A r01
// sqrt(foy foz) = 1.136 x 200 x 57.736 x 0.63932 = 8386, Mb = 0.9 x 8386 = 7548.
TEST(Aus2005Worked, APlateLintelOnItsEdge)
{
    Text props, braced, unbraced;
    ASSERT_EQ(VdCode(code, "LP", "200 0 0 0 1 450 450", "1800 0 1", &props.t, &braced.t), VD_OK);
    const std::vector<std::string> p = words(props.str());
    EXPECT_NEAR(std::atof(p[1].c_str()), 200, 1e-9);
    EXPECT_NEAR(std::atof(p[5].c_str()), 666666.667, 1e-3);
    EXPECT_NEAR(std::atof(p[14].c_str()), 6666.667, 1e-3);
    const std::vector<std::string> b = words(braced.str());
    EXPECT_EQ(b[0], "AS-LP");
    EXPECT_NEAR(std::atof(b[5].c_str()), 2700000, 1);
    EXPECT_EQ(b[6], b[5]);  // braced throughout: the member moment is the section's
    // Uplift compresses the free edge: the tension half counts whole, the compressed half is an
    // unstiffened element at its largest stress, k 0.43: lambda = 1.052 / sqrt(0.43) x 100 x
    // sqrt(450 / 200000) = 7.610, rho = (1 - 0.22 / 7.610) / 7.610 = 0.1276, the plate
    // effective over 100 + 12.76 from its top edge: 0.9 x 450 x 112.76^2 / 6 = 858.3 kNmm.
    EXPECT_NEAR(std::atof(b[7].c_str()), 858260, 100);
    EXPECT_EQ(b[8], b[7]);
    ASSERT_EQ(VdCode(code, "LP", "200 0 0 0 1 450 450", "1800 1800 1.136", &props.t, &unbraced.t), VD_OK);
    EXPECT_NEAR(std::atof(words(unbraced.str())[6].c_str()), 7548, 2);
}

// A 30 x 0.8 G550 strap through its 5.5 mm screw hole, the plate 24.5 wide. Sheet that thin of
// G550 is designed at 0.75 fy = 412.5, held to 410, and 0.75 fu = 412.5: yielding 0.9 x 19.6 x
// 410 = 7232.4, fracture 0.75 x 0.85 x 19.6 x 412.5 = 5154.19 (6872.25 at the nominal 550).
TEST(Aus2005Worked, AStrapInTensionBreaksThroughItsNetSection)
{
    Text props, caps;
    ASSERT_EQ(VdCode(code, "LP", "24.5 0 0 0 0.8 550 550", "0 0 1", &props.t, &caps.t), VD_OK);
    EXPECT_NEAR(std::atof(words(caps.str())[2].c_str()), 5154, 1);
    // A plate of fy 250, fu 450 yields first: 0.9 x 19.6 x 250 = 4410 < 0.6375 x 19.6 x 450 = 5622.75.
    ASSERT_EQ(VdCode(code, "LP", "24.5 0 0 0 0.8 250 450", "0 0 1", &props.t, &caps.t), VD_OK);
    EXPECT_NEAR(std::atof(words(caps.str())[2].c_str()), 0.9 * 19.6 * 250, 1);
}

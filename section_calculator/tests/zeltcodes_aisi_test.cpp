// AISI S100-07 / CSA S136-2007 member checks of every shape, through the
// exported C functions: the result frame, the capacity factors of the four
// design code names, the worked tension and compression examples, lines of
// every shape against hand-computed nominal capacities, published design
// values of lipped C sections, and degenerate records.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "ZeltCodes.h"
#include "zeltcodes_test_text.h"

// A namespace of its own: this file's constants and helpers share a program with the other tests' ones.
namespace aisi_checks {
namespace {

using zeltcodes_test::Text;

using zeltcodes_test::words;

double number(const std::string &word)
{
    return std::strtod(word.c_str(), nullptr);
}

// `degenerate`: inputs that may describe no real member, answered with
// VD_INVALID_INPUT and every value word invalid.
std::string capacities(const std::string &code, const std::string &shape, const std::string &dims,
                       const std::string &member, const std::string &props, bool degenerate = false)
{
    Text caps;
    const int status = VdCapacity(code.c_str(), shape.c_str(), dims.c_str(), member.c_str(), props.c_str(), &caps.t);
    if (degenerate && status == VD_SHORT_RECORD) {
        EXPECT_EQ(caps.str(), "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0") << dims;
    } else if (degenerate && status == VD_INVALID_INPUT) {
        const std::vector<std::string> w = words(caps.str());
        for (std::size_t i = 1; i < w.size(); ++i)
            EXPECT_EQ(w[i], "invalid") << caps.str();
    } else {
        EXPECT_EQ(status, VD_OK) << code << " " << shape;
    }
    return caps.str();
}

const char *const asd = "AISI S100-07 ASD";
const char *const lrfd = "AISI S100-07 LRFD";
const char *const lsd = "AISI S100-07 LSD";
const char *const csa = "CSA S136-2007";
const char *const code_names[] = {asd, lrfd, lsd, csa};

const char *const all_shapes[] = {"BX", "LB", "LC", "LD", "LE", "LF", "LH", "LO", "OB",
                                  "OC", "OD", "OE", "OF", "OH", "TH", "UC", "ZB", "ZD"};

bool in(const std::string &shape, std::initializer_list<const char *> set)
{
    for (const char *s : set)
        if (shape == s)
            return true;
    return false;
}

// The ten capacity factors (words 1 to 10) a member must apply. Web
// crippling takes the factors of the pair of cases the member uses
// (unstiffened flanges: OC OD OE OF OH UC); shear is 0.80 in the limit
// states design; sections whose compressed flange is unstiffened take 0.90
// for the section moment in the load and resistance factor design.
std::vector<double> expected_factors(const std::string &code, const std::string &shape)
{
    const bool unstiffened_bearing = in(shape, {"OC", "OD", "OE", "OF", "OH", "UC"});
    if (code == asd) {
        const double m = 1.0 / 1.67;
        return {1.0 / 1.60,
                1.0 / 1.67,
                1.0 / 1.80,
                1.0 / 1.80,
                m,
                m,
                m,
                m,
                unstiffened_bearing ? 1.0 / 1.80 : 1.0 / 1.85,
                unstiffened_bearing ? 1.0 / 1.80 : 1.0 / 1.65};
    }
    if (code == lrfd) {
        const double pos = in(shape, {"OC", "OD", "OH", "UC"}) ? 0.9 : 0.95;
        const double neg = in(shape, {"OC", "OD", "OE", "OH", "UC"}) ? 0.9 : 0.95;
        return {0.95,
                0.9,
                0.85,
                0.85,
                pos,
                0.9,
                neg,
                0.9,
                unstiffened_bearing ? 0.85 : 0.8,
                unstiffened_bearing ? 0.85 : 0.9};
    }
    return {0.8, 0.9, 0.8, 0.8, 0.9, 0.9, 0.9, 0.9, 0.7, unstiffened_bearing ? 0.7 : 0.8};
}

// Checks the frame of a result and returns its 13 values.
std::vector<double> values_of(const std::string &caps, const std::string &shape)
{
    const std::vector<std::string> w = words(caps);
    EXPECT_EQ(w.size(), 14u) << caps;
    EXPECT_EQ(caps.substr(0, 6), "US-" + shape + " ") << caps;
    EXPECT_EQ(caps.back(), ' ') << caps;
    std::vector<double> v;
    for (std::size_t i = 1; i < 14 && i < w.size(); ++i) {
        EXPECT_EQ(w[i].find_first_not_of("0123456789"), std::string::npos) << "word " << i << ": " << caps;
        v.push_back(number(w[i]));
    }
    v.resize(13);
    return v;
}

// --- Result frame and code names -----------------------------------------

TEST(AisiFrame, ShapesOfNoMemberLeaveSixteenZeros)
{
    Text props;
    ASSERT_EQ(VdProp("LC", "150 64 15.5 1.5 1.5", &props.t), VD_OK);
    for (const char *shape : {"lc", " LC", "LC ", "", "XX", "TM", "LN"}) {
        Text caps;
        EXPECT_EQ(VdCapacity(lrfd, shape, "150 64 15.5 1.5 1.5 450 500", "3000 1500 1", props.str().c_str(), &caps.t),
                  VD_NO_MEMBER_CHECK);
        EXPECT_EQ(caps.str(), "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0") << "[" << shape << "]";
    }
}

TEST(AisiFrame, CodeNamesChooseTheirFactorsByLeadingCharacters)
{
    Text props;
    ASSERT_EQ(VdProp("LC", "150 64 15.5 1.5 1.5", &props.t), VD_OK);
    const std::string dims = "150 64 15.5 1.5 1.5 450 500", member = "3000 1500 1";
    const auto run = [&](const char *code) { return capacities(code, "LC", dims, member, props.str()); };
    const std::string limit_states = run(lsd);
    EXPECT_EQ(run(csa), limit_states);
    EXPECT_EQ(run("CSA S136-2007 limit states"), limit_states);
    EXPECT_EQ(run("AISI S100-07 LSD (Canada)"), limit_states);
    EXPECT_EQ(run("AISI S100-07 LRFD 2007"), run(lrfd));
    EXPECT_EQ(run("AISI S100-07 ASDX"), run(asd));
    EXPECT_NE(run(asd), run(lrfd));

    // A name of the family that is none of the four claims no capacity:
    // words 1 to 10 are 0; the effective values stay as computed.
    const std::vector<std::string> reference = words(run(lrfd));
    for (const char *name : {"AISI S100-07", "AISI S100-07 lrfd", "AISI S100-07 LRF", "AISI S100-07  LSD"}) {
        const std::vector<std::string> w = words(run(name));
        ASSERT_EQ(w.size(), 14u) << name;
        EXPECT_EQ(w[0], "US-LC") << name;
        for (std::size_t i = 1; i <= 10; ++i)
            EXPECT_EQ(w[i], "0") << name << " word " << i;
        for (std::size_t i = 11; i <= 13; ++i)
            EXPECT_EQ(w[i], reference[i]) << name << " word " << i;
    }
}

// --- Lines of every shape ------------------------------------------------

// Nominal (unfactored) words 1 to 13 of a member, computed by hand from the
// dimensions, member data and the property record given here.
struct line {
    const char *shape, *dims, *member, *props;
    double nominal[13];
};

// Intermediate values of each line: the raised yield stresses; the elastic
// buckling stresses fox, foy, foz (MPa); the governing buckling stress Fe and
// the column stress Fn; the effective area at fy and at Fn; the neutral axis
// yn (mm below the reference line) and the effective modulus at fy; the
// elastic lateral buckling moment Me (N mm) and the critical stress Fc; the
// neutral axis and modulus at Fc. Notes per line:
// - LB and LO: the same moments (LO runs LB's bending); LO's net section
//   deducts one 12 mm hole.
// - LF: bent about the axis along its webs: one web (k 4) and the other
//   channel's two lips (k 0.43) compressed, at the stress of the outer lip's
//   centre line, the four flanges under the stress gradient (the web rule,
//   ho/bo = B/D); worked by hand from these rules (the record used to bend it
//   on LB's elements about the other axis: Zex 33551.8, 1.8 times its Zx).
// - LH: a wide pair whose neutral axis lies below the upper lips; lips in
//   tension count whole.
// - TH: the monosymmetry parameter of the top-hat record's word 16 makes the
//   two moment signs buckle differently.
// - OF: the lengths swap (le_x from member word 1), the iteration starts at
//   property word 3.
// - UC: the polar radius about the shear centre sqrt(rx² + ry² + y0²); the
//   negative moment takes the mean of Zx and the effective modulus.
// The intermediate values were worked with E 200000 and G 80000 MPa, the web
// crippling on the centre-line radius and the web's ho/bo on the centre
// lines. The nominal values are those of the standard's own moduli (29500 and
// 11300 ksi: stresses about 1 % higher; the webs' shear 1.7 % higher where
// they buckle elastically, 0.85 % where inelastically, as ZB's), the inside bend radius in web
// crippling (words 9 and 10 up 3 % to 18 %) and ho/bo out to out; the
// published examples below check those three against the design manual.
const line lines[] = {
    // LC: fya 454.238, fya_flange 454.238; fox 786.722, foy 482.23, foz 353.06; Fe 292.015, Fn 236.1; Ae 234.551 at fy,
    // 300.857 at Fn;
    //     yn 81.1853, Zex 16942 at fy; Me 1.48766e+07, Fc 409.431; yn 80.6432, Zex 17274.4 at Fc.
    {"LC",
     "150 64 15.5 1.5 1.5 450 500",
     "3000 1500 1",
     "299.13716694 448.705750 3.522340 18.818359 74.250000 1609517.591740 246643.123211 59.891756 23.445186 47.817314 "
     "0.000000 80.350689 336.529313 1135162045.585278 21460.234557 5551.069396 0.000000 167.774271 454.50000000 "
     "1641779.28125000 253366.50742574 ",
     {23012.4021, 178742.8862, 106267.1055, 71933.8676, 7650301.0022, 7117252.6922, 7650301.0022, 7117252.6922,
      9731.2942, 18192.2966, 301.5804, 17321.7722, 17321.7722}},
    // LD: fya 303.19, fya_flange 303.19; fox 1983.98, foy 487.031, foz 637.569; Fe 487.031, Fn 231.821; Ae 343.767 at
    // fy, 377.811 at Fn;
    //     yn 116.2, Zex 32355.8 at fy; Me 4.12732e+07, Fc 300; yn 116.2, Zex 32355.8 at Fc.
    {"LD",
     "200 76 18 2.5 1.0 300 350 12",
     "2500 2500 1.1",
     "757.69911184 757.699112 5.947938 81.500000 99.500000 4759759.846416 1168432.673766 79.258187 39.269327 0.000000 "
     "0.000000 88.866165 252.566371 12015475899.204166 47597.598464 14249.178948 0.000000 0.000000 768.000000 "
     "4861809.000000 1203237.000000 ",
     {10174.7408, 213139.5920, 103774.3065, 88361.5878, 9771328.5637, 9771328.5637, 9771328.5637, 9771328.5637,
      5439.9979, 9455.7156, 379.5263, 32571.0952, 32571.0952}},
    // LB: fya 553.574, fya_flange 553.574; fox 468.252, foy 240.983, foz 13385.7; Fe 240.983, Fn 211.342; Ae 143.421 at
    // fy, 208.997 at Fn;
    //     yn 167.947, Zex 16931.9 at fy; Me 4.13474e+07 of the closed section, the box racking as it buckles
    //     1.37496e+07 (the strip model's 1.0400e+07 at Cb 1, E 200000, its layers shearing as one sheet; the
    //     tests' finite strips 1.0530e+07), Fc 351.88; Zex 20311 at Fc.
    {"LB",
     "250 50 15 1 0.75 550 600",
     "6000 2000 1.3",
     "746.27875959 559.709070 4.393716 25.000000 125.000000 4779853.941300 273325.154536 92.411526 22.098288 0.000000 "
     "0.000000 94.918210 843750.000000 0.000000 38124.458156 10771.434662 0.000000 0.000000 563.250000 4800312.781250 "
     "274269.324219 ",
     {3360.8376, 269771.1169, 79419.4316, 44927.8400, 9374603.7111, 7147025.56, 9374603.7111, 7147025.56, 5951.5807,
      11607.6111, 208.9745, 20311.0, 20311.0}},
    // LO: fya 553.697, fya_flange 553.697; fox 456.793, foy 250.259, foz 14304.1; Fe 250.259, Fn 219.217; Ae 143.421 at
    // fy, 206.119 at Fn;
    //     yn 167.947, Zex 16931.9 at fy; Me 4.17059e+07 of the closed section, the box racking as it buckles
    //     1.26946e+07 (the strip model's 9.602e+06 at Cb 1; the tests' finite strips 1.028e+07), Fc 347.12; Zex
    //     20419 at Fc.
    {"LO",
     "250 50 15 1 0.75 550 600",
     "6000 2000 1.3",
     "721.459070 541.094302 4.247590 25.987456 125.375000 4507800.616111 274405.726531 91.273745 22.519571 0.000000 "
     "0.000000 94.010784 855062.046691 0.000000 35847.321003 10408.959204 0.000000 0.000000 ",
     {3360.8376, 264982.9624, 79419.4316, 45909.7681, 9374603.7111, 7087895.56, 9374603.7111, 7087895.56, 5951.5807,
      11607.6111, 206.2351, 20419.0, 20419.0}},
    // LF: fya 454.281, fya_flange 454.281; fox 149.874, foy 3179.27, foz 31687.7; Fe 149.874, Fn 131.439; Ae 467.988 at
    // fy, 733.442 at Fn;
    //     yn 37.3197 below the outer lip's centre line (web 56.039 of 144 effective, lips whole, the flanges' b1 and
    //     b2 14.8 to 19.2), Zex 11970.92 at fy; Me 2.53139e+08, Fc 450; the same at Fc.
    {"LF",
     "150 64 15.5 1.5 1.5 450 500",
     "3000 1500 1",
     "592.27433388 888.411501 6.974030 75.000000 32.000000 607088.967214 3219539.977448 26.140813 60.199076 0.000000 "
     "0.000000 65.374162 1503929.670330 0.000000 18537.067701 42502.177920 0.000000 0.000000 900.000000 610955.000000 "
     "3235447.937500 ",
     {93960.0000, 353750.7729, 212021.2432, 98039.6292, 5386913.9088, 5386913.9088, 5386913.9088, 5386913.9088,
      42391.1872, 75657.0624, 733.4418, 11970.9198, 11970.9198}},
    // LH: fya 364.909, fya_flange 364.909 (corner area n·(π/2)·rm·t); tension: fracture 0.83 (A - 24 t) fu
    //     575828 below yielding 583602; fox 153.45, foy 54.7842, foz 66.0001; Fe 54.7842, Fn 48.0458; Ae 1243.36 at fy,
    //     1599.31 at Fn;
    //     yn 102.908, Zex 72797 at fy; Me 7.9131e+06, Fc 101.935; yn 102.908, Zex 74891.5 at Fc.
    {"LH",
     "100 100 25 3 2.4 350 450 5",
     "8000 8000 1",
     "666.37875658 1599.30901579 12.55457577 48.80000000 101.30000000 7956978.81046031 2840784.13568157 70.53552579 "
     "42.14566631 0.00000000 0.00000000 82.28381437 3070.67331032 15206814990.40153122 77629.06156547 56815.68271363 "
     "0.00000000 0.00000000 1633.92000000 8137126.30400000 2925535.10400000 ",
     {89913.6000, 575828.3174, 437666.5751, 78144.5292, 25515043.4294, 7706906.4867, 25515043.4294, 7706906.4867,
      35315.8072, 65179.0465, 1599.3090, 74891.5050, 74891.5050}},
    // LE: fya 454.238, fya_flange 454.238; fox 120.558, foy 3146.89, foz 353.06; Fe 120.558, Fn 105.729; Ae 234.551 at
    // fy, 383.511 at Fn;
    //     yn 26.8393, Zex 4914.41 at fy; Me 2.42849e+08, Fc 450; Zex 4914.41 at Fc.
    //     negative: yn 18.8015, Zex 5550.27 at fy; Me 5.94699e+06, Fc 441.219; Zex 5550.27 at Fc.
    {"LE",
     "150 64 15.5 1.5 1.5 450 500",
     "3000 1500 1",
     "299.13716694 448.70575041 3.52234014 74.25000000 18.81835888 246643.12321055 1609517.59173959 23.44518629 "
     "59.89175595 0.00000000 47.81731441 80.35068927 336.52931281 1135162045.58527827 5551.06939576 21460.23455653 "
     "167.77427060 0.00000000 454.50000000 253366.50742574 1641779.28125000 ",
     {46980.0000, 178742.8864, 106267.1055, 41236.5711, 2213789.4584, 2213789.4584, 2497621.8493, 2453939.3811,
      21195.5936, 37828.5312, 383.5106, 4919.5321, 5550.2708}},
    // TH: fya 452.786, fya_flange 452.786; fox 1812.82, foy 414.899, foz 130.155; Fe 103.711, Fn 90.9544; Ae 183.651 at
    // fy, 316.45 at Fn;
    //     yn 48.5034, Zex 8276.35 at fy; Me 2.80839e+07, Fc 450; Zex 8276.35 at Fc.
    //     negative: yn 44.3738, Zex 7848.19 at fy; Me 2.2797e+06, Fc 262.849; Zex 8316.72 at Fc.
    {"TH",
     "100 60 20 2 1.2 450 480",
     "2000 1200 1",
     "290.73628180 348.88353816 2.73873577 48.80000000 46.00173132 461389.75405963 293327.41701486 36.36584924 "
     "28.99586639 0.00000000 86.32563044 98.69284169 167.46409832 312887225.57585680 8640.53770810 6010.80772571 "
     "178.26569225 0.00000000 354.24000000 474747.94230872 335810.75200000 ",
     // The webs turning about the top plate's corners (the strip model of
     // the member check) lower the column stress and the negative moment
     // below Fe and Me above: Nc, Mb-, Ae at Fn and Zex at Fc are the
     // library's, checked against finite strips in member_check_test.
     {36253.3841, 133258.2416, 83282.2131, 9892.3601, 3727316.5911, 3727316.5911, 3538150.6507, 602741.0865, 13172.6833,
      22751.7080, 348.8835, 8282.9258, 8637.0437}},
    // ZD: fya 453.352, fya_flange 453.352; fox 769.609, foy 591.889, foz 558.016; Fe 147.972, Fn 129.772; Ae 256.278 at
    // fy, 418.712 at Fn;
    //     yn 114.324, Zex 24492.4 at fy; Me 1.60415e+07, Fc 362.404; yn 109.751, Zex 27147 at Fc.
    {"ZD",
     "200 76 18 2.5 1.5 450 500",
     "4000 2000 1",
     "376.42035225 564.63052837 4.43234965 74.50000000 99.25000000 3522285.18674198 677227.83201546 78.98235525 "
     "34.63260990 0.00000000 0.00000000 86.69212817 423.47289628 4729797621.48418617 35222.85186742 8999.70540884 "
     "0.00000000 0.00000000 573.00000000 3605611.28125000 700784.59375000 ",
     {17259.3015, 226851.6693, 116144.6507, 55259.4413, 11109922.3370, 9950352.1914, 11109922.3370, 9950352.1914,
      8920.7899, 16331.8841, 418.7123, 27284.2063, 27284.2063}},
    // ZB: the radius ratios of one sheet's inside radius 2.5 (web crippling R/t 2.5/3, cold work 2.5/1.5),
    // fya 451.709, fya_flange 451.709; fox 753.914, foy 557.128, foz 560.676; Fe 139.282, Fn 122.15; Ae 765.824 at
    // fy, 1062.57 at Fn;
    //     yn 103.404, Zex 63065.6 at fy; Me 2.96142e+07, Fc 356.82; yn 101.621, Zex 66054.2 at Fc.
    {"ZB",
     "200 76 18 2.5 1.5 450 500",
     "4000 2000 1",
     "369.13274123 1107.39822369 8.69307606 73.00000000 98.50000000 6767307.10063951 1250226.55127051 78.17286543 "
     "33.60024527 0.00000000 0.00000000 85.65551884 3322.19467106 8692597865.95295906 67673.07100640 16781.56444658 "
     "0.00000000 0.00000000 1128.00000000 6969864.50000000 1306122.50000000 ",
     {119382.6282, 444630.2628, 347224.8880, 131996.1809, 28506318.9746, 23743669.9268, 28506318.9746, 23743669.9268,
      32639.3962, 65055.5020, 1062.5665, 66101.1166, 66101.1166}},
    // BX: fya 453.032, fya_flange 453.032; fox 636.484, foy 685.921, foz 42104.3; Fe 636.484, Fn 334.731; Ae 324.258 at
    // fy, 361.915 at Fn;
    //     yn 76.366, Zex 22325 at fy; Me 2.05311e+08, Fc 450; yn 76.366, Zex 22325 at Fc.
    {"BX",
     "150 64 0 1.5 1.5 450 500",
     "3000 1500 1",
     "418.13716694 627.20575041 4.92356514 31.25000000 74.25000000 1820162.46673959 490384.58250857 53.87038279 "
     "27.96168817 0.00000000 0.00000000 60.91199252 1224762.10752370 0.00000000 24268.83288986 15324.51820339 "
     "0.00000000 0.00000000 633.00000000 1852424.15625000 496177.28125000 ",
     {46024.8041, 245350.3864, 146847.5179, 122271.1558, 10067056.3255, 10067056.3255, 10067056.3255, 10067056.3255,
      19462.5883, 36384.5932, 363.4814, 22371.2363, 22371.2363}},
    // OB: fya 452.321, fya_flange 452.321; fox 770.834, foy 640.998, foz 36306.9; Fe 640.998, Fn 335.43; Ae 294.89 at
    // fy, 333.624 at Fn;
    //     yn 91.4486, Zex 21079.1 at fy; Me 2.58009e+08, Fc 450; yn 91.4486, Zex 21079.1 at Fc.
    {"OB",
     "150 64 0 1.5 1.5 450 500",
     "3000 1500 1",
     "546.13716694 819.20575041 6.43076514 32.75000000 75.00000000 2879167.26997420 598552.87515815 59.28392542 "
     "27.03054266 0.00000000 0.00000000 65.28576287 1584634.06292750 0.00000000 38008.80884454 17867.25000472 "
     "0.00000000 0.00000000 825.00000000 2911432.21875000 604908.21875000 ",
     {46024.8041, 332500.3864, 133645.7228, 113019.7149, 9568517.4474, 9568517.4474, 9568517.4474, 9568517.4474,
      19462.5883, 36384.5932, 335.2914, 21263.3721, 21263.3721}},
    // OC: fya 452.321, fya_flange 452.321; fox 770.853, foy 353.595, foz 270.153; Fe 241.402, Fn 206.237; Ae 147.445 at
    // fy, 203.936 at Fn;
    //     yn 90.8278, Zex 10586.5 at fy; Me 9.23371e+06, Fc 369.706; yn 87.5429, Zex 11747.5 at Fc.
    {"OC",
     "150 64 0 1.5 1.5 450 500",
     "3000 1500 1",
     "273.06858347 409.60287521 3.21538257 14.65299748 74.25000000 1439617.51926980 165090.38207023 59.28462311 "
     "20.07610175 37.27796875 0.00000000 72.93822236 307.20215640 643008253.58342755 19194.90025693 3397.13096509 "
     "0.00000000 167.51086192 412.50000000 1455484.07812500 165780.06929687 ",
     {23012.4021, 162515.1932, 66822.8614, 42646.7668, 4805562.6318, 4394175.7614, 4805562.6318, 4394175.7614,
      8994.9496, 13782.3841, 204.3501, 11819.9405, 11819.9405}},
    // OD: fya 452.321, fya_flange 452.321; fox 770.711, foy 755.562, foz 509.429; Fe 509.429, Fn 310.917; Ae 294.89 at
    // fy, 344.36 at Fn;
    //     yn 90.9184, Zex 21117.8 at fy; Me 3.36513e+07, Fc 428.284; yn 90.1058, Zex 21665.4 at Fc.
    {"OD",
     "150 64 0 1.5 1.5 450 500 12",
     "3000 1500 1",
     "546.13716694 819.205750 6.430765 70.000000 74.250000 2878706.466740 705530.333421 59.279181 29.346840 0.000000 "
     "0.000000 66.211184 614.404313 2029387938.960938 38382.752890 9972.160190 0.000000 0.000000 825.000000 "
     "2910968.156250 705766.531250 ",
     {46024.8041, 325030.3862, 133645.7228, 108183.5723, 9585813.8671, 9372832.0260, 9585813.8671, 9372832.0260,
      17989.8991, 27564.7682, 345.9528, 21826.0896, 21826.0896}},
    // OE: fya 452.321, fya_flange 452.321; fox 88.3987, foy 3083.41, foz 270.153; Fe 88.3987, Fn 77.5257; Ae 147.445 at
    // fy, 297.885 at Fn;
    //     yn 21.7849, Zex 2949.49 at fy; Me 8.55644e+06, Fc 450; Zex 2949.49 at Fc.
    //     negative: yn 5.87246, Zex 1155.73 at fy; Me 3.4578e+06, Fc 438.158; Zex 1178.99 at Fc.
    {"OE",
     "150 64 0 1.5 1.5 450 500",
     "3000 1500 1",
     "273.06858347 409.60287521 3.21538257 74.25000000 14.65299748 165090.38207023 1439617.51926980 20.07610175 "
     "59.28462311 0.00000000 37.27796875 72.93822236 307.20215640 643008253.58342755 3397.13096509 19194.90025693 "
     "167.51086192 0.00000000 412.50000000 165780.06929687 1455484.07812500 ",
     {49410.0000, 162515.1932, 66822.8614, 23485.7624, 1328893.6556, 1328893.6556, 526664.3372, 523387.3690, 17989.8991,
      27564.7682, 297.8846, 2953.0970, 1192.0178}},
    // OF: fya 450.975, fya_flange 450.975; fox 45511.5, foy 31573.6, foz 7776.37; Fe 7776.37, Fn 439.232; Ae 201.963 at
    // fy, 204.077 at Fn;
    //     the compressed web k 4: Zex 8124.18 at fy; Me 1.5087e+09, Fc 450; Zex 8124.18 at Fc.
    {"OF",
     "300 60 0 2 1.2 450 480",
     "1000 500 1",
     "830.73628180 996.88353816 7.82553577 150.00000000 31.00000000 5746134.66620424 15945506.64934503 75.92165869 "
     "126.47274633 0.00000000 0.00000000 160.89364875 2508471.29909366 0.00000000 181839.70462672 105879.85822938 "
     "0.00000000 0.00000000 1002.24000000 20345402.18880000 5599350.37440000 ",
     {73612.8000, 385684.4816, 91543.4282, 90254.7788, 3655880.4682, 3655880.4682, 3655880.4682, 3655880.4682,
      22853.6998, 32973.3798, 205.6168, 8124.1788, 8124.1788}},
    // OH: fya 452.321, fya_flange 452.321; fox 742.19, foy 3082.84, foz 207.609; Fe 207.609, Fn 181.639; Ae 294.89 at
    // fy, 429.414 at Fn;
    //     yn 88.0517, Zex 21081.3 at fy; Me 5.35107e+07, Fc 450; yn 88.0517, Zex 21081.3 at Fc.
    {"OH",
     "150 64 0 1.5 1.5 450 500 12",
     "3000 1500 1",
     "546.13716694 819.20575041 6.43076514 74.25000000 69.25000000 2772177.03878566 2878706.46673959 58.17199859 "
     "59.27918111 0.00000000 0.00000000 83.20276938 614.40431281 1286016507.16685510 39602.52912551 38382.75288986 "
     "0.00000000 0.00000000 825.00000000 2800260.03125000 2910968.15625000 ",
     {98820.0000, 325030.3864, 133645.7228, 79167.8557, 9537544.6984, 9537544.6984, 9537544.6984, 9537544.6984,
      35979.7983, 55129.5364, 429.9803, 21194.5438, 21194.5438}},
    // UC: fya 453.221, fya_flange 453.221; fox 575.002, foy 850.844, foz 74.9478; Fe 69.6628, Fn 61.0943; Ae 255.855 at
    // fy, 497.392 at Fn;
    //     yn 70.4041, Zex 18360.5 at fy; Me 1.17304e+08 (foy, +βx/2), Fc 450; Zex 18360.5 at Fc.
    //     negative: yn 41.3369, Zex 7445.35 at fy; Me 4.55700e+06 (foy, −βx/2), 0.532 My, so
    //     Fc = Me/Zx = 239.522; Mn = (Zx + Zex(Fc))/2·Fc.
    {"UC",
     "150 64 15.5 1.5 1.5 450 500",
     "3000 1500 1",
     "393.49336143 590.240042 4.633384 35.750000 67.914986 1547429.260728 572441.642178 51.202488 31.142342 0.000000 "
     "143.074185 154.876277 442.680032 1172931558.610311 19025.376382 15683.332662 224.505979 0.000000 599.250000 "
     "1527519.847861 579706.109375 ",
     // The side walls turning about the web's corners (the strip model of
     // the member check) lower the column stress and the negative moment:
     // Nc, Mb-, Ae at Fn and Zex at Fc are the library's, checked against
     // finite strips in member_check_test.
     {45786.3337, 230009.6174, 115791.3609, 24377.9019, 8268795.0072, 8268795.0072, 5955912.9851, 1346987.2792,
      17970.4210, 27556.9811, 546.2046, 18375.1000, 8901.2423}},
};

// Distortional strengths of the lines whose flanges carry lips (nominal,
// N and N mm; mnd 0 where the shape has no distortional beam check), worked
// by hand. Every one of these sections lies in the range of the simplified
// equations, and the clauses allow a rational elastic buckling analysis in
// lieu of them: the greater stress is taken, the rational one the lesser of
// the flange-and-web rotational stiffness model and the strips at its
// half-wavelength. E = 29500 ksi = 203395.3 MPa, G = 11300 ksi, mu = 0.3;
// simplified, p = bo D/(ho t), column kd = 0.1 p^1.4, beam kd = 0.6 p^0.7,
// Fd = kd pi² E/(12(1 - mu²)) (t/bo)²: LC and LE (p 4.409) 80.59 and 171.17
// MPa, LD (p 6.840) 46.98 and 73.36, ZD and ZB (p 4.560) 59.91 and 124.28.
// The stiffness model (one sheet's flange and lip on their centre lines):
// LC column 198.10 MPa at 556.4 mm, beam 322.83 at 502.9; LD 88.60 at 910.0,
// 155.19 at 822.3; ZD and ZB 136.75 at 734.3, 243.17 at 663.7. The tests'
// numpy strips there (data/strip_modes.py, the lowest mode distortional,
// scaled to E): LC 193.6 and 350.8 MPa, LD 83.0 and 171.6, Z 128.3 and
// 266.7: the columns take the strips' (the library's within 2 %: word 4
// within 2 % where the column strength governs), the beams the stiffness
// model's. With r = (Pcrd/Py)^0.6, Pnd = (1 - 0.25 r) r Py; with r =
// sqrt(Mcrd/My), Mnd = (1 - 0.22 r) r My; Py = A fy, My = Zx fy, property
// words 1 and 14 (the pairs' area two sheets' at one sheet's stress). The
// beam strength takes its own factor (0.85 in the limit states design).
// The channel on its side bends with its lips compressed in the strip
// model's least moment of the flanges turning about the web's corners,
// 2.33e6 (Mnd 1902135; the member check holds the model to finite strips).
// The top hat and the hemmed U bent with the top plate or web compressed
// take the strip model's curve where it flattens out (its shoulder, counted
// in part): Mnd 3888242 and 8561419, the library's (its sweeps and the
// member check hold the model), which lie under the member moment in the
// limit states design's 0.85 and come into it by the shoulder's share, the
// library's 0.6180092 and 0.5110650: the member moment less that share of
// its excess over the distortional strength (within 1 N mm: the share to
// seven digits, the record's moment to the unit).
struct distortional_line {
    const char *shape;
    double pnd, mnd, mnd_negative = 0, mnd_positive = 0, share = 1;
};
const distortional_line distortional_lines[] = {
    {"LC", 103376.9, 6655389.5},
    {"LD", 93002.3, 8645050.0},
    {"LE", 103376.9, 0.0, 1902135.5},
    {"ZD", 105585.4, 9767210.6},
    {"ZB", 207082.5, 18765577.0},
    {"TH", 0.0, 0.0, 0.0, 3888242.0, 0.6180092},
    {"UC", 0.0, 0.0, 0.0, 8561418.8, 0.5110650},
};

double distortional_moment_factor(const std::string &code)
{
    return code == asd ? 1.0 / 1.67 : code == lrfd ? 0.9 : 0.85;
}

TEST(AisiLines, EveryShapeAnswersEveryCodeNameWithItsFactors)
{
    for (const line &l : lines) {
        const distortional_line *d = nullptr;
        for (const distortional_line &candidate : distortional_lines)
            if (std::string(candidate.shape) == l.shape)
                d = &candidate;
        for (const char *code : code_names) {
            const std::string caps = capacities(code, l.shape, l.dims, l.member, l.props);
            const std::vector<double> got = values_of(caps, l.shape);
            const std::vector<double> phi = expected_factors(code, l.shape);
            for (std::size_t i = 0; i < 13; ++i) {
                double expected = l.nominal[i] * (i < 10 ? phi[i] : 1.0);
                bool strips = false;
                if (d && d->pnd > 0 && i == 3 && d->pnd * phi[i] < expected)
                    expected = d->pnd * phi[i], strips = true;
                if (d && d->mnd_positive > 0 && i == 5)
                    expected +=
                        d->share * (std::min(expected, d->mnd_positive * distortional_moment_factor(code)) - expected);
                if (d && d->mnd > 0 && (i == 5 || i == 7))
                    expected = std::min(expected, d->mnd * distortional_moment_factor(code));
                if (d && d->mnd_negative > 0 && i == 7)
                    expected = std::min(expected, d->mnd_negative * distortional_moment_factor(code));
                const double shared = d && d->share < 1 && i == 5 ? 0.5 : 0.0;
                EXPECT_NEAR(got[i], expected, strips ? 0.02 * expected : 0.5 + shared + 1e-9 * expected)
                    << code << " " << caps << " word " << i + 1;
            }
        }
    }
}

TEST(AisiLines, ShapesSymmetricAboutTheBendingAxisRepeatTheirPositiveMoment)
{
    for (const line &l : lines) {
        const std::vector<std::string> w = words(capacities(lsd, l.shape, l.dims, l.member, l.props));
        ASSERT_EQ(w.size(), 14u) << l.shape;
        const bool two_signs = in(l.shape, {"LE", "OE", "TH", "UC"});
        EXPECT_EQ(w[7] == w[5] && w[8] == w[6] && w[13] == w[12], !two_signs) << l.shape;
    }
}

// The top hat's lateral buckling takes the monosymmetry parameter that its
// property calculator writes in word 16; word 17 (always 0 there) is not read.
TEST(AisiLines, TopHatBucklingFollowsItsMonosymmetryParameter)
{
    const line &th = lines[7];
    ASSERT_STREQ(th.shape, "TH");
    const auto with_word = [&](std::size_t index, const char *value) {
        std::vector<std::string> w = words(th.props);
        w[index] = value;
        std::string text;
        for (const std::string &word : w)
            text += word + ' ';
        return capacities(lsd, "TH", th.dims, th.member, text);
    };
    const std::string given = capacities(lsd, "TH", th.dims, th.member, th.props);
    EXPECT_EQ(with_word(17, "150"), given);
    const std::vector<std::string> plain = words(with_word(16, "0"));
    const std::vector<std::string> w = words(given);
    // Without the parameter both signs buckle alike and the negative member
    // capacity would be far above its real value; at this length the webs
    // turning about the top plate's corners hold it lower still, whatever
    // the parameter.
    EXPECT_GE(number(plain[8]), number(w[8]));
    EXPECT_EQ(plain[5], w[5]);
}

// --- Worked examples -------------------------------------------------------

const char *const small_lc_props =
    "219.27875959 328.918139 2.582007 16.508604 49.250000 531498.017800 116520.624341 40.198228 18.821641 41.166064 "
    "0.000000 60.741378 246.688605 268634809.479391 10629.960356 3558.816600 0.000000 119.627092 336.00000000 "
    "548989.53125000 121286.85546875 ";

std::string with_area(const char *props, const char *area)
{
    std::vector<std::string> w = words(props);
    w[1] = area;
    std::string text;
    for (const std::string &word : w)
        text += word + ' ';
    return text;
}

// A = 400, t = 1.5, fu = 550: the net section (one 12 mm hole, or 24 mm in
// the pairs, boxes and U) governs over the gross section at fya >= fy = 450.
// 0.83 (400 - 12 x 1.5) 550 = 174383; 0.83 (400 - 24 x 1.5) 550 = 166166;
// ZB's doubled thickness deducts 12 x 3 = 36 mm² as well.
TEST(AisiMaterial, TensionOfTheNetSection)
{
    const std::string props = with_area(small_lc_props, "400");
    for (const char *shape : all_shapes) {
        const bool wide_hole = in(shape, {"BX", "LB", "LD", "LF", "LH", "OD", "OF", "OH", "UC", "ZB"});
        const double fracture = 0.83 * (400.0 - (wide_hole ? 36.0 : 18.0)) * 550.0;
        const std::vector<std::string> w =
            words(capacities(lsd, shape, "100 50 15 2 1.5 450 550 10", "3000 1500 1", props));
        ASSERT_GE(w.size(), 3u) << shape;
        EXPECT_NEAR(number(w[2]), 0.9 * fracture, 0.5) << shape;
    }
    // fu not above fy: no raise; the smaller of fy A = 180000 and
    // 0.83 x 382 x 450 = 142676.7.
    const std::vector<std::string> w = words(capacities(lsd, "LC", "100 50 15 2 1.5 450 450", "3000 1500 1", props));
    EXPECT_NEAR(number(w[2]), 0.9 * 0.83 * 382.0 * 450.0, 0.5);
}

// The lipped channel of t 1.5, rm 2.75, flats 93 / 43 / 11.5, lip depth 15.
// At f = 450: the lip is fully effective (11.5); S = 26.98, Ia = 643.8 (the
// second form), Is = 190.1, ds = 3.396, n = 0.333, k = 2.479, b = 35.87,
// web 51.57: Ae = 221.08. At f = 200: S = 40.48, Ia = 111.0 below Is, so
// ds = 11.5, k = 3.506, b = 43, web 70.95: Ae = 295.84 (full area 328.92).
// The section capacity is Ae fy, seen through Ns = word 3 / 0.85. Those
// widths were worked with E 200000 MPa; the family's E is 29500 ksi, so the
// steels are raised by the same ratio, which leaves every plate slenderness
// and so every width as worked.
TEST(AisiCompression, EffectiveAreaOfTheLippedChannel)
{
    const struct {
        const char *dims;
        double fy, area;
    } cases[] = {{"100 50 15 2 1.5 %.6f 500", 450.0, 221.08}, {"100 50 15 2 1.5 %.6f 300", 200.0, 295.84}};
    const double raise = 29500.0 * 6.894757 / 200000.0;
    for (const auto &c : cases) {
        char dims[64];
        std::snprintf(dims, sizeof dims, c.dims, c.fy * raise);
        const std::vector<std::string> w = words(capacities(lrfd, "LC", dims, "3000 1500 1", small_lc_props));
        ASSERT_GE(w.size(), 4u);
        EXPECT_NEAR(number(w[3]) / 0.85 / (c.fy * raise), c.area, 0.006) << dims;
    }
    // With no buckling length the column stress is fy itself, so the area
    // written (at Fn) is the one at fy: back to back, 2 x 221.08.
    char dims[64];
    std::snprintf(dims, sizeof dims, "100 50 15 2 1.5 %.6f 500 0", 450.0 * raise);
    const std::vector<std::string> w = words(capacities(lrfd, "LD", dims, "0 0 1", small_lc_props));
    ASSERT_GE(w.size(), 12u);
    EXPECT_EQ(w[11], "442");
}

// --- Published design values ---------------------------------------------

constexpr double inch = 25.4, ksi = 6.894757, kip = 4448.2216;

std::string mm(double inches)
{
    return std::to_string(inches * inch);
}

// Section properties in the record's word places (inches converted); yc is
// the distance from the flange centre line to the centroid, (D - t)/2.
std::string published_props(double area, double yc, double rx, double ry, double x0, double j, double cw, double sx)
{
    const double ro = std::sqrt(rx * rx + ry * ry + x0 * x0);
    std::string p = "0 " + std::to_string(area * inch * inch) + " 0 0 " + std::to_string(yc * inch) + " 0 " +
                    std::to_string(area * ry * ry * std::pow(inch, 4)) + " ";
    for (double v : {rx * inch, ry * inch, x0 * inch, 0.0, ro * inch, j * std::pow(inch, 4), cw * std::pow(inch, 6),
                     sx * std::pow(inch, 3)})
        p += std::to_string(v) + " ";
    return p;
}

// 362CS162-54 (depth 3.625 in, flange 1.625 in, lip 0.5 in, inside radius
// 0.0849 in, t 0.0566 in), Fy = 50 ksi, a 10 ft pin-ended column; properties
// from the AISI Cold-Formed Steel Design Manual: A = 0.422 in², rx = 1.44 in,
// ry = 0.605 in, xo = 1.28 in, J = 0.000451 in⁴, Cw = 0.457 in⁶. Published:
// flexural buckling about y governs. With the standard's E = 29500 ksi, by
// hand: Fe = pi² E / (120/0.605)² = 7.400 ksi, lambda 2.599, Fn = 0.877 Fe =
// 6.490 ksi and Pn = 0.422 x 6.490 = 2.739 kips; the section is fully
// effective at Fn.
TEST(AisiPublished, LippedChannelColumn)
{
    const std::string dims = mm(3.625) + " " + mm(1.625) + " " + mm(0.5) + " " + mm(0.0849) + " " + mm(0.0566) + " " +
                             std::to_string(50 * ksi) + " " + std::to_string(65 * ksi);
    const std::string member = mm(120) + " " + mm(120) + " 1";
    const std::string props = published_props(0.422, (3.625 - 0.0566) / 2, 1.44, 0.605, 1.28, 0.000451, 0.457, 0.482);
    const std::vector<std::string> w = words(capacities(lrfd, "LC", dims, member, props));
    ASSERT_GE(w.size(), 5u);
    const double pn = number(w[4]) / 0.85 / kip;
    EXPECT_NEAR(pn, 2.739, 0.005 * 2.739);
}

// 12CS4x105 (depth 12 in, flange 4 in, lip 0.9 in, inside radius 0.1875 in,
// t 0.105 in), Fy = 36 ksi, a 5 ft simply supported beam with Cb = 1.32;
// properties from the same manual: A = 2.20 in², rx = 4.65 in, ry = 1.39 in,
// xo = 2.63 in, J = 0.00808 in⁴, Cw = 122 in⁶, Sf = 7.91 in³. Published:
// the elastic lateral buckling stress exceeds 2.78 Fy, so lateral buckling
// does not reduce the capacity (Fn = Fy, 284.8 kip-in on the full section):
// the effective modulus written is the one at Fy, the section capacity's.
// The example stops there; the beam's distortional strength, worked by hand,
// is lower and becomes the member capacity. The simplified equations (in
// range: p = bo D/(ho t) = 2.857, kd = 0.6 p^0.7 = 1.2511, Fd = kd pi²
// 29500/10.92 (0.105/4)² = 22.986 ksi, Mnd 187.54 kip-in) lie under the
// rational analysis the clause allows in lieu of them, which is taken: the
// flange-and-web rotational stiffness model, 43.355 ksi at a half-wavelength
// of 759.0 mm (the tests' numpy strips there 47.8 ksi, above it), r =
// sqrt(Fd/Fy) = 1.09741, Mnd = (1 - 0.22 r) r Sf Fy = 237.05 kip-in.
TEST(AisiPublished, LippedChannelBeamWithoutLateralBuckling)
{
    const std::string dims = mm(12) + " " + mm(4) + " " + mm(0.9) + " " + mm(0.1875) + " " + mm(0.105) + " " +
                             std::to_string(36 * ksi) + " " + std::to_string(58 * ksi);
    const std::string member = mm(60) + " " + mm(60) + " 1.32";
    const std::string props = published_props(2.20, (12 - 0.105) / 2, 4.65, 1.39, 2.63, 0.00808, 122, 7.91);
    const std::vector<std::string> w = words(capacities(lsd, "LC", dims, member, props));
    ASSERT_GE(w.size(), 13u);
    const double ms = number(w[5]) / 0.9, mb = number(w[6]) / 0.85, ze = number(w[12]);
    EXPECT_NEAR(ze * 36 * ksi, ms, 0.001 * ms);  // Fc = Fy
    EXPECT_LE(ms / (inch * kip), 284.8);
    EXPECT_GT(ms / (inch * kip), 0.85 * 284.8);
    EXPECT_NEAR(mb / (inch * kip), 237.05, 0.002 * 237.05);
}

// Design-manual examples written for S100-07, converted exactly (1 in = 25.4
// mm, 1 ksi = 6.894757 MPa), through the section calculator's own
// properties. Gross properties within 0.5 %, x0 and r0 within 1 %.
struct published_section {
    const char *name;
    double d, b, lip, ri, t, fy, fu;  // inches and ksi
};

const published_section stud{"362S162-54", 3.625, 1.625, 0.5, 0.0849, 0.0566, 50, 65};
const published_section channel_9{"9CS2.5x059", 9, 2.5, 0.773, 0.1875, 0.059, 55, 70};
const published_section joist{"800S200-54", 8, 2, 0.625, 0.0849, 0.0566, 50, 65};

std::string published_dims(const published_section &s)
{
    return mm(s.d) + " " + mm(s.b) + " " + mm(s.lip) + " " + mm(s.ri) + " " + mm(s.t) + " " +
           std::to_string(s.fy * ksi) + " " + std::to_string(s.fu * ksi);
}

// The properties record and the LRFD capacity line of a section.
std::pair<std::vector<double>, std::vector<double>> published_run(const published_section &s, const std::string &member)
{
    Text props, caps;
    EXPECT_EQ(VdCode(lrfd, "LC", published_dims(s).c_str(), member.c_str(), &props.t, &caps.t), VD_OK) << s.name;
    std::vector<double> p;
    for (const std::string &w : words(props.str()))
        p.push_back(number(w));
    return {p, values_of(caps.str(), "LC")};
}

TEST(AisiPublished, GrossPropertiesOfTheManualSections)
{
    struct value {
        int word;
        double published, power, tolerance;  // in^power; relative tolerance
    };
    const struct {
        const published_section *section;
        std::vector<value> values;
    } cases[] = {
        {&stud,
         {{1, 0.422, 2, 0.005},
          {5, 0.873, 4, 0.005},
          {6, 0.154, 4, 0.005},
          {7, 1.44, 1, 0.005},
          {8, 0.605, 1, 0.005},
          {9, 1.28, 1, 0.01},
          {11, 2.02, 1, 0.01},
          {12, 0.000451, 4, 0.005},
          {13, 0.457, 6, 0.005},
          {14, 0.482, 3, 0.005}}},
        {&channel_9,
         {{1, 0.881, 2, 0.005},
          {5, 10.3, 4, 0.005},
          {14, 2.29, 3, 0.005},
          {6, 0.698, 4, 0.005},
          {12, 0.00102, 4, 0.005},
          {13, 11.9, 6, 0.005}}},
    };
    for (const auto &c : cases) {
        const std::vector<double> p = published_run(*c.section, "1000 1000 1").first;
        ASSERT_EQ(p.size(), 21u);
        for (const value &v : c.values)
            EXPECT_NEAR(p[v.word] / std::pow(inch, v.power), v.published, v.tolerance * v.published)
                << c.section->name << " word " << v.word;
    }
    // The same stud as published in SI.
    const std::vector<double> p = published_run(stud, "1000 1000 1").first;
    ASSERT_EQ(p.size(), 21u);
    const double si[][2] = {{1, 272}, {5, 363370}, {6, 64100}, {12, 188}, {13, 1.22721e8}};
    for (const auto &v : si)
        EXPECT_NEAR(p[static_cast<int>(v[0])], v[1], 0.005 * v[1]) << "SI word " << v[0];
    EXPECT_NEAR(p[9], 32.59, 0.01 * 32.59);
}

// The stud as a column, KxLx 120 in, KyLy = KtLt 60 in: published Fn 16.3
// ksi and Pn 6.75 kips, with Ae 0.414 in² at Fn (B2.1). Within 2 %: the
// library's round-corner properties put x0 0.7 % and r0 0.7 % above the
// manual's.
TEST(AisiPublished, StudColumnWithTheStandardsModuli)
{
    const std::vector<double> c = published_run(stud, mm(120) + " " + mm(60) + " 1").second;
    ASSERT_EQ(c.size(), 13u);
    EXPECT_NEAR(c[3] / 0.85 / kip, 6.75, 0.02 * 6.75);
    EXPECT_NEAR(c[10] / (inch * inch), 0.414, 0.005 * 0.414);
}

// 9CS2.5x059: shear Vn 3.44 kips; interior-one-flange web crippling 2.96
// kips over a 5 in bearing, which the library's 75 mm bearing reaches through
// the bearing term (1 + 0.14 sqrt(N/t)) of that case. The crippling takes the
// inside bend radius R (the centre-line radius put it about 5 % low).
// The web buckles in shear elastically, where E counts: h = 9 - 2 (0.1875 +
// 0.059) = 8.507 in, h/t = 144.2 above 1.51 sqrt(E kv / Fy) = 1.51 x 53.5 =
// 80.8, so Vn = 0.904 E kv t^3 / h = 0.904 x 29500 x 5.34 x 0.059^3 / 8.507 =
// 3.438 kips (3.381 on 200000 MPa, 1.7 % low).
TEST(AisiPublished, ChannelShearAndWebCrippling)
{
    const std::vector<double> c = published_run(channel_9, "1000 1000 1").second;
    ASSERT_EQ(c.size(), 13u);
    EXPECT_NEAR(c[0] / 0.95 / kip, 3.438, 0.003 * 3.438);
    const double t = 0.059 * inch;
    const double to_5in = (1 + 0.14 * std::sqrt(5 * inch / t)) / (1 + 0.14 * std::sqrt(75 / t));
    EXPECT_NEAR(c[9] / 0.9 / kip * to_5in, 2.96, 0.02 * 2.96);
}

// 800S200-54 joist: Se at Fy 1.50 in³ (the web's ho/bo = D/B = 4 keeps it
// on the first set of equations), local Mn 75.0 kip-in, My 82.0 kip-in.
TEST(AisiPublished, JoistLocalBendingStrength)
{
    const auto [p, c] = published_run(joist, mm(24) + " " + mm(24) + " 1");
    ASSERT_EQ(c.size(), 13u);
    const double mn = c[4] / 0.95 / (kip * inch);
    EXPECT_NEAR(mn, 75.0, 0.02 * 75.0);
    EXPECT_NEAR(mn / 50.0, 1.50, 0.02 * 1.50);
    EXPECT_NEAR(p[14] / std::pow(inch, 3) * 50.0, 82.0, 0.005 * 82.0);
}

// 800S200-54 joist without sheathing: published distortional Mn 49.8
// kip-in, by the simplified equations (p = bo D/(ho t) = 2.760, kd = 0.6
// p^0.7 = 1.2214, Fd 26.08 ksi). The clause allows a rational elastic
// buckling analysis in lieu of them, which gives more and is taken: the
// flange-and-web rotational stiffness model 46.497 ksi at a half-wavelength
// of 492.4 mm (the tests' numpy strips there 51.7 ksi, their least over the
// half-wavelengths 52.5), r = sqrt(Fd/Fy) = 0.96433, Mnd = (1 - 0.22 r) r My
// = 0.75975 My = 62.30 kip-in with the published My 82.0. It still governs
// over the local 75.0 kip-in and over lateral buckling (braced at 24 in), so
// it is the member moment of both signs, above the published figure.
TEST(AisiPublished, JoistDistortionalStrengthGoverns)
{
    const std::vector<double> c = published_run(joist, mm(24) + " " + mm(24) + " 1").second;
    ASSERT_EQ(c.size(), 13u);
    EXPECT_NEAR(c[5] / 0.9 / (kip * inch), 62.30, 0.005 * 62.30);
    EXPECT_GT(c[5] / 0.9 / (kip * inch), 49.8);
    EXPECT_EQ(c[7], c[5]);
    EXPECT_GT(c[4] / 0.95 / (kip * inch), 74.0);  // the section moment stays local
}

// Distortional column strength of the 362S162-54 stud at KL 12 in, where
// flexural buckling is far off. By hand: the simplified equations (in
// range: p = bo D/(ho t) = 1.625 x 0.5/(3.625 x 0.0566) = 3.9600, kd = 0.1
// p^1.4 = 0.68672, Fd = kd pi² 29500/10.92 (0.0566/1.625)² = 22.213 ksi,
// Pnd 10.975 kips) lie far under the rational analysis the clause allows in
// lieu of them, which is taken: the lesser of the flange-and-web rotational
// stiffness model, 57.625 ksi at a half-wavelength of 337.6 mm, and the
// strips there, the tests' numpy strips 55.53 ksi (their lowest mode, the
// junctions moving 1.7 times as much as the plates bend: distortional); r =
// (Fd/Fy)^0.6 = 1.0650, Pnd = (1 - 0.25 r) r A Fy = 16.49 kips with A 0.422
// in². Within 1.5 %: the library's strips lie within 2 % of the numpy ones.
TEST(AisiDistortional, ShortStudColumn)
{
    const std::vector<double> c = published_run(stud, mm(12) + " " + mm(12) + " 1").second;
    ASSERT_EQ(c.size(), 13u);
    EXPECT_NEAR(c[3] / 0.85 / kip, 16.49, 0.015 * 16.49);
    EXPECT_GT(c[3] / 0.85 / kip, 10.975);
}

// A section outside the range of the simplified equations (ho/t = 250/1.2 =
// 208 > 200) takes the least of the flange-and-web rotational stiffness
// model and the section's strips: the clauses allow the simplified
// equations only within their range, and there they lie far under a
// rational analysis (p = bo D/(ho t) = 75 x 18/(250 x 1.2) = 4.5, pi² E/10.92
// (t/bo)² = 47.060 MPa: the column's kd = 0.1 p^1.4 = 0.82129, 38.651 MPa,
// Pnd 49906 N, which this record took when the simplified equations were
// applied everywhere). By hand, E = 203395.3, fy 450, A = 513.114 mm², Zx =
// 38191.0 mm³: the column's stiffness model gives 72.759 MPa at Lcr 867.4
// mm, the tests' numpy strips there 63.221 MPa on E 200000 (its lowest mode,
// the junctions moving 0.84 times as much as the plates bend:
// distortional), 64.294 MPa on E: r = (Fd/fy)^0.6 = 0.31115, Pnd = (1 - 0.25
// r) r A fy = 66257 N; the beam's stiffness model 162.454 MPa (the strips'
// above it), sqrt(Fd/fy) = 0.60084, Mnd = (1 - 0.22 x 0.60084) 0.60084 Zx
// fy = 8.96107e6 N mm. Both govern at 500 mm, and the beam's strength takes
// its own factor in the limit states design (0.85 where the member moment
// takes 0.90). The library's strips lie within 2 % above the finer ones.
TEST(AisiDistortional, DeepChannelOutsideTheSimplifiedRange)
{
    const char *const dims = "250 75 18 1.5 1.2 450 500";
    const struct {
        const char *code;
        double phi_c, phi_d;
    } cases[] = {{lrfd, 0.85, 0.9}, {lsd, 0.8, 0.85}, {asd, 1 / 1.8, 1 / 1.67}};
    for (const auto &c : cases) {
        Text props, caps;
        ASSERT_EQ(VdCode(c.code, "LC", dims, "500 500 1", &props.t, &caps.t), VD_OK);
        const std::vector<double> v = values_of(caps.str(), "LC");
        EXPECT_NEAR(v[3], c.phi_c * 66257, 0.01 * 66257) << c.code;
        EXPECT_NEAR(v[5], c.phi_d * 8.96107e6, 0.002 * 8.96107e6) << c.code;
        EXPECT_EQ(v[7], v[5]) << c.code;
    }
}

// --- The web rule's depth-to-flange ratio -----------------------------------

// The section and member moments (words 5 and 6) of a member D deep.
std::pair<double, double> moments_at(const char *code, const char *shape, const char *dims_after_depth, double depth,
                                     const char *member)
{
    char dims[160];
    std::snprintf(dims, sizeof dims, "%.10g %s", depth, dims_after_depth);
    Text props, caps;
    EXPECT_EQ(VdCode(code, shape, dims, member, &props.t, &caps.t), VD_OK) << shape << " " << dims;
    const std::vector<double> v = values_of(caps.str(), shape);
    return {v[4], v[5]};
}

// A web under a stress gradient takes b2 = be/2 (or be - b1) up to ho/bo 4
// and be/(1 + psi) - b1 beyond, ho and bo the web's and the compression
// flange's out-to-out widths: D/B of every shape, the nested Z's two sheets
// counted once. Each member is swept in D across 4 B and across where
// ratios taken on other widths would switch (the nested Z's (D + t)/(B + t)
// with its two sheets' t, the centre lines' (D - t)/(B - t) of the box and
// (D - t)/(B - t/2) of the channel): its moments fall at 4 B alone.
TEST(AisiSections, WebRuleSwitchesAtFourTimesTheFlangeOutToOut)
{
    const char *const beam = "3000 1500 1", *const long_beam = "3000 3000 1";
    const struct {
        const char *code, *shape, *dims;  // after the depth
        double b, t, ri;
        const char *member;
    } cases[] = {
        {lrfd, "ZB", "69 12 0.92 0.84 489 489", 69, 0.84, 0.92, long_beam},
        {csa, "ZB", "69 12 0.92 0.84 489 489", 69, 0.84, 0.92, long_beam},
        {lrfd, "ZB", "50 12 1 0.6 450 450", 50, 0.6, 1, beam},
        {lrfd, "BX", "50 0 1 0.6 450 450", 50, 0.6, 1, beam},
        {lrfd, "OC", "50 0 1 0.6 450 450", 50, 0.6, 1, beam},
        {lrfd, "OB", "50 0 1 0.6 450 450", 50, 0.6, 1, beam},
        {lrfd, "LC", "50 12 1 0.6 450 450", 50, 0.6, 1, beam},
    };
    for (const auto &c : cases) {
        const double switch_depth = 4 * c.b;
        // From below the centre lines' switch to beyond the nested Z's and
        // the lapped pair's ((D - t)/(B + ri), 4 B + 4 ri + t).
        const double from = switch_depth - 4 * c.t, to = switch_depth + 4 * c.ri + 6 * c.t;
        const int steps = 600;
        double at_switch = 0, elsewhere = 0, near = 1e9;
        std::pair<double, double> before = moments_at(c.code, c.shape, c.dims, from, c.member);
        for (int i = 1; i <= steps; ++i) {
            const double d0 = from + (to - from) * (i - 1) / steps, d = from + (to - from) * i / steps;
            const std::pair<double, double> m = moments_at(c.code, c.shape, c.dims, d, c.member);
            const double step =
                std::max(std::fabs(m.first / before.first - 1), std::fabs(m.second / before.second - 1));
            if (d0 <= switch_depth && d > switch_depth) {
                at_switch = std::min(m.first / before.first, m.second / before.second) - 1;
                near = d;
            } else {
                elsewhere = std::max(elsewhere, step);
            }
            before = m;
        }
        EXPECT_LT(at_switch, -0.001) << c.code << " " << c.shape << " at D " << near;
        EXPECT_LT(elsewhere, 0.0005) << c.code << " " << c.shape;
    }
    // The record the nested Z's sweep was found on: B 69, D 278.52 to
    // 278.6 lies beyond D/B 4 and its moments move by hundredths of a per
    // cent (before, the web took ho/bo 4's widths up to D 278.52 and the
    // member moment fell 5.97 % there).
    const auto a = moments_at(lrfd, "ZB", "69 12 0.92 0.84 489 489", 278.52, long_beam);
    const auto b = moments_at(lrfd, "ZB", "69 12 0.92 0.84 489 489", 278.6, long_beam);
    EXPECT_NEAR(b.second / a.second, 1.0, 0.0005);
}

// --- Degenerate records ----------------------------------------------------

TEST(AisiDegenerate, BadRecordsGiveAWellFormedResult)
{
    const char *const dims[] = {"",
                                "0 0 0 0 0 0 0 0",
                                "100 50 15 2 1.5",
                                "100 50 15 2 -1.5 450 500 10",
                                "100 50 15 200 1.5 450 500 10",
                                "nan nan nan nan nan nan nan nan",
                                "1e308 1e308 1e308 1e308 1e308 1e308 1e308 1e308",
                                "100 50 15 2 1.5 -450 500 -50"};
    const char *const members[] = {"", "0 0 0", "-3000 1500 1", "3000 1500 1"};
    const std::string props[] = {"", "1 2 3", lines[0].props, small_lc_props};
    for (const char *shape : all_shapes)
        for (const char *d : dims)
            for (const char *m : members)
                for (const std::string &p : props) {
                    const std::string caps = capacities(lrfd, shape, d, m, p, true);
                    if (caps == "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0")
                        continue;  // fewer than seven dimension words
                    const std::vector<std::string> w = words(caps);
                    ASSERT_EQ(w.size(), 14u) << shape << " [" << d << "] [" << m << "] " << caps;
                    EXPECT_EQ(w[0], std::string("US-") + shape);
                    for (std::size_t i = 1; i < 14; ++i) {
                        const bool digits = !w[i].empty() && w[i].find_first_not_of("0123456789") == std::string::npos;
                        EXPECT_TRUE(digits || w[i] == "invalid") << shape << " [" << d << "] " << caps;
                    }
                }
}

}  // namespace
}  // namespace aisi_checks

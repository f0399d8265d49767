// Every word of every shape's property record against the independent
// thin-walled integrator, for random sound dimensions. Each shape is traced
// on its centre line with round corners of the inside radius, and again
// with square corners for the words the library takes on the square-corner
// lines. A word the library takes on a stated simplification is named, with
// the reason, in the shape's table instead of being compared.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "ZeltCodes.h"
#include "section_traces.h"
#include "thin_wall_section.h"
#include "zeltcodes_test_text.h"

// A namespace of its own: this file's constants and helpers share a program with the other tests' ones.
namespace property_checks {
namespace {

using thin_wall::path;
using thin_wall::point;
using thin_wall::properties;
using zeltcodes_test::Text;

using namespace section_traces;

// What a word is compared with, from the round-corner and the
// square-corner integration.
using word_value = std::function<double(const properties &round, const properties &square)>;

using tracer = std::function<std::vector<path>(const dims &)>;

// One row of the check's table. A word index below word_count that is in neither common_words,
// `words` nor `stated` is silently left uncompared, so a new row must account for each of them;
// word 12 is the exception, since the test adds it. An entry in `stated` wins over the other two:
// LN's word 5 is skipped although common_words supplies it.
struct shape_model {
    // Trailing arguments have defaults so that most rows can stop after `words`. `square` is not a
    // parameter, which is why shape_models() fills it in after the table is built.
    shape_model(const char *code, tracer trace_, std::map<int, word_value> words_,
                std::map<int, const char *> stated_ = {}, tracer torsion_ = {}, int word_count_ = 21)
        : shape(code),
          trace(std::move(trace_)),
          words(std::move(words_)),
          stated(std::move(stated_)),
          torsion(std::move(torsion_)),
          word_count(word_count_)
    {}
    const char *shape;
    tracer trace;
    // Keyed by the zero-based position of the word in the record that VdProp writes.
    std::map<int, word_value> words;     // words compared besides the common ones
    std::map<int, const char *> stated;  // words left on a stated simplification, with the reason
    // Empty means that J comes from the same round-corner trace as the other words.
    tracer torsion;                      // paths for J when not `trace`
    // Both the exact length expected of the record and the limit for comparison: with LO's 18, the
    // common words 18 to 20 are passed over.
    int word_count;
    tracer square = {};  // the square-corner paths when not `trace` with a corner of no radius
};

// The common words: area, mass, length, second moments, radii of gyration,
// J, moduli to the farthest face and the square-corner area and moments.
std::map<int, word_value> common_words(double t)
{
    // The thickness is captured by value because these functions outlive the call. Words 18 to 20
    // read the second argument, the square-corner integration; the others here read the
    // round-corner one.
    return {
        {0, [t](const properties &g, const properties &) { return g.area / t; }},
        {1, [](const properties &g, const properties &) { return g.area; }},
        {2, [](const properties &g, const properties &) { return 0.00785 * g.area; }},
        {5, [](const properties &g, const properties &) { return g.ix; }},
        {6, [](const properties &g, const properties &) { return g.iy; }},
        {7, [](const properties &g, const properties &) { return std::sqrt(g.ix / g.area); }},
        {8, [](const properties &g, const properties &) { return std::sqrt(g.iy / g.area); }},
        {14, [](const properties &g, const properties &) { return g.ix / g.outer_y; }},
        {15, [](const properties &g, const properties &) { return g.iy / g.outer_x; }},
        {18, [](const properties &, const properties &s) { return s.area; }},
        {19, [](const properties &, const properties &s) { return s.ix; }},
        {20, [](const properties &, const properties &s) { return s.iy; }},
    };
}

const word_value centroid_x = [](const properties &g, const properties &) { return g.cx; };
const word_value centroid_y = [](const properties &g, const properties &) { return g.cy; };
// Distance from the centroid to the trace's far side, for words not measured from the trace's
// origin. The channel traces put the web centre line on zero, so there the plain centroid
// coordinate serves instead.
const word_value reach_x = [](const properties &g, const properties &) { return g.xmax - g.cx; };
const word_value reach_y = [](const properties &g, const properties &) { return g.ymax - g.cy; };
// An expected zero is still compared: agrees() then allows the library 0.002 either way.
const word_value zero = [](const properties &, const properties &) { return 0.0; };
// The sign is dropped because it depends only on which way the trace faces; the beta words below
// keep theirs.
const word_value square_x0 = [](const properties &, const properties &s) { return std::fabs(s.x0); };
const word_value square_y0 = [](const properties &, const properties &s) { return std::fabs(s.y0); };
const word_value square_iw = [](const properties &, const properties &s) { return s.iw; };
const word_value square_beta_x = [](const properties &, const properties &s) { return s.beta_x; };
// The hemmed U's record takes y from the web towards the folds; its trace
// has the web on top.
const word_value square_beta_x_turned = [](const properties &, const properties &s) { return -s.beta_x; };
const word_value square_beta_y = [](const properties &, const properties &s) { return s.beta_y; };
// Polar radius of gyration about the shear centre: the squared centroidal radii plus the squared
// distance between the two centres.
const word_value square_r01 = [](const properties &, const properties &s) {
    return std::sqrt(s.x0 * s.x0 + s.y0 * s.y0 + (s.ix + s.iy) / s.area);
};
// The same radius with the shear centre on the centroid. It goes with shapes whose words 9 and 10
// are expected to be zero, and does not use the integrator's own shear centre.
const word_value polar_r01 = [](const properties &, const properties &s) { return std::sqrt((s.ix + s.iy) / s.area); };

std::vector<shape_model> shape_models()
{
    const auto lc = [](const dims &d) { return std::vector{lipped_channel(d[0], d[1], d[2], d[3], d[4])}; };
    // The lip d[2] is skipped here but still stands in the text given to VdProp, as the dimension
    // words keep their positions for every shape.
    const auto oc = [](const dims &d) { return std::vector{plain_channel(d[0], d[1], d[3], d[4])}; };
    const auto zd = [](const dims &d) { return std::vector{lipped_z(d[0], d[1], d[2], d[3], d[4])}; };
    // The two nested sheets are traced as one strip of double thickness, whose centre line is the
    // contact surface at radius ri + t.
    const auto zb = [](const dims &d) { return std::vector{lipped_z(d[0], d[1], d[2], d[3], 2 * d[4])}; };
    // The pair builders also take the whole of d, because the clear gap is d[7]. With a gap of 10
    // and t = 2, back_to_back puts the web centre lines at +6 and -6, so the web faces stand 5 off
    // the axis.
    const auto ld = [](const dims &d) { return back_to_back(lipped_channel(d[0], d[1], d[2], d[3], d[4]), d); };
    const auto od = [](const dims &d) { return back_to_back(plain_channel(d[0], d[1], d[3], d[4]), d); };
    const auto lh = [](const dims &d) { return toe_to_toe(lipped_channel(d[0], d[1], d[2], d[3], d[4]), d); };
    const auto oh = [](const dims &d) { return toe_to_toe(plain_channel(d[0], d[1], d[3], d[4]), d); };
    // Adapts a trace function that returns one path to the tracer signature, which wants a vector
    // of paths.
    const auto single = [](path (*f)(const dims &)) { return [f](const dims &d) { return std::vector{f(d)}; }; };
    const char *const closed_box_j = "J of the closed box on its outside dimensions";
    const char *const closed_iw = "zero: the warping of the closed cell is left out";
    std::vector<shape_model> models{
        {"LC",
         lc,
         {{3, centroid_x},
          {4, reach_y},
          {9, square_x0},
          {10, zero},
          {11, square_r01},
          {13, square_iw},
          {16, zero},
          {17, square_beta_y}}},
        {"LE",
         [lc](const dims &d) { return mapped(lc(d), swap_xy); },
         {{3, reach_x},
          {4, centroid_y},
          {9, zero},
          {10, square_y0},
          {11, square_r01},
          {13, square_iw},
          {16, square_beta_x},
          {17, zero}}},
        {"OC",
         oc,
         {{3, centroid_x},
          {4, reach_y},
          {9, square_x0},
          {10, zero},
          {11, square_r01},
          {13, square_iw},
          {16, zero},
          {17, square_beta_y}}},
        {"OE",
         [oc](const dims &d) { return mapped(oc(d), swap_xy); },
         {{3, reach_x},
          {4, centroid_y},
          {9, zero},
          {10, square_y0},
          {11, square_r01},
          {13, square_iw},
          {16, square_beta_x},
          {17, zero}}},
        {"ZD",
         zd,
         {{3, reach_x}, {4, reach_y}, {9, zero}, {10, zero}, {11, polar_r01}, {13, square_iw}, {16, zero}, {17, zero}}},
        {"ZB",
         zb,
         {{3, reach_x}, {4, reach_y}, {9, zero}, {10, zero}, {11, polar_r01}, {13, square_iw}, {16, zero}, {17, zero}},
         {},
         // Two sheets nested in contact twist each on its own.
         [zb](const dims &d) {
             // The torsion constant of a thin strip grows with the cube of its thickness. Per unit
             // length the merged strip would give (2t)³/3 = 8t³/3, while two separate sheets give
             // 2t³/3, a quarter of it. Both copies may lie on the same line, since J depends on
             // length and thickness and not on position.
             const path one = zb(d).front().with_thickness(d[4]);
             return std::vector{one, one};
         }},
        {"LB",
         boxed_lipped_pair,
         {{3, reach_x}, {4, reach_y}, {9, zero}, {10, zero}, {11, polar_r01}, {16, zero}, {17, zero}},
         {{12, closed_box_j}, {13, closed_iw}}},
        {"LF",
         [](const dims &d) { return mapped(boxed_lipped_pair(d), swap_xy); },
         {{3, reach_x}, {4, reach_y}, {9, zero}, {10, zero}, {11, polar_r01}, {16, zero}, {17, zero}},
         {{12, closed_box_j}, {13, closed_iw}}},
        {"OB",
         boxed_plain_pair,
         {{3, reach_x}, {4, reach_y}, {9, zero}, {10, zero}, {11, polar_r01}, {16, zero}, {17, zero}},
         {{12, closed_box_j}, {13, closed_iw}}},
        {"OF",
         [](const dims &d) { return mapped(boxed_plain_pair(d), swap_xy); },
         {{3, reach_x}, {4, reach_y}, {9, zero}, {10, zero}, {11, polar_r01}, {16, zero}, {17, zero}},
         {{12, closed_box_j}, {13, closed_iw}}},
        {"BX",
         single(box),
         {{3, reach_x}, {4, reach_y}, {9, zero}, {10, zero}, {11, polar_r01}, {16, zero}, {17, zero}},
         {{12, "J on the square-corner centre-line rectangle"}, {13, closed_iw}}},
        {"LD",
         ld,
         {{3, reach_x}, {4, reach_y}, {9, zero}, {10, zero}, {11, polar_r01}, {16, zero}, {17, zero}},
         {{13, "each channel warping about its own shear centre: its own test"}}},
        {"LH",
         lh,
         {{3, reach_x}, {4, reach_y}, {9, zero}, {10, zero}, {11, polar_r01}, {13, square_iw}, {16, zero}, {17, zero}}},
        {"OD",
         od,
         {{3, reach_x}, {4, reach_y}, {9, zero}, {10, zero}, {11, polar_r01}, {13, square_iw}, {16, zero}, {17, zero}}},
        {"OH",
         oh,
         {{3, reach_x}, {4, reach_y}, {9, zero}, {10, zero}, {11, polar_r01}, {16, zero}, {17, zero}},
         {{13, "the pair's closed-form warping constant"}}},
        {"LN",
         single(angle),
         {{3, centroid_x},
          {4, centroid_y},
          {9, square_x0},
          {10, square_y0},
          {11, square_r01},
          {13, zero},
          {16, zero},
          {17, zero}},
         {{5, "Ix and Iy about the legs' directions"}}},
        {"LO",
         closed_lipped_channel,
         {{3, centroid_x}, {4, reach_y}, {9, zero}, {10, zero}, {16, zero}, {17, zero}},
         {{11, "from the round-corner radii of gyration"}, {12, closed_box_j}, {13, closed_iw}},
         {},
         18},
        {"UC",
         single(hemmed_u),
         {{3, reach_x}, {9, zero}, {11, square_r01}, {16, square_beta_x_turned}, {17, zero}},
         {{4, "measured from the web"},
          {10, "the shear centre of an effective plain channel"},
          {11, "from the shear centre of an effective plain channel"},
          {13, "the warping constant of an effective plain channel"}}},
        {"TH",
         single(top_hat),
         {{3, reach_x}, {9, zero}, {10, square_y0}, {11, square_r01}, {13, square_iw}, {16, square_beta_x}, {17, zero}},
         {{4, "measured from the top plate"}}},
        {"TM",
         single(lipped_top_hat),
         {{3, reach_x}, {9, zero}, {10, square_y0}, {11, square_r01}, {13, square_iw}, {16, square_beta_x}, {17, zero}},
         {{4, "measured from the top plate"}}},
    };
    for (shape_model &m : models) {
        // Setting the radius to -t/2 would move this pair's webs, because their offset (B + ri)/2
        // contains the radius. For B = 50, ri = 2, t = 1 the webs belong at 26 from the axis, but
        // the zero-radius trace would put them at 24.75. OB and OF therefore need a square trace
        // of their own.
        if (std::string(m.shape) == "OB")
            m.square = boxed_plain_pair_square;
        if (std::string(m.shape) == "OF")
            m.square = [](const dims &d) { return mapped(boxed_plain_pair_square(d), swap_xy); };
    }
    return models;
}

// Uses EXPECT rather than ASSERT because gtest's fatal assertions need a function returning void.
// A failure is recorded but the vector still comes back, possibly with the wrong length, so
// callers check its size before indexing.
std::vector<double> record_numbers(const std::string &shape, const std::string &text, std::size_t count)
{
    Text record;
    EXPECT_EQ(VdProp(shape.c_str(), text.c_str(), &record.t), VD_OK) << shape << " " << text;
    std::vector<double> out;
    for (const std::string &w : zeltcodes_test::words(record.str()))
        out.push_back(std::strtod(w.c_str(), nullptr));
    EXPECT_EQ(out.size(), count) << shape << " " << text;
    return out;
}

// Random sound dimensions: t 0.75-3, ri 0.5t-2.5t, flats well above t.
dims random_dimensions(std::mt19937 &random)
{
    // The distribution is rebuilt for each draw, so the generator holds all the state and the
    // order of the draws below fixes the section. The standard leaves the distribution's algorithm
    // open, so another standard library may produce other sections from the same seed.
    const auto in = [&random](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); };
    const double t = in(0.75, 3), ri = in(0.5, 2.5) * t;
    const double corner = ri + t;
    // The lower bound leaves room for more than one corner: the lipped top hat uses this word as
    // its bottom flange with a corner at each end, and 3 * corner + 6t still leaves a flat of
    // corner + 6t there.
    const double lip = in(3 * corner + 6 * t, 3 * corner + 20 * t);
    const double width = in(lip + 4 * corner + 10 * t, lip + 4 * corner + 60 * t);
    const double depth = in(std::max(2 * lip, width) + 4 * corner + 10 * t, 350);
    // The order must match the indices the traces use. They read words 0 to 4 and the gap in word
    // 7; words 5 and 6 matter only to the library.
    return {depth, width, lip, ri, t, 450, 500, in(0, 40)};
}

std::string dimension_text(const dims &d)
{
    std::string text;
    char buffer[64];
    for (double v : d) {
        // Six decimals keep the rounding of the text far below the tolerance, so the library and
        // the traces work on practically the same section.
        std::snprintf(buffer, sizeof buffer, "%.6f ", v);
        text += buffer;
    }
    return text;
}

// The tolerance of a word: the corner arcs enter the library as the
// three-decimal constants 0.637 and 0.149, so values agree to about 0.1 %.
constexpr double tolerance = 2e-3;

bool agrees(double library, double expected)
{
    // Relative above 1 and absolute below it: an expected 5000 allows a difference of 10, an
    // expected 0 or 0.5 allows 0.002. A NaN on either side makes the comparison false and so fails
    // the word.
    const double scale = std::max(std::fabs(expected), 1.0);
    return std::fabs(library - expected) <= tolerance * scale;
}

TEST(SectionPropertyCheck, EveryWordOfEveryShapeAgreesWithTheIntegrator)
{
    // One generator runs through all shapes in table order, so inserting a row or changing the
    // number of rounds changes the sections that later shapes get.
    std::mt19937 random(29);
    // The variable only has to exist; its value is not looked at.
    const bool show = std::getenv("ZC_SHOW_CHECK") != nullptr;
    for (const shape_model &model : shape_models()) {
        for (int round = 0; round < 12; ++round) {
            const dims d = random_dimensions(random);
            const std::string text = dimension_text(d);
            // ZB is traced at double thickness, and this t must match it twice: in word 0, area
            // over t, and in the zero radius below. With d[4] = 1.5, t is 3 and the radius word
            // -1.5, so lipped_z gets r = -1.5 + 3/2 = 0.
            const double t = std::string(model.shape) == "ZB" ? 2 * d[4] : d[4];
            dims square_d = d;
            // Halving is exact in floating point, so r comes out as exactly 0, which hemmed_u
            // relies on to choose its square-fold branch.
            square_d[3] = -t / 2;  // a corner of no radius on the centre line
            const properties g = thin_wall::integrate(model.trace(d));
            // A square tracer of its own gets the real dimensions d, since it needs the true
            // inside radius to place the webs.
            const properties s = thin_wall::integrate(model.square ? model.square(d) : model.trace(square_d));
            properties torsion = g;
            if (model.torsion)
                torsion = thin_wall::integrate(model.torsion(d));
            const std::vector<double> rec = record_numbers(model.shape, text, model.word_count);
            // The wrong length has already been reported by record_numbers; going on would index
            // past the end of rec.
            if (rec.size() != static_cast<std::size_t>(model.word_count))
                continue;
            std::map<int, word_value> words = common_words(t);
            for (const auto &[word, value] : model.words)
                words[word] = value;
            // Set last, so it would override a word 12 in the model's own map; a shape opts out of
            // the J comparison through `stated`. The reference to torsion holds because both live
            // only for this round.
            words[12] = [&torsion](const properties &, const properties &) { return torsion.j; };
            for (const auto &[word, value] : words) {
                if (word >= model.word_count || model.stated.count(word))
                    continue;
                const double expected = value(g, s);
                if (show)
                    std::printf("%s %2d %16.6f %16.6f %+8.3f%%\n", model.shape, word, rec[word], expected,
                                expected == 0 ? 0.0 : 100 * (rec[word] / expected - 1));
                EXPECT_TRUE(agrees(rec[word], expected)) << model.shape << " " << text << " word " << word
                                                         << ": library " << rec[word] << ", integrator " << expected;
            }
        }
    }
}

// The boxed plain pairs whose rounder corners pulled the webs inwards on the
// square-corner lines: the worked record and two random sections.
TEST(SectionPropertyCheck, BoxedPlainPairsKeepTheirWebsOnTheSquareCornerLines)
{
    Text worked;
    ASSERT_EQ(VdProp("OB", "100 50 0 2 1", &worked.t), VD_OK);
    // The figure follows from the square-corner lines: webs 99 long at 26 from the axis give 2 *
    // 99 * 26² = 133848, plus 16.5 for their own thickness, and four flanges of 49.5 centred 1.25
    // off the axis give about 40738.5, together 174603.
    EXPECT_NEAR(std::strtod(zeltcodes_test::words(worked.str())[20].c_str(), nullptr) / 174603.0, 1.0, 5e-3);
    struct pair_case {
        const char *shape;
        dims d;
        // OB's webs stand off the y axis, so this is Iy, word 20. OF is the same section with x
        // and y swapped, which makes it Ix, word 19.
        int word;  // the second moment across the webs
    };
    for (const pair_case &c : {pair_case{"OB", {100, 50, 0, 2, 1}, 20}, pair_case{"OB", {273.1, 54, 0, 5.23, 2.48}, 20},
                               pair_case{"OF", {298.6, 59.5, 0, 7.18, 2.88}, 19}}) {
        std::vector<path> square = boxed_plain_pair_square(c.d);
        if (std::string(c.shape) == "OF")
            square = mapped(square, swap_xy);
        const properties s = thin_wall::integrate(square);
        const std::vector<double> rec = record_numbers(c.shape, dimension_text(c.d), 21);
        ASSERT_EQ(rec.size(), 21u);
        EXPECT_NEAR(rec[c.word] / (c.word == 20 ? s.iy : s.ix), 1.0, 5e-3) << c.shape << " " << dimension_text(c.d);
        EXPECT_NEAR(rec[11] / std::sqrt((s.ix + s.iy) / s.area), 1.0, 5e-3) << c.shape << " r01";
    }
}

// The spaced lipped pair's channels are held apart at intervals: each warps
// about its own shear centre, and the pair's constant is twice a single
// channel's. The published pair 2 x 9CS2.5x059 (inches: 9 2.5 0.773, inside
// radius 0.0885, t 0.059) gives Cw 23.8 in^6.
TEST(SectionPropertyCheck, SpacedLippedPairWarpsAsTwoChannels)
{
    const double inch = 25.4;
    const dims published{9 * inch, 2.5 * inch, 0.773 * inch, 0.0885 * inch, 0.059 * inch, 345, 450, 0};
    const std::vector<double> rec = record_numbers("LD", dimension_text(published), 21);
    ASSERT_EQ(rec.size(), 21u);
    // A warping constant has the dimension of length to the sixth power, hence the division by
    // 25.4⁶ before comparing with the figure in inches.
    EXPECT_NEAR(rec[13] / std::pow(inch, 6) / 23.8, 1.0, 0.02);
    std::mt19937 random(79);
    for (int round = 0; round < 8; ++round) {
        // Round 0 repeats the published section against the integrator, so the first random draw
        // happens in round 1.
        dims d = round == 0 ? published : random_dimensions(random);
        dims square = d;
        square[3] = -d[4] / 2;
        // Only the radius differs between d and square, so the other words can come from d. The
        // gap is not used, so the library's value must not depend on it either, although it varies
        // between the random rounds.
        const double single = thin_wall::integrate({lipped_channel(d[0], d[1], d[2], square[3], d[4])}).iw;
        const std::vector<double> words = record_numbers("LD", dimension_text(d), 21);
        ASSERT_EQ(words.size(), 21u);
        EXPECT_NEAR(words[13] / (2 * single), 1.0, 0.02) << dimension_text(d);
    }
}

}  // namespace
}  // namespace property_checks

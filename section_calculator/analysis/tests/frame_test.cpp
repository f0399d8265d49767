// The plane-frame analysis through the export VdPframe.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "analysis_test_util.h"

namespace {

using namespace analysis_test;

// The quotes keep the shape and its dimensions together as one field of a member line, although
// the text holds blanks.
const std::string section = std::string("\"LC ") + lc_dimensions + "\"";

// The values follow the code as x, y, px, py, a fixed 0 and the flag. Loads are given in kN, as
// the portal test shows: px = 1 there answers to 1000 N in the closed forms. %g keeps six
// significant digits, which is exact for the round coordinates used here.
std::string node(const std::string &code, double x, double y, double px = 0, double py = 0, int flag = 0)
{
    char text[160];
    std::snprintf(text, sizeof text, "%s %g %g %g %g 0 %d", code.c_str(), x, y, px, py, flag);
    return text;
}

// The length comes from dx and dy and is written twice, so a member with dx = dy = 0 gets length
// 0. For dx = -3000 and dy = 3000 both lengths read 4242.64. The offsets are not checked against
// the node coordinates, so a caller must keep the two in step.
std::string member(const std::string &code, int start, int end, double dx, double dy, double qx = 0, double qy = 0)
{
    const double length = std::sqrt(dx * dx + dy * dy);
    char text[200];
    std::snprintf(text, sizeof text, " %d %d %g %g %g %g 7 %g %g", start, end, length, length, dx, dy, qx, qy);
    return code + ' ' + section + text;
}

// The counts go into the header as given and are not compared with the lines, so callers must make
// them match. Lines come in a fixed order: the nodes of case 1, the nodes of case 2, and then the
// members in the same way.
std::string frame_file(int nodes, int members, int cases, const std::vector<std::string> &lines)
{
    std::string text =
        "AS/NZS4600 " + std::to_string(nodes) + ' ' + std::to_string(members) + ' ' + std::to_string(cases) + '\n';
    for (const std::string &line : lines)
        text += line + '\n';
    return text + "EOF\n";
}

// The output file split into its tables.
struct FrameOutput {
    std::vector<std::string> lines;
    // Nodes, members and ratios hold one row per item and case, with the rows of case 1 first. In
    // a frame of 3 members, members[3] is therefore member 1 in case 2. Capacities do not depend
    // on the case and have one row per member.
    std::vector<TableLine> nodes, members, capacities, ratios;
    std::vector<std::string> sections, properties;
};

class FrameTest : public ::testing::Test {
protected:
    // Returns what VdPframe returns: the utilisation in percent, or VD_FAILED. The output file of
    // an earlier run is not removed first, so a test that asks whether a file was written must
    // delete it before calling this.
    double run(const std::string &content)
    {
        write_file(input_, content);
        return VdPframe(input_.c_str(), output_.c_str());
    }

    FrameOutput read_output(int nodes, int members, int cases) const
    {
        FrameOutput out;
        out.lines = read_lines(output_);
        // The portal with 4 nodes, 3 members and 2 cases gives 1 + 8 + 9 + 12 = 30 lines. This is
        // an EXPECT because the fatal ASSERT macros need a function that returns void. Reading
        // therefore goes on after a wrong count, and the bounds checks below stop it at the end of
        // a short file.
        EXPECT_EQ(out.lines.size(), static_cast<std::size_t>(1 + nodes * cases + 3 * members + 2 * members * cases));
        std::size_t at = 1;
        // Both helpers move the shared position on, so the calls below must stay in the order in
        // which the tables stand in the file.
        auto take = [&](int count, bool labelled, std::vector<TableLine> &into) {
            for (int i = 0; i < count && at < out.lines.size(); ++i)
                into.push_back(parse_table_line(out.lines[at++], labelled));
        };
        auto take_text = [&](int count, std::vector<std::string> &into) {
            for (int i = 0; i < count && at < out.lines.size(); ++i)
                into.push_back(out.lines[at++]);
        };
        take(nodes * cases, true, out.nodes);
        take_text(members, out.sections);
        take_text(members, out.properties);
        take(members * cases, true, out.members);
        take(members, true, out.capacities);
        take(members * cases, true, out.ratios);
        return out;
    }

    // Weight per mm of member, negative because it acts down. It can be added directly to a qy in
    // N/mm.
    static double self_weight() { return -7.698e-5 * section_values("LC", lc_dimensions)[1]; }
    static double iy() { return section_values("LC", lc_dimensions)[6]; }

    // Must be declared before the two paths: members are initialised in the order of declaration,
    // and both paths are made from this folder.
    TempFolder folder_;
    std::string input_ = folder_.file("frame.txt");
    std::string output_ = folder_.file("results.txt");
};

void expect_close(double actual, double expected, double relative, const char *what)
{
    // The absolute 1e-3 keeps the tolerance above zero when the expected value is 0. For an
    // expected 1e6 and a relative 1e-5 the tolerance is 10.001, so there the relative part
    // decides.
    EXPECT_NEAR(actual, expected, std::fabs(expected) * relative + 1e-3) << what;
}

struct SingleSpanCase {
    const char *name;
    // Three letters for x, y and rotation, F for held and R for free. "RFR" is thus a roller that
    // slides along x and turns.
    const char *start_code;
    const char *end_code;
    // Two letters for the start and end of the member: F joins it rigidly to the node, R lets it
    // turn there.
    const char *member_code;
    // Since g is negative, a factor of -1/12 stands for a positive moment in the output: hogging
    // is positive and sagging is negative.
    double m0, m1, mid;  // times W = L²·g
    double r0, r1;       // times L·g
};

// One horizontal member of 3000 mm under qy = -2 N/mm and its self-weight.
TEST_F(FrameTest, SingleSpansMatchTheirClosedForms)
{
    // The mid-length factor is 1/8 plus the mean of m0 and m1. For clamped ends that is 1/8 - 1/12
    // = 1/24, and with one end pinned 1/8 - 1/16 = 1/16. The propped cantilever repeats the
    // numbers of the member pinned at its end, because a release in the support and one in the
    // member must act alike.
    const std::vector<SingleSpanCase> cases = {
        {"pin and roller", "FFR", "RFR", "FF", 0, 0, 1.0 / 8, 0.5, 0.5},
        {"clamped both ends", "FFF", "FFF", "FF", -1.0 / 12, -1.0 / 12, 1.0 / 24, 0.5, 0.5},
        {"pinned member between clamps", "FFF", "FFF", "RR", 0, 0, 1.0 / 8, 0.5, 0.5},
        {"member pinned at its end", "FFF", "FFF", "FR", -1.0 / 8, 0, 1.0 / 16, 5.0 / 8, 3.0 / 8},
        {"member pinned at its start", "FFF", "FFF", "RF", 0, -1.0 / 8, 1.0 / 16, 3.0 / 8, 5.0 / 8},
        {"propped cantilever", "FFF", "FFR", "FF", -1.0 / 8, 0, 1.0 / 16, 5.0 / 8, 3.0 / 8},
    };
    const double length = 3000.0;
    // The member lies horizontal, so its whole self-weight acts across it and adds to qy.
    const double g = self_weight() - 2.0;
    const double w = length * length * g;
    for (const SingleSpanCase &c : cases) {
        SCOPED_TRACE(c.name);
        const double result = run(frame_file(
            2, 1, 1,
            {node(c.start_code, 0, 0), node(c.end_code, length, 0), member(c.member_code, 1, 2, length, 0, 0, -2)}));
        // Stops before the output is read, since a failed run could leave the file of the previous
        // case in place.
        ASSERT_GE(result, 0.0);
        const FrameOutput out = read_output(2, 1, 1);
        ASSERT_EQ(out.members.size(), 1u);
        const TableLine &m = out.members[0];
        expect_close(m.col(13), c.m0 * w, 1e-5, "moment at the start");
        expect_close(m.col(14), c.m1 * w, 1e-5, "moment at the end");
        expect_close(m.col(15), c.mid * w, 1e-5, "moment at mid-length");
        // A simple span has g·L²·(1/4)(3/4)/2 = 3W/32 at its quarter point, and the end moments
        // add their straight-line share, 3/4 of m0 and 1/4 of m1. For clamped ends this gives 3/32
        // - 1/12 = W/96.
        expect_close(m.col(21), 3 * w / 32 + (3 * c.m0 + c.m1) * w / 4, 1e-5, "quarter");
        // The shears at the two ends have opposite signs, while both reactions below carry the
        // sign of the load.
        expect_close(m.col(16), -c.r0 * length * g, 1e-5, "shear at the start");
        expect_close(m.col(17), c.r1 * length * g, 1e-5, "shear at the end");
        expect_close(out.nodes[0].col(10), c.r0 * length * g, 1e-5, "reaction at the start");
        expect_close(out.nodes[1].col(10), c.r1 * length * g, 1e-5, "reaction at the end");
        EXPECT_NEAR(m.col(12), 0.0, 1e-6) << "no axial force";
    }
}

// A portal with clamped bases: case 1 adds a horizontal load of 1 kN at the left corner to the
// self-weight of case 2, so the difference of the cases is the sway response.
TEST_F(FrameTest, PortalFrameUnderSway)
{
    const double h = 3000.0;
    const double b = 6000.0;
    const double load = 1000.0;
    // Two blocks of four nodes, one per case, then two blocks of three members. Only node 2 of the
    // first block carries the load. Both columns run from base to top, the right one from node 4
    // to node 3, so the start columns of the output refer to the base in each.
    const std::vector<std::string> lines = {
        node("FFF", 0, 0),        node("RRR", 0, h, 1),     node("RRR", b, h),        node("FFF", b, 0),
        node("FFF", 0, 0),        node("RRR", 0, h),        node("RRR", b, h),        node("FFF", b, 0),
        member("FF", 1, 2, 0, h), member("FF", 2, 3, b, 0), member("FF", 4, 3, 0, h), member("FF", 1, 2, 0, h),
        member("FF", 2, 3, b, 0), member("FF", 4, 3, 0, h)};
    ASSERT_GE(run(frame_file(4, 3, 2, lines)), 0.0);
    const FrameOutput out = read_output(4, 3, 2);
    ASSERT_EQ(out.members.size(), 6u);
    // The second half of a table is case 2, so row 3 of six members compares index 5 with index 2.
    // This takes case 1 from case 2 and reverses the sign of the response, which is why the checks
    // below compare absolute values.
    auto sway = [&](const std::vector<TableLine> &table, int row, int col) {
        return table[row - 1 + table.size() / 2].col(col) - table[row - 1].col(col);
    };
    // Ratio of beam to column stiffness. With one section throughout it comes down to h / b = 0.5.
    const double k = (iy() / b) / (iy() / h);
    // With k = 0.5 the base moment is 1.5e6 · 2.5 / 4 = 937500 Nmm and the top moment is 1.5e6 ·
    // 1.5 / 4 = 562500 Nmm. Their sum must equal the shear of one column times its height, 500 ·
    // 3000 = 1.5e6.
    const double base = load * h / 2 * (1 + 3 * k) / (1 + 6 * k);
    const double top = load * h / 2 * 3 * k / (1 + 6 * k);
    // The limits confirm the form: k = 0 gives load·h³/(6EI), two cantilevers side by side, and a
    // very stiff beam gives load·h³/(24EI), two columns clamped at both ends. The closed forms
    // leave out the stretching of the members, so the checks allow 0.5 %.
    const double drift = load * h * h * h * (2 + 3 * k) / (12 * youngs_modulus * iy() * (1 + 6 * k));
    for (int column : {1, 3}) {
        SCOPED_TRACE(column == 1 ? "left column" : "right column");
        expect_close(std::fabs(sway(out.members, column, 13)), base, 5e-3, "moment at the base");
        expect_close(std::fabs(sway(out.members, column, 14)), top, 5e-3, "moment at the top");
        expect_close(std::fabs(sway(out.members, column, 15)), (base - top) / 2, 5e-3,
                     "double curvature: mid-height moment");
        expect_close(std::fabs(sway(out.members, column, 16)), load / 2, 5e-3, "shear");
    }
    expect_close(std::fabs(sway(out.nodes, 2, 6)), drift, 5e-3, "drift of the left corner");
    expect_close(std::fabs(sway(out.nodes, 3, 6)), drift, 5e-3, "drift of the right corner");
    expect_close(std::fabs(sway(out.nodes, 1, 9)), load / 2, 5e-3, "horizontal reaction");
    expect_close(std::fabs(sway(out.nodes, 4, 9)), load / 2, 5e-3, "horizontal reaction");
    // The columns carry no distributed load, yet they report the moments the frame gives them.
    EXPECT_GT(std::fabs(out.members[0].col(13)), 0.5 * base);
    // Index 3 is the left column in case 2, which has self-weight alone. The sagging of the beam
    // is what bends it.
    EXPECT_GT(std::fabs(out.members[3].col(13)), 1000.0);
}

// Self-weight acts down: along a vertical member it is an axial load, not a sideways one.
TEST_F(FrameTest, SelfWeightOfAVerticalMemberBendsNothing)
{
    const double h = 3000.0;
    ASSERT_GE(run(frame_file(2, 1, 1, {node("FFF", 0, 0), node("RRR", 0, h), member("FF", 1, 2, 0, h)})), 0.0);
    const FrameOutput out = read_output(2, 1, 1);
    const TableLine &m = out.members[0];
    // These are the moments and shears along the member; the axial force in column 12 is left out
    // because it alone should differ from 0.
    for (int col : {13, 14, 15, 16, 17, 21, 22})
        EXPECT_NEAR(m.col(col), 0.0, 1e-3) << "column " << col;
    // The force grows from 0 at the free top to the full weight at the base. The table gives one
    // value, the mean, which is half the weight and negative in compression.
    expect_close(m.col(12), self_weight() * h / 2, 1e-5, "axial force");
    EXPECT_NEAR(out.nodes[0].col(9), 0.0, 1e-6);
    EXPECT_NEAR(out.nodes[1].col(6), 0.0, 1e-9) << "no sideways movement";
}

// A pinned truss: nodes 1 and 2 on supports, node 3 at the apex; three members pinned at
// every end.
std::vector<std::string> truss(const char *support, int first_start, int apex_flag, int support_flag,
                               double apex_load_1, double apex_load_2)
{
    std::vector<std::string> lines;
    // The node lines of both cases must come before any member line, hence two separate loops.
    for (double load : {apex_load_1, apex_load_2}) {
        lines.push_back(node(support, 0, 0, 0, 0, support_flag));
        lines.push_back(node("FFR", 6000, 0));
        lines.push_back(node("RRR", 3000, 3000, 0, load, apex_flag));
    }
    for (int c = 0; c < 2; ++c) {
        // first_start may be -1. The third member always names node 1 with a plus sign, so the two
        // ends at that node can be told apart by sign. The offsets repeat the coordinates: from
        // (6000, 0) to (3000, 3000) is -3000, 3000.
        lines.push_back(member("RR", first_start, 3, 3000, 3000));
        lines.push_back(member("RR", 2, 3, -3000, 3000));
        lines.push_back(member("RR", 1, 2, 6000, 0));
    }
    return lines;
}

struct ReleaseCase {
    const char *name;
    std::vector<std::string> lines;
    // The codes expected in the output, in member order and the same for both cases.
    std::vector<std::string> codes;
};

TEST_F(FrameTest, PinnedEndsMeetingAtANodeKeepOnePin)
{
    // In the first case member 3 keeps its pins at nodes 1 and 2, and member 2 keeps its pin at
    // node 3. Every other end turns to F, which gives FF, FR, RR. Flag 1 at node 3 then fixes the
    // end of member 2 as well. With -1 the start of member 1 no longer meets member 3, so both
    // stay pinned, and the FFF support has to hold the rotation of node 1.
    const std::vector<ReleaseCase> cases = {
        {"highest-numbered member keeps its pin", truss("FFR", 1, 0, 0, -10, -20), {"FF", "FR", "RR"}},
        {"joint flag 1 makes every end at the node rigid", truss("FFR", 1, 1, 0, -10, -20), {"FF", "FF", "RR"}},
        {"a negative node number does not meet a positive one", truss("FFF", -1, 0, 2, -10, -20), {"RF", "FR", "RR"}},
    };
    for (const ReleaseCase &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_GE(run(frame_file(3, 3, 2, c.lines)), 0.0);
        const FrameOutput out = read_output(3, 3, 2);
        ASSERT_EQ(out.members.size(), 6u);
        for (int row = 0; row < 6; ++row)
            EXPECT_EQ(out.members[row].label, c.codes[row % 3]) << "member line " << row + 1;
    }
}

TEST_F(FrameTest, JointForcesOfMarkedMemberEnds)
{
    // Node 1 has flag 2 and member 1 names it as -1, so the axial force of that member is what the
    // node should report.
    ASSERT_GE(run(frame_file(3, 3, 2, truss("FFF", -1, 0, 2, -10, -20))), 0.0);
    const FrameOutput out = read_output(3, 3, 2);
    const double first = std::fabs(out.members[0].col(12));
    const double second = std::fabs(out.members[3].col(12));
    EXPECT_GT(second, first);
    expect_close(out.nodes[0].col(11), first, 1e-5, "joint force of case 1");
    // With three nodes per case, index 3 is node 1 in case 2.
    expect_close(out.nodes[3].col(11), second, 1e-5, "joint force of case 2");
    // The line of case 1 already shows the larger force of case 2, so this column needs the
    // results of every case.
    expect_close(out.nodes[0].col(17), second, 1e-5, "largest over the cases");
    EXPECT_EQ(out.nodes[1].col(11), 0.0) << "a node without the flag collects nothing";
}

TEST_F(FrameTest, SupportCodesAreCompletedWhenOnlyRollersHoldTheFrame)
{
    // Two rollers leave the frame free to slide along x. The first support is changed to FFR and
    // the second keeps its code.
    ASSERT_GE(run(frame_file(2, 1, 1, {node("RFR", 0, 0), node("RFR", 3000, 0), member("FF", 1, 2, 3000, 0, 0, -1)})),
              0.0);
    FrameOutput out = read_output(2, 1, 1);
    EXPECT_EQ(out.nodes[0].label, "FFR");
    EXPECT_EQ(out.nodes[1].label, "RFR");

    // Here the clamp already holds x, so both codes must come back as given.
    ASSERT_GE(run(frame_file(2, 1, 1, {node("FFF", 0, 0), node("RFR", 3000, 0), member("FF", 1, 2, 3000, 0, 0, -1)})),
              0.0);
    out = read_output(2, 1, 1);
    EXPECT_EQ(out.nodes[0].label, "FFF");
    EXPECT_EQ(out.nodes[1].label, "RFR");
}

TEST_F(FrameTest, OutputFileLayout)
{
    const double result =
        run(frame_file(2, 1, 1, {node("FFR", 0, 0), node("RFR", 3000, 0), member("FF", 1, 2, 3000, 0, 0, -2)}));
    ASSERT_GT(result, 0.0);
    const FrameOutput out = read_output(2, 1, 1);
    char first[64];
    // Two blanks stand before the result, which is rounded to a whole number.
    std::snprintf(first, sizeof first, "2 1 1  %.0f", result);
    EXPECT_EQ(out.lines[0], first);
    // rfind with position 0 matches only at the start of the line, so this tests a prefix and
    // leaves the later columns open.
    EXPECT_EQ(out.lines[1].rfind("FFR 0 0 0 0 0 ", 0), 0u) << out.lines[1];
    EXPECT_EQ(out.lines[2].rfind("RFR 3000 0 0 0 ", 0), 0u) << out.lines[2];
    EXPECT_EQ(out.sections[0], std::string("LC ") + lc_dimensions + ' ');

    Text props, caps, ratios, governing;
    // The member line gives its length twice, so the direct call has to use 3000 for both lengths
    // to reach the same capacities.
    ASSERT_EQ(VdCode("AS/NZS4600", "LC", lc_dimensions, "3000 3000 1", props.out(), caps.out()), VD_OK);
    EXPECT_EQ(out.properties[0], props.str() + " X X");
    EXPECT_EQ(out.capacities[0].label, "XX1");
    const std::vector<std::string> cap_words = split_blanks(caps.str());
    // Starts at 1 because word 0 stands where the table line has its label.
    for (int col = 1; col <= 13; ++col)
        expect_close(out.capacities[0].col(col), std::stod(cap_words[col]), 1e-5, "capacity");

    // The check runs on the actions of the member line, in the order of the combined checks.
    const TableLine &m = out.members[0];
    std::string actions;
    // The two shears come first, then the axial force, then the moments in order from start to end
    // of the member.
    for (int col : {16, 17, 12, 13, 21, 15, 22, 14}) {
        char word[32];
        std::snprintf(word, sizeof word, "%.0f ", m.col(col));
        actions += word;
    }
    const double expected =
        VdComply("AS/NZS4600", caps.str().c_str(), "D", actions.c_str(), ratios.out(), governing.out());
    // The actions have been through the text of the file and are then rounded to whole numbers, so
    // the two results are compared to 0.1 %.
    EXPECT_NEAR(result, expected, expected * 1e-3);
    EXPECT_EQ(out.ratios[0].label, "XX2");
    EXPECT_NEAR(out.ratios[0].col(11), result, 1e-9 + result * 1e-5);
    EXPECT_EQ(out.ratios[0].col(10), 0.0) << "nine ratios leave the tenth column 0";
    // Index 5 is the member line, after the header, two nodes, the section and its properties. The
    // load of 2 N/mm alone gives 2 · 3000² / 8 = 2.25e6 Nmm at mid-length.
    EXPECT_NE(out.lines[5].find("e+06"), std::string::npos) << "large values in exponent form: " << out.lines[5];
    // The header is skipped because it ends with the result. Index 4 is the properties line, which
    // ends in "X X" with no blank after it.
    for (std::size_t i = 1; i < out.lines.size(); ++i)
        EXPECT_EQ(out.lines[i].back(), i == 4 ? 'X' : ' ') << "line " << i + 1;
}

// Capacities follow each member's own effective lengths, also within a run of one section.
TEST_F(FrameTest, MembersOfOneSectionKeepTheirOwnLengthsInTheirCapacities)
{
    // Both members carry the same section text and differ only in length. Capacities kept from the
    // first member and used again for the second would fail the comparison below.
    ASSERT_GE(run(frame_file(3, 2, 1,
                             {node("FFR", 0, 0), node("RFR", 3000, 0), node("RFR", 9000, 0),
                              member("FF", 1, 2, 3000, 0, 0, -1), member("FF", 2, 3, 6000, 0, 0, -1)})),
              0.0);
    const FrameOutput out = read_output(3, 2, 1);
    ASSERT_EQ(out.capacities.size(), 2u);
    const char *lengths[] = {"3000 3000 1", "6000 6000 1"};
    for (int j = 0; j < 2; ++j) {
        SCOPED_TRACE(lengths[j]);
        Text props, caps;
        ASSERT_EQ(VdCode("AS/NZS4600", "LC", lc_dimensions, lengths[j], props.out(), caps.out()), VD_OK);
        const std::vector<std::string> words = split_blanks(caps.str());
        for (int col : {4, 6})
            expect_close(out.capacities[j].col(col), std::stod(words[col]), 1e-5, "capacity");
    }
    // The longer member must have the lower capacity, so equal values fail too.
    EXPECT_LT(out.capacities[1].col(4), out.capacities[0].col(4));
}

TEST_F(FrameTest, WindowsLineEndingsReadAsTheSameFile)
{
    const std::string content =
        frame_file(2, 1, 1, {node("FFR", 0, 0), node("RFR", 3000, 0), member("FF", 1, 2, 3000, 0, 0, -2)});
    const double plain = run(content);
    std::string crlf;
    for (char ch : content)
        crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
    // Exact equality, since the same numbers are read and the same steps follow.
    EXPECT_EQ(run(crlf), plain);
}

struct FrameFailure {
    const char *name;
    std::string content;
    double result;  // VD_FAILED, which no utilisation takes: unreadable and unsolvable alike
};

TEST_F(FrameTest, UnreadableOrUnsolvableFramesWriteNoFile)
{
    // Each piece ends with its own newline so that the cases can join header, nodes, member and
    // end line freely, or leave one out.
    const std::string beam_nodes = node("FFR", 0, 0) + '\n' + node("RFR", 3000, 0) + '\n';
    const std::string good_member = member("FF", 1, 2, 3000, 0) + '\n';
    const std::string header = "AS/NZS4600 2 1 1\n";
    // Padded beyond need and cut to 1510 characters below, one more than a line may have.
    const std::string long_line = node("FFR", 0, 0) + std::string(1510, ' ');
    // The counts of 2000000000 over 2 cases give 4e9 lines, more than a 32-bit int can hold, so a
    // plain product would overflow. The pinned member between pins fails because it is alone at
    // each node and keeps both pins, which leaves nothing to hold the rotation of the nodes.
    const std::vector<FrameFailure> cases = {
        {"empty file", "", VD_FAILED},
        {"no end line", header + beam_nodes + good_member, VD_FAILED},
        {"end line in other letters", header + beam_nodes + good_member + "eof\n", VD_FAILED},
        {"too few lines", header + beam_nodes + "EOF\n", VD_FAILED},
        {"line longer than 1509 characters",
         header + long_line.substr(0, 1510) + '\n' + node("RFR", 3000, 0) + '\n' + good_member + "EOF\n", VD_FAILED},
        {"no nodes", "AS/NZS4600 0 1 1\nEOF\n", VD_FAILED},
        {"negative counts", "AS/NZS4600 2 -1 1\nEOF\n", VD_FAILED},
        {"counts beyond any file", "AS/NZS4600 2000000000 2000000000 2\nEOF\n", VD_FAILED},
        {"node number 0", frame_file(2, 1, 1, {node("FFR", 0, 0), node("RFR", 3000, 0), member("FF", 0, 2, 3000, 0)}),
         VD_FAILED},
        {"node number past the last",
         frame_file(2, 1, 1, {node("FFR", 0, 0), node("RFR", 3000, 0), member("FF", 1, 3, 3000, 0)}), VD_FAILED},
        {"mechanism: pinned member between pins",
         frame_file(2, 1, 1, {node("FFR", 0, 0), node("FFR", 3000, 0), member("RR", 1, 2, 3000, 0)}), VD_FAILED},
        {"mechanism: a column pinned at its base",
         frame_file(2, 1, 1, {node("FFR", 0, 0), node("RRR", 0, 3000), member("FF", 1, 2, 0, 3000)}), VD_FAILED},
        {"a node that no member holds",
         frame_file(3, 1, 1,
                    {node("FFR", 0, 0), node("RFR", 3000, 0), node("RRR", 9000, 0), member("FF", 1, 2, 3000, 0)}),
         VD_FAILED},
        {"member of length 0", frame_file(2, 1, 1, {node("FFR", 0, 0), node("RFR", 3000, 0), member("FF", 1, 2, 0, 0)}),
         VD_FAILED},
        {"unknown section shape",
         header + beam_nodes + "FF \"XY 150 64 15.5 1.5 1.5 450 500\" 1 2 3000 3000 3000 0 0 0 0\nEOF\n", VD_FAILED},
        {"dimensions too short for the shape",
         header + beam_nodes + "FF \"LC 150 64\" 1 2 3000 3000 3000 0 0 0 0\nEOF\n", VD_FAILED},
    };
    for (const FrameFailure &c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what an earlier test step may have left, so the check for a missing file speaks
        // of this run alone.
        std::filesystem::remove(output_);
        EXPECT_EQ(run(c.content), c.result);
        EXPECT_FALSE(std::filesystem::exists(output_));
    }
    std::filesystem::remove(input_);
    // A failure, never "0 % utilised".
    EXPECT_EQ(VdPframe(input_.c_str(), output_.c_str()), VD_FAILED) << "missing input file";
    EXPECT_EQ(VdPframe(nullptr, nullptr), VD_FAILED);
    EXPECT_FALSE(std::filesystem::exists(output_));
}

TEST_F(FrameTest, LinesOfExactly1509CharactersAreRead)
{
    std::string first_node = node("FFR", 0, 0);
    // The node text has 15 characters, so 1494 blanks bring the line to the limit exactly.
    first_node += std::string(1509 - first_node.size(), ' ');
    EXPECT_GT(run(frame_file(2, 1, 1, {first_node, node("RFR", 3000, 0), member("FF", 1, 2, 3000, 0, 0, -2)})), 0.0);
    EXPECT_TRUE(std::filesystem::exists(output_));
}

TEST_F(FrameTest, UnwritableOutputStillGivesTheResult)
{
    write_file(input_,
               frame_file(2, 1, 1, {node("FFR", 0, 0), node("RFR", 3000, 0), member("FF", 1, 2, 3000, 0, 0, -2)}));
    // A path inside a subfolder that this test does not create. The utilisation must still come
    // back, so a positive result does not prove that a file was written.
    const std::string nowhere = folder_.file("missing/results.txt");
    EXPECT_GT(VdPframe(input_.c_str(), nowhere.c_str()), 0.0);
}

// Files changed at random never crash the analysis: it answers with a result or a failure.
TEST_F(FrameTest, ScrambledFilesNeverCrash)
{
    // A valid frame that uses joint flags 1 and 2, a negative node number and member releases, so
    // that the changes also reach those paths.
    const std::vector<std::string> base = {"AS/NZS4600 4 3 1",
                                           node("FFF", 0, 0),
                                           node("RRR", 0, 3000, 1),
                                           node("RRR", 6000, 3000),
                                           node("FFR", 6000, 0, 0, 0, 2),
                                           member("FF", 1, 2, 0, 3000),
                                           member("FR", 2, 3, 6000, 0, 0, -1),
                                           member("RF", -4, 3, 0, 3000),
                                           "EOF"};
    const std::vector<std::string> tokens = {"",  "0",  "-1", "1e308", "nan", "RR",  "\"",    "()",
                                             "5", "-4", "XX", "\\",    "EOF", "4 3", "1e-300"};
    // The fixed seed and the plain remainders give the same 300 files on each run, so the round
    // number in a message is enough to find a failing one again.
    std::mt19937 draw(23);
    for (int round = 0; round < 300; ++round) {
        std::vector<std::string> lines = base;
        const int changes = 1 + static_cast<int>(draw() % 3);
        for (int k = 0; k < changes; ++k) {
            std::string &line = lines[draw() % lines.size()];
            std::vector<std::string> words = split_blanks(line);
            // An earlier change can have replaced the only word of the "EOF" line with nothing.
            // Without this check the remainder below would divide by 0.
            if (words.empty())
                continue;
            // The section is split at its blanks too, so a change can hit a single dimension or
            // remove a quote.
            words[draw() % words.size()] = tokens[draw() % tokens.size()];
            line.clear();
            for (const std::string &w : words)
                line += w + ' ';
        }
        // In about one round of six the file is cut to between 0 and 8 of its 9 lines, so at least
        // the last line is lost.
        if (draw() % 6 == 0)
            lines.resize(draw() % lines.size());
        std::string content;
        for (const std::string &line : lines)
            content += line + '\n';
        const double result = run(content);
        // A NaN result fails the comparison with 0, so it cannot pass as a utilisation.
        EXPECT_TRUE(result == VD_FAILED || result >= 0.0) << "round " << round;
    }
}

}  // namespace

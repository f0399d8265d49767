// The continuous-beam analysis through the export VdBeam.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "analysis_test_util.h"

namespace {

using namespace analysis_test;

// A span record of the lipped channel with lengths 3000 and a load w (N/mm).
std::string span(const std::string &w, const std::string &limit = "0")
{
    return std::string("S LC \"") + lc_dimensions + "\" " + w + " 3000 3000 " + limit;
}

class BeamTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        output_ = folder_.file("output.txt");
        setenv("ZELTCODES_BEAM_OUTPUT", output_.c_str(), 1);
    }
    void TearDown() override { unsetenv("ZELTCODES_BEAM_OUTPUT"); }

    double run(const std::vector<std::string> &records)
    {
        std::vector<const char *> items;
        for (const std::string &r : records)
            items.push_back(r.c_str());
        VdTextList list{items.data(), items.size()};
        return VdBeam(&list, summary_.out());
    }

    // The results file: node lines first, then span lines.
    void read_output(int node_lines, int span_lines)
    {
        const std::vector<std::string> lines = read_lines(output_);
        ASSERT_EQ(static_cast<int>(lines.size()), node_lines + span_lines);
        nodes_.clear();
        spans_.clear();
        for (int i = 0; i < node_lines; ++i)
            nodes_.push_back(parse_table_line(lines[i], true));
        for (int i = 0; i < span_lines; ++i)
            spans_.push_back(parse_table_line(lines[node_lines + i], false));
    }

    double ix() const { return section_values("LC", lc_dimensions).at(5); }

    TempFolder folder_;
    std::string output_;
    Text summary_;
    std::vector<TableLine> nodes_;
    std::vector<TableLine> spans_;
};

struct Expectation {
    bool node;  // a node line, else a span line
    int line;   // 1-based among its kind
    int column;
    double value;
};

struct ClosedFormCase {
    const char *name;
    std::vector<std::string> records;
    std::vector<Expectation> expected;
};

// w = 1 N/mm and spans of 3000 mm unless stated; values to the file's one decimal.
const std::vector<ClosedFormCase> &closed_form_cases()
{
    static const std::vector<ClosedFormCase> cases = {
        {"simply supported span",
         {"2 1 AS/NZS4600", "FR 0 0 0", "FR 3000 0 0", span("1"), "EOF"},
         {{true, 1, 6, 1500.0},
          {true, 2, 6, 1500.0},
          {false, 1, 6, 0.0},
          {false, 1, 7, 843750.0},
          {false, 1, 8, 1125000.0},
          {false, 1, 10, 0.0},
          {false, 1, 11, -1500.0},
          {false, 1, 12, 1500.0},
          {false, 1, 13, 0.0},
          {false, 1, 14, 0.0}}},
        {"fixed-ended span",
         {"2 1 AS/NZS4600", "FF 0 0 0", "FF 3000 0 0", span("1"), "EOF"},
         {{true, 1, 6, 1500.0},
          {true, 2, 6, 1500.0},
          {false, 1, 6, -750000.0},
          {false, 1, 8, 375000.0},
          {false, 1, 10, -750000.0}}},
        {"two-span continuous beam",
         {"3 1 AS/NZS4600", "FR 0 0 0", "FR 3000 0 0", "FR 6000 0 0", span("1"), span("1"), "EOF"},
         {{true, 1, 6, 1125.0},
          {true, 2, 6, 3750.0},
          {true, 3, 6, 1125.0},
          {false, 1, 6, 0.0},
          {false, 1, 8, 562500.0},
          {false, 1, 10, -1125000.0},
          {false, 2, 6, -1125000.0},
          {false, 2, 10, 0.0},
          {false, 1, 12, 1875.0},
          {false, 2, 11, -1875.0}}},
        {"cantilever with a tip load of 1 kN",
         {"2 1 AS/NZS4600", "FF 0 0 0", "RR 3000 1 0", span("0", "10"), "EOF"},
         {{true, 1, 6, 1000.0},
          {true, 2, 6, 0.0},
          {false, 1, 6, -3000000.0},
          {false, 1, 8, -1500000.0},
          {false, 1, 10, 0.0},
          {false, 1, 11, -1000.0},
          {false, 1, 12, -1000.0}}},
        {"guided end: a node restrained in rotation only still gets its reaction entry",
         {"2 1 AS/NZS4600", "FF 0 0 0", "RF 3000 1 0", span("0"), "EOF"},
         {{true, 1, 6, 1000.0}, {true, 2, 6, -1000.0}, {false, 1, 6, -1500000.0}, {false, 1, 10, 1500000.0}}},
    };
    return cases;
}

TEST_F(BeamTest, ClosedFormCases)
{
    for (const ClosedFormCase &c : closed_form_cases()) {
        SCOPED_TRACE(c.name);
        const double result = run(c.records);
        EXPECT_GE(result, 0.0);
        const int nodes = static_cast<int>(c.records.size() - 2) / 2 + 1;
        read_output(nodes, nodes - 1);
        if (HasFatalFailure())
            return;
        for (const Expectation &e : c.expected) {
            const TableLine &line = e.node ? nodes_[e.line - 1] : spans_[e.line - 1];
            EXPECT_NEAR(line.col(e.column), e.value, 0.05)
                << (e.node ? "node " : "span ") << e.line << " column " << e.column;
        }
    }
}

TEST_F(BeamTest, CantileverDeflectionAgainstItsLimit)
{
    const double result = run({"2 1 AS/NZS4600", "FF 0 0 0", "RR 3000 1 0", span("0", "10"), "EOF"});
    read_output(2, 1);
    const double tip = 1000.0 * std::pow(3000.0, 3) / (3.0 * youngs_modulus * ix());
    EXPECT_NEAR(nodes_[1].col(4), tip, 0.05);
    EXPECT_NEAR(spans_[0].col(14), tip, 0.05);
    EXPECT_NEAR(spans_[0].col(15), 100.0 * tip / 10.0, 0.05);
    // Rotation at the tip in degrees: PL²/2EI.
    const double rotation = 1000.0 * 9e6 / (2.0 * youngs_modulus * ix()) * 57.2958;
    EXPECT_NEAR(nodes_[1].col(5), rotation, 0.05);
    EXPECT_GE(result, 100.0 * tip / 10.0 - 0.01) << "the deflection check counts";
}

// The summary: moment, shear, two blanks, deflection, result, then the quoted case maxima; the
// utilisation is that of the span's actions through the combined checks.
TEST_F(BeamTest, SummaryLineAndSpanCheck)
{
    const double result = run({"2 1 AS/NZS4600", "FR 0 0 0", "FR 3000 0 0", span("1"), "EOF"});
    Text props, caps, ratios, governing;
    ASSERT_EQ(VdCode("AS/NZS4600", "LC", lc_dimensions, "3000 3000 1", props.out(), caps.out()), VD_OK);
    const double expected = VdComply("AS/NZS4600", caps.str().c_str(), "D", "-1500 1500 0 0 843750 1125000 843750 0 ",
                                     ratios.out(), governing.out());
    ASSERT_GT(expected, 0.0);
    EXPECT_DOUBLE_EQ(result, expected);
    char text[128];
    std::snprintf(text, sizeof text, "1125000 1500  0.0 %.0f \"%.1f \"", expected, expected);
    EXPECT_EQ(summary_.str(), text);
}

TEST_F(BeamTest, LoadCasesAreSolvedAfreshAndListedInTheSummary)
{
    const double result =
        run({"2 2 AS/NZS4600", "FR 0 0 0", "FR 3000 0 0", "FR 0 0 0", "FR 3000 0 0", span("1"), span("2"), "EOF"});
    read_output(4, 2);
    EXPECT_NEAR(nodes_[2].col(6), 3000.0, 0.05) << "case 2 reaction, not summed with case 1";
    EXPECT_NEAR(spans_[1].col(8), 2250000.0, 0.05);
    const std::vector<std::string> words = split_blanks(summary_.str());
    ASSERT_EQ(words.size(), 7u);
    EXPECT_EQ(words[0], "2250000");
    EXPECT_EQ(words[1], "3000");
    const double first = std::stod(words[4].substr(1));
    const double second = std::stod(words[5]);
    EXPECT_EQ(words[6], "\"");
    EXPECT_GT(second, first);
    EXPECT_NEAR(result, second, 0.05);
    EXPECT_EQ(summary_.str().back(), '"');
    EXPECT_EQ(summary_.str()[summary_.str().size() - 2], ' ');
}

TEST_F(BeamTest, OutputLinesHaveOneDecimalAndATrailingBlank)
{
    run({"2 1 AS/NZS4600", "FR 0 0 0", "FR 3000 0 0", span("1"), "EOF"});
    const std::vector<std::string> lines = read_lines(output_);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].rfind("FR 0.0 0.0 0.0 0.0 ", 0), 0u) << lines[0];
    EXPECT_EQ(split_blanks(lines[0]).size(), 26u);
    EXPECT_EQ(split_blanks(lines[2]).size(), 25u);
    EXPECT_EQ(lines[2].rfind("1.0 3000.0 3000.0 0.0 ", 0), 0u) << lines[2];
    for (const std::string &line : lines) {
        EXPECT_EQ(line.back(), ' ');
        for (const std::string &w : split_blanks(line.substr(line[0] == 'F' ? 3 : 0)))
            EXPECT_EQ(w.size() - w.find('.'), 2u) << w;
    }
}

struct FailureCase {
    const char *name;
    std::vector<std::string> records;
    double result;  // VD_FAILED or 0
};

TEST_F(BeamTest, MalformedOrUnsolvableBeamsFailWithoutAFile)
{
    const std::vector<FailureCase> cases = {
        {"no records", {}, VD_FAILED},
        {"fewer records than the header promises",
         {"3 1 AS/NZS4600", "FR 0 0 0", "FR 3000 0 0", span("1"), "EOF"},
         VD_FAILED},
        {"no end mark", {"2 1 AS/NZS4600", "FR 0 0 0", "FR 3000 0 0", span("1")}, VD_FAILED},
        {"end mark in other letters", {"2 1 AS/NZS4600", "FR 0 0 0", "FR 3000 0 0", span("1"), "eof"}, 0.0},
        {"one node", {"1 1 AS/NZS4600", "FR 0 0 0", "EOF"}, VD_FAILED},
        {"no load case", {"2 0 AS/NZS4600", "EOF"}, VD_FAILED},
        {"mechanism: one pin only", {"2 1 AS/NZS4600", "FR 0 0 0", "RR 3000 0 0", span("1"), "EOF"}, VD_FAILED},
        {"mechanism: no support", {"2 1 AS/NZS4600", "RR 0 0 0", "RR 3000 0 0", span("1"), "EOF"}, VD_FAILED},
        {"span of zero length", {"2 1 AS/NZS4600", "FR 0 0 0", "FR 0 0 0", span("1"), "EOF"}, VD_FAILED},
        {"positions that run backwards", {"2 1 AS/NZS4600", "FR 3000 0 0", "FR 0 0 0", span("1"), "EOF"}, VD_FAILED},
        {"unknown shape: no stiffness",
         {"2 1 AS/NZS4600", "FR 0 0 0", "FR 3000 0 0", std::string("S XY \"") + lc_dimensions + "\" 1 3000 3000 0",
          "EOF"},
         VD_FAILED},
        {"dimensions too short for the shape",
         {"2 1 AS/NZS4600", "FR 0 0 0", "FR 3000 0 0", "S LC \"150 64\" 1 3000 3000 0", "EOF"},
         VD_FAILED},
        {"load that is not a finite number",
         {"2 1 AS/NZS4600", "FR 0 0 0", "FR 3000 0 0", span("1e308"), "EOF"},
         VD_FAILED},
    };
    for (const FailureCase &c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(output_);
        EXPECT_EQ(run(c.records), c.result);
        EXPECT_EQ(summary_.str(), "");
        EXPECT_FALSE(std::filesystem::exists(output_));
    }
    EXPECT_EQ(VdBeam(nullptr, summary_.out()), VD_FAILED);
}

TEST_F(BeamTest, UnwritableResultsFileStillGivesTheResult)
{
    setenv("ZELTCODES_BEAM_OUTPUT", folder_.file("missing/folder/output.txt").c_str(), 1);
    const double result = run({"2 1 AS/NZS4600", "FR 0 0 0", "FR 3000 0 0", span("1"), "EOF"});
    EXPECT_GT(result, 0.0);
    EXPECT_EQ(summary_.str().rfind("1125000 1500  ", 0), 0u);
}

TEST_F(BeamTest, DefaultResultsFileLivesInThePerUserRuntimeFolder)
{
    unsetenv("ZELTCODES_BEAM_OUTPUT");
    const char *saved = std::getenv("XDG_RUNTIME_DIR");
    const std::string previous = saved ? saved : "";
    setenv("XDG_RUNTIME_DIR", folder_.path().c_str(), 1);
    run({"2 1 AS/NZS4600", "FR 0 0 0", "FR 3000 0 0", span("1"), "EOF"});
    if (saved)
        setenv("XDG_RUNTIME_DIR", previous.c_str(), 1);
    else
        unsetenv("XDG_RUNTIME_DIR");
    const std::filesystem::path written = folder_.path() / "ZeltCodes" / "output.txt";
    EXPECT_EQ(read_lines(written.string()).size(), 3u);
    // Written beside the target and renamed: no temporary file is left behind.
    int entries = 0;
    for ([[maybe_unused]] const auto &entry : std::filesystem::directory_iterator(written.parent_path()))
        ++entries;
    EXPECT_EQ(entries, 1);
}

// Records changed at random never crash the analysis: it answers with a result or a failure.
TEST_F(BeamTest, ScrambledRecordsNeverCrash)
{
    const std::vector<std::string> base = {"3 1 AS/NZS4600", "FR 0 0 0",     "FF 3000 1 0", "RR 6000 0 0",
                                           span("1"),        span("2", "5"), "EOF"};
    const std::vector<std::string> tokens = {"",   "0",   "-1",    "1e308", "nan", "RR", "\"",
                                             "()", "EOF", "99999", "-3000", "2 1", "LC", "\\"};
    std::mt19937 draw(17);
    for (int round = 0; round < 300; ++round) {
        std::vector<std::string> records = base;
        const int changes = 1 + static_cast<int>(draw() % 3);
        for (int k = 0; k < changes; ++k) {
            std::string &record = records[draw() % records.size()];
            std::vector<std::string> words = split_blanks(record);
            if (words.empty())
                continue;
            words[draw() % words.size()] = tokens[draw() % tokens.size()];
            record.clear();
            for (const std::string &w : words)
                record += w + ' ';
        }
        if (draw() % 5 == 0)
            records.resize(draw() % records.size());
        const double result = run(records);
        EXPECT_TRUE(result == VD_FAILED || result >= 0.0) << "round " << round;
    }
}

}  // namespace

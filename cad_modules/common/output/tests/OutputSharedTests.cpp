// What the modules' output dispatchers and writers share besides the machine file: the writer
// registry, the XML text, the converter start and the position helpers.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "common/output/converter_launch.h"
#include "common/output/machine_file.h"
#include "common/output/position_helpers.h"
#include "common/output/writer_registry.h"
#include "common/output/xml_text.h"
#include "common/tests/CommonTestSupport.h"
#include "common/tests/recording_launcher.h"
#include "system/Process.h"
#include "testing/RunCommand.h"

using OutputShared = HostSession;

// A module's own key table: rows tried in order, whole-name rows only whole, the fallback last.
TEST(WriterRegistry, TheFirstMatchingRowOfTheModulesTableNamesTheWriter) {
  const std::vector<writer_row> table = {{"PLW", true, "plw"}, {"PLW-", false, "plw_dash"}, {"TAV", false, "tav"}};
  const std::pair<const char*, const char*> cases[] = {{"PLW", "plw"},    {"PLW2", "csv"}, {"PLW-90", "plw_dash"},
                                                       {"TAVISH", "tav"}, {"XTAV", "csv"}, {"", "csv"}};
  for (const auto& [name, writer] : cases) EXPECT_EQ(writer_for(table, name, "csv"), writer) << name;
}

// Built-in writers come back after a reset, with the area writers; tests' registrations do not;
// a writer nobody registered runs the stand-in, which says so and is recorded.
TEST_F(OutputShared, TheRegistryKeepsBuiltInAndAreaWritersThroughAReset) {
  std::vector<std::string> runs;
  set_built_in_writers([&runs](const std::function<void(const std::string&, writer_runner)>& add) {
    add("built", [&runs](const std::string& name) { runs.push_back("built " + name); });
  });
  add_area_writer("area", [&runs](const std::string& name) { runs.push_back("area " + name); });
  register_writer("test", [&runs](const std::string& name) { runs.push_back("test " + name); });
  reset_writer_registry();
  for (const char* writer : {"built", "area", "test"}) run_writer(writer, "S1");
  EXPECT_EQ(runs, (std::vector<std::string>{"built S1", "area S1"}));
  EXPECT_EQ(stand_in_runs(), std::vector<std::string>{"test S1"});
  EXPECT_NE(h().transcript.text().find("The output of test is not built yet..."), std::string::npos);
  reset_writer_registry();
  EXPECT_TRUE(stand_in_runs().empty());
  set_built_in_writers(nullptr);
}

// The escaped texts read back unchanged by an XML parser of its own, as attribute and content.
TEST_F(OutputShared, EscapedTextReadsBackAsWrittenInAnAttributeAndAnElement) {
  const std::string text = "A&B <\"C\"> 'D'";
  EXPECT_EQ(escape_xml_text(text), "A&amp;B &lt;&quot;C&quot;&gt; &apos;D&apos;");
  const std::string path = ::testing::TempDir() + "/xml-text-" + std::to_string(::getpid()) + ".xml";
  std::ofstream(path) << "<JOB Name=\"" << escape_xml_text(text) << "\"><CLIENT>" << escape_xml_text(text)
                      << "</CLIENT></JOB>\n";
  EXPECT_EQ(testing_support::CommandOutput("xmllint --xpath 'string(/JOB/@Name)' '" + path + "'"), text + "\n");
  EXPECT_EQ(testing_support::CommandOutput("xmllint --xpath 'string(/JOB/CLIENT)' '" + path + "'"), text + "\n");
  std::remove(path.c_str());
}

// The machine file is the converter's one argument, whatever it holds; a converter that cannot
// start is named and the file said to be kept.
TEST_F(OutputShared, TheConverterGetsTheFileAsItsOneArgument) {
  RecordingLauncher starts(0);
  sys::SetLauncher(&starts);
  EXPECT_TRUE(start_converter("/opt/conv/run.exe", "/tmp/a\"b; rm x-W.out"));
  ASSERT_EQ(starts.started.size(), 1u);
  EXPECT_EQ(starts.started[0].Program, "/opt/conv/run.exe");
  EXPECT_EQ(starts.started[0].Arguments, std::vector<std::string>{"/tmp/a\"b; rm x-W.out"});
  EXPECT_FALSE(starts.started[0].Wait);
  RecordingLauncher failing(ENOENT);
  sys::SetLauncher(&failing);
  EXPECT_FALSE(start_converter("/opt/conv/run.exe", "/tmp/x-W.out"));
  sys::SetLauncher(nullptr);
  EXPECT_NE(h().transcript.text().find("The converter /opt/conv/run.exe could not be started"), std::string::npos);
  EXPECT_NE(h().transcript.text().find("/tmp/x-W.out is kept..."), std::string::npos);
}

TEST(MachineFileName, OnlyALastExtensionGoes) {
  const std::pair<const char*, const char*> cases[] = {
      {"Job7.dwg", "Job7"}, {"a.b.dwg", "a.b"}, {"plain", "plain"}, {"c:\\x.y\\plain", "c:\\x.y\\plain"}};
  for (const auto& [in, want] : cases) EXPECT_EQ(machine_file::name_without_extension(in), want) << in;
}

// Thinning: the first value against -1000 (or 0), then each against the one before it, kept or
// not; fixings 25 in from each end and at most 600 apart.
TEST(PositionHelpers, ThinningAndFixings) {
  std::vector<double> v = {300, 10, 12, 13.5, 200, -995};
  machine_output::sort_drop_close(v, 2);
  EXPECT_EQ(v, (std::vector<double>{-995, 10, 200, 300}));  // 13.5 is within 2 of 12, dropped itself
  std::vector<double> w = {2, 9, 11, 15};
  machine_output::sort_drop_within_3(w);
  EXPECT_EQ(w, (std::vector<double>{9, 15}));
  std::vector<double> f;
  machine_output::top_plate_fixings(1250, f);  // 1200 between the end fixings: two bays of 600
  EXPECT_EQ(f, (std::vector<double>{25, 1225, 625}));
  f.clear();
  machine_output::top_plate_fixings(1251, f);  // 1201: three bays
  ASSERT_EQ(f.size(), 4u);
  EXPECT_DOUBLE_EQ(f[2], 25 + 1201.0 / 3);
}

// Two segments that do not reach each other still cross as lines.
TEST_F(OutputShared, SegmentsCrossOnlyWithinBothEnds) {
  const sds_point a1 = {0, 0, 0}, a2 = {10, 0, 0}, b1 = {20, -5, 0}, b2 = {20, 5, 0}, c1 = {5, -5, 0}, c2 = {5, 5, 0};
  sds_point at;
  EXPECT_FALSE(machine_output::segments_cross(a1, a2, b1, b2, at));
  ASSERT_TRUE(machine_output::lines_cross(a1, a2, b1, b2, at));
  EXPECT_DOUBLE_EQ(at[0], 20);
  ASSERT_TRUE(machine_output::segments_cross(a1, a2, c1, c2, at));
  EXPECT_DOUBLE_EQ(at[0], 5);
  EXPECT_DOUBLE_EQ(machine_output::edge_coordinate(a1, a2, at), 5);
}

// Damaged roof-plane XML files, as c:rxmlin reads them: a file is refused, naming the line
// where there is one, or read as edges of six numbers each, and then xmllint takes it as a
// well-formed document holding those edges; a file cut short is never read as the edges before
// the cut. Never a crash, a hang or memory trouble.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "roof/output/roof_xml.h"
#include "testing/Fuzz.h"
#include "testing/RunCommand.h"

namespace ts = testing_support;

namespace {

std::string Joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += l + "\r\n";
  return s;
}

TEST(RoofXmlFuzz, DamagedFilesAreRefusedOrReadWhole) {
  zeltroof::xml_roof_plane hip{"22.5",          {0, 0, 0}, {8000, 0, 0}, {0, 8000, 6000, 2000}, {0, 0, 2000, 2000},
                               {0, 0, 830, 830}};
  zeltroof::xml_roof_plane gable{
      "30", {0, 5000, 0}, {8000, 5000, 0}, {0, 8000, 8000, 0}, {5000, 5000, 2500, 2500}, {0, 0, 1443.4, 1443.4}};
  ts::FuzzPlan plan;
  plan.Reader = "roof_xml";
  plan.Seeds = {{"house.xml", Joined(zeltroof::roof_plane_xml("house", "J-17", "Smith & Sons", {hip, gable}))}};
  plan.Kept = ts::FuzzFilesOf(std::string(MV_TEST_DATA_DIR) + "/fuzz/roof_xml");
  plan.Text = true;
  // The format's tokens, and the damage a scanner of its own once drew: an element named "<=", a
  // stray "-0" among an edge's attributes, 0xFF and NUL bytes, entities and comments.
  plan.Words = {"<Edge X1=\"1\" Y1=\"2\" Z1=\"3\" X2=\"4\" Y2=\"5\" Z2=\"6\"/>",
                "<Edge",
                "X1=\"",
                "\"",
                "/>",
                "</Block>",
                "<Block Name=\"9\">",
                "<=",
                " -0 ",
                "\xFF",
                std::string("\0", 1),
                "\xEF\xBB\xBF",
                "<!-- <Edge X1=\"7\" Y1=\"7\" Z1=\"7\" X2=\"8\" Y2=\"8\" Z2=\"8\"/> -->",
                "<!DOCTYPE ZELTSERIES_IMPORT [<!ENTITY x \"9\">]>",
                "&x;",
                "&#48;"};
  plan.Cases = 800;
  const std::string scratch =
      (std::filesystem::path(::testing::TempDir()) / ("roof-xml-fuzz-" + std::to_string(::getpid()))).string();
  std::filesystem::create_directories(scratch);
  const std::string file = scratch + "/case.xml";
  ts::RunFuzz(plan, [&](const std::string&, const ts::FuzzBytes& bytes, bool cut) {
    std::vector<zeltroof::roof_xml_edge> edges;
    const std::string damage = zeltroof::read_roof_plane_edges(bytes, edges);
    if (!damage.empty()) {
      EXPECT_TRUE(damage.find("line ") != std::string::npos || damage == "it holds no edges" ||
                  damage == "it declares entities, which the reader does not take" || damage == "it is no XML document")
          << damage;
      EXPECT_TRUE(edges.empty());
      return ts::FuzzOutcome::Refused;
    }
    // Read: the import root closed (a cut that leaves it whole took only what follows it), and
    // every edge six numbers within reach.
    if (cut) {
      EXPECT_NE(bytes.find("</ZELTSERIES_IMPORT>"), std::string::npos);
    }
    EXPECT_FALSE(edges.empty());
    for (const zeltroof::roof_xml_edge& e : edges)
      for (double v : {e.x1, e.y1, e.z1, e.x2, e.y2, e.z2}) EXPECT_TRUE(std::isfinite(v) && std::fabs(v) <= 1e8);
    // What xmllint makes of the same bytes: a well-formed document with as many edges.
    std::ofstream(file, std::ios::binary) << bytes;
    EXPECT_EQ(ts::CommandOutput("xmllint --nonet --xpath 'count(//Edge)' '" + file + "' 2>&1"),
              std::to_string(edges.size()) + "\n");
    return ts::FuzzOutcome::Read;
  });
  std::filesystem::remove_all(scratch);
}

}  // namespace

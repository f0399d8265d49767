// Damaged roof-plane XML files, as c:rxmlin reads them: a file is refused, naming the line
// where there is one, or read as edges of six numbers each; a file cut short is never read as the
// edges before the cut. Never a crash, a hang or memory trouble.
#include <gtest/gtest.h>

#include <cmath>

#include "roof/output/roof_xml.h"
#include "testing/Fuzz.h"

namespace ts = testing_support;

namespace {

std::string Joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += l + "\r\n";
  return s;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string l = text.substr(at, end - at);
    if (!l.empty() && l.back() == '\r') l.pop_back();
    lines.push_back(l);
    at = end + 1;
  }
  return lines;
}

TEST(RoofXmlFuzz, DamagedFilesAreRefusedOrReadWhole) {
  zeltroof::xml_roof_plane hip{"22.5", {0, 0, 0}, {8000, 0, 0}, {0, 8000, 6000, 2000}, {0, 0, 2000, 2000}, {0, 0, 830, 830}};
  zeltroof::xml_roof_plane gable{"30", {0, 5000, 0}, {8000, 5000, 0}, {0, 8000, 8000, 0}, {5000, 5000, 2500, 2500},
                                 {0, 0, 1443.4, 1443.4}};
  ts::FuzzPlan plan;
  plan.Reader = "roof_xml";
  plan.Seeds = {{"house.xml", Joined(zeltroof::roof_plane_xml("house", "J-17", "Smith & Sons", {hip, gable}))}};
  plan.Kept = ts::FuzzFilesOf(std::string(MV_TEST_DATA_DIR) + "/fuzz/roof_xml");
  plan.Text = true;
  plan.Words = {"<Edge X1=\"1\" Y1=\"2\" Z1=\"3\" X2=\"4\" Y2=\"5\" Z2=\"6\"/>", "<Edge", "X1=\"", "\"", "/>", "</Block>"};
  plan.Cases = 800;
  ts::RunFuzz(plan, [&](const std::string&, const ts::FuzzBytes& text, bool cut) {
    const std::vector<std::string> lines = Lines(text);
    const std::string damage = zeltroof::edge_file_damage(lines);
    if (!damage.empty()) {
      EXPECT_TRUE(damage.find("line ") != std::string::npos || damage == "it holds no edges") << damage;
      return ts::FuzzOutcome::Refused;
    }
    // Read: the import root closed (a cut that leaves it whole took only what follows it), and
    // every edge six numbers.
    if (cut) EXPECT_NE(text.find("</ZELTSERIES_IMPORT>"), std::string::npos);
    const std::vector<std::string> edges = zeltroof::read_edge_texts(lines);
    EXPECT_FALSE(edges.empty());
    for (const std::string& e : edges) {
      double x1, y1, x2, y2;
      zeltroof::edge_ends(e, x1, y1, x2, y2);
      EXPECT_TRUE(std::isfinite(x1) && std::isfinite(y1) && std::isfinite(x2) && std::isfinite(y2)) << e;
    }
    return ts::FuzzOutcome::Read;
  });
}

}  // namespace

// The default CSV component file on frames drawn by hand: golden bytes whose numbers are worked
// out below from the fixture's geometry, the groups' order and minimum lengths, scrap lines and
// the stud lines written among short noggins.
#include <filesystem>

#include "OutputTestSupport.h"
#include "common/record_error.h"
#include "framing/output/zf_zeltseries_cnc.h"

namespace {

class DefaultCsv : public OutputSession {
 protected:
  void SetUp() override {
    OutputSession::SetUp();
    set_layer_zero_text("vd_client", "Ann & Co");
    set_layer_zero_text("vd_job", "J7");
  }
  std::vector<std::string> rows() { return crlf_lines(bytes(cnc("Job7.csv"))); }
  // Component names of the rows, in file order.
  std::vector<std::string> names() {
    std::vector<std::string> out;
    for (const std::string& r : rows())
      if (r.rfind("COMPONENT,", 0) == 0)
        out.push_back(get_field(r, 1) + (get_field(r, 1) == "Scrap" ? "/" + get_field(r, 3) : ""));
    return out;
  }
  static std::string get_field(const std::string& row, int n) {
    std::size_t start = 0;
    for (int i = 0; i < n; ++i) start = row.find(',', start) + 1;
    return row.substr(start, row.find(',', start) - start);
  }
};

TEST_F(DefaultCsv, AFrameOfTwoPlatesAndAStud) {
  view(1, -100, -100, 1100, 2600, 40);
  // Plates 41 deep along y = 0..41 and 2359..2400; a stud 89 wide centred on x = 500 running
  // through both plates from y = -5 to 2405.
  trace(0, 20.5, 1000, 20.5, 41, {{"detail material", material("B_PLATE", "41", "20", "CNCP", "C8910")}});
  trace(0, 2379.5, 1000, 2379.5, 41, {{"detail material", material("T_PLATE", "41", "0", "CNCP", "C8910")}});
  trace(500, -5, 500, 2405, 89, {{"detail material", material("STUD", "89", "0", "CNCS", "C8912")}});
  panel_text(100, 1500, "12", "1000 0 300", "000000", "");
  zf_zeltseries_cnc writer;
  writer.write_output();
  // Bottom plate: the stud's first edge moved 20 (the plate's inset) across its width, x = 475.5,
  // crosses the plate's centre line 475.5 from its start: DIMPLE. The stud spans x = 455.5..544.5
  // of both plate edges: 89 / ceil(89 / 42) = 29.67, middles at 470.3, 500.0 and 529.7 (NOTCH on
  // the upper edge, LIP on the lower). The top plate gets the same. The stud: the plates' edges
  // moved 20 inward, y = 21 and 2380, cross its centre line 26 and 2385 from y = -5 (DIMPLE);
  // the service height 1000 above the bottom plate's upper edge, y = 1041, lies 1046 along its
  // first edge (the walk stops at the 0, so 300 is not read); each plate spans 41 of its edges,
  // one SWAGE at the middle: 5 + 20.5 and 2364 + 20.5.
  const std::string want =
      "VERSION 16.0.0\r\n"
      "DETAILS,Ann & Co ,J7 \r\n"
      "COMPONENT,W12-Bp1,C8910,Bottom Plate,LEFT,1,0,1000.0,0.0,20.5,1000.0,20.5,41,DIMPLE,475.5,"
      "NOTCH,470.3,NOTCH,500.0,NOTCH,529.7,LIP,470.3,LIP,500.0,LIP,529.7\r\n"
      "COMPONENT,W12-Tp2,C8910,Top Plate,LEFT,1,0,1000.0,0.0,2379.5,1000.0,2379.5,41,DIMPLE,475.5,"
      "NOTCH,470.3,NOTCH,500.0,NOTCH,529.7,LIP,470.3,LIP,500.0,LIP,529.7\r\n"
      "COMPONENT,W12-St3,C8912,Stud,LEFT,1,0,2410.0,500.0,-5.0,500.0,2405.0,89,DIMPLE,26.0,DIMPLE,2385.0,"
      "SERVICE,1046.0,SWAGE,25.5,SWAGE,2384.5\r\n";
  EXPECT_EQ(bytes(cnc("Job7.csv")), want);
  EXPECT_EQ(csv_rows(cnc("Job7.csv")).substr(0, 35), "VERSION 16.0.0\nDETAILS|Ann & Co |J7");
  std::vector<std::string> m = marks();
  std::sort(m.begin(), m.end());
  EXPECT_EQ(m, (std::vector<std::string>{"Bp1", "St3", "Tp2"}));
  EXPECT_NE(said().find("\nGeneric CNC in Now Complete...\n"), std::string::npos);
}

// A frame as the panel sheet draws it: the studs stand on the base, in the bottom plate, and end
// at the wall's top, 2400, above which the sheet draws the top plate (2400..2441, drawn from its
// right end). The machine gets the frame the roll-former's sticks make: the top plate under the
// studs' ends (its centre line 2379.5), dimples on the crossing members' centre lines (the
// system sets no inset: field 4 is 0), no notch or lip cut where a plate takes a stud's end, and
// each stud swaged in both plates. A continuous noggin at 1200 is notched and lip-cut at each
// stud it crosses. The sheet keeps its drawing.
TEST_F(DefaultCsv, TheFrameIsTheOneTheRollFormerMakes) {
  view(1, -100, -100, 1100, 2600, 40);
  trace(0, 20.5, 1000, 20.5, 41, {{"detail material", material("B_PLATE", "41", "0", "CNCP", "C8910")}});
  sds_name top;
  trace(1000, 2420.5, 0, 2420.5, 41, {{"detail material", material("T_PLATE", "41", "0", "CNCP", "C8910")}}, top);
  trace(0, 1220.5, 1000, 1220.5, 41, {{"detail material", material("N_NOGGIN", "41", "0", "CNCP", "C8911")}});
  for (double x : {20.5, 620.5})
    trace(x, 0, x, 2400, 41, {{"detail material", material("STUD", "41", "0", "CNCS", "C8912")}});
  panel_text(100, 1500, "12", "0", "000000", "");
  zf_zeltseries_cnc().write_output();
  const std::vector<std::string> r = rows();
  ASSERT_EQ(r.size(), 7u) << bytes(cnc("Job7.csv"));
  auto row_of = [&](const std::string& name) {
    for (const std::string& row : r)
      if (get_field(row, 1) == name) return row.substr(row.find(",41,") + 4);
    return std::string("<none>");
  };
  EXPECT_EQ(row_of("W12-Bp1"), "DIMPLE,20.5,DIMPLE,620.5");
  EXPECT_EQ(row_of("W12-Tp2"), "DIMPLE,20.5,DIMPLE,620.5");
  EXPECT_NE(r[3].find(",1000.0,0.0,2379.5,1000.0,2379.5,41,"), std::string::npos) << r[3];
  EXPECT_EQ(row_of("W12-Ng5"), "DIMPLE,20.5,DIMPLE,620.5,NOTCH,20.5,NOTCH,620.5,LIP,20.5,LIP,620.5");
  for (const char* stud : {"W12-St3", "W12-St4"})
    EXPECT_EQ(row_of(stud), "DIMPLE,20.5,DIMPLE,1220.5,DIMPLE,2379.5,SWAGE,20.5,SWAGE,1220.5,SWAGE,2379.5") << stud;
  sds_point c1, c2, c3, c4;
  ASSERT_EQ(get_entity_corners(top, c1, c2, c3, c4), RTNORM);
  EXPECT_DOUBLE_EQ(std::min({c1[1], c2[1], c3[1], c4[1]}), 2400);
}

// Members whose materials name no machine tool give no component: no file of header lines alone is
// written for the machine, and the run says why.
TEST_F(DefaultCsv, FramesWithoutMachineToolsWriteNoFile) {
  view(1, -100, -100, 1100, 2600, 40);
  trace(0, 20.5, 1000, 20.5, 41, {{"detail material", material("B_PLATE", "41", "20", "0", "C8910")}});
  trace(500, -5, 500, 2405, 89, {{"detail material", material("STUD", "89", "0", "0", "C8912")}});
  panel_text(100, 1500, "12", "1000 0 300", "000000", "");
  zf_zeltseries_cnc().write_output();
  EXPECT_FALSE(std::filesystem::exists(cnc("Job7.csv")));
  EXPECT_NE(said().find("No Frame Member Carries A Machine Tool"), std::string::npos) << said();
  EXPECT_NE(said().find("\nGeneric CNC NOT Complete...\n"), std::string::npos);
}

TEST_F(DefaultCsv, GroupsMinimumsScrapLinesAndStudsAmongNoggins) {
  view(1, -100, -100, 9100, 2600, 40);
  trace(0, 20.5, 9000, 20.5, 41, {{"detail material", material("B_PLATE", "41", "20", "CNCP", "C8910")}});
  // Sills of 25 and 25.1, studs of 50 and 50.1: only the longer of each pair is written.
  trace(100, 1000, 125, 1000, 41, {{"detail material", material("SILL", "41", "0", "CNCP", "C8910")}});
  trace(200, 1000, 225.1, 1000, 41, {{"detail material", material("SILL", "41", "0", "CNCP", "C8910")}});
  trace(300, 1000, 300, 1050, 41, {{"detail material", material("STUD", "41", "0", "CNCS", "C8912")}});
  trace(400, 1000, 400, 1050.1, 41, {{"detail material", material("JSTUD", "41", "0", "CNCS", "C8912")}});
  for (int i = 0; i < 4; ++i)
    trace(600 + 100 * i, 100, 600 + 100 * i, 2300, 41,
          {{"detail material", material("STUD", "41", "0", "CNCS", "C8912")}});
  // Three noggins, the second 2000 long.
  trace(1100, 500, 1500, 500, 41, {{"detail material", material("N_NOGGIN", "41", "0", "CNCP", "C8910")}});
  trace(2000, 500, 4000, 500, 41, {{"detail material", material("N_NOGGIN", "41", "0", "CNCP", "C8910")}});
  trace(4500, 500, 4900, 500, 41, {{"detail material", material("S_NOGGIN", "41", "0", "CNCP", "C8910")}});
  trace(5000, 100, 5500, 1000, 41, {{"detail material", material("WEB", "41", "0", "CNCS", "C8912")}});
  trace(6000, 100, 6800, 700, 41, {{"detail material", material("KBRACE", "41", "0", "CNCP", "C8914")}});  // 1000 long
  // A stud-profile member of any kind but WEB is written with the studs.
  trace(7000, 100, 7500, 100, 41, {{"detail material", material("HEAD", "41", "0", "CNCS", "C8910")}});
  panel_text(100, 2500, "5", "0", "000000", "");
  zf_zeltseries_cnc writer;
  writer.write_output();
  // Each noggin shorter than 2000 is followed by the next stud held back; the rest follow the
  // noggins. Numbers follow the order the groups run in, so the studs' are the smaller.
  EXPECT_EQ(names(), (std::vector<std::string>{"W5-Bp1", "W5-Sl2", "Scrap/K Brace ", "W5-Kb3", "Scrap/K Brace ",
                                               "Scrap/Web ", "W5-St4", "Scrap/Web ", "W5-Ng11", "W5-St5", "W5-Ng12",
                                               "W5-Ng13", "W5-St6", "W5-St7", "W5-St8", "W5-St9", "W5-St10"}));
  const std::vector<std::string> r = rows();
  // The web: framed by a scrap line without mitre and one with it, and itself ending in a mitre.
  EXPECT_EQ(r[7], "COMPONENT,Scrap,C8912,Web ,RIGHT,1,0,75,0,0,75,0,1");
  EXPECT_EQ(r[8].substr(r[8].size() - 11), ",MITRE,-4.5");
  EXPECT_EQ(r[9], "COMPONENT,Scrap,C8912,Web ,RIGHT,1,0,75,0,0,75,0,1,MITRE,-4.5");
  // The K brace, 1000 long: its line ends with both mitres; its scrap lines carry none.
  EXPECT_EQ(r[5].substr(r[5].size() - 23), ",MITRE,-4.5,MITRE,995.5");
  EXPECT_EQ(r[4], "COMPONENT,Scrap,C8914,K Brace ,RIGHT,1,0,75,0,0,75,0,1");
  EXPECT_EQ(r[6], r[4]);
}

TEST_F(DefaultCsv, ViewsWithoutHeightBottomPlateOrPanelDataAreSkipped) {
  view(1, -100, -100, 1100, 2600, -1);  // no mark height
  trace(0, 20.5, 1000, 20.5, 41, {{"detail material", material("B_PLATE", "41", "20", "CNCP", "C8910")}});
  panel_text(100, 1500, "1", "0", "000000", "");
  view(2, 1900, -100, 3100, 2600, 40);  // no bottom plate
  trace(2000, 2379.5, 3000, 2379.5, 41, {{"detail material", material("T_PLATE", "41", "0", "CNCP", "C8910")}});
  panel_text(2100, 1500, "2", "0", "000000", "");
  view(3, 3900, -100, 5100, 2600, 40);  // written
  trace(4000, 20.5, 5000, 20.5, 41, {{"detail material", material("B_PLATE", "41", "20", "CNCP", "C8910")}});
  panel_text(4100, 1500, "3", "0", "000000", "");
  zf_zeltseries_cnc writer;
  writer.write_output();
  EXPECT_EQ(names(), std::vector<std::string>{"W3-Bp1"});
}

// The frame's numbers that reach the CSV are read whole: a stud's width or a service height that
// is no number (or a height below 0) refuses the run naming the member or frame, the record and the
// field, and no file is written.
TEST_F(DefaultCsv, ANumberThatIsNoNumberWritesNoFile) {
  struct Case {
    const char* width;
    const char* heights;
    const char* said;
  };
  const Case cases[] = {
      {"8,9", "1000 0", "the \"detail material\" record has a field 2 (width, \"8,9\") that is no number"},
      {"89", "1000 3OO 0", "record has a field 1 (service height, \"3OO\") that is no number"},
      {"89", "-1000 0", "record has a field 0 (service height, \"-1000\") that is less than 0"},
  };
  view(1, -100, -100, 1100, 2600, 40);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.said);
    trace(0, 20.5, 1000, 20.5, 41, {{"detail material", material("B_PLATE", "41", "20", "CNCP", "C8910")}});
    trace(500, -5, 500, 2405, 89, {{"detail material", material("STUD", c.width, "0", "CNCS", "C8912")}});
    panel_text(100, 1500, "12", c.heights, "000000", "");
    std::string refused;
    try {
      zf_zeltseries_cnc writer;
      writer.write_output();
    } catch (const record_error& e) {
      refused = e.what();
    }
    EXPECT_NE(refused.find(c.said), std::string::npos) << refused;
    EXPECT_FALSE(std::filesystem::exists(cnc("Job7.csv")));
    sds_name all;
    if (sds_ssget("X", nullptr, nullptr, nullptr, all) == RTNORM) {
      sds_name e;
      for (long i = 0; sds_ssname(all, i, e) == RTNORM; ++i) sds_entdel(e);
      sds_ssfree(all);
    }
  }
}

}  // namespace

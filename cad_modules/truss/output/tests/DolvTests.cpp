// The Dolv job file on sheets drawn through the host: blocks per copy with the truss type's code
// and number, member lines by kind and material table, thinned part holes, box screws, the
// length rounded up, the wind line, and the converter started on the file.
#include "TrussOutputSupport.h"
#include "common/files/module_files.h"
#include "truss/output/cnc_dolv.h"

namespace {

class Dolv : public ConverterSession {
 protected:
  // Shape "LE" passes the shape test (holes "D-"), "XX" does not ("X-").
  static apps member(const char* role, const std::string& ma, const std::string& mark,
                     const std::string& shape = "LE") {
    apps a = {{role, "1"}, {"zt_ma", ma}, {"zt_cnc_mark", mark}, {"zt_mt", "M 0 0 0 " + shape + " " + ma}};
    if (std::string(role) == "rail") a.push_back({"web", "1"});
    return a;
  }
  static void part(double x, double y, bool screw = false) {
    apps a = {{"zt_part", "1"}};
    if (screw) a.push_back({"zt_box_screw", "1"});
    circle(x, y, 5, a);
  }
};

// Members are measured from the end they are drawn from.
TEST_F(Dolv, BlocksMemberLinesHolesScrewsWindAndTheConverter) {
  h().drawing().path = folder_ + "Roof Job Number 12.dwg";
  std::ofstream(folder_ + "library/WENDO-DOLV.da6") << "[WIND SPEEDS] 50 1.0\n";
  view(1, -500, -1500, 4700, 1500);
  label_text(4500, 1400, truss_record("T07", "3"));
  apps gable = member("top_chord", "C8912", "T3", "XX");
  gable.insert(gable.end(), {{"zt_type", "GABLE"}, {"zt_sy", "WENDO-DOLV"}});
  trace(0, 900, 4125.2, 900, 90, gable);
  for (double x : {5, 12, 30}) part(x, 900);  // 5 and 12 dropped, 30 kept
  part(350, 945, true);                       // a box screw on the first side: "$TCRD_" turns "$TBOX_"
  apps hip = member("top_chord", "P9212", "T4");
  hip.push_back({"zt_type", "HIP"});
  trace(0, 600, 2000, 600, 90, hip);
  part(500, 645, true);  // a hip rafter keeps "$RAFC_"
  // 1 unit inside the second side: its place along the chord is 1400, not the 1400.0004 from the
  // screw's centre to the start side, which would round up to 1401.
  part(1400, 556, true);
  apps bottom = member("bottom_chord", "89LCM10", "B1");
  bottom.push_back({"zt_type", "STD"});
  trace(0, 300, 3000, 300, 90, bottom);
  for (double x : {40, 51, 100, 108, 116}) part(x, 300);  // 40, 51 and 100 kept
  trace(0, 0, 1000, 0, 90, member("web", "C8916", "W12"));
  apps outrigger = member("rail", "89CN12", "R5");
  outrigger.push_back({"zt_load", "OUT"});
  trace(0, -300, 1000, -300, 90, outrigger);  // table 2 with "OUT": "$VIRG_"; once, not as a web
  apps first_table = member("rail", "C8912", "R6");
  first_table.push_back({"zt_load", "OUT"});
  trace(0, -600, 1000, -600, 90, first_table);                       // table 1: "$RAIL_"
  trace(0, -900, 1000, -900, 90, member("rail", "89CN10", "R7"));    // table 2 without a load: not written
  trace(0, -1200, 1000, -1200, 90, member("web", "C8916", "B123"));  // 123 does not fit two places
  view(2, 5500, -500, 8000, 500);
  label_text(7800, 400, truss_record("T9", "0"));
  trace(6000, 0, 7000, 0, 90, member("web", "C8916", "W1"));
  cnc_dolv writer;
  writer.run();
  const std::string path = cnc("umber 12-T.out");
  const std::vector<std::string> block = {
      "+++G07",
      "$TBOX_C8912_1.20_03,X-00030,D-00350,L-04126,",
      "$RAFC_P9212_1.20_04,D-00500,D-01400,L-02000,",
      "$BCRD_89LCM10_1.00_01,D-00040,D-00051,D-00100,L-03000,",
      "$WEBB_C8916_1.60_12,L-01000,",
      "$RAIL_C8912_1.20_06,L-01000,",
      "$VIRG_89CN12_1.20_05,L-01000,",
      "---G07",
  };
  std::vector<std::string> want = {"Filename: " + path, "[START]"};
  for (int copy = 0; copy < 3; ++copy) want.insert(want.end(), block.begin(), block.end());
  want.insert(want.end(), {"[END]", "50.000"});
  EXPECT_EQ(crlf_lines(bytes(path)), want);
  EXPECT_NE(said().find("Truss T07 member B123: the member number of B123 does not fit its field"), std::string::npos)
      << said();
  ASSERT_EQ(launcher_.started.size(), 1u);
  EXPECT_EQ(launcher_.started[0].Arguments, std::vector<std::string>{module_file_path(path)});
  EXPECT_NE(said().find("CNC in Now Complete"), std::string::npos);
}

// A type is found by its name only: "D" is Dutch's code, not a type, and a lookup through the
// table's texts would take the prefix after it as a code.
TEST_F(Dolv, TrussTypesAreLookedUpByName) {
  const std::pair<const char*, const char*> cases[] = {{"dutch", "D"}, {"TRUNCDUTCH", "D"}, {"Hip-LH", "LH"}};
  for (const auto& [type, want] : cases) {
    std::string code, prefixes[3];
    EXPECT_TRUE(cnc_dolv::truss_type(type, code, prefixes)) << type;
    EXPECT_EQ(code, want) << type;
  }
  for (const char* not_a_type : {"D", "$BCRD_", "GI", ""}) {
    std::string code = "kept", prefixes[3];
    EXPECT_FALSE(cnc_dolv::truss_type(not_a_type, code, prefixes)) << not_a_type;
    EXPECT_EQ(code, "kept");
  }
}

TEST_F(Dolv, NumbersFromLabelsAndMarks) {
  const std::pair<const char*, const char*> cases[] = {
      {"T5", "05"}, {"W12", "12"}, {"7", "07"}, {"A", "0A"}, {"T07", "07"}, {"T0", "T0"}, {"B-3", "-3"},
  };
  for (const auto& [text, want] : cases) {
    std::string out;
    EXPECT_TRUE(cnc_dolv::number_text(text, out)) << text;
    EXPECT_EQ(out, want) << text;
  }
  std::string out = "kept";
  EXPECT_FALSE(cnc_dolv::number_text("B123", out));
  EXPECT_EQ(out, "kept");
}

}  // namespace

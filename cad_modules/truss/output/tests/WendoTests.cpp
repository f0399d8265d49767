// The Wendo machine file on sheets drawn through the host: the blocks per copy, the member line's
// profile, section and number, the operations by kind and code with their sorted tail, the wind
// value, and the converter started on the written file.
#include <cerrno>

#include "TrussOutputSupport.h"
#include "common/files/module_files.h"
#include "common/record_error.h"
#include "truss/output/cnc_wendo.h"

namespace {

// Field 2 "75" (written in the line, and read as the second dimension), field 13's field 4 the
// gauge "1.0".
const std::string kMaterial = "S 75 75 0 XX C 0 0 0 0 0 0 0 \"0 0 0 0 1.0\"";

class Wendo : public ConverterSession {
 protected:
  static apps member(const char* role, const std::string& code, const std::string& mark,
                     const std::string& material = kMaterial) {
    apps a = {{role, "1"}, {"zt_mc", code}, {"zt_cnc_mark", mark}, {"zt_mt", material}};
    if (std::string(role) == "rail") a.push_back({"web", "1"});
    return a;
  }
  static apps chord(const char* role, const std::string& code, const std::string& mark, const std::string& type,
                    const std::string& material = kMaterial) {
    apps a = member(role, code, mark, material);
    a.push_back({"zt_type", type});
    return a;
  }
  static void hole(double x, double y, double r, const char* app = "zt_shole", const std::string& text = "1") {
    circle(x, y, r, {{app, text}});
  }
  // A line of the file that begins with `start`; empty without one.
  std::string line_beginning(const std::string& file, const std::string& start) {
    for (const std::string& l : crlf_lines(bytes(cnc(file))))
      if (l.rfind(start, 0) == 0) return l;
    return {};
  }
};

TEST_F(Wendo, BlocksPerCopyProfilesNumbersWindAndTheConverter) {
  h().drawing().path = folder_ + "PROJECT_NORTH_WING.dwg";
  std::ofstream(folder_ + "library/WENDO-U.da6") << "[SYSTEM]\n[WIND SPEEDS] 2.5 20\n";
  view(1, -500, -1200, 2500, 1200);
  label_text(2300, 1100, truss_record("T1", "3"));
  apps jack = chord("top_chord", "CNCC", "T7", "JACK");
  jack.push_back({"zt_sy", "WENDO-U"});
  trace(0, 900, 2000, 900, 90, jack);                                      // a hip jack's CNCC top chord
  trace(0, 600, 2000, 600, 90, chord("top_chord", "CNCW", "T8", "JACK"));  // and a CNCW one
  // Field 1 of 75 (77 in this layout) above field 13's 76: CNCW turns CNCC, so RAFT turns RAFC.
  const std::string later = "S 75 89 0 XX C 0 0 0 0 0 0 0 \"76 0 0 0 1.2\" 0 0 2007";
  trace(0, 300, 2000, 300, 90, chord("bottom_chord", "CNCW", "B1", "HIP", later));
  apps gable_web = member("web", "CNCW", "W12");
  gable_web.insert(gable_web.end(), {{"zt_boxed", "1"}, {"zt_load", "GFM"}});
  trace(0, 0, 2000, 0, 90, gable_web);
  apps outrigger_rail = member("rail", "CNCC", "R5");
  outrigger_rail.push_back({"zt_load", "OUT"});
  trace(0, -300, 2000, -300, 90, outrigger_rail);                 // a web too: written once, as a rail
  trace(0, -600, 2000, -600, 90, member("web", "C7510", "W2"));   // not a CNC code
  trace(0, -900, 2000, -900, 90, member("web", "CNCC", "W123"));  // number 123 does not fit two places
  cnc_wendo writer;
  writer.run();
  const std::string path = cnc("RTH_WING-T.out");
  const std::vector<std::string> block = {
      "+++T1",
      "$RAFC_75_1.0_07,L-02000,",
      "$RAFT_75_1.0_08,L-02000,",
      "$RAFC_89_1.2_01,L-02000,",
      "$VIRG_75_1.0_05,L-02000,",
      "$GFSD_75_1.0_12,L-02000,",
      "---T1",
  };
  std::vector<std::string> want = {"Filename: " + path, "[START]"};
  for (int copy = 0; copy < 3; ++copy) want.insert(want.end(), block.begin(), block.end());
  want.insert(want.end(), {"[END]", "50.000"});
  EXPECT_EQ(crlf_lines(bytes(path)), want);
  EXPECT_NE(said().find("Truss T1 member W123: the member number 123 does not fit its field"), std::string::npos)
      << said();
  ASSERT_EQ(launcher_.started.size(), 1u);
  EXPECT_EQ(launcher_.started[0].Arguments, std::vector<std::string>{module_file_path(path)});
  EXPECT_NE(launcher_.started[0].Program.find("Wendo_Utility.exe"), std::string::npos);
  EXPECT_NE(said().find("CNC in Now Complete"), std::string::npos);
}

TEST_F(Wendo, OperationsByKindAndCodeSortedByPositionThenText) {
  view(1, -500, -1200, 2500, 1200);
  label_text(2300, 1100, truss_record("T1", "1"));
  // A CNCC rail from 0 to 2000: group 10 ends up at (0, -45), its second side along y = 45.
  trace(0, 0, 2000, 0, 90, member("rail", "CNCC", "R1"));
  hole(300, 20, 6);                          // radius 6: a fixing
  hole(600, 20, 6.01);                       // 6.01: a side hole of the second side and a hole position
  hole(900, 20, 5, "zt_capacity", "a b 3");  // a fixing of capacity 3
  hole(1234, -20, 10);                       // a side hole of the first side and a hole position
  // CNCC chords across both sides: one from 1234 to 1284, one starting 30 before the rail.
  for (double x : {1259.0, -5.0})
    trace(x, -500, x, 500, 50, {{"bottom_chord", "1"}, {"zt_mc", "CNCC"}, {"zt_cnc_mark", "X"}});
  // One lying within 0.1 degree of the rail gives nothing, whatever it overlaps.
  const double rise = std::tan(0.04 * 3.14159265358979 / 180) * 1000;
  trace(500, 30, 1500, 30 + rise, 90, {{"bottom_chord", "1"}, {"zt_mc", "CNCC"}, {"zt_cnc_mark", "P"}});
  // Sheet 2: a CNCC top chord 5400 long (measured from its right end) with a service mark 500
  // in and a large circle 1200 in on its second side's half.
  view(2, 9500, -500, 16000, 500);
  label_text(15800, 400, truss_record("T2", "1"));
  trace(10000, 0, 15400, 0, 90, chord("top_chord", "CNCC", "T1", "STD"));
  line(14900, -100, 14900, 100, {{"detail service", "1"}});
  hole(14200, -20, 10);
  cnc_wendo writer;
  writer.run();
  EXPECT_EQ(line_beginning("job12-T.out", "$RAIL_"),
            "$RAIL_75_1.0_01,020CX-00000,020CY-00000,W1-00300,A-00600,X-00600,W03-00900,050CX-01234,050CY-01234,"
            "A-01234,Y-01234,L-02000,");
  EXPECT_EQ(line_beginning("job12-T.out", "$TCRD_"), "$TCRD_75_1.0_01,SH-00500,X-01200,L-05400,");
}

// No sheet: no member, no file and no converter. With one, and no converter, the file stays.
TEST_F(Wendo, WithoutSheetsNothingAndWithoutAConverterTheFileStays) {
  RecordingLauncher failing(ENOENT);
  sys::SetLauncher(&failing);
  const std::string path = cnc("job12-T.out");
  {
    cnc_wendo empty;
    empty.run();
  }
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_TRUE(failing.started.empty());
  EXPECT_NE(said().find("No truss members were found"), std::string::npos) << said();
  view(1, -500, -500, 5000, 3000);
  label_text(100, 2500, truss_record("T1", "1"));
  trace(0, 0, 4500, 0, 90, member("bottom_chord", "CNCC", "B1"));
  cnc_wendo writer;
  writer.run();
  EXPECT_EQ(bytes(path).rfind("Filename: " + path + "\r\n[START]\r\n+++T1\r\n", 0), 0u) << bytes(path);
  EXPECT_EQ(failing.started.size(), 1u);
  EXPECT_NE(said().find("could not be started"), std::string::npos) << said();
  EXPECT_NE(said().find(path + " is kept"), std::string::npos) << said();
  EXPECT_EQ(said().find("CNC in Now Complete"), std::string::npos);
  // A file that cannot be written is not handed to the converter.
  std::filesystem::remove_all(folder_ + "cnc");
  cnc_wendo again;
  again.run();
  EXPECT_EQ(failing.started.size(), 1u);
  EXPECT_NE(said().find("Could not write"), std::string::npos);
}

// A system file cut short, a wind speed line short of its numbers or holding a text for one, or
// the wind speeds given twice (this file would carry the first, the Dolv file the last), stops the
// output before the machine file is written, naming the file, the line(s) and the record: the
// file's last line would otherwise carry a wind value of 0.
TEST_F(Wendo, ADamagedSystemFileWritesNoMachineFile) {
  const std::string system = folder_ + "library/WENDO-U.da6";
  const struct {
    const char* bytes;
    const char* said;
  } cases[] = {
      {"[SYSTEM]\n[WIND SPEEDS] 2.5 2", ": the last line (line 2) has no line end: the file was cut short"},
      {"[SYSTEM]\n[WIND SPEEDS] 2.5\n", ", line 2: field 3 of the [WIND record is missing"},
      {"[SYSTEM]\n[WIND SPEEDS] 2.5 x20\n", ", line 2: field 3 of the [WIND record (\"x20\") is no number"},
      {"[SYSTEM]\n[WIND SPEEDS] 2.5 20\n[WIND SPEEDS] 5 20\n",
       ", lines 2 and 3: the [WIND SPEEDS] record is given twice"},
  };
  view(1, -500, -1200, 2500, 1200);
  label_text(2300, 1100, truss_record("T1", "1"));
  apps jack = chord("top_chord", "CNCC", "T7", "JACK");
  jack.push_back({"zt_sy", "WENDO-U"});
  trace(0, 900, 2000, 900, 90, jack);
  for (const auto& c : cases) {
    std::ofstream(system, std::ios::binary | std::ios::trunc) << c.bytes;
    cnc_wendo writer;
    try {
      writer.run();
      ADD_FAILURE() << c.said << ": the output went on";
    } catch (const record_error& e) {
      EXPECT_NE(std::string(e.what()).find("WENDO-U.da6" + std::string(c.said)), std::string::npos) << e.what();
    }
    EXPECT_FALSE(std::filesystem::exists(cnc("job12-T.out"))) << c.said;
    EXPECT_TRUE(launcher_.started.empty()) << c.said;
  }
}

}  // namespace

// The numbers that choose a member's profile and a fixing's tool (the section's dimensions, the
// fixing's capacity) and the member's load are read whole: "7S", "7,5", "nan" or "3O" (once read
// by their leading digits, or as 0) and a load given twice are refused naming the member or hole,
// the record and the field, and no file is written; intact, the rail's line is as it was.
TEST_F(Wendo, ADamagedMemberNumberWritesNoMachineFile) {
  const struct {
    std::string material, capacity;
    std::vector<std::string> load;
    const char* refused;
  } cases[] = {
      {kMaterial, "a b 3", {}, ""},
      {"S 7S 75 0 XX C 0 0 0 0 0 0 0 \"0 0 0 0 1.0\"",
       "a b 3",
       {},
       "the truss member (handle |\"zt_mt\" record has a field 1 (section depth, \"7S\") that is no number"},
      {"S 75 7,5 0 XX C 0 0 0 0 0 0 0 \"0 0 0 0 1.0\"",
       "a b 3",
       {},
       "the truss member (handle |\"zt_mt\" record has a field 2 (second dimension, \"7,5\") that is no number"},
      {"S 75 89 0 XX C 0 0 0 0 0 0 0 \"nan 0 0 0 1.2\" 0 0 2007",
       "a b 3",
       {},
       "the truss member (handle |field 0 (second dimension, \"nan\") that is no number"},
      {kMaterial,
       "a b 3O",
       {},
       "the fixing hole (handle |\"zt_capacity\" record has a field 2 (capacity, \"3O\") that is no number"},
      {kMaterial, "a b", {}, "the fixing hole (handle |\"zt_capacity\" record"},
      {kMaterial, "a b 3", {"OUT", "GFM"}, "the truss member (handle |\"zt_load\" record is given twice"},
  };
  view(1, -500, -1200, 2500, 1200);
  label_text(2300, 1100, truss_record("T1", "1"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.material + " / " + c.capacity);
    std::filesystem::remove(cnc("job12-T.out"));
    sds_name rail, fixing;
    trace(0, 0, 2000, 0, 90, member("rail", "CNCC", "R1", c.material), rail);
    if (!c.load.empty()) set_xdata_texts(rail, "zt_load", c.load);
    circle(900, 20, 5, {{"zt_capacity", c.capacity}});
    sds_entlast(fixing);
    const std::size_t started = launcher_.started.size();
    cnc_wendo writer;
    std::string refused;
    try {
      writer.run();
    } catch (const record_error& e) {
      refused = e.what();
    }
    if (!*c.refused) {
      EXPECT_EQ(refused, "");
      EXPECT_EQ(line_beginning("job12-T.out", "$RAIL_"), "$RAIL_75_1.0_01,W03-00900,L-02000,");
    } else {
      const std::string want = c.refused, entity = want.substr(0, want.find('|')),
                        field = want.substr(want.find('|') + 1);
      EXPECT_EQ(refused.rfind(entity, 0), 0u) << refused;
      EXPECT_NE(refused.find(field), std::string::npos) << refused;
      EXPECT_FALSE(std::filesystem::exists(cnc("job12-T.out")));
      EXPECT_EQ(launcher_.started.size(), started);
    }
    sds_entdel(rail);
    sds_entdel(fixing);
  }
}

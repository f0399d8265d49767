// The XML import file on a frame drawn by hand: golden bytes (positions worked out below), a
// well-formed file valid against the importer's document type also when names hold quotes, "<"
// and "&", lengths in millimetres from a drawing in inches; the reader of the file and the
// command that retargets a drawing to it.
#include <cstring>
#include <filesystem>
#include <fstream>

#include "OutputTestSupport.h"
#include "common/drawing/entity_helpers.h"
#include "common/record_error.h"
#include "common/tests/output_records.h"
#include "framing/output/wall_cnc.h"
#include "framing/output/writer_registry.h"
#include "framing/output/zf_morvanta.h"
#include "framing/output/zf_to_morvanta.h"
#include "framing/output/zf_xmlin.h"
#include "framing/output/zf_zeltseries_cnc.h"

using namespace machine_output;

namespace {

class XmlImportFile : public OutputSession {
 protected:
  void SetUp() override {
    OutputSession::SetUp();
    reset_writer_registry();
    h().drawing().path = folder_ + "wall.plan.dwg";
    set_layer_zero_text("vd_client", "Smith & \"Sons\" <x>");
    set_layer_zero_text("vd_job", "J<7>&'q'");
  }
  // The panel data text: the frame named c5 + c6 standing on the plan line (1000, 2000) to
  // (5000, 2000), 2400 high from its base 0, service heights 1000, door notches asked for.
  void panel(const std::string& c5, const std::string& c6, const std::string& system,
             const std::string& heights = "1000 0") {
    sds_name t;
    std::string c = "0 2400 0 x x " + c5 + " " + c6 + " x C x x \"" + heights + "\"";
    for (int i = 12; i <= 24; ++i) c += " x";
    std::string b;
    for (int i = 0; i < 18; ++i) b += "x ";
    text(100, 1500,
         {{"detail label", "1"},
          {"detail cdata", c + " EOL"},
          {"detail ldata", "x Y EOL"},
          {"detail bdata", b + "1 x x x 000000 EOL"},
          {"detail tdata", system + " x EOL"}},
         t);
    sds_point cb = {1000, 2000, 0}, cd = {5000, 2000, 0};
    set_xdata_point(t, "corner_b", cb);
    set_xdata_point(t, "corner_d", cd);
  }
  // Plates along y = 0..41 and 2359..2400, a door's jamb stud ("CNC") at x = 500 from y = -5 to
  // 2405 crossing both, a stud of another production code, and a swage mark across the jamb.
  void frame(const std::string& c5, const std::string& c6, const std::string& system,
             const std::string& heights = "1000 0") {
    view(1, -100, -100, 1100, 2600, 40);
    trace(0, 20.5, 1000, 20.5, 41, {{"detail material", member("B_PLATE", "41", "20", "CNC", "C8910")}});
    trace(0, 2379.5, 1000, 2379.5, 41, {{"detail material", member("T_PLATE", "41", "0", "CNC", "C8910")}});
    trace(500, -5, 500, 2405, 89, {{"detail material", member("JSTUD", "89", "0", "CNC", "C8912")}});
    trace(800, -5, 800, 2405, 89, {{"detail material", member("STUD", "89", "0", "P7510", "C8912")}});
    line(400, 1500, 600, 1500, {{"detail swage", "1"}});
    panel(c5, c6, system, heights);
  }
  // A member's material record as panel detailing gives it: the MATERIAL line's fields from the
  // kind on, its section (web, flange, lip and the rest) in field 11.
  static std::string member(const std::string& kind, const std::string& width, const std::string& inset,
                            const std::string& tool, const std::string& name, const std::string& section = "89 41 12") {
    return kind + " 1 " + width + " 0 " + inset + " " + tool + " 0 " + name + " X 0.75 LC \"" + section +
           " 1 0.75 550 550\" EOL";
  }
  std::string xml() const { return folder_ + "cnc/wall.plan-W.xml"; }
  // xmllint validating against the importer's document type, found where the DOCTYPE names it.
  std::string lint(const std::string& path) const {
    std::filesystem::copy_file(MV_SOURCE_DIR "/plugins/xml_import/Morvanta Import.dtd",
                               folder_ + "cnc/Morvanta%20Import.dtd",
                               std::filesystem::copy_options::overwrite_existing);
    return testing_support::CommandOutput("xmllint --noout --valid '" + path + "' 2>&1; echo rc=$?");
  }
};

TEST_F(XmlImportFile, AFrameWithItsSticksAndToolActions) {
  frame("A&B<", "12>", "  Morvanta  12");
  wall_cnc::run_pcnc();
  // Heights are measured from the plates' lowest first corner, y = 41; plan x from corner_b.
  // Top plate: centre line y = 2379.5 -> height 2338.5. Its jamb service: the jamb's edge x = 544.5
  // meets the plate's second edge, moved to the first (y = 2400) and 125 along the jamb's width,
  // x = 669.5, spanning 10 either side vertically. The jamb takes its service hole at the service
  // height 1000 as every stud does, across its first edge x = 455.5. It runs through both plates
  // and carries no head, so it frames no doorway and the bottom plate no notch. The swage mark crosses the jamb's
  // first edge x = 455.5 at y = 1500 and spans its width with 10 beyond each side.
  std::ifstream golden(MV_TEST_DATA_DIR "/wall.plan-W.xml", std::ios::binary);
  std::stringstream want;
  want << golden.rdbuf();
  EXPECT_EQ(bytes(xml()), want.str());
  EXPECT_EQ(lint(xml()), "rc=0\n");
  std::vector<std::string> m = marks();
  std::sort(m.begin(), m.end());
  EXPECT_EQ(m, (std::vector<std::string>{"Bp1", "St1", "Tp1"}));
  EXPECT_NE(said().find("\nCNC in Now Complete...\n"), std::string::npos);
}

// A sheet whose panel text has lost its corners frames nothing: no file of an empty plan is written
// for the application to import, and the run says why.
TEST_F(XmlImportFile, SheetsThatFrameNoPanelWriteNoFile) {
  view(1, -100, -100, 1100, 2600, 40);
  trace(0, 20.5, 1000, 20.5, 41, {{"detail material", member("B_PLATE", "41", "20", "CNC", "C8910")}});
  sds_name t;
  text(100, 1500, {{"detail label", "1"}, {"detail tdata", "  Morvanta  12 x EOL"}}, t);
  wall_cnc::run_pcnc();
  EXPECT_FALSE(std::filesystem::exists(xml()));
  EXPECT_NE(said().find("No Panel Sheet Holds A Framed Panel With Its Corners"), std::string::npos) << said();
  EXPECT_NE(said().find("\nCNC NOT Complete...\n"), std::string::npos) << said();
}

// Every customer writer, as the generic file and the XML import file: a sheet text without a view,
// then a view holding a bottom plate but no frame records, a hole mark and a marker member of no
// code a writer takes, give it nothing to write. No file is written for the machine (the one a run
// before wrote stays as it was) and the run says what it looked for.
TEST_F(XmlImportFile, EveryWriterWritesNoFileWhenItFindsNoFrame) {
  const std::filesystem::path cnc = folder_ + "cnc";
  const std::string frame = "No panel sheet holds a detailed frame to write",
                    marker = "No panel sheet holds a plate, noggin, brace or stud to write",
                    vorex = "The drawing holds no stud trace to write (a TRACE carrying a \"*stud*\" record)";
  struct Case {
    const char* system;
    const char* file;  // the writer's file, left by a run before
    std::string said;
  };
  const std::vector<Case> cases = {
      Case{"FINTROW", "wall.plan-W.mas", frame},
      Case{"TAVISH", "wall.plan.out", frame},
      Case{"K19T", "wall.plan.csv", frame},
      Case{"TESK", "wall.plan.csv", frame},
      Case{"BRACKMOORE", "wall.plan-W.mas", frame},
      Case{"OSTERMAY", "wall.plan.mas", frame},
      Case{"WENDO", "all.plan-W.out", frame},
      Case{"PELMORN-75", "wall.plan-W.csv", frame},
      Case{"VANDREL", "wall.planw.x1p", frame},
      Case{"LONTA", "wall.plan-W.mas", frame},
      Case{"LANTHORNE", "wall.plan-W.out", marker + " (a \"vd_mc\" code P75, P95"},
      Case{"GORS", "WALL.PLAN-W.job", frame},
      Case{"PLW", "wall.plan.cnc", frame},
      Case{"DMR-", "wall.plan-W.job", marker + " (a \"vd_mc\" code beginning P, LP or S"},
      Case{"PILO", "wall.plan.mas", "No panel sheet holds a plate, noggin or stud to write"},
      Case{"VOREX90", "wall.plan-1P.csv", vorex},
      Case{"VOREX150", "wall.plan-1P.csv", vorex}};
  for (const bool with_view : {false, true}) {
    if (with_view) {
      view(1, -100, -100, 1100, 2600, 40);
      trace(0, 20.5, 1000, 20.5, 41, {{"detail material", member("B_PLATE", "41", "20", "CNC", "C8910")}});
      line(300, -50, 300, 50, {{"vd_hmark", "1"}});
      trace(600, -50, 600, 900, 89, {{"vd_mc", "X1"}});
    }
    for (const Case& c : cases) {
      std::filesystem::remove_all(cnc);
      std::filesystem::create_directories(cnc);
      std::ofstream((cnc / c.file).string(), std::ios::binary) << "previous run\r\n";
      h().transcript.clear();
      sds_name t;
      text(3000, 1500, {{"detail label", "1"}, {"detail tdata", std::string(c.system) + " 12 x EOL"}}, t);
      wall_cnc::run_pcnc();
      std::vector<std::string> files;
      for (const auto& e : std::filesystem::recursive_directory_iterator(cnc))
        if (e.is_regular_file()) files.push_back(e.path().filename().string());
      EXPECT_EQ(files, std::vector<std::string>{c.file}) << c.system << with_view;
      EXPECT_EQ(bytes((cnc / c.file).string()), "previous run\r\n") << c.system << with_view;
      EXPECT_NE(said().find(c.said), std::string::npos) << c.system << with_view << said();
      EXPECT_NE(said().find(" written...\n"), std::string::npos) << c.system << with_view << said();
      sds_entdel(t);
    }
  }
}

// Every wall customer writer on a frame it finds: a sheet whose frame has no member, and one
// whose bottom plate and junction stud are of a production code no writer knows ("XYZ"; none has
// a row for a junction stud either). No file goes to the machine without its members: each run is
// refused, the file a run before wrote stays byte for byte, and the run names what it could not
// write.
TEST_F(XmlImportFile, EveryCustomerWriterRefusesAFrameItCannotWriteAllOf) {
  const std::filesystem::path cnc = folder_ + "cnc";
  struct Case {
    const char* system;
    const char* file;  // the writer's file, left by a run before
  };
  const Case cases[] = {
      {"TAVISH", "wall.plan.out"},       {"GORS", "WALL.PLAN-W.job"},    {"KELMARSH", "wall.plan.cnc"},
      {"VANDREL", "wall.planw.x1p"},     {"FINTROW", "wall.plan-W.mas"}, {"K19T", "wall.plan.csv"},
      {"BRACKMOORE", "wall.plan-W.mas"}, {"OSTERMAY", "wall.plan.mas"},  {"LONTA", "wall.plan-W.mas"},
      {"WENDO", "all.plan-W.out"},       {"FALLON", "wall.plan.csv"},    {"TESK", "wall.plan.csv"}};
  view(1, -100, -100, 1100, 2600, 40);
  for (const bool with_members : {false, true}) {
    if (with_members) {
      trace(0, 20.5, 1000, 20.5, 41, {{"detail material", member("B_PLATE", "41", "20", "XYZ", "C8910")}});
      trace(500, -5, 500, 2405, 41, {{"detail material", member("IJUNCTION", "41", "0", "XYZ", "C8912")}});
    }
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.system) + (with_members ? " with members" : " without members"));
      std::filesystem::remove_all(cnc);
      std::filesystem::create_directories(cnc);
      std::ofstream((cnc / c.file).string(), std::ios::binary) << "previous run\r\n";
      h().transcript.clear();
      sds_name t;
      text(100, 1500,
           {{"detail label", "1"},
            {"detail cdata", "0 2400 0 x x W 1 x C x x \"0 0\" x x x x x x x x x x x x x EOL"},
            {"detail ldata", "x Y EOL"},
            {"detail bdata", "x x x x x x x x x x x x x x x x x x 1 x x x 000000 EOL"},
            {"detail tdata", std::string(c.system) + " x EOL"}},
           t);
      wall_cnc::run_pcnc();
      std::vector<std::string> files;
      for (const auto& e : std::filesystem::recursive_directory_iterator(cnc))
        if (e.is_regular_file()) files.push_back(e.path().filename().string());
      EXPECT_EQ(files, std::vector<std::string>{c.file});
      EXPECT_EQ(bytes((cnc / c.file).string()), "previous run\r\n");
      const std::string why = with_members ? " members have no row in this machine's file, the first "
                                           : "No member of the frames found could be written";
      EXPECT_NE(said().find(why), std::string::npos) << said();
      EXPECT_NE(said().find(" was not written...\n"), std::string::npos) << said();
      sds_entdel(t);
    }
  }
}

TEST_F(XmlImportFile, AnInchDrawingIsWrittenInMillimetres) {
  sds_resbuf units{};
  units.restype = RTSHORT;
  units.resval.rint = 4;  // architectural: inches
  sds_setvar("LUNITS", &units);
  frame("W", "1", "GWN");
  wall_cnc::run_pcnc();
  const std::string file = bytes(xml());
  // corner_b (1000, 2000) and the frame's 2400 high envelope, all times 25.4.
  EXPECT_NE(file.find("   <VERTEX>25400.000,0.000,50800.000 </VERTEX>"), std::string::npos) << file;
  EXPECT_NE(file.find("   <VERTEX>127000.000,60960.000,50800.000 </VERTEX>"), std::string::npos);
  // The top plate's start: plan x 1000 + 0, height 2338.5, times 25.4.
  EXPECT_NE(file.find("   <START>25400.000,59397.900,50800.000 </START>"), std::string::npos);
  EXPECT_NE(file.find("<DRAWING_INFO Units=\"Metric\""), std::string::npos);
}

TEST_F(XmlImportFile, AWindowsJambStudTakesServiceHolesAndNoNotch) {
  // A sill across the jamb stud makes it a window's jamb. The service heights end at the
  // two-character "12": only 300 is read. 300 above the plates' lowest first corner (y = 341) on
  // the jamb's first edge (x = 455.5), spanning 10 either side across the stud.
  frame("W", "1", "GWN", "300 12 900");
  trace(300, 900, 900, 900, 41, {{"detail material", member("SILL", "41", "0", "CNC", "C8910")}});
  wall_cnc::run_pcnc();
  const std::string file = bytes(xml());
  const std::string service =
      " <TOOL_ACTION Name=\"Service\">\r\n    <START>1445.5,300.0,2000.0 </START>\r\n"
      "    <END>1465.5,300.0,2000.0 </END>\r\n </TOOL_ACTION>\r\n";
  EXPECT_NE(file.find(service), std::string::npos) << file;
  std::size_t services = 0;
  for (std::size_t at = file.find("Name=\"Service\""); at != std::string::npos;
       at = file.find("Name=\"Service\"", at + 1))
    ++services;
  EXPECT_EQ(services, 2u);  // the top plate's beside the jamb, and this one
  EXPECT_EQ(file.find("Name=\"Notch\""), std::string::npos);
  EXPECT_NE(file.find(" <STICK Name=\"Sl1\" Type=\"Plate\">"), std::string::npos);
  EXPECT_EQ(lint(xml()), "rc=0\n");
}

// A service hole beside a jamb keeps the roll-former's tool clearance (2) from the notch it cuts
// the member for a stud, as the machine punches it: 22.5 either side of the stud's centre line and
// the clearance again, so a 32 hole stands at least 16 + 24.5 + 2 = 42.5 from the centre line. The
// top plate's hole beside the jamb (669.5) moves off a 41 stud standing 40 from it, and stays
// beside the jamb; the stud 80 off leaves it in place.
TEST_F(XmlImportFile, AServiceHoleKeepsTheToolClearanceFromTheNotchBesideIt) {
  frame("W", "1", "GWN");
  struct Case {
    double off;
    bool moves;
  } cases[] = {{40, true}, {80, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.off);
    trace(669.5 + c.off, -5, 669.5 + c.off, 2405, 41, {{"detail material", member("STUD", "41", "0", "CNC", "C8912")}});
    sds_name stud;
    sds_entlast(stud);
    std::filesystem::remove_all(folder_ + "cnc");
    wall_cnc::run_pcnc();
    sds_entdel(stud);
    const std::string out = testing_support::CommandOutput(
        "/usr/bin/python3 " MV_TEST_DATA_DIR "/service_clearances.py '" + xml() + "' 2300 2400 2>&1");
    ASSERT_EQ(out.rfind("hole ", 0), 0u) << out;
    ASSERT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
    const double x = std::stod(out.substr(5)) - 1000, least = std::stod(out.substr(out.find(" stud ") + 6));
    EXPECT_GE(least, 42.5) << out;
    if (c.moves)
      EXPECT_LT(x, 669.5 + c.off - 42.5 + 0.05) << out;
    else
      EXPECT_NEAR(x, 669.5, 0.05) << out;
  }
}

// The panel build draws each plate from its line with its width to the left: the bottom plate
// from the base upwards, the top plate from the panel's top upwards, over the studs' ends. In the
// frame the top plate stands under the top, so that the frame keeps to its 2400 high envelope.
TEST_F(XmlImportFile, TheTopPlateOfAPanelSheetStandsUnderThePanelsTop) {
  view(1, -100, -100, 1100, 2600, 40);
  trace(1000, 20.5, 0, 20.5, 41, {{"detail material", member("B_PLATE", "41", "0", "CNC", "C8910")}});
  trace(1000, 2420.5, 0, 2420.5, 41, {{"detail material", member("T_PLATE", "41", "0", "CNC", "C8910")}});
  trace(520.5, 0, 520.5, 2400, 41, {{"detail material", member("STUD", "41", "0", "CNC", "C8912")}});
  panel("W", "1", "GWN");
  wall_cnc::run_pcnc();
  const std::string file = bytes(xml());
  for (const char* at : {" <STICK Name=\"Tp1\" Type=\"Plate\">\r\n   <START>1000.000,2379.500,2000.000 </START>\r\n"
                         "   <END>2000.000,2379.500,2000.000 </END>\r\n",
                         " <STICK Name=\"Bp1\" Type=\"Plate\">\r\n   <START>1000.000,20.500,2000.000 </START>\r\n",
                         "   <START>1520.500,0.000,2000.000 </START>\r\n   <END>1520.500,2400.000,2000.000 </END>\r\n",
                         "   <VERTEX>1000.000,2400.000,2000.000 </VERTEX>\r\n"})
    EXPECT_NE(file.find(at), std::string::npos) << at << "\n" << file;
}

// The frame's section is the one its machine-made members are designed in, web then flange;
// members of two sections, or one without its section, cannot be rolled as one frame: the run
// writes no file and says which frame and why.
TEST_F(XmlImportFile, TheFrameCarriesTheSectionItsSticksAreDesignedIn) {
  struct Case {
    const char* stud_section;
    const char* other_section;  // a second stud's, "" for none
    const char* other_tool;
    const char* want;  // the SECTION line, or the refusal said
  };
  const Case cases[] = {
      {"75 41 11", "", "", "<SECTION> 75,41 </SECTION>"},
      // A member the machine does not make may be of any section.
      {"75 41 11", "89 41 12", "P7510", "<SECTION> 75,41 </SECTION>"},
      {"75 41 11", "89 41 12", "CNC", "Frame W1: its sticks are of two sections, 75 x 41 (T_PLATE) and 89 x 41 (STUD)"},
      {"75 41 11", "X", "GWN", "Frame W1: its STUD member C7512 has no section (web and flange)"},
      {"92.5 41.5 11", "", "", "<SECTION> 92.50,41.50 </SECTION>"},
  };
  view(1, -100, -100, 1100, 2600, 40);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.stud_section) + " / " + c.other_section + " " + c.other_tool);
    std::filesystem::remove(xml());
    h().transcript.clear();
    sds_name all;
    if (sds_ssget("X", nullptr, nullptr, nullptr, all) == RTNORM) {
      sds_name e;
      for (long i = 0; sds_ssname(all, i, e) == RTNORM; ++i) sds_entdel(e);
      sds_ssfree(all);
    }
    for (const auto& [y, kind] : {std::pair{20.5, "B_PLATE"}, {2379.5, "T_PLATE"}})
      trace(0, y, 1000, y, 41, {{"detail material", member(kind, "41", "0", "CNC", "C7510", c.stud_section)}});
    trace(300, 0, 300, 2400, 41, {{"detail material", member("STUD", "41", "0", "CNC", "C7510", c.stud_section)}});
    if (*c.other_section)
      trace(700, 0, 700, 2400, 41,
            {{"detail material", member("STUD", "41", "0", c.other_tool, "C7512", c.other_section)}});
    panel("W", "1", "GWN");
    wall_cnc::run_pcnc();
    if (std::string(c.want).rfind("<SECTION>", 0) == 0) {
      EXPECT_NE(bytes(xml()).find(std::string(c.want) + "\r\n\r\n <ENVELOPE>"), std::string::npos) << bytes(xml());
    } else {
      EXPECT_FALSE(std::filesystem::exists(xml()));
      EXPECT_NE(said().find(c.want), std::string::npos) << said();
      EXPECT_NE(said().find("wall.plan-W.xml was not written"), std::string::npos) << said();
    }
  }
}

// The numbers of the frame records and the member records that reach the machine file are read
// whole: a service height, the frame's height, a section's flange or the Wendo file's quantity that
// is no number refuses the run naming the frame or member, the record and the field, and the file
// a run before wrote stays byte for byte. The intact frame is written (its bytes are the golden
// files' of the tests above and of WendoTests).
TEST_F(XmlImportFile, ANumberOfAFrameRecordThatIsNoNumberWritesNoFile) {
  const std::filesystem::path cnc = folder_ + "cnc";
  struct Case {
    const char* system;
    const char* file;
    const char* app;  // the record changed, its first `from` made `to`; none for the intact frame
    const char* from;
    const char* to;
    const char* said;  // the refusal; none for a frame that is written
  };
  const char* heights = "\"detail cdata\" record has a field 0 (service height, \"1OOO\") that is no number";
  const Case cases[] = {
      {"MORVANTA", "wall.plan-W.xml", "", "", "", ""},
      // A frame coded without service holes holds "X" in their place: none.
      {"MORVANTA", "wall.plan-W.xml", "detail cdata", "\"1000 0\"", "X", ""},
      {"MORVANTA", "wall.plan-W.xml", "detail cdata", "\"1000 0\"", "\"1OOO 0\"", heights},
      {"MORVANTA", "wall.plan-W.xml", "detail cdata", "0 2400 0", "0 2400,5 0",
       "the \"detail cdata\" record has a field 1 (height, \"2400,5\") that is no number"},
      {"MORVANTA", "wall.plan-W.xml", "detail cdata", "0 2400 0", "nan 2400 0",
       "the \"detail cdata\" record has a field 0 (base height, \"nan\") that is no number"},
      {"MORVANTA", "wall.plan-W.xml", "detail material", "\"89 41 12", "\"89 4l 12",
       "the section (field 11) of the \"detail material\" record has a field 1 (flange, \"4l\") that is no number"},
      {"WENDO", "all.plan-W.out", "", "", "", ""},
      {"WENDO", "all.plan-W.out", "detail cdata", "\"1000 0\"", "X", ""},
      {"WENDO", "all.plan-W.out", "detail cdata", "\"1000 0\"", "\"1OOO 0\"", heights},
      {"WENDO", "all.plan-W.out", "detail bdata", "x x x 1 x", "2,4 3 x 1 x",
       "the \"detail bdata\" record has a field 15 (quantity, \"2,4\") that is no number"},
  };
  // One frame, its records put back before each case; the Wendo machine has no row for the stud
  // of production code P7510, so its cases run without it.
  frame("W", "1", "MORVANTA");
  struct Kept {
    sds_name ent;
    std::string app, text;
  };
  std::vector<Kept> kept;
  sds_name all;
  if (sds_ssget("X", nullptr, nullptr, nullptr, all) == RTNORM) {
    sds_name e;
    for (long i = 0; sds_ssname(all, i, e) == RTNORM; ++i)
      for (const char* app : {"detail cdata", "detail bdata", "detail material", "detail tdata"})
        if (std::string text; get_xdata_text(e, text, 1000, app)) kept.push_back({{e[0], e[1]}, app, text});
    sds_ssfree(all);
  }
  bool stud_erased = false;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.system) + " " + c.to);
    const bool wendo = std::string(c.system) == "WENDO";
    for (const Kept& k : kept) {
      if (wendo && k.app == "detail material" && k.text.find(" P7510 ") != std::string::npos) {
        if (!stud_erased) sds_entdel(k.ent);
        stud_erased = true;
        continue;
      }
      std::string text = k.app == "detail tdata" ? std::string(c.system) + " x EOL" : k.text;
      if (const std::size_t at = text.find(c.from); k.app == c.app && at != std::string::npos)
        text.replace(at, std::strlen(c.from), c.to);
      set_xdata_text(k.ent, k.app.c_str(), text);
    }
    std::filesystem::remove_all(cnc);
    std::filesystem::create_directories(cnc);
    std::ofstream((cnc / c.file).string(), std::ios::binary) << "previous run\r\n";
    h().transcript.clear();
    // The module frame tells the user a refusal and fails the command (status 1).
    std::string refused;
    try {
      wall_cnc::run_pcnc();
    } catch (const record_error& e) {
      refused = e.what();
    }
    if (!*c.said) {
      EXPECT_EQ(refused, "");
      EXPECT_NE(bytes((cnc / c.file).string()), "previous run\r\n") << said();
      continue;
    }
    EXPECT_EQ(bytes((cnc / c.file).string()), "previous run\r\n");
    EXPECT_NE(refused.find(c.said), std::string::npos) << refused;
    const std::string who =
        std::string(c.app) == "detail material" ? "the detailed member" : "the panel data text of frame W1";
    EXPECT_EQ(refused.rfind(who, 0), 0u) << refused;
  }
}

// Every plate faces the studs whose ends sit in it, its lips toward them: the bottom plate and a
// head (the studs above the opening) open upward, the top plate and a sill (the studs under the
// window) downward, whichever way the sheet drew them. The detailing application puts a flipped
// stick's web on the right of its run, so a plate running left to right is flipped when its web is
// below.
TEST_F(XmlImportFile, EveryPlateFacesTheStudsThatSitInIt) {
  view(1, -100, -100, 1100, 2600, 40);
  const auto plate = [&](double x0, double x1, double y, const char* kind) {
    trace(x0, y, x1, y, 41, {{"detail material", member(kind, "41", "0", "CNC", "C8910")}});
  };
  const auto stud = [&](double x, double y0, double y1) {
    trace(x, y0, x, y1, 41, {{"detail material", member("STUD", "41", "0", "CNC", "C8912")}});
  };
  plate(1000, 0, 20.5, "B_PLATE");
  plate(1000, 0, 2420.5, "T_PLATE");  // above the panel's top, as the sheets draw it
  plate(300, 700, 2120.5, "HEAD");
  plate(700, 300, 879.5, "SILL");
  for (double x : {20.5, 279.5, 720.5, 979.5}) stud(x, 0, 2400);
  stud(500, 2100, 2400);  // on the head
  stud(500, 900, 0);      // under the sill, drawn downward
  panel("W", "1", "GWN");
  wall_cnc::run_pcnc();
  const std::string file = bytes(xml());
  for (const auto& [name, flipped] : {std::pair{"Tp1", "FALSE"}, {"Bp1", "TRUE"}, {"Hd1", "TRUE"}, {"Sl1", "FALSE"}}) {
    const std::size_t at = file.find(std::string(" <STICK Name=\"") + name + "\"");
    ASSERT_NE(at, std::string::npos) << name << "\n" << file;
    const std::string want = std::string("<FLIPPED> ") + flipped + " </FLIPPED>";
    EXPECT_EQ(file.substr(file.find("<FLIPPED>", at), want.size()), want) << name;
    // Each runs left to right.
    const std::size_t start = file.find("<START>", at) + 7, end = file.find("<END>", at) + 5;
    EXPECT_LT(std::stod(file.substr(start)), std::stod(file.substr(end))) << name;
  }
}

// The system's bolt-hole flags (bdata field 22, one per wall kind: C, S, T, then the same for
// internal walls) decide for the XML import file as for the CSV: a frame whose kind's flag is 0
// gets no bolt hole from either, one whose flag is 1 gets them from both at the same places. Two
// hole marks stand on the bottom plate's upper edge (y = 41) at x = 250 and 750: the CSV gives
// them 250 and 750 from the plate's start, the XML at plan x 1000 + 250 and 1000 + 750.
TEST_F(XmlImportFile, BoltHolesFollowTheSystemsFlagForTheWallsKindAsTheCsvDoes) {
  view(1, -100, -100, 1100, 2600, 40);
  sds_name plate, panel_text;
  const auto tool = [&](const char* code) {
    set_xdata_text(plate, "detail material", member("B_PLATE", "41", "0", code, "C8910"));
  };
  trace(0, 20.5, 1000, 20.5, 41, {}, plate);
  for (double x : {250.0, 750.0}) {
    // The hole is the text's alignment point; its insertion point lies below the edge, so that
    // the line between the two crosses the plate as the XML writer reads a mark.
    sds_point from = {x, 30, 0}, at = {x, 43, 0};
    sds_resbuf* list = sds_buildlist(RTDXF0, "TEXT", 8, "0", 10, from, 11, at, 40, 10.0, 1, "H", 0);
    ASSERT_EQ(sds_entmake(list), RTNORM);
    sds_relrb(list);
    sds_name mark;
    sds_entlast(mark);
    set_xdata_text(mark, "detail hhole", "1");
  }
  panel("W", "1", "GWN");
  sds_entlast(panel_text);
  const struct {
    const char* internal;  // L.1
    const char* flags;
    bool bolts;
  } cases[] = {
      {"Y", "100000", true}, {"Y", "011111", false}, {"N", "000100", true}, {"N", "111011", false}, {"N", "1", false}};
  std::string b;
  for (int i = 0; i < 22; ++i) b += "x ";
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.internal) + " " + c.flags);
    set_xdata_text(panel_text, "detail ldata", std::string("x ") + c.internal + " EOL");
    set_xdata_text(panel_text, "detail bdata", b + c.flags + " EOL");
    tool("CNC");
    wall_cnc::run_pcnc();
    const std::string file = bytes(xml());
    std::vector<double> xml_bolts, csv_bolts;
    for (std::size_t at = file.find("Name=\"Bolt\""); at != std::string::npos; at = file.find("Name=\"Bolt\"", at + 1))
      xml_bolts.push_back(std::stod(file.substr(file.find("<START>", at) + 7)) - 1000);
    tool("CNCP");
    zf_zeltseries_cnc().write_output();
    const std::string row = crlf_lines(bytes(cnc("wall.plan.csv"))).at(2);
    for (std::size_t at = row.find(",BOLT,"); at != std::string::npos; at = row.find(",BOLT,", at + 1))
      csv_bolts.push_back(std::stod(row.substr(at + 6)));
    EXPECT_EQ(csv_bolts, c.bolts ? std::vector<double>({250, 750}) : std::vector<double>()) << row;
    EXPECT_EQ(xml_bolts, csv_bolts) << file;
  }
}

TEST_F(XmlImportFile, TheReaderMakesATracePerWallAndSkipsAWallWithoutItsCorners) {
  const std::vector<std::string> lines = {"<FRAME Name=\"W1\" Type=\"ExternalWall\">",
                                          "<SECTION> 41,89 </SECTION>",
                                          " <ENVELOPE>",
                                          "   <VERTEX>1000.000,0.000,2000.000 </VERTEX>",
                                          "   <VERTEX>5000.000,0.000,2000.000 </VERTEX>",
                                          "   <VERTEX>5000.000,2400.000,2000.000 </VERTEX>",
                                          " </ENVELOPE>",
                                          "</FRAME>",
                                          "<FRAME Name=\"W2\" Type=\"InternalWall\">",
                                          " <ENVELOPE>",
                                          "   <VERTEX>0.000,0.000,0.000 </VERTEX>",
                                          "</FRAME>",
                                          "<FRAME Name=\"B1\" Type=\"WebbedBeam\">",
                                          "   <VERTEX>7.000,0.000,7.000 </VERTEX>",
                                          "   <VERTEX>8.000,0.000,8.000 </VERTEX>",
                                          "</FRAME>",
                                          "<FRAME Name=\"W3\" Type=\"InternalWall\">",
                                          "   <VERTEX>0.000,0.000,0.000 </VERTEX>",
                                          "   <VERTEX>0.000,0.000,3000.000 </VERTEX>",
                                          "</FRAME>"};
  zf_xmlin reader;
  reader.read_lines(lines);
  EXPECT_EQ(reader.wall_width, 89);
  ASSERT_EQ(reader.walls.size(), 2u);  // W2 is not completed by the beam's vertices
  EXPECT_EQ(reader.skipped, std::vector<std::string>{"W2"});
  reader.make_wall_traces();
  struct trace_points {
    sds_name name;
  };
  std::vector<trace_points> traces = entities_of_type<trace_points>("TRACE");
  ASSERT_EQ(traces.size(), 2u);
  sds_point p10, p11, p12, p13;
  get_entity_point(traces[0].name, p10, 10);
  get_entity_point(traces[0].name, p11, 11);
  get_entity_point(traces[0].name, p12, 12);
  get_entity_point(traces[0].name, p13, 13);
  // From (1000, 2000) to (5000, 2000); its 10-12 side 89 to the left of the run.
  const std::vector<double> got = {p10[0], p10[1], p11[0], p11[1], p12[0], p12[1], p13[0], p13[1]};
  const std::vector<double> want = {1000, 2089, 1000, 2000, 5000, 2089, 5000, 2000};
  for (std::size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-9) << i;
  std::string record;
  get_xdata_text(traces[0].name, record, 1000, "panel trace");
  EXPECT_EQ(record, "Zeltseries Zeltseries 89.000000 89.000000 7500 0 1 1 1 1 1 10 20 100 100 EOL");
}

TEST_F(XmlImportFile, TheWrittenFileReadsBackAndRetargetingSwitchesTheNextRun) {
  frame("W", "1", "LRVANE");
  sds_name plate;
  trace(2000, 20.5, 3000, 20.5, 41,
        {{"detail material", member("B_PLATE", "41", "20", "P7510", "C8910")}, {"detail tdata", "X Y Z"}}, plate);
  zf_to_morvanta::run_to_morvanta();
  std::string record;
  get_xdata_text(plate, record, 1000, "detail material");
  EXPECT_EQ(field_of(record, 5), "P7510");  // its tdata record went first
  get_xdata_text(plate, record, 1000, "detail tdata");
  EXPECT_EQ(fields_of(record), "GWN GWN Z");
  wall_cnc::run_pcnc();
  ASSERT_TRUE(std::filesystem::exists(xml()));
  EXPECT_FALSE(std::filesystem::exists(folder_ + "cnc/wall.plan.cnc"));
  // c:xmlin on the written file: one wall from corner_b to corner_d.
  script(xml() + "\n");
  zf_xmlin::run_xmlin();
  std::vector<std::string> walls;
  struct named {
    sds_name name;
  };
  for (const named& t : entities_of_type<named>("TRACE"))
    if (get_xdata_text(t.name, record, 1000, "panel trace")) walls.push_back(record);
  EXPECT_EQ(walls.size(), 1u);
}

}  // namespace

// The import file's widths and corners are read whole: "4l", "1000,5" (a decimal comma, which the
// reader turns into a field break) or "nan", or a VERTEX line cut before its z, refuses the import
// naming the file and the line, where its leading digits were drawn; the intact file is read as
// before.
TEST_F(XmlImportFile, AWidthOrCornerThatIsNoNumberIsRefusedNamingTheLine) {
  struct Case {
    const char* section;
    const char* vertex;  // the first vertex
    const char* said;    // empty: read
  } cases[] = {
      {"<SECTION> 41,89 </SECTION>", "<VERTEX>1000.000,0.000,2000.000 </VERTEX>", ""},
      {"<SECTION> 4l,89 </SECTION>", "<VERTEX>1000.000,0.000,2000.000 </VERTEX>",
       "walls.xml, line 2: the section's depth \"4l\" is no number"},
      {"<SECTION> 41,nan </SECTION>", "<VERTEX>1000.000,0.000,2000.000 </VERTEX>",
       "walls.xml, line 2: the section's width \"nan\" is no number"},
      {"<SECTION> 41,89 </SECTION>", "<VERTEX>1OOO.000,0.000,2000.000 </VERTEX>",
       "walls.xml, line 3: the vertex's x \"1OOO.000\" is no number"},
      {"<SECTION> 41,89 </SECTION>", "<VERTEX>1000.000,0.000 </VERTEX>",
       "walls.xml, line 3: the \"wall\" record is cut short: its field 2 (the vertex's z) is missing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.vertex);
    const std::vector<std::string> lines = {"<FRAME Name=\"W1\" Type=\"ExternalWall\">", c.section, c.vertex,
                                            "<VERTEX>5000.000,0.000,2000.000 </VERTEX>", "</FRAME>"};
    zf_xmlin reader;
    std::string said;
    try {
      reader.read_lines(lines, "walls.xml");
    } catch (const record_error& e) {
      said = e.what();
    }
    EXPECT_EQ(said, c.said);
    if (*c.said) continue;
    EXPECT_EQ(reader.wall_width, 89);
    ASSERT_EQ(reader.walls.size(), 1u);
    EXPECT_EQ(reader.walls[0].x1, 1000);
    EXPECT_EQ(reader.walls[0].y1, 2000);
  }
}

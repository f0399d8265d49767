// The Vandrel and Melko job writers in-process: take-off data lines written into a private TEMP
// folder as the take-off writes them, the records worked out by hand.
#include <gtest/gtest.h>

#include "common/record_error.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include "TrussOutputSupport.h"
#include "common/records/job_data.h"
#include "truss/output/cnc_melko.h"
#include "truss/output/cnc_vandrel.h"

namespace {

// A take-off data line: every field "0" but the ones given (lists in parentheses), field 27 the
// count the take-off appends.
std::string takeoff_line(const std::map<int, std::string>& given) {
  std::vector<std::string> f(28, "0");
  f[0] = "Generic", f[1] = "W35N-SHEET", f[2] = "900", f[3] = "22500", f[16] = "()", f[19] = "(0 0 0)", f[24] = "X",
  f[26] = "(115 115)", f[27] = "1";
  for (const auto& [n, text] : given) f[n] = text;
  std::string line = "(";
  for (const std::string& t : f) line += t + " ";
  line.back() = ')';
  return line;
}

class JobWriter : public TrussOutputSession {
 protected:
  void SetUp() override {
    TrussOutputSession::SetUp();
    const char* old = std::getenv("TEMP");
    saved_temp_ = old ? old : "";
    std::filesystem::create_directories(folder_ + "temp");
    setenv("TEMP", (folder_ + "temp").c_str(), 1);
  }
  void TearDown() override {
    if (saved_temp_.empty())
      unsetenv("TEMP");
    else
      setenv("TEMP", saved_temp_.c_str(), 1);
    TrussOutputSession::TearDown();
  }
  void temp_file(const std::string& name, const std::vector<std::string>& lines) {
    std::ofstream out(folder_ + "temp/" + name, std::ios::binary);
    for (const std::string& l : lines) out << l << "\n";
  }
  // The truss and rafter sections of the data lines, as this run's take-off had written them.
  std::vector<std::string> vandrel_sections(const std::vector<std::string>& data, const std::string& state = "SA") {
    temp_file("zelttruss_data.txt", data);
    cnc_vandrel v;
    v.taken_off = true;
    v.state = state;
    v.fill_type_table();
    v.write_trusses();
    v.write_rafters();
    return v.lines;
  }
  static void set_layer_text(const char* app, const std::string& text) {
    sds_name layer;
    ASSERT_EQ(sds_tblobjname("LAYER", "0", layer), RTNORM);
    set_xdata_text(layer, app, text);
  }
  std::string saved_temp_;
};

std::vector<std::string> split(const std::string& line) {
  std::vector<std::string> out(1);
  for (char c : line)
    if (c == ',')
      out.emplace_back();
    else
      out.back().push_back(c);
  return out;
}

}  // namespace

TEST_F(JobWriter, HeaderSiteValuesFromTheLoading) {
  const struct {
    const char* loading;
    const char* cyclonic;
    const char* roof;
  } cases[] = {
      {"W41C-TILE", "#TRUE#", "\"TILE\""}, {"C2-SHEET", "#TRUE#", "\"SHEET\""}, {"W35N-SHEET", "#FALSE#", "\"SHEET\""}};
  for (const auto& c : cases) {
    cnc_vandrel v;
    v.truss_settings = std::string("TRUSS_SET Generic 1500 1500 1500 1500 ") + c.loading + " 25000 000";
    v.job_details = build_job_details();
    v.write_job_header();
    ASSERT_EQ(v.lines.size(), 4u);
    const std::vector<std::string> j = split(v.lines[0]);
    ASSERT_EQ(j.size(), 32u) << v.lines[0];  // 31 fields and the trailing comma
    EXPECT_EQ(j[16], c.cyclonic) << c.loading;
    EXPECT_EQ(j[12], c.roof) << c.loading;
    EXPECT_EQ(j[13], "25.000");
    EXPECT_EQ(j[14], "1500");
    // No batten settings anywhere: both spacings of the default record; no plan-area text.
    EXPECT_EQ(j[25] + " " + j[26] + " [" + j[27] + "] " + j[28] + j[29] + j[30] + "[" + j[31] + "]",
              "1200 1200 [] #FALSE#00[]");
  }
  cnc_vandrel v;
  v.truss_settings = "TRUSS_SET Generic 1500 1500 1500 1500 W35N-SHEET 25000 000";
  v.write_job_header();
  EXPECT_EQ(split(v.lines[0])[15], "28.6");  // 35 / sqrt(1.5) = 28.58
  EXPECT_EQ(v.lines[1], "\"F\",\"SATRUSS\",");
  EXPECT_EQ(v.lines[2], "\"BF\",\"10X16Screw\",\"10X16Screw\",\"10X16Screw\",");
  EXPECT_EQ(v.lines[3], "\"WMT\",0,");
}

// The state is a whole field of the job details; letters inside a name do not count.
TEST_F(JobWriter, StateCodeIsAWholeField) {
  const struct {
    const char* details;
    const char* state;
  } cases[] = {{"\"ACME \" \"WAVERLEY \" \"J1 \"", "SA"},
               {"\"ACME \" \"Oakdale \" \"J1 \" \"d\" 01-01-2026 \"WA\"", "WA"},
               {"\"ACME \" \"Oakdale \" \"J1 \" \"d\" 01-01-2026 \"QLD\" \"NSW\"", "QLD"},
               {"\"ACME \" \"Oakdale \" \"NT \"", "NT"}};
  for (const auto& c : cases) {
    cnc_vandrel v;
    v.job_details = c.details;
    v.find_state();
    EXPECT_EQ(v.state, c.state) << c.details;
  }
}

TEST_F(JobWriter, GableSaddleAndJackSections) {
  const std::vector<std::string> lines = vandrel_sections(
      {takeoff_line({{4, "GABLE"},
                     {5, "9000"},
                     {7, "G1"},
                     {10, "600"},
                     {11, "600"},
                     {16, "(-600 0 4500 9000 9600)"},
                     {27, "2"}}),
       takeoff_line({{4, "SADDLE"}, {5, "9000"}, {7, "S1"}, {10, "600"}, {11, "600"}, {16, "(-600 0 4500 9000 9600)"}}),
       takeoff_line({{4, "JACK"}, {5, "1800"}, {7, "J1"}, {10, "600"}, {16, "(0 1800)"}, {27, "4"}})});
  const std::vector<std::string> fixed = {
      "\"P\",\"Left Cut\",0",           "\"P\",\"Right Cut\",0",      "\"P\",\"Bridge Left\",#FALSE#",
      "\"P\",\"Bridge Right\",#FALSE#", "\"P\",\"Toe Height\",115",   "\"P\",\"Material\",1",
      "\"P\",\"Max Web Gap\",2000",     "\"P\",\"Middle Ceiling\",0", "\"P\",\"Chord Ext\",0"};
  std::vector<std::string> expected = {"\"T\",\"Gable\",\"G1\",2",
                                       "\"P\",\"Pitch\",22.500",
                                       "\"P\",\"Span\",10200",
                                       "\"P\",\"Eng Spacing\",900",
                                       "\"IS\",4500",
                                       "\"P\",\"Left Eaves\",0",
                                       "\"P\",\"Right Eaves\",0"};
  expected.insert(expected.end(), fixed.begin(), fixed.end());
  // tan 22.5 x 600 = 248.5: the ceilings come last, after the radial flag's place.
  expected.insert(expected.end(), {"\"P\",\"Left Ceiling\",-249", "\"P\",\"Right Ceiling\",-249", "\"EOT\""});
  // The saddle: no ceilings, no internal supports, both overhangs in the span and 0 eaves.
  expected.insert(expected.end(), {"\"T\",\"Saddle\",\"S1\",1", "\"P\",\"Pitch\",22.500", "\"P\",\"Span\",10200",
                                   "\"P\",\"Eng Spacing\",900", "\"P\",\"Left Eaves\",0", "\"P\",\"Right Eaves\",0"});
  expected.insert(expected.end(), fixed.begin(), fixed.end());
  expected.push_back("\"EOT\"");
  // The jack has no truss block; its rafter: 2400 / cos 22.5 = 2598, supports at 600 and 2400 along.
  expected.insert(expected.end(), {"\"RFT\",\"CSE07510AZ\",\"C-SECTION 75\",\"J1\",2598,900,900,4,#TRUE#",
                                   "\"RFTS\",649", "\"RFTS\",2598", "\"ERFT\""});
  EXPECT_EQ(lines, expected);
}

TEST_F(JobWriter, GirderBracketsRadialFlagAndHalfTrusses) {
  temp_file("zelttruss_near_loc.tmp", {"(G2 GB12-1 GB12-2 )", "(G3 X9-1 )"});
  temp_file("zelttruss_far_loc.tmp", {"(G2 J5-1 gb12-7 )"});
  const std::vector<std::string> lines = vandrel_sections(
      {takeoff_line({{4, "GIRDER"}, {5, "5000"}, {7, "G2"}}), takeoff_line({{4, "RADIAL"}, {5, "5000"}, {7, "R1"}}),
       takeoff_line({{4, "HALFGABLE"}, {5, "3000"}, {7, "H1"}, {9, "0"}}),
       takeoff_line({{4, "HALF"}, {5, "3000"}, {7, "H2"}, {11, "300"}, {14, "halfhip45"}})},
      "NT");
  auto count = [&](const std::string& l) { return std::count(lines.begin(), lines.end(), l); };
  EXPECT_EQ(count("\"BT\",GB12"), 1);
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("\"BT\"", 0) == 0; }),
            1);
  EXPECT_EQ(count("\"RAD\",#TRUE#"), 1);
  // A half truss of the short descriptor doubles its span and writes it as the right cut.
  EXPECT_EQ(count("\"P\",\"Span\",6000"), 1);
  EXPECT_EQ(count("\"P\",\"Right Cut\",3000"), 1);
  // A half hip of an NT job: its own name, the top chord overhang and the mitre of the descriptor.
  EXPECT_EQ(count("\"T\",\"HipTruss\",\"H2\",1"), 1);
  EXPECT_EQ(count("\"P\",\"Span\",3000"), 1);
  EXPECT_EQ(count("\"P\",\"Top Chord Overhang\",300"), 1);
  EXPECT_EQ(count("\"P\",\"Mitre Top Chord\",45"), 1);
}

TEST_F(JobWriter, SaddleTripleGivesTheMinorRecords) {
  // D = 500 + 75 / cos 22.5 - 115 = 466.18; D / tan 22.5 = 1125.46.
  const std::vector<std::string> lines = vandrel_sections(
      {takeoff_line({{4, "TRUNC"}, {5, "8000"}, {6, "500"}, {7, "T1"}, {19, "(2000 1000 0)"}, {26, "115"}}),
       takeoff_line({{4, "TRUNC"}, {5, "8000"}, {6, "500"}, {7, "T2"}, {19, "(2000 1000 300)"}, {26, "115"}})});
  auto has = [&](const std::string& l) { return std::find(lines.begin(), lines.end(), l) != lines.end(); };
  EXPECT_TRUE(has("\"T\",\"Truncated with Saddle\",\"T1\",1"));
  EXPECT_TRUE(has("\"P\",\"Distance From Wall\",1207"));  // 500 / tan 22.5
  EXPECT_TRUE(has("\"P\",\"Minor Span\",3251"));          // 1000 + 2 x 1125.46
  EXPECT_TRUE(has("\"P\",\"Minor Offset\",864"));         // 2000 - 1125.46 - 11
  // Only the second has a third number: 863.54 + 1207.11 + 724.26.
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.find("Minor Distance from Wall") != std::string::npos; }),
            1);
  EXPECT_TRUE(has("\"P\",\"Minor Distance from Wall\",2795"));
}

TEST_F(JobWriter, AccessoriesWallMembersAndReferences) {
  text(0, 0, {{"toa data", "x N1 Bracket 100 5"}});
  text(0, 100, {{"toa data", "x N2 \"Box, gutter\" 101 2"}});
  trace(0, 0, 3000, 0, 90, {{"panel beam", "\"Top Plate\" B1 0 0 100 0 0 C75 0 0 0 0 50 50 W"}});
  circle(0, 0, 10, {{"panel post", "0 0 0 0 P7 S2 0 0 2440 1"}});
  circle(0, 0, 10, {{"panel post", "0 0 0 0 P8 S2 0 0 2440 0"}});
  sds_point v0 = {100.4, 200.6, 0}, v1 = {500, 200, 0};
  sds_resbuf* list = sds_buildlist(RTDXF0, "LWPOLYLINE", 8, "0", 90, 2, 10, v0, 10, v1, 0);
  ASSERT_EQ(sds_entmake(list), RTNORM);
  sds_relrb(list);
  sds_name outline;
  sds_entlast(outline);
  set_xdata_text(outline, "vd_ref_a", "A");
  set_xdata_text(outline, "vd_ref_b", "b1");
  cnc_vandrel v;
  v.write_panel_members();
  v.write_accessories();
  v.write_outline_references();
  EXPECT_EQ(v.lines, (std::vector<std::string>{"\"SB\",\"B1\",\"Top Plate\",\"WC75\",3000,1",
                                               "\"BNS\",\"Non Structural\",#TRUE#", "\"ESB\"",
                                               "\"EJ\",\"S2 \",\"P7 \",\"mm\",1,2440,#FALSE#,#FALSE#",
                                               "\"EJ\",\"Bracket\",\"N1\",\"ea\",5,100,#FALSE#,#FALSE#",
                                               "\"EJ\",\"Box; gutter\",\"N2\",\"lm\",2,101,#FALSE#,#FALSE#",
                                               "\"REF\",\"Major\",\"A\",100 201", "\"REF\",\"Minor\",\"b1\",100 201"}));
}

// What the wall and roof modules kept for the machine file, read whole: a beam's extensions, a
// post's height, a roof plan area or an on-page list text's amount that is no number fails the file
// naming the entity, the record and the field, never writes a length or an area of its leading digits.
TEST_F(JobWriter, ADamagedBeamPostOrPlanAreaIsRefusedNamingIt) {
  const struct {
    const char* app;
    const char* record;
    const char* said;  // nullptr: written
  } cases[] = {
      {"panel beam", "\"Top Plate\" B1 0 0 100 0 0 C75 0 0 0 0 50 50 W", nullptr},
      {"panel beam", "\"Top Plate\" B1 0 0 100 0 0 C75 0 0 0 0 5O 50 W", "the beam (handle "},
      {"panel beam", "\"Top Plate\" B1 0 0 100 0 0 C75 0 0 0 0 50", "\"panel beam\" record is cut short: its field 13"},
      {"panel post", "0 0 0 0 P7 S2 0 0 2440 nan", "\"panel post\" record has a field 9 (field 9, \"nan\")"},
      {"panel post", "0 0 0 0 P7 S2 0 0 2,440 1", "(overall height, \"2,440\") that is no number"},
      {"zr_plan_area", "1,5", "the roof plan area text (handle "},
      {"zr_plan_area", "12.5", nullptr},
      {"toa data", "x N1 Bracket 1OO 5", "the on-page list text (handle "},
      {"toa data", "x N1 Bracket 100 5,0", "has a field 4 (quantity, \"5,0\") that is no number"},
      {"toa data", "x N1 Bracket 100", "\"toa data\" record is cut short: its field 4"},
  };
  for (const auto& c : cases) {
    host::Host::reset();
    const std::string app = c.app;
    if (app == "panel beam")
      trace(0, 0, 3000, 0, 90, {{c.app, c.record}});
    else if (app == "panel post")
      circle(0, 0, 10, {{c.app, c.record}});
    else
      text(0, 0, {{c.app, c.record}});
    cnc_vandrel v;
    std::string said;
    try {
      v.write_panel_members();
      v.sum_plan_area();
      v.write_accessories();
    } catch (const record_error& e) {
      said = e.what();
    }
    if (!c.said) {
      EXPECT_EQ(said, "") << c.record;
      EXPECT_TRUE(app != "zr_plan_area" || v.plan_area == "12.500") << v.plan_area;
      continue;
    }
    EXPECT_NE(said.find(c.said), std::string::npos) << c.record << ": " << said;
    EXPECT_NE(said.find("\"" + app + "\" record"), std::string::npos) << said;
  }
}

// The whole run with no truss to take off, one accessory only: the files of an earlier take-off
// are not read, the client's path characters name no other folder, and the old files of this
// drawing go first. Without the accessory there is nothing to make: no file, and the run fails.
TEST_F(JobWriter, RunUsesOnlyThisTakeOffAndKeepsToTheOutputFolder) {
  temp_file("zelttruss_data.txt", {takeoff_line({{4, "GABLE"}, {5, "9000"}, {7, "OLD"}})});
  set_layer_text("vd_client", "../../Oak \"dale\", Ltd");
  std::ofstream(cnc("job12t.x1j")) << "earlier\n";
  const std::string stem = "....Oak 'dale' Ltdt";
  {
    cnc_vandrel v;
    v.run();
  }
  EXPECT_FALSE(std::filesystem::exists(cnc(stem + ".x1j")));
  EXPECT_FALSE(std::filesystem::exists(cnc("job12t.x1p")));
  EXPECT_NE(said().find("Nothing was taken off to make"), std::string::npos) << said();
  EXPECT_EQ(said().find("CNC in Now Complete..."), std::string::npos);
  text(0, 0, {{"toa data", "x N1 Bracket 100 5"}});
  cnc_vandrel v;
  v.run();
  const std::vector<std::string> job = crlf_lines(bytes(cnc(stem + ".x1j")));
  ASSERT_EQ(job.size(), 5u) << said();
  EXPECT_EQ(job[0].rfind("\"J\",\"../../Oak 'dale'; Ltd\",\"SA\",", 0), 0u) << job[0];
  EXPECT_FALSE(std::filesystem::exists(cnc("job12t.x1j")));
  EXPECT_EQ(crlf_lines(bytes(cnc("job12t.x1p"))),
            (std::vector<std::string>{" \"P\",\"job12t\",\"\"", " \"J\",\"" + stem + "\""}));
  EXPECT_NE(said().find("CNC in Now Complete..."), std::string::npos);
}

TEST_F(JobWriter, MelkoTrussAndGirderLines) {
  const std::string path = folder_ + "temp/data.txt";
  auto melko = [](std::map<int, std::string> f) {
    f.emplace(0, "MELKO-TRUSS");
    return takeoff_line(f);
  };
  temp_file("data.txt", {melko({{1, "N2-C1"}, {4, "HALFGABLE"}, {5, "4000"}, {7, "H1"}}),
                         melko({{4, "HALFSADDLE"}, {5, "4000"}, {6, "350"}, {7, "H2"}}),
                         melko({{4, "SADDLE"}, {2, "1000"}, {5, "4000"}, {6, "350"}, {7, "S1"}, {16, "(1200 2400)"}}),
                         melko({{4, "GABLE"}, {5, "6000"}, {7, "G1"}, {8, "150"}, {16, "(1200 2400 3600)"}, {27, "3"}}),
                         melko({{4, "gable"}, {5, "6000"}, {7, "G2"}}), melko({{4, "RADIAL"}, {7, "R1"}, {23, "2400"}}),
                         melko({{4, "TRUNCRADIAL"}, {7, "R2"}}), melko({{4, "VSUPPORT"}, {7, "V1"}}),
                         takeoff_line({{4, "GABLE"}, {7, "OTHER"}})});
  cnc_melko m;
  m.read_takeoff_data(path);
  m.fill_type_tables();
  m.add_job_data();
  m.add_trusses();
  m.add_girders();
  const std::vector<std::string>& out = m.output_lines;
  auto find = [&](const std::string& start) {
    for (const std::string& l : out)
      if (l.rfind(start, 0) == 0) return l;
    return std::string("<none>");
  };
  EXPECT_EQ(find(" LOADING="), " LOADING=C1-N2");
  EXPECT_EQ(find(" PITCH="), " PITCH=22.500");
  EXPECT_EQ(cnc_melko::loading_text("N-2"), "N-2");
  EXPECT_EQ(find(" TYPE=HALF ID=H1"),
            " TYPE=HALF ID=H1 LHPITCH=22.500 SPAN=4000 TRUSSSPACING=900 LHOVERHANG=0 RHOVERHANG=0 QTY=1");
  EXPECT_EQ(find(" TYPE=HALFSADDLE ID=H2"),
            " TYPE=HALFSADDLE ID=H2 LHPITCH=22.500 SPAN=4000 TRUSSSPACING=900"
            " LHOVERHANG=0 RHOVERHANG=0 HEIGHT=350.00 QTY=1");
  // 350 / tan 22.5 / 1000 = 0.845; the saddle has no X parts.
  EXPECT_EQ(find(" TYPE=SADDLE ID=S1"),
            " TYPE=SADDLE ID=S1 PITCH=22.500 SPAN=4000 TRUSSSPACING=1000 LHOVERHANG=0 RHOVERHANG=0 STN=0.84 QTY=1");
  EXPECT_EQ(find(" TYPE=STANDARD ID=G1"),
            " TYPE=STANDARD ID=G1 PITCH=22.500 SPAN=6000 TRUSSSPACING=900"
            " LHOVERHANG=0 RHOVERHANG=0 LHCUTOFF=150 X1=1200 X2=2400 X3=3600 QTY=3");
  EXPECT_NE(find(" TYPE=STANDARD ID=G2"), "<none>");  // lower-case type accepted
  EXPECT_EQ(find(" TYPE=STANDARD ID=R1"),
            " TYPE=STANDARD ID=R1 PITCH=22.500 SPAN=0 TRUSSSPACING=900 LHOVERHANG=0"
            " RHOVERHANG=0 BRIDGESPAN=2400 OCTHUB=1 QTY=1");
  EXPECT_NE(find(" TYPE=TRUNC ID=R2").find(" OCTHUB=1 QTY=1"), std::string::npos);
  EXPECT_EQ(find(" TYPE= ID=V1"), "<none>");
  EXPECT_EQ(find(" TYPE=STANDARD ID=OTHER"), "<none>");
  // Every block ends with END and an empty line; the girder block follows the truss block.
  std::vector<std::string> titles;
  for (std::size_t i = 0; i < out.size(); ++i)
    if (!out[i].empty() && out[i].back() == ':') {
      titles.push_back(out[i]);
      std::size_t end = i;
      while (end < out.size() && out[end] != "END") ++end;
      ASSERT_LT(end + 1, out.size());
      EXPECT_EQ(out[end + 1], "") << out[i];
    }
  EXPECT_EQ(titles, (std::vector<std::string>{"JOBDATA:", "INCLUDEDATA:", "MELKOTRUSSDATA:", "MELKOGIRDERDATA:"}));
}

TEST_F(JobWriter, MelkoWritesNothingWithoutThisRunsTakeOff) {
  temp_file("zelttruss_data.txt", {takeoff_line({{0, "MELKO-TRUSS"}, {4, "GABLE"}, {7, "OLD"}})});
  script("\n");
  cnc_melko m;
  m.run();
  EXPECT_FALSE(std::filesystem::exists(cnc("job12.job")));
  EXPECT_NE(said().find("the Melko job file was not written"), std::string::npos) << said();
  EXPECT_EQ(said().find("Melko Output Now Complete"), std::string::npos);
}

// A take-off record cut before a field the job file writes, or holding a number that is none, is
// refused naming the record and the field, never written as empty or 0; the intact record writes.
TEST_F(JobWriter, ACutOrDamagedTakeoffRecordIsRefusedNamingTheField) {
  const std::map<int, std::string> jack = {{4, "JACK"}, {5, "1800"}, {7, "J1"}, {10, "600"}, {16, "(0 1800)"}};
  const std::string intact = takeoff_line(jack);
  EXPECT_FALSE(vandrel_sections({intact}).empty());
  std::map<int, std::string> spaced = jack, pitched = jack;
  spaced[5] = "18OO";
  pitched[3] = "22,5";
  const struct {
    std::string record;
    const char* refused;
  } cases[] = {
      {intact.substr(0, intact.rfind(' ')) + ")", "is cut short: its field 27 (field 27) is missing"},
      {takeoff_line(spaced), "field 5 \"18OO\" is no number"},
      {takeoff_line(pitched), "the pitch (field 3) \"22,5\" is no number"},
  };
  for (const auto& c : cases) {
    std::string refused;
    try {
      vandrel_sections({c.record});
    } catch (const record_error& e) {
      refused = e.what();
    }
    EXPECT_NE(refused.find(c.refused), std::string::npos) << c.record << "\n" << refused;
    EXPECT_NE(refused.find("the take-off record \""), std::string::npos) << refused;
  }
}

// The BRX beam machine file (c:bcnc) on beams drawn by hand with the records of the three
// sources: golden lines (the floor and wall-beam lines are the published examples), the slope
// length of roof members, the section codes, each entity written once, and labels that refuse.
#include <filesystem>
#include <fstream>

#include "OutputTestSupport.h"
#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/record_error.h"
#include "framing/output/zf_brxbeams.h"

namespace {

int special_runs = 0;

class BrxBeams : public OutputSession {
 protected:
  void SetUp() override {
    OutputSession::SetUp();
    special_runs = 0;
    zf_brxbeams::run_special_outputs = [] { ++special_runs; };
  }
  void TearDown() override {
    zf_brxbeams::run_special_outputs = nullptr;
    OutputSession::TearDown();
  }
};

// A wall beam B25024 labelled 12, 3600 long, that also carries roof records (written once, as a
// beam); a beam named "2812" (a code of the table, not a section: left out); roof members
// N20012 "4" 1000 long and C28512 "3" 2000 long without pitch, and c20015 "R1" 3000 long in plan
// at 22.5 degrees: 3000 / cos 22.5 = 3247.18; a floor member C20015 "J7" 4250 long whose second
// side (y = 4980) two service lines cross at 450 and 1800. Default job details: client "Client
// Name", job "???". Roof members in position order: y = 3500, 3000, 2000.
TEST_F(BrxBeams, TheBeamFileAndTheSpecialOutputs) {
  trace(0, 0, 3600, 0, 40,
        {{"vd_beam_name", "B25024"}, {"vd_panel_number", "12"}, {"zt_spec1", "C20015"}, {"zt_labeled", "99"}});
  trace(0, 1000, 2000, 1000, 40, {{"vd_beam_name", "2812"}, {"vd_panel_number", "5"}});
  trace(0, 2000, 3000, 2000, 40, {{"zt_spec1", "c20015"}, {"zt_labeled", "R1"}, {"zt_pi", "22.5"}});
  trace(0, 3000, 2000, 3000, 40, {{"zt_spec1", "C28512"}, {"zt_labeled", "3"}});
  trace(0, 3500, 1000, 3500, 40, {{"zt_spec1", "N20012"}, {"zt_labeled", "4"}});
  trace(0, 5000, 4250, 5000, 40, {{"zf_member", "x C20015 y"}, {"zf_label", "J7"}});
  for (double x : {450.0, 1800.0}) line(x, 4900, x, 5100, {{"zf_service", "1"}});
  zf_brxbeams::run_bcnc();
  EXPECT_EQ(bytes(cnc("Job7-B.mas")),
            "0005\r\n"
            "0001 03600.0 00000 9999 2524 Clie ???  BEAM   12 01 000100\r\n"
            "0001 01000.0 00000 9999 2032 Clie ???  ROOF    4 01 000100\r\n"
            "0001 02000.0 00000 9999 2812 Clie ???  ROOF    3 01 000100\r\n"
            "0001 03247.2 00000 9999 2015 Clie ???  ROOF   R1 01 000100\r\n"
            "0001 04250.0 00002 9999 2015 Clie ???  FLOOR  J7 01 000100\r\n"
            "0021 00450.0       9999 2015 Clie ???  FLOOR 0J7 01 000101\r\n"
            "0021 01800.0       9999 2015 Clie ???  FLOOR 0J7 01 000102\r\n");
  EXPECT_EQ(special_runs, 1);
}

// Looked up among the codes too, a name equal to a code (2812) would take the next entry, the next
// section's name, as its machine code (C28515 cut to 8515) and the machine would roll another
// section: such a name is not found and its beam is left out, as any unknown section is.
TEST_F(BrxBeams, SectionNamesOnlyMatchNames) {
  struct Case {
    const char* name;
    const char* code;  // "" when not found
  };
  for (const Case& c : {Case{"c20015", "2015"}, Case{"C20015", "2015"}, Case{"B20015", "2015"}, Case{"C28512", "2812"},
                        Case{"N20012", "2032"}, Case{"N25024", "2544"}, Case{"2812", ""}, Case{"X1", ""}}) {
    std::string code;
    EXPECT_EQ(zf_brxbeams::section_code(c.name, code), *c.code != 0) << c.name;
    if (*c.code) {
      EXPECT_EQ(code, c.code) << c.name;
    }
  }
}

// A four-character label used to keep its last three (1234 as 234, colliding with beam 234).
TEST_F(BrxBeams, ALabelThatDoesNotFitWritesNoFileButTheSpecialOutputsRun) {
  std::ofstream(cnc("Job7-B.mas"), std::ios::binary) << "previous run\r\n";
  trace(0, 0, 3600, 0, 40, {{"vd_beam_name", "B25024"}, {"vd_panel_number", "1234"}});
  zf_brxbeams::run_bcnc();
  EXPECT_EQ(bytes(cnc("Job7-B.mas")), "previous run\r\n");
  EXPECT_NE(said().find("1234 does not fit a 3-character field"), std::string::npos) << said();
  EXPECT_EQ(special_runs, 1);
}

// Service lines, a beam of an unknown section and a roof member without its label give the beam
// file nothing to write: no file (the one a run before wrote stays), the run says what it looked
// for, and the special outputs, files of their own, still run.
TEST_F(BrxBeams, ADrawingOfNoBeamItTakesWritesNoFile) {
  std::ofstream(cnc("Job7-B.mas"), std::ios::binary) << "previous run\r\n";
  line(450, -100, 450, 100, {{"zf_service", "1"}});
  trace(0, 1000, 2000, 1000, 40, {{"vd_beam_name", "X1"}, {"vd_panel_number", "5"}});
  trace(0, 2000, 3000, 2000, 40, {{"zt_spec1", "C20015"}});
  zf_brxbeams::run_bcnc();
  EXPECT_EQ(bytes(cnc("Job7-B.mas")), "previous run\r\n");
  EXPECT_NE(said().find("The drawing holds no beam to write"), std::string::npos) << said();
  EXPECT_NE(said().find("\nProcessing of CNC NOT Complete...\n"), std::string::npos) << said();
  EXPECT_EQ(special_runs, 1);
  // An empty drawing is told the same.
  std::filesystem::remove(cnc("Job7-B.mas"));
  h().transcript.clear();
  sds_name all;
  if (sds_ssget("X", nullptr, nullptr, nullptr, all) == RTNORM) erase_selection(all), sds_ssfree(all);
  zf_brxbeams::run_bcnc();
  EXPECT_FALSE(std::filesystem::exists(cnc("Job7-B.mas")));
  EXPECT_NE(said().find("The drawing holds no beam to write"), std::string::npos) << said();
  EXPECT_EQ(special_runs, 2);
}

}  // namespace

// The roof member's pitch lengthens the beam the machine rolls: it is read whole. "22,5", "2O" or
// "nan" is refused naming the member (status 1 through the module frame) and the file a run
// before wrote stays as it was; a roof member without a pitch lies flat.
TEST_F(BrxBeams, APitchThatIsNoNumberWritesNoFile) {
  struct Case {
    const char* pitch;  // null: none
    const char* said;   // empty: written
  } cases[] = {
      {"22.5", ""},
      {nullptr, ""},
      {"22,5", "\"zt_pi\" record has a field 0 (its value, \"22,5\") that is no number"},
      {"2O", "\"zt_pi\" record has a field 0 (its value, \"2O\") that is no number"},
      {"nan", "\"zt_pi\" record has a field 0 (its value, \"nan\") that is no number"},
      {"90", "\"zt_pi\" record has a field 0 (its value, \"90\") that is more than 89"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pitch ? c.pitch : "(none)");
    sds_name member;
    trace(0, 2000, 3000, 2000, 40, {{"zt_spec1", "c20015"}, {"zt_labeled", "R1"}}, member);
    if (c.pitch) set_xdata_text(member, "zt_pi", c.pitch);
    std::filesystem::create_directories(std::filesystem::path(cnc("Job7-B.mas")).parent_path());
    std::ofstream(cnc("Job7-B.mas"), std::ios::binary) << "previous run\r\n";
    std::string said;
    try {
      zf_brxbeams::run_bcnc();
    } catch (const record_error& e) {
      said = e.what();
    }
    if (!*c.said) {
      EXPECT_EQ(said, "");
      EXPECT_NE(bytes(cnc("Job7-B.mas")).find(c.pitch ? "03247.2" : "03000.0"), std::string::npos)
          << bytes(cnc("Job7-B.mas"));
      sds_entdel(member);
      continue;
    }
    EXPECT_EQ(said.rfind("the roof member R1 (handle ", 0), 0u) << said;
    EXPECT_NE(said.find(c.said), std::string::npos) << said;
    EXPECT_EQ(bytes(cnc("Job7-B.mas")), "previous run\r\n");
    sds_entdel(member);
  }
}

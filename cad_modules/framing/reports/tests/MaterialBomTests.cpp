// The bill of materials against the host in-process: the layout file's lines (golden bytes, and
// Python's csv module for the columns), the detailed-items files of a drawing with the border
// block, the temporary folder and a file that cannot be written.
#include <cmath>

#include "MaterialReportSupport.h"
#include "common/record_error.h"
#include "framing/reports/zf_bom.h"

namespace {

class BillOfMaterials : public ReportSession {
 protected:
  static std::string wall_code(const std::string& rake, const std::string& label, const std::string& base) {
    return "0 2400 2400 2400 " + rake + " " + label + " E " + base + " X X 0 0 1 X X 20 EOL";
  }
  static void border() {
    sds_point o = {0, 0, 0}, d = {100, 100, 0};
    sds_resbuf* lists[] = {sds_buildlist(RTDXF0, "BLOCK", 2, "bor7", 10, o, 70, 0, 0),
                           sds_buildlist(RTDXF0, "LINE", 10, o, 11, d, 0), sds_buildlist(RTDXF0, "ENDBLK", 0),
                           sds_buildlist(RTDXF0, "INSERT", 2, "bor7", 10, o, 0)};
    for (sds_resbuf* l : lists) {
      EXPECT_EQ(sds_entmake(l), RTNORM);
      sds_relrb(l);
    }
  }
};

TEST_F(BillOfMaterials, ALayoutGivesOneLinePerItemWithItsMeasures) {
  set_layer_zero_text("vd_company", "Acme, Ltd");
  set_layer_zero_text("vd_job", "J1");
  const std::string load = "Sheet L W35 0 \"0 0 23\" 0 600 EOL";
  // Two identical walls, then a raked one with a brace and two openings.
  trace(0, 0, 3000, 0, 90, {{"panel code", wall_code("0", "L 1", "C")}, {"panel load", load}});
  trace(0, 2000, 3000, 2000, 90, {{"panel code", wall_code("0", "L 1", "C")}, {"panel load", load}});
  trace(0, 4000, 3000, 4000, 90,
        {{"panel code", wall_code("10", "X 3", "S")}, {"panel load", "Sheet N W40 0 \"0 0 23\" EOL"}});
  trace(500, 4000, 800, 4000, 200, {{"panel brace", "1"}});
  trace(1000, 4000, 1900, 4000, 90, {{"panel opening", "Lib W1 2100 2100 0 0 0 0 EOL"}});
  trace(2000, 4000, 2600, 4000, 90, {{"panel opening", "User W2 1200 900 0 0 0 0 EOL"}});
  trace(0, 6000, 4000, 6000, 90, {{"panel beam", "\"C150,19\" 1 300 75 100 Webbed X 12 Mat X 0 0 50 25 B EOL"}});
  trace(0, 7000, 0, 9700, 90, {{"panel post", "0 0 0 0 SHS89 0 0 0 2700 3 EOL"}});
  trace(500, 7000, 500, 9700, 90, {{"panel post", "0 0 0 0 SHS89 0 0 0 2700 0 EOL"}});
  line(0, 8000, 6000, 8000, {{"zt_ty", "gable"}, {"zt_labeled", "T1"}});
  text(0, 8500, {{"toa data", "A B C D E EOL"}});
  trace(0, 10000, 4000, 10000, 90,
        {{"zf_member", "X J150 Joist 0 0 10 20 30 40 EOL"}, {"zf_label", "F1"}, {"zf_joist", "1"}});
  text(0, 11000, {{"job_data", "Bracket 1 2 3 4 5 6 7 8 EOL"}});
  text(0, 11500,
       {{"fsheet_type", "0 1 2 3 4 5 6 7 Sheet8 9 10 11 12 13 14 Part15 16 17 Part18 EOL"},
        {"fsheet_qty", "5 1 6 7 EOL"}});
  text(0, 12000, {{"zr_report_data", "Gutter 12 m EOL"}});

  zf_bom bom;
  EXPECT_TRUE(bom.generate());
  // The raked wall: high end 2400 + 3000 tan 10 degrees, area of the trapezoid in square metres.
  double high = 2400 + 3000 * std::tan(10 * M_PI / 180);
  char raked[160];
  std::snprintf(raked, sizeof raked, "WALL,X3,Non Loadbearing Wall,3000,1,2400,%.0f,%.3f,W40,Steel,1,0,", high,
                (2400 + high) / 2 * 3000 / 1e6);
  EXPECT_EQ(bytes(temp("bom_layout.tmp")),
            "\"Acme, Ltd \",Client Name ,J1 ,\r\n"
            "WALL,L1,Loadbearing Wall,3000,1,2400,2400,7.200,W35,Concrete,0,0,0,0.000,0.000,0.000,0,0.000,0.000,"
            "0.000,\r\n"
            "WALL,L1,Loadbearing Wall,3000,1,2400,2400,7.200,W35,Concrete,0,0,0,0.000,0.000,0.000,0,0.000,0.000,"
            "0.000,\r\n" +
                std::string(raked) +
                "1,2.100,0.900,1.890,1,1.200,0.600,0.720,\r\n"
                "BEAM,B12,\"C150,19\",3975,1,\r\n"
                "POST,3,SHS89,2700,1,\r\n"
                "TRUSS,T1,Gable Truss,6000,1,\r\n"
                "TRUSS PART,,B,D,E,\r\n"
                "FLOOR,F1,J150,3920,1,\r\n"
                "FLOOR PART,,Bracket,1,8,\r\n"
                "FSHEET,,Sheet8,1,5,\r\n"
                "FSHEET PART,,Part15,1,6,\r\n"
                "FSHEET PART,,Part18,1,7,\r\n"
                "RAINWATER,,Gutter,12,m,\r\n");
  // An outside reader keeps the company and the profile with their commas as one column each.
  std::string rows = csv_rows(temp("bom_layout.tmp"));
  EXPECT_NE(rows.find("Acme, Ltd |Client Name |J1 |\n"), std::string::npos) << rows;
  EXPECT_NE(rows.find("\nBEAM|B12|C150,19|3975|1|\n"), std::string::npos) << rows;
  EXPECT_NE(said().find("BOM Now Complete"), std::string::npos) << said();
}

TEST_F(BillOfMaterials, TheBorderBlockWritesTheDetailedItemFilesInstead) {
  border();
  trace(0, 0, 2400, 0, 40, {{"vd_me", "C89"}, {"vd_nu", "7"}});
  text(0, 100, {{"vd_plist", "Bolt 12 EOL"}});
  text(0, 200, {{"vd_plist", "Nut"}});  // five characters or fewer: no line
  trace(0, 500, 1500, 500, 40, {{"zt_ma", "C75"}, {"zt_tl", "T2"}, {"zt_qty", "3"}});
  trace(0, 600, 1500, 600, 40, {{"zt_ma", "C75"}, {"zt_tl", "T3"}, {"zt_qty", "0.5"}});
  std::ofstream(temp("bom_layout.tmp")) << "kept";
  zf_bom bom;
  EXPECT_TRUE(bom.generate());
  EXPECT_EQ(bytes(temp("bom_panels.tmp")),
            "Company Name ,Client Name ,??? ,\r\nPANEL MEMBER,7,C89,2400,1,\r\nPANEL PART,,Bolt,1,12,\r\n");
  EXPECT_EQ(bytes(temp("bom_trusses.tmp")),
            "Company Name ,Client Name ,??? ,\r\nTRUSS MEMBER,T2,C75,1500,3,\r\nTRUSS MEMBER,T3,C75,1500,1,\r\n");
  EXPECT_EQ(bytes(temp("bom_joists.tmp")), "");  // emptied by the panel take-off
  EXPECT_EQ(bytes(temp("bom_layout.tmp")), "kept");
}

TEST_F(BillOfMaterials, WithoutTempTheFilesGoToThePerUserTemporaryFolder) {
  unsetenv("TEMP");
  trace(0, 0, 1000, 0, 90, {{"panel beam", "C150 1 300 75 0 Webbed X 4 Mat X 0 0 0 0 B EOL"}});
  zf_bom bom;
  EXPECT_TRUE(bom.generate());
  std::string path = host::user_temp_folder() + "bom_layout.tmp";
  EXPECT_NE(bytes(path).find("BEAM,B4,C150,1000,1,\r\n"), std::string::npos);
  std::remove(path.c_str());
  EXPECT_FALSE(std::filesystem::exists("/bom_layout.tmp"));
}

TEST_F(BillOfMaterials, AFileThatCannotBeWrittenIsNamedAndTheRunDoesNotClaimSuccess) {
  setenv("TEMP", (folder_ + "missing/folder").c_str(), 1);
  trace(0, 0, 1000, 0, 90, {{"panel beam", "C150 1 300 75 0 Webbed X 4 Mat X 0 0 0 0 B EOL"}});
  zf_bom bom;
  EXPECT_FALSE(bom.generate());
  EXPECT_NE(said().find("Could not write " + folder_ + "missing/folder/bom_layout.tmp"), std::string::npos) << said();
  EXPECT_EQ(said().find("BOM Now Complete"), std::string::npos);
}

TEST(BillOfMaterialsTrussTypes, CodesAreLookedUpWithoutLetterCase) {
  EXPECT_EQ(zf_bom::truss_type_name("halfgirder"), "Half Girder Truss");
  EXPECT_EQ(zf_bom::truss_type_name("VSUPPORT"), "Valley Support");
  EXPECT_EQ(zf_bom::truss_type_name("ODD"), "ODD");
}

}  // namespace

// The take-off reads the numbers it counts and measures whole: a beam's lap "1,5", a truss
// member's quantity "3x" or a member record given twice refuses the run naming the member and the
// record, where the leading digits (or the first copy) were counted.
TEST_F(BillOfMaterials, ANumberThatIsNoNumberOrARecordGivenTwiceIsRefused) {
  const auto run = [] {
    std::string said;
    try {
      zf_bom bom;
      bom.generate();
    } catch (const record_error& e) {
      said = e.what();
    }
    return said;
  };
  // The layout's beams.
  for (const char* lap : {"0", "1,5", "15O"}) {
    SCOPED_TRACE(lap);
    sds_name beam;
    trace(0, 0, 1000, 0, 90, {{"panel beam", "C150 1 300 75 0 Webbed X 4 Mat X 0 0 " + std::string(lap) + " 0 B EOL"}},
          beam);
    const std::string said = run();
    sds_entdel(beam);
    if (std::string(lap) == "0") {
      EXPECT_EQ(said, "");
      continue;
    }
    EXPECT_EQ(said.rfind("the report's record \"C150 1 300 75 0 Webbed X 4 Mat X 0 0 " + std::string(lap), 0), 0u)
        << said;
    EXPECT_NE(said.find(": field 12 \"" + std::string(lap) + "\" is no number"), std::string::npos) << said;
  }
  // The detailed items' truss members.
  border();
  struct Case {
    const char* quantity;
    bool twice;
    const char* said;  // empty: written
  } cases[] = {
      {"3", false, ""},
      {"3x", false, "\"zt_qty\" record has a field 0 (its value, \"3x\") that is no number"},
      {"3", true, "\"zt_ma\" record is given twice"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.quantity);
    sds_name truss;
    trace(0, 500, 1500, 500, 40, {{"zt_ma", "C75"}, {"zt_tl", "T2"}, {"zt_qty", c.quantity}}, truss);
    if (c.twice) set_xdata_texts(truss, "zt_ma", {"C75", "C90"});
    const std::string said = run();
    sds_entdel(truss);
    if (!*c.said) {
      EXPECT_EQ(said, "");
      EXPECT_NE(bytes(temp("bom_trusses.tmp")).find("TRUSS MEMBER,T2,C75,1500,3,"), std::string::npos);
      continue;
    }
    EXPECT_EQ(said.rfind("the truss member (handle ", 0), 0u) << said;
    EXPECT_NE(said.find(c.said), std::string::npos) << said;
  }
}

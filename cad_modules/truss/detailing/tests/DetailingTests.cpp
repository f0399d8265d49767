// The material records' fields by layout and the truss data record, in-process.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/data_records.h"
#include "common/record_error.h"
#include "common/registry_key.h"
#include "common/tests/CommonTestSupport.h"
#include "common/tests/output_records.h"
#include "truss/detailing/detailed_members.h"
#include "truss/detailing/truss_data_record.h"
#include "truss/detailing/zt_read_data.h"
#include "truss/detailing/zt_web_detailer.h"
#include "truss/model/truss_material.h"

namespace {

const std::string k2007 = "MATERIAL_C9010 90 C9010 C9010-CODE LC 5 1.25 x C9010B C9010B-CODE x 2.50 x x x x 2007";
const std::string k2006 = "MATERIAL_N2006 90 N2006 N-CODE LC 3 x x x x LC x x \"90 40 10 1.5 1.0 550 550\" x x 2006";
const std::string kOldest = "MATERIAL_OLD90 90 x OLD-CODE 3 OLD90 x x x x XX x 1.5 x x x 1999 x x x x x x x OLD90B 3.0";
const std::string kTagged = "MATERIAL_T 90 T2008 x x TOLD x x x x x x x x x x 2008";

}  // namespace

// Each layout's fields, with the callers' rules for the name field.
TEST(TrussMaterial, FieldsByLayout) {
  using truss_material::name_rule;
  const struct {
    const std::string& record;
    const char *exact, *tagged, *prefix, *colour, *partner, *partner_code;
  } cases[] = {
      {k2007, "C9010", "C9010", "C9010", "5", "C9010B", "C9010B-CODE"},
      {k2006, "3", "N2006", "N2006", "LC", "", ""},
      {kOldest, "OLD90", "OLD90", "OLD90", "3", "OLD90B", ""},
      {kTagged, "TOLD", "TOLD", "T2008", "x", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(truss_material::display_name(c.record, name_rule::layout_2007), c.exact) << c.record;
    EXPECT_EQ(truss_material::display_name(c.record, name_rule::layouts_2006_2007), c.tagged) << c.record;
    EXPECT_EQ(truss_material::display_name(c.record, name_rule::tag_20), c.prefix) << c.record;
    EXPECT_EQ(truss_material::colour_code(c.record), c.colour) << c.record;
    EXPECT_EQ(truss_material::partner_mark(c.record), c.partner) << c.record;
    EXPECT_EQ(truss_material::partner_code(c.record), c.partner_code) << c.record;
  }
  // Boxing: a partner (field 8's first two characters for c:tbm, field 10 for c:chordbox) or field
  // 27 above 1.
  EXPECT_TRUE(truss_material::boxing_allowed(k2007, 8));
  EXPECT_TRUE(truss_material::boxing_allowed(k2007, 10));
  EXPECT_FALSE(truss_material::boxing_allowed("MATERIAL_A 75 A x x 4 1 x XXA XX XX 2 x x x x 2007", 8));
  EXPECT_TRUE(truss_material::boxing_allowed("MATERIAL_A 75 A x x 4 1 x XXA XX YY 2 x x x x 2007", 10));
  EXPECT_FALSE(truss_material::boxing_allowed(kOldest, 10));
  EXPECT_TRUE(truss_material::boxing_allowed(kOldest + " x 2", 10));
  EXPECT_TRUE(
      truss_material::boxing_allowed("MATERIAL_A 75 A x x 4 1 x XX XX XX 2 x x x x 2007 x x x x x x x x x x 2", 8));
}

// Only a "2006" record is completed, and only once: the rebuilt record is of another layout.
TEST(TrussMaterial, CompletesOnlyThe2006Layout) {
  for (const std::string& r : {k2007, kOldest, kTagged}) {
    std::string copy = r;
    truss_material::complete_2006_material_record(copy);
    EXPECT_EQ(copy, r);
  }
  std::string rebuilt = k2006;
  truss_material::complete_2006_material_record(rebuilt);
  EXPECT_NE(rebuilt, k2006);
  EXPECT_EQ(get_record_field(rebuilt, 0), "MATERIAL_N2006");
  EXPECT_EQ(get_record_field(rebuilt, 1), "90");
  EXPECT_FALSE(truss_material::is_2006(rebuilt));
  std::string again = rebuilt;
  truss_material::complete_2006_material_record(again);
  EXPECT_EQ(again, rebuilt);
}

// The data record reads back field by field once its parentheses are removed: the quoted pairs
// and bracketed groups are one field each, the three blanks before field 19 separate one field.
TEST(TrussDataRecord, ReadsBackFieldByField) {
  truss_data_record spec;
  spec.fields[0] = "DETAIL";
  spec.fields[3] = "23000 23000";
  spec.fields[7] = "TT1";
  spec.fields[16] = "0 7000";
  spec.fields[19] = "19";
  spec.fields[26] = "99 99";
  spec.fields[27] = "3";
  spec.fields[28] = "1500";
  const std::string written = spec.write();
  ASSERT_EQ(written.front(), '(');
  ASSERT_EQ(written.back(), ')');
  EXPECT_NE(written.find("(0)   19 "), std::string::npos) << written;
  const std::string record = written.substr(1, written.size() - 2);
  EXPECT_EQ(get_record_field(record, 3), "23000 23000");
  EXPECT_EQ(get_record_field(record, 4), "0");
  EXPECT_EQ(get_record_field(record, 7), "TT1");
  EXPECT_EQ(get_record_field(record, 16), "0 7000");
  EXPECT_EQ(get_record_field(record, 19), "19");
  EXPECT_EQ(get_record_field(record, 24), "X");
  EXPECT_EQ(get_record_field(record, 26), "99 99");
  EXPECT_EQ(get_record_field(record, 27), "3");
  EXPECT_EQ(get_record_field(record, 28), "1500");
}

// The screw's design shear (N) by AS/NZS 4600, d 4.8, capacity factor 0.5: the least of tilting
// 4.2 sqrt(t2^3 d) fu2 and bearing 2.7 t d fu of either sheet up to t2 / t1 = 1, the lesser bearing
// from 2.5, and a straight line between the two in between (not a mean of the three terms). A
// sheet under 0.9 mm of fu 550 (the material records give no yield: high-strength sheet) bears at
// the code's 0.75 fu = 412.5 MPa.
TEST(ScrewCapacity, TiltingBearingAndTheLineBetween) {
  struct {
    double t1, fu1, t2, fu2, nominal;
  } cases[] = {
      {1.0, 550, 1.0, 550, 5060.956},  // r 1: tilting 4.2 x sqrt(4.8) x 550
      {1.2, 550, 1.0, 550, 5060.956},  // r below 1: the same rule
      {0.6, 550, 1.5, 550, 3207.6},    // r 2.5: bearing of the thinner sheet 2.7 x 0.6 x 4.8 x 412.5
      {0.75, 550, 1.2, 550, 4009.5},   // r 1.6: bearing of t1 at both ends of the line, 412.5
      {0.9, 550, 1.2, 550, 6415.2},    // from 0.9 mm at 550: 2.7 x 0.9 x 4.8 x 550 both ends
      // r 1.2: tilting 3628.8 at 1, bearing of t2 4665.6 at 2.5: 3628.8 + 1036.8 x 0.2 / 1.5
      {1.0, 550, 1.2, 300, 3767.04},
      {0.0, 550, 1.0, 550, 0},   // no sheet under the head
      {-1.0, 550, 1.0, 550, 0},  // no real sheet
  };
  for (const auto& c : cases)
    EXPECT_NEAR(screw_shear_capacity(c.t1, c.fu1, c.t2, c.fu2), 0.5 * c.nominal, 0.005) << c.t1 << " " << c.t2;
}

// The design keys of a detail and a loading, in the order they are tried.
TEST(TrussData, DesignKeysInOrder) {
  EXPECT_EQ(zt_read_data::design_keys("TRD", "N2-TILE"),
            (std::vector<std::string>{"TRD-N2-TILE 1000 UR", "TRD-DEFAULT", "TRD-N2-TILE-35 UR", "TRD-N2-TILE-DEFAULT",
                                      "TRD-TILE-DEFAULT"}));
}

// The code label: loading, spacing (data record field 2), the pitch except on a gable frame,
// an oncoming span (field 23) of more than one character; every "@" shows as "-S".
TEST(TrussData, CodeLabel) {
  struct {
    const char* loading;
    const char* type;
    const char* oncoming;
    const char* code;
  } cases[] = {
      {"N2-TILE", "STD", "0", "N2-TILE-1200-22.500%%d"},
      {"N2-TILE", "GABLE_FRAME", "0", "N2-TILE-1200"},
      {"N2-TILE", "STD", "4500", "N2-TILE-1200-22.500%%d-4500"},
      {"N2@TILE", "GABLE_FRAME", "0", "N2-STILE-1200"},
  };
  for (const auto& c : cases) {
    zt_read_data r;
    r.loading = c.loading;
    r.type = c.type;
    r.pitch = 22.5;
    r.data_record = "Generic x 1200";
    for (int i = 3; i < 29; ++i) r.data_record += i == 23 ? std::string(" ") + c.oncoming : " 0";
    EXPECT_EQ(r.code_label(), c.code) << c.loading << " " << c.type;
  }
}

// The detailing reads the system file under the library files' one rule: a file cut inside a line
// or garbled stops the command naming the file and the line (a cut record would be detailed as
// whole), and so does one that gives a record twice, naming both lines; a file that is not there
// reads nothing; the whole file reads every line.
class SystemLines : public HostSession {};

TEST_F(SystemLines, ADamagedSystemFileIsRefusedNamingFileAndLine) {
  const std::string library = ::testing::TempDir() + "/detailing-library-" + std::to_string(::getpid()) + "/";
  std::filesystem::create_directories(library);
  write_setting("Zeltseries", "library path", library);
  EXPECT_TRUE(detailing::system_lines("NONE").empty());
  const std::string whole = "SYS_DETAIL_TRD 10 20 30\nTRD-DEFAULT x x x x BM TM WM 2 3 450\n";
  std::ofstream(library + "WEB.da6", std::ios::binary) << whole;
  EXPECT_EQ(detailing::system_lines("WEB"),
            (std::vector<std::string>{"SYS_DETAIL_TRD 10 20 30", "TRD-DEFAULT x x x x BM TM WM 2 3 450"}));
  const std::pair<std::string, const char*> damaged[] = {
      {whole.substr(0, whole.size() - 4), "WEB.da6: the last line (line 2) has no line end"},
      {std::string("SYS_DETAIL_TRD 10 \x01 30\n"), "WEB.da6: line 1 holds the control character 0x01"},
      // One command would detail the first copy, another the last.
      {"SYS_DETAIL_TRD 10 20 30\nTRD-DEFAULT x\nSYS_DETAIL_TRD 20 20 30\n",
       "WEB.da6, lines 1 and 3: the SYS_DETAIL_TRD record is given twice"},
  };
  for (const auto& [bytes, said] : damaged) {
    std::ofstream(library + "WEB.da6", std::ios::binary | std::ios::trunc) << bytes;
    try {
      detailing::system_lines("WEB");
      ADD_FAILURE() << said << ": read";
    } catch (const record_error& e) {
      EXPECT_NE(std::string(e.what()).find(said), std::string::npos) << e.what();
    }
  }
  std::filesystem::remove_all(library);
}

// The job minimum of fixings the detailed joints take is the sheet's zt_min_screw text, read
// whole: "3O" (once 3) or a copy given twice is refused naming the text; the intact text gives 3,
// and a sheet without one the caller's default.
TEST_F(SystemLines, TheSheetsMinimumFixingsAreReadWhole) {
  double x = 0, y = 0;
  ASSERT_NO_FATAL_FAILURE(draw_sheet_border(x, y));
  EXPECT_EQ(detailing::minimum_screws(1), 1);
  sds_point at = {x, y, 0};
  sds_resbuf* text = sds_buildlist(RTDXF0, "TEXT", 10, at, 40, 100.0, 1, "min", 0);
  ASSERT_EQ(sds_entmake(text), RTNORM);
  sds_relrb(text);
  sds_name minimum;
  sds_entlast(minimum);
  const struct {
    std::vector<std::string> texts;
    const char* refused;
  } cases[] = {{{"3"}, ""},
               {{"3O"}, "\"zt_min_screw\" record has a field 0 (its value, \"3O\") that is no number"},
               {{"3", "5"}, "\"zt_min_screw\" record is given twice"}};
  for (const auto& cs : cases) {
    set_xdata_texts(minimum, "zt_min_screw", cs.texts);
    std::string said;
    double read = 0;
    try {
      read = detailing::minimum_screws(1);
    } catch (const record_error& e) {
      said = e.what();
    }
    if (!*cs.refused) {
      EXPECT_EQ(read, 3);
      EXPECT_EQ(said, "");
    } else {
      EXPECT_NE(said.find(cs.refused), std::string::npos) << said;
    }
  }
}

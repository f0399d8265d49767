// Noggin rows of one wall from its system's NOGGIN_SETTING line, and the update of picked panels.
#include <gtest/gtest.h>

#include <sstream>

#include "common/data_records.h"
#include "common/record_error.h"
#include "common/tests/output_records.h"
#include "framing/regeneration/zf_update_noggin.h"
#include "framing/settings/panel_records.h"
#include "framing/settings/tests/SettingsTestSupport.h"

using NogginRows = LibrarySession;
namespace pr = panel_records;

namespace {

// A NOGGIN_SETTING line: spacing field 4, method 5, snap table 8, tolerance 9, offset 10.
std::string setting(const std::string& spacing, const std::string& method, const std::string& table = "X",
                    const std::string& tolerance = "X", const std::string& offset = "0") {
  return "NOGGIN_SETTING 1 X X " + spacing + " " + method + " X X " + table + " " + tolerance + " " + offset + " EOL";
}

std::string words(const std::string& text) {
  std::istringstream in(text);
  std::string word, out;
  while (in >> word) out += (out.empty() ? "" : " ") + word;
  return out;
}

}  // namespace

TEST_F(NogginRows, RowsByMethodSpacingOffsetAndSnapTable) {
  struct Case {
    const char* line;  // nullptr: no NOGGIN_SETTING line
    const char* height;
    const char* rows;
  };
  const std::string s1200m1 = setting("1200", "1"), s1200m0 = setting("1200", "0");
  const std::string s1400m1 = setting("1400", "1"), offset = setting("1400", "1", "X", "X", "20");
  const std::string snap = setting("1200", "0", "\"2400 2350\"", "100"),
                    off = setting("1200", "0", "\"2400 2350\"", "60");
  const std::string on = setting("1200", "0", "\"2400 2350\"", "60.0");
  const std::string edge = setting("1200", "0", "\"2300 2250\"", "100.0");
  const std::string zero = setting("0", "0"), other = setting("1200", "2"), s1400m0 = setting("1400", "0");
  const Case cases[] = {
      {nullptr, "2400", " 1200"},
      {s1400m1.c_str(), "2400", " 1200"},
      {s1400m0.c_str(), "2400", " 1400"},
      {s1200m1.c_str(), "2700", " 900 1800"},
      {s1200m0.c_str(), "2700", " 1200 2400"},
      {s1200m0.c_str(), "2450", " 1200"},
      {s1200m0.c_str(), "2451", " 1200 2400"},
      {offset.c_str(), "3000", " 980 1980"},
      {s1400m1.c_str(), "1300", "None"},
      {s1400m1.c_str(), "1400", ""},
      {snap.c_str(), "2700", "1200 2350 "},
      {off.c_str(), "2700", " 1200 2400"},  // a two-character tolerance switches snapping off
      {on.c_str(), "2700", "1200 2350 "},
      {edge.c_str(), "2700", "1200 2400 "},  // exactly the tolerance away: not moved
      {zero.c_str(), "2400", " 1200"},       // no spacing: the line counts as missing
      {other.c_str(), "2400", ""},
  };
  zf_update_noggin noggins;
  for (const Case& c : cases) {
    write_file("Sys", std::string("BUILD_SETTINGS x\r\n") + (c.line ? c.line : "") + "\r\n");
    EXPECT_EQ(noggins.compute_noggins("Sys", c.height, "L"), c.rows) << (c.line ? c.line : "none") << " H " << c.height;
  }
  EXPECT_EQ(noggins.compute_noggins("Missing", "2700", "N"), " 1350");
}

TEST_F(NogginRows, PickedPanelsGetTheirRowsEachFromItsOwnSystem) {
  write_file("Spaced", setting("1200", "0") + "\r\n");
  write_file("Plain", "BUILD_SETTINGS x\r\n");
  struct Panel {
    const char* system;
    const char* code;
    const char* load;
    const char* rows;  // nullptr: record left as it was
  };
  const std::string load = pr::kDefaultLoad;
  const Panel panels[] = {
      {"Spaced", "0 2700 2700 2700 0 X X E C X X 0 0 1 X X 20 EOL", load.c_str(), "1200 2400"},
      // Raked: the higher end counts; the defaults, not the panel before, apply without a line.
      {"Plain", "0 2400 2700 2400 0 X X E C X X 0 0 1 X X 20 EOL", load.c_str(), "1350"},
      {"Spaced", "0 2700 2700 2700 0 X X E C X X 0 0 1 X X 20 EOL", "Sheet L W35 0 0 0 600 0 900 1200 EOL", nullptr},
  };
  std::vector<std::string> handles;
  for (const Panel& p : panels) {
    sds_point a = {0, 0, 0}, b = {10, 0, 0};
    sds_command(RTSTR, "line", RTPOINT, a, RTPOINT, b, RTSTR, "", 0);
    sds_name ent;
    sds_entlast(ent);
    set_xdata_text(ent, pr::kTrace, std::string(p.system) + " X 75 75 7500 0 1 1 1 1 1 10 None 100 100 EOL");
    set_xdata_text(ent, pr::kCode, p.code);
    set_xdata_text(ent, pr::kLoad, p.load);
  }
  sds_name all;
  ASSERT_EQ(sds_ssget("X", nullptr, nullptr, nullptr, all), RTNORM);
  zf_update_noggin().update_picked(all);
  for (int i = 0; i < 3; ++i) {
    sds_name ent;
    ASSERT_EQ(sds_ssname(all, i, ent), RTNORM);
    std::string stored;
    get_xdata_text(ent, stored, 1000, pr::kLoad);
    if (!panels[i].rows) {
      EXPECT_EQ(stored, panels[i].load);
      continue;
    }
    EXPECT_EQ(words(get_record_field(stored, pr::load::kNoggins)), panels[i].rows) << i;
    EXPECT_EQ(get_record_field(stored, pr::load::kLoadGroup), "0 0 23");
    EXPECT_EQ(get_record_field(stored, pr::load::kEol), "EOL");
  }
  sds_ssfree(all);
  EXPECT_NE(h().transcript.text().find("Error in Panel Loading Data..."), std::string::npos);
}

// The rows are set out from numbers read whole: the NOGGIN_SETTING line's offset, tolerance and
// snap table, the wall's heights and a height a caller gives. "2O" is never an offset of 2 nor
// "27OO" a height of 27: each is refused naming the file and line (or the wall, or the height)
// and the field; the intact line sets out the rows it set out (above: 980 1980 at 3000).
TEST_F(NogginRows, ADamagedNumberOfTheSettingOrTheWallIsRefusedNamingIt) {
  const struct {
    std::string line;
    const char* height;
    const char* said;  // null: the rows
  } cases[] = {
      {setting("1400", "1", "X", "X", "20"), "3000", nullptr},
      {setting("1400", "1", "X", "X", "2O"), "3000",
       "Sys.wal, line 2: field 10 of the NOGGIN_SETTING record (\"2O\") is no number"},
      {setting("1200", "0", "\"2400 23S0\"", "100"), "2700",
       "Sys.wal, line 2: the snap table (field 8) of the NOGGIN_SETTING record: its value 1 (\"23S0\") is no number"},
      {setting("1200", "0", "\"2400 2350\"", "1OO"), "2700",
       "field 9 of the NOGGIN_SETTING record (\"1OO\") is no number"},
      {setting("1400", "1"), "27OO", "the wall height \"27OO\" is no number"},
  };
  for (const auto& c : cases) {
    write_file("Sys", "BUILD_SETTINGS x\r\n" + c.line + "\r\n");
    std::string rows, said;
    try {
      rows = zf_update_noggin().compute_noggins("Sys", c.height, "L");
    } catch (const record_error& e) {
      said = e.what();
    }
    if (!c.said) {
      EXPECT_EQ(said, "");
      EXPECT_EQ(rows, " 980 1980");
      continue;
    }
    EXPECT_NE(said.find(c.said), std::string::npos) << said;
  }
  // A wall whose height is no number, or whose code is given twice, is refused naming it and keeps
  // its rows.
  write_file("Sys", "BUILD_SETTINGS x\r\n" + setting("1200", "0") + "\r\n");
  for (const bool twice : {false, true}) {
    sds_point a = {0, 0, 0}, b = {10, 0, 0};
    sds_command(RTSTR, "line", RTPOINT, a, RTPOINT, b, RTSTR, "", 0);
    sds_name ent;
    sds_entlast(ent);
    const std::string code = std::string("0 ") + (twice ? "2700" : "2,7") + " 2700 2700 0 L 4 E C X X 0 0 1 X X 20 EOL";
    set_xdata_text(ent, pr::kTrace, "Sys X 75 75 7500 0 1 1 1 1 1 10 None 100 100 EOL");
    set_xdata_text(ent, pr::kCode, code);
    if (twice) set_xdata_texts(ent, pr::kCode, {code, code});
    set_xdata_text(ent, pr::kLoad, pr::kDefaultLoad);
    sds_name one;
    sds_ssadd(ent, nullptr, one);
    std::string said;
    try {
      zf_update_noggin().update_picked(one);
    } catch (const record_error& e) {
      said = e.what();
    }
    sds_ssfree(one);
    EXPECT_NE(said.find("the wall panel L4 (handle "), std::string::npos) << said;
    EXPECT_NE(said.find(twice ? "the \"panel code\" record is given twice"
                              : "the \"panel code\" record has a field 1 (start height, \"2,7\") that is no number"),
              std::string::npos)
        << said;
    EXPECT_EQ(text_of(ent, pr::kLoad), pr::kDefaultLoad);
    sds_entdel(ent);
  }
}

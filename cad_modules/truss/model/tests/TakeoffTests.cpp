// The roof take-off on plans made by ezdxf, opened in an in-process host: the records of truss
// lines with their supports, eaves and girders, the lines it skips, the sort key, and the last
// truss or the built-in record when the plan has no support lines.
#include <gtest/gtest.h>

#include <unistd.h>

#include "common/data_records.h"
#include "common/host_sysvars.h"
#include "common/record_error.h"
#include "common/registry_key.h"
#include "common/tests/HelperTestSupport.h"
#include "common/tests/output_records.h"
#include "testing/RunCommand.h"
#include "truss/model/truss_takeoff.h"

namespace {

// A truss line's extended data as the layout commands leave it, in the plan spec's JSON.
std::string truss_line(const std::string& label, double x1, double y1, double x2, double y2,
                       const std::string& type = "STD", const std::string& loading = "N2-SHEET",
                       const std::string& extra = "") {
  const auto point = [](double x, double y) { return "[" + std::to_string(x) + ", " + std::to_string(y) + "]"; };
  return "{\"from\": " + point(x1, y1) + ", \"to\": " + point(x2, y2) +
         ", \"text\": {\"zt_sy\": \"E\", \"zt_labeled\": \"" + label + "\", \"zt_wl\": \"" + loading +
         "\", \"zt_ty\": \"" + type + "\", \"zt_sp\": \"600\", \"zt_pi\": \"20\"" + extra +
         "}, \"points\": {\"tstart\": " + point(x1, y1) + ", \"tend\": " + point(x2, y2) + "}}";
}

std::string plain_line(double x1, double y1, double x2, double y2, const std::string& apps) {
  return "{\"from\": [" + std::to_string(x1) + ", " + std::to_string(y1) + "], \"to\": [" + std::to_string(x2) + ", " +
         std::to_string(y2) + "], \"text\": {" + apps + "}}";
}

class Takeoff : public HostSession {
 protected:
  // Opens a plan of the lines; the take-off's answer.
  int take_off(const std::vector<std::string>& lines) {
    std::string spec = "{\"lines\": [";
    for (std::size_t i = 0; i < lines.size(); ++i) spec += (i ? ", " : "") + lines[i];
    spec += "]}";
    const std::string path = ::testing::TempDir() + "/takeoff-" + std::to_string(::getpid()) + ".dxf";
    const std::string out = testing_support::CommandOutput(
        "/usr/bin/python3 " MV_TEST_DATA_DIR "/make_takeoff_plan.py '" + path + "' '" + spec + "' 2>&1");
    EXPECT_EQ(out, "");
    h().open_drawing(path);
    std::remove(path.c_str());
    set_sysvar_integer("dimzin", 0);  // decimals as the record keeps them
    t = truss_globals();
    t.drawing_unit_factor = 1;
    return takeoff.take_off(t);
  }
  std::string field(int record, int n) const { return get_record_field(t.takeoff_records.at(record), n); }
  truss_globals t;
  truss_takeoff takeoff;
};

const std::string kWalls = plain_line(0, -1000, 0, 9000, "\"support_line\": \"1\"") + ", " +
                           plain_line(7000, -1000, 7000, 9000, "\"support_line\": \"1\"");

}  // namespace

// A gable frame coded on a line has no outline to measure: its height is the one it carries,
// not the line's length (which made a frame as tall as it is long).
TEST_F(Takeoff, AGableFrameOnALineKeepsItsHeight) {
  ASSERT_EQ(take_off({kWalls, truss_line("G1", 0, 0, 7000, 0, "GABLE_FRAME", "N2-SHEET", ", \"zt_hi\": \"1200\"")}), 1);
  ASSERT_EQ(t.takeoff_records.size(), 1u);
  EXPECT_EQ(field(0, 4), "GABLE_FRAME");
  EXPECT_EQ(field(0, 11), "1200.000") << t.takeoff_records[0];
}

// Two lines of one truss (their loading sets differ in letter case only) give one record counting
// 2; a "VSUPPORT" line and one without a system give none. Its fields as the take-off writes them.
TEST_F(Takeoff, IdenticalTrussLinesGiveOneRecord) {
  ASSERT_EQ(
      take_off({kWalls, truss_line("N12", 0, 0, 7000, 0), truss_line("N12", 0, 1200, 7000, 1200, "STD", "n2-sheet"),
                truss_line("V1", 0, 2400, 7000, 2400, "VSUPPORT"),
                plain_line(0, 3600, 7000, 3600, "\"zt_ty\": \"STD\", \"zt_labeled\": \"X1\"")}),
      1);
  EXPECT_EQ(t.build_mode, 1);
  ASSERT_EQ(t.takeoff_records.size(), 1u);
  EXPECT_EQ(t.takeoff_records[0],
            "AN0012 \"E\" N12  \"N2-SHEET\" STD 600 \"20.000 20.000\" \"0.000 0.000\" 7000 0 0 0.000 0 0 \"0\" \"0\" "
            "\"0.0 0.0\" 0 \"0 7000\" 0 0 0 0 0 2");
  EXPECT_EQ(field(0, 24), "2");
  std::string last;
  read_setting("Zelttruss", "last truss", last);
  EXPECT_EQ(last, t.takeoff_records[0]);
  EXPECT_NE(h().transcript.text().find("Time = "), std::string::npos);
}

// A support 3 mm beyond a truss line's start lies in its extended part: position 0 without a start
// eave, -2 with one of 600 (597 - 600 + 0.45, truncated toward zero).
TEST_F(Takeoff, SupportsBeyondTheStartAndTheEaves) {
  ASSERT_EQ(take_off({plain_line(-3, -1000, -3, 9000, "\"support_line\": \"1\""),
                      plain_line(7000, -1000, 7000, 9000, "\"support_line\": \"1\""), truss_line("A1", 0, 0, 7000, 0),
                      truss_line("B1", 0, 2000, 7000, 2000),
                      plain_line(-600, 2000, 0, 2000, "\"zt_eave\": \"1\", \"zt_dropoff\": \"150\"")}),
            1);
  ASSERT_EQ(t.takeoff_records.size(), 2u);
  EXPECT_EQ(field(0, 2), "A1");
  EXPECT_EQ(field(0, 18), "0 7000");
  EXPECT_EQ(field(0, 12), "0");
  EXPECT_EQ(field(1, 2), "B1");
  EXPECT_EQ(field(1, 18), "-2 7000");
  EXPECT_EQ(field(1, 12), "600");
  EXPECT_EQ(field(1, 14), "150");
}

// A girder carries the trusses whose ends cross it: one at 3000 adds its position and its share of
// area (600 x 4000 over the girder's 6000); one 80 mm from the girder's end adds neither.
TEST_F(Takeoff, GirdersLoadPositionsAndCarriedTrusses) {
  ASSERT_EQ(take_off({plain_line(0, -1000, 0, 1000, "\"support_line\": \"1\""),
                      plain_line(6000, -1000, 6000, 1000, "\"support_line\": \"1\""),
                      plain_line(-1000, 4000, 7000, 4000, "\"support_line\": \"1\""),
                      truss_line("G1", 0, 0, 6000, 0, "GIRDER", "N2-SHEET", ", \"zt_girder\": \"1\""),
                      truss_line("C1", 3000, 4000, 3000, 0), truss_line("C2", 80, 4000, 80, 0)}),
            1);
  ASSERT_EQ(t.takeoff_records.size(), 3u);
  // Sorted by their keys: C1, C2 (STD, "A"), then the girder ("C").
  EXPECT_EQ(field(2, 2), "G1");
  EXPECT_EQ(field(2, 19), "400");
  EXPECT_EQ(field(2, 20), "3000");
  EXPECT_EQ(field(2, 18), "0 6000");
  // The carried truss starts on the wall and ends on the girder: -1, its length its second support.
  EXPECT_EQ(field(0, 2), "C1");
  EXPECT_EQ(field(0, 13), "-1");
  EXPECT_EQ(field(0, 18), "0 4000");
  EXPECT_EQ(field(0, 19), "0");
}

TEST_F(Takeoff, LabelKeysAndTypeLetters) {
  EXPECT_EQ(truss_takeoff::type_letter("STD") + truss_takeoff::label_key("N12"), "AN0012");
  EXPECT_EQ(truss_takeoff::label_key("GI3"), "GI0003");
  EXPECT_EQ(truss_takeoff::type_letter("HIP"), "L");  // inside "HIP-LH"
  EXPECT_EQ(truss_takeoff::type_letter("GABLE_FRAME"), "K");
  EXPECT_EQ(truss_takeoff::type_letter("NOTHING"), "X");
}

// Without support lines or drawn trusses: the last truss taken off, else the built-in record of the
// job's own system (the built-in job settings name "Generic"). A plan whose every truss line is
// skipped has found nothing.
TEST_F(Takeoff, LastTrussDefaultAndNothingFound) {
  ASSERT_EQ(take_off({truss_line("T1", 0, 0, 7000, 0)}), 1);
  EXPECT_EQ(t.build_mode, 2);
  std::string built_in = truss_takeoff::kDefaultRecord;
  built_in.replace(built_in.find("Development"), 11, "Generic");
  EXPECT_EQ(t.takeoff_records, std::vector<std::string>{built_in});
  write_setting("Zelttruss", "last truss", "AT0001 \"E\" T1 N2-SHEET STD 600");
  ASSERT_EQ(take_off({}), 1);
  EXPECT_EQ(t.takeoff_records, std::vector<std::string>{"AT0001 \"E\" T1 N2-SHEET STD 600"});

  EXPECT_EQ(take_off({kWalls, plain_line(0, 0, 7000, 0, "\"zt_ty\": \"STD\"")}), 0);
  EXPECT_EQ(t.build_mode, 9);
  EXPECT_TRUE(t.takeoff_records.empty());
}

// A truss line's numbers are read whole: a spacing "9OO" (once taken as 9 mm, the roof's loads cut
// to a hundredth), a pitch, toe, ceiling, height, rail height or girder-carried spacing that is no
// number, or a spacing under 1 mm, is refused naming the plan line and its record; the intact line
// gives its record as before.
TEST_F(Takeoff, ADamagedTrussLineNumberIsRefusedNamingItsRecord) {
  const struct {
    const char *app, *value;  // the damaged record (none: the intact line)
    const char* refused;
  } cases[] = {
      {"", "", ""},
      {"zt_sp", "9OO", "\"zt_sp\" record has a field 0 (its value, \"9OO\") that is no number"},
      {"zt_sp", "0", "\"zt_sp\" record has a field 0 (its value, \"0\") that is less than 1"},
      {"zt_sp", "600 900", "\"zt_sp\" record (\"600 900\") is no number"},
      {"zt_pi", "2O", "\"zt_pi\" record has a field 0 (its value, \"2O\") that is no number"},
      {"zt_toe", "1,5", "\"zt_toe\" record has a field 0 (its value, \"1,5\") that is no number"},
      {"zt_ceiling", "nan", "\"zt_ceiling\" record has a field 0 (its value, \"nan\") that is no number"},
      {"zt_hi", "12OO", "\"zt_hi\" record has a field 0 (its value, \"12OO\") that is no number"},
      {"zt_rheight1", "x", "\"zt_rheight1\" record has a field 0 (its value, \"x\") that is no number"},
      {"zt_decrease", "5mm", "\"zt_decrease\" record has a field 0 (its value, \"5mm\") that is no number"},
  };
  for (const auto& c : cases) {
    std::string line = truss_line("A1", 0, 0, 7000, 0);
    const std::string app = c.app, record = "\"" + app + "\": \"" + c.value + "\"";
    if (app == "zt_sp" || app == "zt_pi") {
      // The damaged record replaces the one the line carries.
      const std::string intact = app == "zt_sp" ? "\"zt_sp\": \"600\"" : "\"zt_pi\": \"20\"";
      line.replace(line.find(intact), intact.size(), record);
    } else if (!app.empty()) {
      line.insert(line.find("}, \"points\""), ", " + record);
    }
    std::string said;
    int answer = -1;
    try {
      answer = take_off({kWalls, line});
    } catch (const record_error& e) {
      said = e.what();
    }
    if (!*c.refused) {
      EXPECT_EQ(said, "");
      EXPECT_EQ(answer, 1);
      ASSERT_EQ(t.takeoff_records.size(), 1u);
      EXPECT_EQ(field(0, 5), "600");
      EXPECT_EQ(field(0, 6), "20.000 20.000");
    } else {
      EXPECT_EQ(said.rfind("the plan line (handle ", 0), 0u) << said;
      EXPECT_NE(said.find(c.refused), std::string::npos) << record << "\n" << said;
    }
  }
}

// End to end: c:tbh in cadhost on a roof plan made by ezdxf, the table read back by ezdxf. With
// DIMTXT 100 the rows are 175 apart and the table 3410 wide and 15 rows high; "R" puts it left of
// the picked point (5000,5000), which is its top right corner.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "common/tests/cadhost_runner.h"
#include "common/tests/module_test_fixture.h"
#include "testing/RunCommand.h"

namespace {

std::string dir() {
  static const std::string folder = process_test_folder("zelttruss-holddown");
  return folder;
}

std::string read_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string python(const std::string& args) {
  return testing_support::CommandOutput("/usr/bin/python3 " MV_TEST_DATA_DIR "/holddown_plan.py " + args + " 2>&1");
}

class Holddown : public private_registry_test {
 protected:
  Holddown() : private_registry_test(dir(), "config-") {}
  // The run on the fixture system, with `from` replaced by `to` in it where given; `plan` the plan
  // maker's further words (batten settings, roof load, truss spacing), each single-quoted.
  cadhost_run run(const std::string& name, const std::string& code, const std::string& script,
                  const std::string& from = {}, const std::string& to = {}, const std::string& plan = {}) {
    std::filesystem::create_directories(dir() + "/c/zeltwall/library");
    std::string system = read_text(MV_TEST_DATA_DIR "/Generic.da6");
    if (!from.empty()) {
      const std::size_t at = system.find(from);
      EXPECT_NE(at, std::string::npos) << from;
      if (at != std::string::npos) system.replace(at, from.size(), to);
    }
    std::ofstream(dir() + "/c/zeltwall/library/Generic.da6", std::ios::binary | std::ios::trunc) << system;
    const std::string in = dir() + "/" + name + "-in.dxf";
    python("make '" + in + "' '" + code + "' " + plan);
    cadhost_request r;
    r.folder = dir();
    r.name = name;
    r.script = script;
    r.modules = {MODULE_PATH};
    r.drawing = in;
    return run_cadhost(r);
  }
};

}  // namespace

// Each crossing's fixing by hand (W35N, q = 0.6 x 35^2 = 735 Pa, trusses at 900, G 0.1 kPa): the end
// uplift 0.9 x 0.1 x 0.81 - (0.2 + 1.8) q (1.08 - 0.405) = -0.919 kN, the intermediate -0.776; a
// 4.8 mm screw through the 0.55 mm TS40 into the 1.0 mm C9010 chord holds the lesser of its design
// pull-out 0.5 x 0.85 x 1.0 x 4.8 x 550 = 1.122 kN and pull-over 0.5 x 1.5 x 0.55 x 9.5 x 412.5 =
// 1.616 kN (the batten's G550 under 0.9 mm at 0.75 fu): 1.122.
TEST_F(Holddown, TheTableLeftOfThePointWithR) {
  const cadhost_run r = run("tbh-right", "AS/NZS 4600:2005-N", "tbh\nR\n5000,5000\ntbh\n5000,0\n");
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  EXPECT_NE(r.transcript.find("Select Location for Report...Left, Right < L >..."), std::string::npos) << r.transcript;
  EXPECT_NE(r.transcript.find("Select Location for Report...< R >..."), std::string::npos) << r.transcript;
  // The second run offers "R" as the default.
  EXPECT_NE(r.transcript.find("Select Location for Report...Left, Right < R >..."), std::string::npos) << r.transcript;
  const std::string table = python("read '" + r.saved + "'");
  for (const char* line :
       {"POLYLINE 1590.00,5000.00 5000.00,5000.00 5000.00,2375.00 1590.00,2375.00 1590.00,5000.00 1590.00,4825.00 "
        "5000.00,4825.00\n",
        "TEXT 3295.00,4912.50 4 0 100 %%uBatten Holddown Design\n", "TEXT 1623.33,4737.50 0 2 100 Selected System\n",
        "TEXT 4966.67,4737.50 2 2 100 Generic\n", "TEXT 4966.67,4562.50 2 2 100 W35N-SHEET\n",
        "TEXT 1623.33,4212.50 0 2 100 End Spacing 900mm Maximum\n", "TEXT 4966.67,4037.50 2 2 100 Tek 10\n",
        "TEXT 4966.67,3687.50 2 2 100 0.919\n", "TEXT 1623.33,3162.50 0 2 100 Intermediate Spacing 1200mm Maximum\n",
        "TEXT 4966.67,2462.50 2 2 100 1.122\n"})
    EXPECT_NE(table.find(line), std::string::npos) << line << table;
}

TEST_F(Holddown, ACodeOfNoKnownFamilyDrawsNothing) {
  const cadhost_run r = run("tbh-csa", "CSA S136-2007", "tbh\n");
  ASSERT_EQ(r.exit_code, 1) << r.transcript;  // no hold-down designed: said, and the run fails
  EXPECT_NE(r.log.find("alert Sorry...No Batten Holddown Rule for the Design Code"), std::string::npos) << r.log;
  EXPECT_NE(r.log.find("alert Sorry...Insufficient Data in Data File"), std::string::npos) << r.log;
  EXPECT_EQ(python("read '" + r.saved + "'"), "");
}

// The batten check and the hold-down read their system file by the one number rule of the truss
// commands: a letter in a batten's Ixx (read as 222 it checked another batten), its thickness or a
// batten default is refused naming the file and the line, the dialog does not open, nothing is
// drawn and the run fails.
TEST_F(Holddown, TheBattenCheckRefusesADamagedSystemFile) {
  const struct {
    const char *name, *from, *to, *said;
  } cases[] = {
      {"tbe-ixx", "550 22206 86.0", "550 222O6 86.0", "line 5: the Ixx of the batten \"TS40\" section"},
      {"tbe-thickness", "20 0.55 550 22206", "20 0.5S 550 22206", "line 5: the thickness of the batten \"TS40\""},
      {"tbe-default", "[BATTEN LIBRARY]\n",
       "[BATTEN LIBRARY]\nBATTEN_DEFAULT SHEET \"TS40\" \"TS40\" 6100 200 6100 200 9OO 1200 None 6100 200 EOL\n",
       "line 5: field 8 of the BATTEN_DEFAULT record (\"9OO\") is no number"},
  };
  for (const auto& k : cases)
    for (const char* command : {"tbe\n", "tbh\n5000,5000\n"}) {
      const std::string name = std::string(k.name) + "-" + std::string(command).substr(0, 3);
      const cadhost_run r = run(name, "AS/NZS 4600:2005-N", command, k.from, k.to);
      EXPECT_EQ(r.exit_code, 1) << name << r.transcript;
      // tbe alerts it, tbh says it on the command line before its alert.
      EXPECT_NE((r.log + r.transcript).find("Generic.da6, " + std::string(k.said)), std::string::npos)
          << name << r.log << r.transcript;
      EXPECT_EQ(r.log.find("dialog zt_roof_batten_check"), std::string::npos) << name << r.log;
      EXPECT_EQ(python("read '" + r.saved + "'"), "") << name;
    }
}

// The screws at their design capacity: the lesser of the chord's pull-out and the batten's
// pull-over under the head, each by hand at phi 0.5 and the thin G550 batten's 0.75 fu.
TEST_F(Holddown, TheScrewsHoldTheirDesignPullOutAndPullOver) {
  const struct {
    const char *name, *from, *to, *plan;
    const char* said[4];  // the end and intermediate quantity and resistance
  } cases[] = {
      // W41N over trusses at 1200: q = 0.6 x 41^2 = 1008.6 Pa, Ae = 1.08, Ai = 1.44 m2; Ue = 0.9 x
      // 0.1 x 1.08 - 2.0 q (1.44 - 0.54) = -1.718 kN, Ui = 0.9 x 0.1 x 1.44 - 1.1 q 1.44 = -1.468:
      // one screw's 1.122 kN (pull-out, as above) is short of both, two hold 2.244 (the nominal
      // pull-out 0.85 x 1.0 x 4.8 x 550 = 2.244 held both with one).
      {"tbh-w41n",
       "STD-W35N-SHEET",
       "STD-W41N-SHEET",
       "'\"TS61\" \"TS40\" 6100 200 6100 200 900 1200 None 6100 200 EOL' W41N-SHEET 1200",
       {"Screw Qty per Crossing|2", "Uplift Resistance (kN)|2.244", "Calculated Uplift (kN)|1.718",
        "Calculated Uplift (kN)|1.468"}},
      // A 1.5 mm chord: its pull-out 0.5 x 0.85 x 1.5 x 4.8 x 550 = 1.683 kN is more than the 0.55 mm
      // TS40's pull-over, 1.616, which governs the intermediate crossings; the end battens, TS61 of
      // 0.75 mm (pull-over 0.5 x 1.5 x 0.75 x 9.5 x 412.5 = 2.204), hold the chord's 1.683.
      {"tbh-thick-chord",
       "\"1.0 40 10 1.5 1.0 550 550\"",
       "\"1.0 40 10 1.5 1.5 550 550\"",
       "",
       {"Screw Qty per Crossing|1", "Uplift Resistance (kN)|1.683", "Uplift Resistance (kN)|1.616", ""}},
  };
  for (const auto& c : cases) {
    const cadhost_run r = run(c.name, "AS/NZS 4600:2005-N", "tbh\n5000,5000\n", c.from, c.to, c.plan);
    ASSERT_EQ(r.exit_code, 0) << c.name << r.transcript;
    // The rows as they read, left text and right text beside each other (the right anchor 8376.67).
    std::map<double, std::string> left, right;
    std::istringstream lines(python("read '" + r.saved + "'"));
    for (std::string line; std::getline(lines, line);) {
      std::istringstream in(line);
      std::string kind, at, h, v, height;
      if (!(in >> kind >> at >> h >> v >> height) || kind != "TEXT") continue;
      std::string text;
      std::getline(in >> std::ws, text);
      const double y = std::atof(at.substr(at.find(',') + 1).c_str());
      (std::atof(at.c_str()) > 8000 ? right : left)[y] = text;
    }
    std::string rows;
    for (const auto& [y, text] : left) rows += text + "|" + right[y] + "\n";
    for (const char* said : c.said) {
      if (*said) {
        EXPECT_NE(rows.find(std::string(said) + "\n"), std::string::npos) << c.name << " " << said << rows;
      }
    }
  }
}

// The batten settings on the drawing are read as the batten check reads them, by both commands: cut
// before the spacings, a spacing that is no number or below 1 mm is refused naming the record, where
// it is and the field, nothing is drawn and the run fails. So is a batten record of the system
// file cut short, by its file and line.
TEST_F(Holddown, DamagedBattenSettingsAreRefusedByBothCommands) {
  const struct {
    const char *name, *battens, *from, *to, *said;
  } cases[] = {
      {"cut", "'\"TS61\" \"TS40\" 6100 200 6100 200'", "", "",
       "The batten settings zt_batten_SHEET of the drawing's job record: the record is cut after field 5"},
      {"letter", "'\"TS61\" \"TS40\" 6100 200 6100 200 9OO 1200 None 6100 200 EOL'", "", "",
       "zt_batten_SHEET of the drawing's job record: field 6, the end batten spacing (\"9OO\"), is no number"},
      {"negative", "'\"TS61\" \"TS40\" 6100 200 6100 200 -900 1200 None 6100 200 EOL'", "", "",
       "field 6, the end batten spacing (\"-900\"), is not a spacing of 1 mm to 100 m"},
      {"comma", "'\"TS61\" \"TS40\" 6100 200 6100 200 900 1200,5 None 6100 200 EOL'", "", "",
       "field 7, the intermediate batten spacing (\"1200,5\"), is no number"},
      {"cut-batten", "", "\"TH 40 40 20 0.55 550 22206 86.0\" 1 SC1 1 SC1 2 SC2 1 SC2 2 ENDB", "",
       "Generic.da6, line 5: the AVAILABLE_BATTEN record of \"TS40\" is cut (8 fields, no ENDB at its end)"},
  };
  for (const auto& c : cases)
    for (const char* command : {"tbh\n5000,5000\n", "tbe\n"}) {
      const std::string name = std::string(c.name) + "-" + std::string(command).substr(0, 3);
      const cadhost_run r = run(name, "AS/NZS 4600:2005-N", command, c.from, c.to, c.battens);
      EXPECT_EQ(r.exit_code, 1) << name << r.transcript;
      EXPECT_NE(r.transcript.find(c.said), std::string::npos) << name << r.transcript;
      EXPECT_EQ(r.log.find("dialog zt_roof_batten_check"), std::string::npos) << name << r.log;
      EXPECT_EQ(python("read '" + r.saved + "'"), "") << name;
    }
}

// The quantity of each fastener a batten's record offers (fields 11, 13, ...), which the system
// file's reader leaves to the design: read whole, a damaged one is refused naming the record and
// the field, never designed as its leading digits ("1,5" as one screw) or as none ("nan").
TEST_F(Holddown, ADamagedFastenerQuantityIsRefused) {
  for (const char* quantity : {"1O", "1,5", "nan"}) {
    const std::string to = std::string("86.0\" 1 SC1 ") + quantity + " SC1 2";
    const cadhost_run r =
        run(std::string("quantity-") + quantity, "AS/NZS 4600:2005-N", "tbh\n5000,5000\n", "86.0\" 1 SC1 1 SC1 2", to);
    EXPECT_EQ(r.exit_code, 1) << quantity << r.transcript;
    EXPECT_NE(
        r.transcript.find(std::string("Generic.da6, line 5: the \"AVAILABLE_BATTEN\" record has a field 11 (fastener "
                                      "quantity, \"") +
                          quantity + "\") that is no number"),
        std::string::npos)
        << quantity << r.transcript;
    EXPECT_EQ(python("read '" + r.saved + "'"), "") << quantity;
  }
}

// Return (or Escape) where the table should go: the design stood, but nothing is drawn, and the
// command says that no place was given, not that the data were short.
TEST_F(Holddown, ReturnAtThePlaceOfTheReportSaysNoPlaceWasGiven) {
  for (const char* answer : {"\n", "<esc>\n"}) {
    const cadhost_run r = run("tbh-return", "AS/NZS 4600:2005-N", std::string("tbh\n") + answer);
    EXPECT_EQ(r.exit_code, 1) << r.transcript;
    EXPECT_NE(r.transcript.find("No place was given for the report"), std::string::npos) << r.transcript;
    EXPECT_NE(r.log.find("alert Sorry...No place was given for the report"), std::string::npos) << r.log;
    EXPECT_EQ(r.log.find("Insufficient Data"), std::string::npos) << r.log;
    EXPECT_EQ(python("read '" + r.saved + "'"), "");
  }
}

// End to end: c:tbh in cadhost on a roof plan made by ezdxf, the table read back by ezdxf. With
// DIMTXT 100 the rows are 175 apart and the table 3410 wide and 15 rows high; "R" puts it left of
// the picked point (5000,5000), which is its top right corner.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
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
  // The run on the fixture system, with `from` replaced by `to` in it where given.
  cadhost_run run(const std::string& name, const std::string& code, const std::string& script,
                  const std::string& from = {}, const std::string& to = {}) {
    std::filesystem::create_directories(dir() + "/c/zeltwall/library");
    std::string system = read_text(MV_TEST_DATA_DIR "/Generic.da6");
    if (!from.empty()) {
      const std::size_t at = system.find(from);
      EXPECT_NE(at, std::string::npos) << from;
      if (at != std::string::npos) system.replace(at, from.size(), to);
    }
    std::ofstream(dir() + "/c/zeltwall/library/Generic.da6", std::ios::binary | std::ios::trunc) << system;
    const std::string in = dir() + "/" + name + "-in.dxf";
    python("make '" + in + "' '" + code + "'");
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
        "TEXT 4966.67,2462.50 2 2 100 2.244\n"})
    EXPECT_NE(table.find(line), std::string::npos) << line << table;
}

TEST_F(Holddown, ACodeOfNoKnownFamilyDrawsNothing) {
  const cadhost_run r = run("tbh-csa", "CSA S136-2007", "tbh\n");
  ASSERT_EQ(r.exit_code, 1) << r.transcript;  // no hold-down designed: said, and the run fails
  EXPECT_NE(r.log.find("alert Sorry...No Batten Holddown Rule for the Design Code"), std::string::npos) << r.log;
  EXPECT_NE(r.log.find("alert Sorry...Insufficient Data in Data File"), std::string::npos) << r.log;
  EXPECT_EQ(python("read '" + r.saved + "'"), "");
}

// The batten check reads its system file by the one number rule of the truss commands: a letter in
// a batten's Ixx (read as 222 it checked another batten), its thickness or a batten default is
// refused naming the file and the line, the dialog does not open and the run fails.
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
  for (const auto& k : cases) {
    const cadhost_run r = run(k.name, "AS/NZS 4600:2005-N", "tbe\n", k.from, k.to);
    EXPECT_EQ(r.exit_code, 1) << k.name << r.transcript;
    EXPECT_NE(r.log.find("Generic.da6, " + std::string(k.said)), std::string::npos) << k.name << r.log;
    EXPECT_EQ(r.log.find("dialog zt_roof_batten_check"), std::string::npos) << k.name << r.log;
  }
}

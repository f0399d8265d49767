#include <gtest/gtest.h>

#include "common/tests/cadhost_runner.h"
#include "host/DrawingIo.h"
#include "host/Names.h"

namespace {

cadhost_run cadhost(const std::string& name, const std::string& script, std::vector<std::string> extra = {}) {
  return run_cadhost({::testing::TempDir(), name, script, {MODULE_PATH}, "", false, std::move(extra)});
}

}  // namespace

TEST(Cadhost, RunsAModulesCommandsFromAScript) {
  std::string out = ::testing::TempDir() + "/module-run.dxf";
  cadhost_run r = cadhost("module-run", "setvar\nosmode\n5\ntpanel\n0,0\n2400,0\ntgreet\nWorld\n", {"--save", out});
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  EXPECT_NE(r.transcript.find("Test Module Loaded..."), std::string::npos);
  EXPECT_NE(r.transcript.find("Hello World..."), std::string::npos);
  std::string expected =
      "run c:tpanel\n"
      "command undo \"be\"\n"
      "setvar CMDECHO 0\n"
      "setvar OSMODE 33\n"
      "setvar OSMODE 0\n"
      "command line (0.0,0.0,0.0) (2400.0,0.0,0.0) \"\"\n"
      "setvar OSMODE 5\n"
      "command undo \"e\"\n"
      "run C:TGREET\n";
  EXPECT_NE(r.log.find(expected), std::string::npos) << r.log;
  auto d = host::load_drawing(out, 1);
  ASSERT_EQ(d->entities.size(), 1u);
  const host::DbObject& line = d->obj(d->entities[0]);
  EXPECT_EQ(line.type, "LINE");
  ASSERT_TRUE(line.xapp("panel code"));
  EXPECT_EQ(line.xapp("panel code")->groups[0].s, "A 2400 \"x y\" EOL");
}

TEST(Cadhost, APromptWithoutAnAnswerCancelsAndFails) {
  cadhost_run r = cadhost("module-cancel", "tpanel\n0,0\n");
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_NE(r.transcript.find("no answer in the script for the prompt \"End of panel:\""), std::string::npos)
      << r.transcript;
  // The undo group is still closed and the snaps restored.
  EXPECT_NE(r.log.find("setvar OSMODE 0\ncommand undo \"e\""), std::string::npos) << r.log;
  EXPECT_EQ(cadhost("module-unknown", "nosuchcommand\n").exit_code, 1);
}

TEST(Cadhost, CommonHelpersWorkInsideALoadedModule) {
  cadhost_run r = cadhost("module-helpers", "tnumbers\n7\n");
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  EXPECT_NE(r.transcript.find("Padded 007, flag 0, real 2.50"), std::string::npos) << r.transcript;
  EXPECT_NE(r.transcript.find("<1>"), std::string::npos) << r.transcript;  // colour 0 is offered as 1
  EXPECT_NE(r.transcript.find("Colour 7 status 5100"), std::string::npos) << r.transcript;
}

// A row whose handler comes later names the command the user ran and changes nothing.
TEST(Cadhost, ARowNotBuiltYetSaysSoUnderItsOwnName) {
  cadhost_run r = cadhost("module-later", "tlater\n");
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  EXPECT_NE(r.transcript.find("\ntlater is not built yet...\n"), std::string::npos) << r.transcript;
  EXPECT_EQ(r.log.find("command line"), std::string::npos) << r.log;
}

// A record read beyond its end stops the command, not the module: the user is told, the settings
// the command changed go back, the command fails and the next one runs.
TEST(Cadhost, ARecordTooShortStopsTheCommandAndRestoresTheSettings) {
  cadhost_run r = cadhost("module-short", "setvar\nosmode\n37\ntshort\ntlater\n");
  EXPECT_EQ(r.exit_code, 1) << r.transcript;
  EXPECT_NE(r.transcript.find("\nA take-off record of 3 fields, 25 needed...\n"), std::string::npos) << r.transcript;
  EXPECT_NE(r.log.find("setvar OSMODE 5\nsetvar ORTHOMODE 1\nsetvar OSMODE 37\nsetvar ORTHOMODE 0\n"),
            std::string::npos)
      << r.log;
  EXPECT_NE(r.log.find("failed c:tshort"), std::string::npos) << r.log;
  EXPECT_NE(r.transcript.find("\ntlater is not built yet...\n"), std::string::npos) << r.transcript;
}

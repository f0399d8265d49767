// The roofing module in cadhost: its load-time set-up (versions, siblings, LISP files, menu), the
// frame's roof form and the general drafting commands.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>

#include "common/tests/cadhost_runner.h"
#include "host/Host.h"
#include "host/Modules.h"
#include "host/sds.h"
#include "system/Registry.h"

namespace fs = std::filesystem;

namespace {

class Zeltroof : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    root_ = (fs::path(::testing::TempDir()) / ("zeltroof-" + test + "-" + std::to_string(::getpid())))
                .lexically_normal()
                .string();
    fs::remove_all(root_);
    fs::create_directories(root_ + "/config/Morvanta");
    fs::create_directories(main() + "manual");
    fs::create_directories(main() + "menu");
    setenv("XDG_CONFIG_HOME", (root_ + "/config").c_str(), 1);
    sys::Registry::Instance().SetFile(root_ + "/config/Morvanta/Registry.txt");
    write(main() + "manual/Release.txt", "Version 14.582\r\nFixed the gutters.\r\n");
  }
  void TearDown() override {
    sys::Registry::Instance().SetFile("");
    unsetenv("XDG_CONFIG_HOME");
    if (!HasFailure()) fs::remove_all(root_);  // a failed test's folder stays to be looked at
  }
  std::string main() const { return root_ + "/c/zeltwall/"; }
  static void write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
  static void copy(const char* from, const std::string& to) {
    fs::copy_file(from, to, fs::copy_options::overwrite_existing);
  }
  std::string setting(const std::string& section, const std::string& name) {
    sys::Registry::Instance().SetFile(root_ + "/config/Morvanta/Registry.txt");  // read afresh
    auto v = sys::Registry::Instance().GetValue(sys::RegRoot::CurrentUser, "Software\\Pellion\\" + section, name);
    return v ? v->AsText() : std::string("<none>");
  }
  cadhost_run run(const std::string& name, const std::string& script, std::vector<std::string> options = {}) {
    return run_cadhost({root_, name, script, {MODULE_PATH}, "", false, std::move(options)});
  }
  std::string root_;
};

}  // namespace

TEST_F(Zeltroof, LoadsWithItsVersionSiblingsAndLispFiles) {
  copy(SERIES_PATH, main() + "zeltseries.so");
  copy(SIBLING_PATH, main() + "zelttruss.so");
  write(main() + "zeltseries.lsp", "(setq roof_lisp 7)\n");
  // A library of an outside module's name on the host's search path is not the main folder's.
  fs::create_directories(root_ + "/support");
  copy(SIBLING_PATH, root_ + "/support/Dwgback.so");
  cadhost_run r = run("load", "!roof_lisp\n", {"--support", root_ + "/support"});
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  const std::string title = "Zelt Series Framing Module";
  EXPECT_NE(r.transcript.find("\n" + title + " Software Version 14.582...\n\n" + title + " Roofing Module Loaded...\n"),
            std::string::npos)
      << r.transcript;
  EXPECT_EQ(setting("Zeltroof", "Last Version"), "14.582");
  // zelttruss before zeltseries, the absent ones skipped, nothing from the support folder.
  const auto truss = r.log.find("load " + main() + "zelttruss.so"),
             series = r.log.find("load " + main() + "zeltseries.so");
  ASSERT_NE(truss, std::string::npos) << r.log;
  ASSERT_NE(series, std::string::npos) << r.log;
  EXPECT_LT(truss, series);
  EXPECT_EQ(r.log.find("Dwgback"), std::string::npos) << r.log;
  // The command log shows commands in lower case.
  std::string expression = "command (load \"" + main() + "zeltseries.lsp\")";
  for (char& ch : expression) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  EXPECT_NE(r.log.find(expression), std::string::npos) << r.log;
  EXPECT_NE(r.transcript.find("!roof_lisp\n7"), std::string::npos) << r.transcript;
  // Not the maker's edition: the menu folder has no menu, no check starts, ABOUT stays.
  EXPECT_EQ(r.log.find("undefine"), std::string::npos);
  EXPECT_EQ(setting("Zeltseries", "update month"), "<none>");
}

TEST_F(Zeltroof, AnOutsideModuleIsLoadedFromTheMainFolder) {
  copy(SIBLING_PATH, main() + "Dwgback.so");
  cadhost_run r = run("outside", "");
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  EXPECT_NE(r.log.find("load " + main() + "Dwgback.so"), std::string::npos) << r.log;
  EXPECT_NE(r.transcript.find("Test Module Loaded..."), std::string::npos);
}

TEST_F(Zeltroof, RegistersItsRowsBesideTheWallModule) {
  copy(SERIES_PATH, main() + "zeltseries.so");
  setenv("CADHOST_ROOT", root_.c_str(), 1);
  host::Host::reset();
  host::Host& h = host::Host::instance();
  std::string error;
  ASSERT_EQ(h.modules().load(MODULE_PATH, &error), RTNORM) << error;
  EXPECT_EQ(h.modules().function_names().size(), 98u + 110u);
  for (const auto& [name, code] : {std::pair<const char*, int>{"c:pvert", 0},
                                   {"update_bor7", 3},
                                   {"c:rcr", 74},
                                   {"c:resetmenu", 95},
                                   {"vd_tempdir", 96},
                                   {"c:reload", 97}}) {
    const host::ModuleFunction* f = h.modules().find(name);
    ASSERT_NE(f, nullptr) << name;
    EXPECT_EQ(f->code, code) << name;
  }
  host::Host::reset();
  unsetenv("CADHOST_ROOT");
}

TEST_F(Zeltroof, TheFirstRowsAndTheLispFunctionsRunOutsideUndoGroups) {
  cadhost_run r = run("rows", "setvar\nosmode\n5\nep\n(vd_tempdir)\n!dir\nul\n");
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  EXPECT_NE(r.log.find("run c:ep\nsetvar CMDECHO 0\nsetvar OSMODE 33\n"), std::string::npos) << r.log;
  const std::string after_ep = r.log.substr(r.log.find("run c:ep"));
  EXPECT_EQ(after_ep.find("OSMODE 5"), std::string::npos) << r.log;  // c:ep leaves 33
  const std::string tempdir = after_ep.substr(after_ep.find("vd_tempdir"));
  EXPECT_LT(tempdir.find("CMDECHO 0"), tempdir.find("c:ul"));
  EXPECT_GT(tempdir.find("undo"), tempdir.find("run c:ul")) << r.log;       // the first undo is c:ul's
  EXPECT_NE(r.transcript.find("\\\""), std::string::npos) << r.transcript;  // "dir" ends in a backslash
}

TEST_F(Zeltroof, TheVendorNameDecidesMenuAliasesAndTheCheck) {
  write(main() + "menu/icad.icm", "***MENUGROUP=ICAD\n");
  write(main() + "menu/icad.ica", "RR,*REDRAW\n");
  // No page answers: the check ends without a question.
  sys::Registry::Instance().SetFile(root_ + "/config/Morvanta/Registry.txt");
  ASSERT_TRUE(sys::Registry::Instance().CreateKey(sys::RegRoot::CurrentUser, "Software\\Pellion\\Zeltroof"));
  ASSERT_TRUE(sys::Registry::Instance().SetValue(sys::RegRoot::CurrentUser, "Software\\Pellion\\Zeltroof",
                                                 "upgrades page",
                                                 sys::RegValue::Text("http://127.0.0.1:9/upgrades.html")));
  struct Case {
    const char* vendor;
    bool makers;
  };
  for (const Case& c : {Case{"pellion", false}, Case{"Pellion", true}}) {
    SCOPED_TRACE(c.vendor);
    cadhost_run r = run(std::string("vendor-") + c.vendor, "",
                        {"--setvar", std::string("_VENDORNAME=") + c.vendor, "--clock", "2026-05-14 10:00:00"});
    ASSERT_EQ(r.exit_code, 0) << r.transcript;
    EXPECT_NE(r.log.find(c.makers ? "command menuload \"" : "command menu \""), std::string::npos) << r.log;
    EXPECT_EQ(r.log.find("command menuload") != std::string::npos, c.makers);
    EXPECT_EQ(r.log.find("command undefine") != std::string::npos, c.makers) << r.log;
    EXPECT_EQ(r.transcript.find("Unknown command"), std::string::npos);
    if (!c.makers) {
      EXPECT_EQ(setting("Zeltseries", "update month"), "<none>");  // no check started
    }
  }
}

TEST_F(Zeltroof, DraftingCommandsResetSnapsAndToggleTheSpace) {
  // A "sheet options" record of 12 fields has no field 12: the built-in record's 8 and 8 apply.
  sys::Registry::Instance().SetFile(root_ + "/config/Morvanta/Registry.txt");
  ASSERT_TRUE(sys::Registry::Instance().CreateKey(sys::RegRoot::CurrentUser, "Software\\Pellion\\Zelttruss"));
  ASSERT_TRUE(sys::Registry::Instance().SetValue(sys::RegRoot::CurrentUser, "Software\\Pellion\\Zelttruss",
                                                 "sheet options", sys::RegValue::Text("a b c d e f g h 4 Dot 30 5")));
  cadhost_run r = run("drafting", "sdm\nsdm\nre\n");
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  EXPECT_NE(r.log.find("setvar TILEMODE 0"), std::string::npos) << r.log;
  EXPECT_NE(r.log.find("setvar TILEMODE 1"), std::string::npos) << r.log;
  EXPECT_NE(r.log.find("setvar OSMODE 0\nsetvar PICKBOX 8\nsetvar APERTURE 8"), std::string::npos) << r.log;
  EXPECT_NE(r.transcript.find("Entity Snaps Reset..."), std::string::npos);
  // An aperture "8O" (once 8) is refused naming the setting and the field, and nothing is reset.
  ASSERT_TRUE(sys::Registry::Instance().SetValue(sys::RegRoot::CurrentUser, "Software\\Pellion\\Zelttruss",
                                                 "sheet options",
                                                 sys::RegValue::Text("a b c d e f g h 4 Dot 30 8O 8")));
  r = run("drafting-damaged", "re\n");
  EXPECT_EQ(r.exit_code, 1) << r.transcript;
  EXPECT_NE(r.transcript.find("the registry's sheet options of \"Zelttruss\": the \"sheet options\" record has a "
                              "field 11 (aperture, \"8O\") that is no number"),
            std::string::npos)
      << r.transcript;
  EXPECT_EQ(r.log.find("setvar PICKBOX"), std::string::npos) << r.log;
}

TEST_F(Zeltroof, BrandflipSwapsTheTwoTitlesAndEndsTheHost) {
  cadhost_run first = run("flip-1", "brandflip\nep\n");
  ASSERT_EQ(first.exit_code, 0) << first.transcript;
  EXPECT_EQ(setting("Zeltseries", "dlg_title"), "Morvanta Pro");
  EXPECT_EQ(first.log.find("run c:ep"), std::string::npos) << first.log;  // the host ended
  cadhost_run second = run("flip-2", "brandflip\n");
  ASSERT_EQ(second.exit_code, 0) << second.transcript;
  EXPECT_NE(second.transcript.find("Morvanta Pro Roofing Module Loaded"), std::string::npos);
  EXPECT_EQ(setting("Zeltseries", "dlg_title"), "Zelt Series Framing");
}

// The update check: what it reads before its worker starts, what the worker fetches and what the
// host's thread does with the page; the release notes.
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>

#include "common/registry_key.h"
#include "common/tests/CommonTestSupport.h"
#include "gui/Headless.h"
#include "host/HostPaths.h"
#include "host/Modules.h"
#include "roof/drafting/roof_shell.h"
#include "roof/drafting/update_check.h"
#include "system/Process.h"

using zeltroof::upgrade_software;

namespace {

struct recording_launcher : sys::ProcessLauncher {
  std::vector<sys::ProcessRequest> started;
  sys::ProcessResult Start(const sys::ProcessRequest& r) override {
    started.push_back(r);
    return {};
  }
};

// A page of more than 200 characters that publishes the number.
std::string page(const std::string& number) {
  return "<html><head><title>Upgrades</title></head><body>" + std::string(120, ' ') + "<version>" + number +
         "</version></body></html>";
}

class UpdateCheck : public HostSession {
 protected:
  void SetUp() override {
    HostSession::SetUp();
    root_ = (std::filesystem::path(::testing::TempDir()) /
             ("zeltroof-update-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())))
                .string();
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ + "/c/zeltwall/manual");
    host::set_windows_root(root_);
    std::ofstream(root_ + "/c/zeltwall/manual/Release.txt", std::ios::binary) << "Version 14.582\r\n";
    zeltroof::install_string_table();
    sys::SetLauncher(&launcher_);
    zeltroof::set_page_fetcher([this](const std::string& url) -> std::optional<std::string> {
      fetched_.push_back(url);
      return page_;
    });
  }
  void TearDown() override {
    zeltroof::set_page_fetcher({});
    if (!HasFailure()) std::filesystem::remove_all(root_);  // a failed test's folder stays to be looked at
    sys::SetLauncher(nullptr);
    host::set_windows_root("");
    HostSession::TearDown();
  }
  void fix_clock(int year, int month, int day) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = 10;
    h().clock = [t] { return t; };
    h().clock_fixed = true;
  }
  // The whole check as the load runs it: prepared here, fetched on the worker, finished here.
  void check() {
    upgrade_software().start();
    upgrade_software::wait_for_worker();
    h().modules().drain();
    EXPECT_EQ(driver_.Report(), "");
  }
  std::string stored(const char* section, const char* name) {
    std::string v = "<none>";
    read_setting(section, name, v);
    return v;
  }
  gui::THeadlessDriver driver_;
  recording_launcher launcher_;
  std::string root_;
  std::optional<std::string> page_;
  std::vector<std::string> fetched_;
};

}  // namespace

TEST(UpdateCheckTexts, MonthAndPublishedRelease) {
  EXPECT_EQ(upgrade_software::month_of(20260514.1015), "05");
  EXPECT_EQ(upgrade_software::month_of(20261231.2359), "12");
  EXPECT_EQ(upgrade_software::published_release("<p><version>14.600</version>"), "14.600");
  EXPECT_EQ(upgrade_software::published_release("<version 14.600"), "14.600");     // the blank is skipped
  EXPECT_EQ(upgrade_software::published_release("<version>14.6"), "");             // fewer than six left
  EXPECT_EQ(upgrade_software::published_release("abcdefghi14.600xyz"), "14.600");  // no tag: from the ninth
}

TEST_F(UpdateCheck, AsksOnlyForANewerRelease) {
  fix_clock(2026, 5, 14);
  struct Case {
    const char* published;
    bool asked;
  };
  for (const Case& c : {Case{"14.600", true}, Case{"14.582", false}, Case{"14.500", false}}) {
    SCOPED_TRACE(c.published);
    write_setting("Zeltseries", "update month", "04");
    page_ = page(c.published);
    if (c.asked) driver_.AnswerMessage("An upgraded version is now available", gui::mrNo);
    check();
    EXPECT_EQ(stored("Zeltseries", "update month"), "05");  // No stores the month too
    EXPECT_EQ(stored("Zeltroof", "Last Version"), "14.582");
  }
  EXPECT_TRUE(launcher_.started.empty());
  EXPECT_EQ(fetched_.size(), 3u);
}

TEST_F(UpdateCheck, TheSameMonthSkipsThePage) {
  fix_clock(2026, 5, 14);
  write_setting("Zeltseries", "update month", "05");
  page_ = page("14.600");
  check();  // no message box expected: the driver reports an unexpected one
  EXPECT_TRUE(fetched_.empty());
  EXPECT_EQ(stored("Zeltseries", "update month"), "05");
}

TEST_F(UpdateCheck, AnUnreadablePageOrAShortOneAsksNothingAndStoresTheMonth) {
  fix_clock(2026, 7, 1);
  for (std::optional<std::string> p : {std::optional<std::string>(), std::optional<std::string>("<version>99.999")}) {
    write_setting("Zeltseries", "update month", "06");
    page_ = p;
    check();
    EXPECT_EQ(stored("Zeltseries", "update month"), "07");
  }
}

TEST_F(UpdateCheck, YesOpensTheDownloadPageOfTheTitle) {
  fix_clock(2026, 5, 14);
  write_setting("Zeltroof", "upgrades page", "http://127.0.0.1:8/upgrades.html");
  struct Case {
    const char* title;
    const char* opened;
  };
  for (const Case& c : {Case{"Morvanta Pro", "https://www.morvanta.com/care/software-updates"},
                        Case{"Zelt Series Framing", "http://127.0.0.1:8/upgrades.html"}}) {
    SCOPED_TRACE(c.title);
    launcher_.started.clear();
    write_setting("Zeltseries", "dlg_title", c.title);
    write_setting("Zeltseries", "update month", "01");
    page_ = page("14.600");
    driver_.AnswerMessage("Do you wish to download this upgrade", gui::mrYes);
    driver_.AnswerMessage("Please close the Cad software", gui::mrOk);
    check();
    ASSERT_EQ(launcher_.started.size(), 1u);
    EXPECT_EQ(launcher_.started[0].Program, "xdg-open");
    EXPECT_EQ(launcher_.started[0].Arguments, std::vector<std::string>{c.opened});
  }
}

// The release notes go to the desktop's viewer as one argument, blanks in the folder and all.
TEST_F(UpdateCheck, ReleaseNotesOpenThePathAsOneArgument) {
  write_setting("Zeltseries", "manual path", "c:\\zelt wall\\manual notes\\");
  zeltroof::show_release();
  ASSERT_EQ(launcher_.started.size(), 1u);
  EXPECT_EQ(launcher_.started[0].Program, "xdg-open");
  ASSERT_EQ(launcher_.started[0].Arguments.size(), 1u);
  EXPECT_EQ(launcher_.started[0].Arguments[0], root_ + "/c/zelt wall/manual notes/release.txt");
}

TEST_F(UpdateCheck, TheReleaseVersionIsTheFirstLineFromItsNinthCharacter) {
  const std::string release = root_ + "/c/zeltwall/manual/Release.txt";
  struct Case {
    const char* first_line;
    const char* version;
  };
  for (const Case& c : {Case{"Version 14.582", "14.582"}, Case{"Version ", ""}, Case{"12345678", ""}}) {
    std::ofstream(release, std::ios::binary) << c.first_line << "\r\nsecond\r\n";
    EXPECT_EQ(zeltroof::read_and_store_release_version(), c.version);
    EXPECT_EQ(stored("Zeltroof", "Last Version"), *c.version ? c.version : "<none>");
  }
  std::filesystem::remove(release);
  EXPECT_EQ(zeltroof::read_and_store_release_version(), "");
}

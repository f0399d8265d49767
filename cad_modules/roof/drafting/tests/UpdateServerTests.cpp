// The update check reading its page from a web server on this machine (python3 http.server).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <thread>

#include "common/registry_key.h"
#include "common/tests/CommonTestSupport.h"
#include "gui/Headless.h"
#include "host/HostPaths.h"
#include "host/Modules.h"
#include "roof/drafting/roof_shell.h"
#include "roof/drafting/update_check.h"
#include "system/Http.h"
#include "system/Process.h"

namespace {

class UpdateServer : public HostSession {
 protected:
  void SetUp() override {
    HostSession::SetUp();
    root_ = (std::filesystem::path(::testing::TempDir()) / ("zeltroof-server-" + std::to_string(::getpid()))).string();
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ + "/c/zeltwall/manual");
    std::filesystem::create_directories(root_ + "/site");
    host::set_windows_root(root_);
    std::ofstream(root_ + "/c/zeltwall/manual/Release.txt", std::ios::binary) << "Version 14.582\r\n";
    std::ofstream(root_ + "/site/upgrades.html", std::ios::binary)
        << "<html><head><title>Pellion upgrades</title></head><body><p>" << std::string(150, '.')
        << "</p><version>14.600</version></body></html>\n";
    port_ = 20000 + ::getpid() % 20000;
    sys::ProcessResult r = sys::StartProcess(
        {"/usr/bin/python3",
         {"-m", "http.server", std::to_string(port_), "--bind", "127.0.0.1", "--directory", root_ + "/site"},
         "",
         false});
    server_ = r.Pid;
    for (int i = 0; i < 100 && !sys::CanReachHost("127.0.0.1:" + std::to_string(port_), 100); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    zeltroof::install_string_table();
    std::tm t{};
    t.tm_year = 2026 - 1900;
    t.tm_mon = 4;
    t.tm_mday = 14;
    h().clock = [t] { return t; };
    h().clock_fixed = true;
  }
  void TearDown() override {
    if (server_ > 0) {
      ::kill(server_, SIGTERM);
      ::waitpid(server_, nullptr, 0);
    }
    host::set_windows_root("");
    HostSession::TearDown();
    if (!HasFailure()) std::filesystem::remove_all(root_);  // a failed test's folder stays to be looked at
  }
  std::string root_;
  int port_ = 0, server_ = 0;
  gui::THeadlessDriver driver_;
};

}  // namespace

TEST_F(UpdateServer, ANewerPublishedReleaseIsOffered) {
  ASSERT_GT(server_, 0);
  write_setting("Zeltroof", "upgrades page", "http://127.0.0.1:" + std::to_string(port_) + "/upgrades.html");
  driver_.AnswerMessage("An upgraded version is now available", gui::mrNo);
  zeltroof::upgrade_software().start();
  zeltroof::upgrade_software::wait_for_worker();
  h().modules().drain();
  EXPECT_EQ(driver_.Report(), "");
  std::string month;
  read_setting("Zeltseries", "update month", month);
  EXPECT_EQ(month, "05");
  // A page that is not there: no question, the month stored all the same.
  write_setting("Zeltroof", "upgrades page", "http://127.0.0.1:" + std::to_string(port_) + "/missing.html");
  write_setting("Zeltseries", "update month", "04");
  zeltroof::upgrade_software().start();
  zeltroof::upgrade_software::wait_for_worker();
  h().modules().drain();
  EXPECT_EQ(driver_.Report(), "");
  read_setting("Zeltseries", "update month", month);
  EXPECT_EQ(month, "05");
}

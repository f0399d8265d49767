// The base of the truss forms' tests: a host session whose library folder is a copy of the fixture
// system "Generic.da6" in a folder of the test's own, in a drawing of decimal units without places.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>

#include "common/host_sysvars.h"
#include "common/registry_key.h"
#include "common/tests/CommonTestSupport.h"
#include "gui/canvas/Graphics.h"

// The colours the forms give edited (blue) and defaulted (red) values.
inline constexpr gui::TColor kRed = 0x0000ff, kBlue = 0xff0000;

class TrussLibrarySession : public HostSession {
 protected:
  explicit TrussLibrarySession(std::string prefix) : prefix_(std::move(prefix)) {}
  void SetUp() override {
    HostSession::SetUp();
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    library_ = ::testing::TempDir() + "/" + prefix_ + test->name() + "-" + std::to_string(::getpid()) + "/";
    std::filesystem::remove_all(library_);
    std::filesystem::create_directories(library_);
    write_setting("Zeltseries", "library path", library_);
    std::filesystem::copy_file(SETTINGS_DATA_DIR "/Generic.da6", library_ + "Generic.da6");
    set_sysvar_integer("lunits", 2);
    set_sysvar_integer("luprec", 0);
  }
  void TearDown() override {
    std::filesystem::remove_all(library_);
    HostSession::TearDown();
  }
  std::string library_;

 private:
  std::string prefix_;
};

#include "FloorLibrarySession.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/registry_key.h"

namespace {

std::string bytes_of(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

}  // namespace

void FloorLibrary::SetUp() {
  HostSession::SetUp();
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  library_ = ::testing::TempDir() + "/floor-library-" + test->test_suite_name() + "-" + test->name() + "-" +
             std::to_string(::getpid()) + "/";
  std::filesystem::remove_all(library_);
  std::filesystem::create_directories(library_);
  write_setting("Zeltseries", "library path", library_);
}

void FloorLibrary::TearDown() {
  std::filesystem::remove_all(library_);
  HostSession::TearDown();
}

void FloorLibrary::install(const std::string& fixture, const std::string& system) {
  std::filesystem::copy_file(std::string(MV_TEST_DATA_DIR "/") + fixture, library_ + system + ".da7",
                             std::filesystem::copy_options::overwrite_existing);
}

void FloorLibrary::write_file(const std::string& system, const std::string& bytes) {
  std::ofstream(library_ + system + ".da7", std::ios::binary) << bytes;
}

std::string FloorLibrary::file_bytes(const std::string& system) const { return bytes_of(library_ + system + ".da7"); }

std::string settings_of(const std::string& system) { return "FLOOR_DEFAULT \"" + system + "\" C20019 ENDDV"; }

std::string fixture_bytes(const std::string& fixture) { return bytes_of(std::string(MV_TEST_DATA_DIR "/") + fixture); }

#include "SettingsTestSupport.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/data_records.h"
#include "common/registry_key.h"
#include "common/tests/output_records.h"

void LibrarySession::SetUp() {
  HostSession::SetUp();
  // Suite, test and process in the name: test programs run side by side and share test names.
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  library_ = ::testing::TempDir() + "/settings-library-" + test->test_suite_name() + "-" + test->name() + "-" +
             std::to_string(::getpid()) + "/";
  std::filesystem::remove_all(library_);
  std::filesystem::create_directories(library_);
  write_setting("Zeltseries", "library path", library_);
}

void LibrarySession::TearDown() {
  std::filesystem::remove_all(library_);
  HostSession::TearDown();
}

void LibrarySession::install(const std::string& fixture, const std::string& system) {
  std::filesystem::copy_file(std::string(MV_TEST_DATA_DIR "/") + fixture, library_ + system + ".wal",
                             std::filesystem::copy_options::overwrite_existing);
}

void LibrarySession::write_file(const std::string& system, const std::string& bytes) {
  std::ofstream(library_ + system + ".wal", std::ios::binary) << bytes;
}

std::string LibrarySession::file_bytes(const std::string& system) const {
  std::ifstream in(library_ + system + ".wal", std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void add_trace(double width, sds_name out) {
  sds_point c10 = {0, 0, 0}, c11 = {0, width, 0}, c12 = {1000, 0, 0}, c13 = {1000, width, 0};
  sds_resbuf* list = sds_buildlist(RTDXF0, "TRACE", 8, "walls", 10, c10, 11, c11, 12, c12, 13, c13, 0);
  EXPECT_EQ(sds_entmake(list), RTNORM);
  sds_relrb(list);
  sds_entlast(out);
}

std::string text_of(const sds_name ent, const char* app) {
  std::string text;
  get_xdata_text(ent, text, 1000, app);
  return text;
}

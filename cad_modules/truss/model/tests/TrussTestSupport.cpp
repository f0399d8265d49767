#include "TrussTestSupport.h"

#include <unistd.h>

#include <filesystem>

#include "common/registry_key.h"
#include "common/tests/output_records.h"
#include "truss/model/truss_file.h"

std::vector<std::string> standard_takeoff() {
  return {"1", "A", "T1",  "N2-SHEET", "STANDARD", "600", "\"22.5 22.5\"", "\"0 0\"", "7000",       "0",
          "0", "0", "450", "450",      "0",        "0",   "\"100 100\"",   "\"0 0\"", "\"0 7000\"", "0",
          "0", "x", "x",   "x",        "3"};
}

std::string record_of(const std::vector<std::string>& fields) {
  std::string record;
  for (const std::string& f : fields) record += (record.empty() ? "" : " ") + f;
  return record;
}

void TrussSession::SetUp() {
  HostSession::SetUp();
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  library_ = ::testing::TempDir() + "/truss-library-" + test->test_suite_name() + "-" + test->name() + "-" +
             std::to_string(::getpid()) + "/";
  std::filesystem::remove_all(library_);
  std::filesystem::create_directories(library_);
  write_setting("Zeltseries", "library path", library_);
  install("A.da6", "A");
  install("B.da6", "B");
}

void TrussSession::TearDown() {
  std::filesystem::remove_all(library_);
  HostSession::TearDown();
}

void TrussSession::install(const std::string& fixture, const std::string& system) {
  std::filesystem::copy_file(std::string(MV_TEST_DATA_DIR "/") + fixture, library_ + system + ".da6",
                             std::filesystem::copy_options::overwrite_existing);
}

void TrussSession::load(truss_globals& t, const std::vector<std::string>& takeoffs) {
  t.takeoff_records = takeoffs;
  t.build_mode = 1;
  truss_file file;
  ASSERT_EQ(file.load_truss_data(t), 1);
  t.clear_members();
  t.load_truss_spec(0);
}

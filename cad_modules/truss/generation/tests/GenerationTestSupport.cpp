#include "GenerationTestSupport.h"

#include <unistd.h>

#include <cmath>
#include <filesystem>

#include "common/registry_key.h"
#include "common/text/text_functions.h"
#include "truss/model/truss_file.h"

std::vector<std::string> standard_takeoff() {
  return {"1", "G",   "T1",  "N2-SHEET", "STANDARD", "600",         "\"20 20\"", "\"0 0\"",         "8000", "0", "0",
          "0", "450", "450", "0",        "0",        "\"100 100\"", "\"0 0\"",   "\"0 1000 8000\"", "0",    "0", "x",
          "x", "x",   "1"};
}

std::string record_of(const std::vector<std::string>& fields) {
  std::string record;
  for (const std::string& f : fields) record += (record.empty() ? "" : " ") + f;
  return record;
}

void GenerationSession::SetUp() {
  HostSession::SetUp();
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  library_ = ::testing::TempDir() + "/truss-generation-" + test->test_suite_name() + "-" + test->name() + "-" +
             std::to_string(::getpid()) + "/";
  std::filesystem::remove_all(library_);
  std::filesystem::create_directories(library_);
  write_setting("Zeltseries", "library path", library_);
  std::filesystem::copy_file(MV_TEST_DATA_DIR "/G.da6", library_ + "G.da6",
                             std::filesystem::copy_options::overwrite_existing);
}

void GenerationSession::TearDown() {
  std::filesystem::remove_all(library_);
  HostSession::TearDown();
}

int GenerationSession::build_records(const std::vector<std::string>& takeoffs, int index) {
  t.takeoff_records = takeoffs;
  t.build_mode = 1;
  truss_file file;
  EXPECT_EQ(file.load_truss_data(t), 1);
  return builder.build_truss(t, index);
}

std::vector<web_line> web_lines(const truss_globals& t) {
  std::vector<web_line> out;
  for (int i = 0; i < t.web_segments.count(); ++i) {
    truss_point a, b;
    t.web_segments.get_line(i, a, b);
    if (a.y > b.y) std::swap(a, b);
    out.push_back({a, b});
  }
  return out;
}

std::vector<std::string> labels_of(const member_table& table) {
  std::vector<std::string> out;
  for (int i = 0; i < table.node_count(); ++i) {
    truss_point p;
    std::string text;
    table.get_node(i, p, text);
    out.push_back(format_real(p.x, 2, 0) + "," + format_real(p.y, 2, 0) + ":" + text);
  }
  return out;
}

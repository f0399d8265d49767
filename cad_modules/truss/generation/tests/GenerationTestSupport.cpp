#include "GenerationTestSupport.h"

#include <unistd.h>

#include <cmath>
#include <filesystem>

#include "common/data_records.h"
#include "common/registry_key.h"
#include "common/tests/output_records.h"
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

void GenerationSession::load(const std::vector<std::string>& takeoffs) {
  t = truss_globals();  // the record lists grow with every load
  t.takeoff_records = takeoffs;
  t.build_mode = 1;
  truss_file file;
  EXPECT_EQ(file.load_truss_data(t), 1);
}

void GenerationSession::set_geometry(int n, const std::string& value) {
  set_record_field(t.geometry_records.at(0), value, n);
}

void GenerationSession::set_shape(int n, const std::string& value) {
  set_record_field(t.shape_records.at(0), value, n);
}

std::vector<web_line> webs_between(const truss_globals& t, double x0, double x1) {
  std::vector<web_line> out;
  for (const web_line& w : web_lines(t))
    if (w.bottom.x > x0 && w.bottom.x < x1 && w.top.x > x0 && w.top.x < x1) out.push_back(w);
  return out;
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

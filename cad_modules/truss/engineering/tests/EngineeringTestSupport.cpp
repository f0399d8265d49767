#include "EngineeringTestSupport.h"

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "ZeltCodes.h"
#include "common/registry_key.h"
#include "testing/RunCommand.h"
#include "truss/model/truss_file.h"

std::vector<std::string> e_takeoff() {
  return {"1",          "E", "T1", "N2-SHEET", "STANDARD", "600", "\"20 20\"", "\"0 0\"",     "8000",
          "0",          "0", "0",  "450",      "450",      "0",   "0",         "\"100 100\"", "\"0 0\"",
          "\"0 8000\"", "0", "0",  "0",        "0",        "0",   "1"};
}

std::string joined(const std::vector<std::string>& fields) {
  std::string record;
  for (const std::string& f : fields) record += (record.empty() ? "" : " ") + f;
  return record;
}

void EngineeringSession::SetUp() {
  HostSession::SetUp();
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  library_ = ::testing::TempDir() + "/truss-engineering-" + test->test_suite_name() + "-" + test->name() + "-" +
             std::to_string(::getpid()) + "/";
  std::filesystem::remove_all(library_);
  std::filesystem::create_directories(library_);
  write_setting("Zeltseries", "library path", library_);
  std::filesystem::copy_file(MV_TEST_DATA_DIR "/E.da6", library_ + "E.da6",
                             std::filesystem::copy_options::overwrite_existing);
}

void EngineeringSession::TearDown() {
  std::filesystem::remove_all(library_);
  HostSession::TearDown();
}

void EngineeringSession::load(const std::vector<std::string>& fields) {
  t = truss_globals();
  t.takeoff_records = {joined(fields)};
  t.build_mode = 1;
  truss_file file;
  ASSERT_EQ(file.load_truss_data(t), 1);
}

void make_frame(truss_globals& t, std::vector<std::string>& end_codes, const std::vector<hand_node>& nodes,
                const std::vector<hand_member>& members, double area, double inertia) {
  t.node_count = static_cast<int>(nodes.size());
  t.element_count = static_cast<int>(members.size());
  t.load_case_count = 1;
  t.node_cases = alloc_matrix(t.node_count + 1, 37);
  t.element_cases = alloc_matrix(t.element_count + 1, 37);
  t.element_results = alloc_matrix(t.element_count + 1, 37);
  std::vector<int> meeting(nodes.size() + 1, 0);
  for (const hand_member& m : members) ++meeting[std::abs(m.start)], ++meeting[std::abs(m.end)];
  for (std::size_t n = 0; n < nodes.size(); ++n) {
    std::vector<double>& r = t.node_cases[n + 1];
    r[1] = nodes[n].x, r[2] = nodes[n].y, r[4] = nodes[n].load_y;
    r[12] = meeting[n + 1], r[21] = nodes[n].support, r[22] = -1;
  }
  t.element_shapes = t.element_dimensions = t.element_properties = {""};
  VdText properties = VD_TEXT_INIT;
  VdProp("LC", "90 40 10 1.5 1.0 550 550", &properties);
  const std::string section = properties.text ? properties.text : "";
  VdTextFree(&properties);
  end_codes = {""};
  for (std::size_t i = 0; i < members.size(); ++i) {
    std::vector<double>& r = t.element_cases[i + 1];
    const hand_node &a = nodes[std::abs(members[i].start) - 1], &b = nodes[std::abs(members[i].end) - 1];
    r[1] = members[i].start, r[2] = members[i].end, r[3] = inertia, r[4] = area;
    r[6] = std::hypot(b.x - a.x, b.y - a.y), r[7] = r[23] = 600, r[8] = b.x - a.x, r[9] = b.y - a.y;
    r[20] = r[6], r[24] = 3;
    t.element_shapes.push_back("LC");
    t.element_dimensions.push_back("90 40 10 1.5 1.0 550 550");
    t.element_properties.push_back(section);
    end_codes.push_back(members[i].code);
  }
  t.load_name = "AS/NZS 4600:2005-N";
}

std::vector<double> method_of_joints(const std::vector<hand_node>& nodes, const std::vector<hand_member>& members) {
  const std::string file = ::testing::TempDir() + "/joints-" + std::to_string(::getpid()) + ".txt";
  {
    std::ofstream out(file);
    out.precision(17);
    for (const hand_node& n : nodes)
      out << "node " << n.x << " " << n.y << " "
          << (n.support == 221   ? "FF"
              : n.support == 121 ? "RF"
                                 : "RR")
          << " " << n.load_y << "\n";
    for (const hand_member& m : members) out << "member " << std::abs(m.start) << " " << std::abs(m.end) << "\n";
  }
  std::istringstream text(
      testing_support::CommandOutput("/usr/bin/python3 " MV_TEST_DATA_DIR "/joints.py '" + file + "' 2>&1"));
  std::vector<double> values;
  for (double v; text >> v;) values.push_back(v);
  std::remove(file.c_str());
  return values;
}

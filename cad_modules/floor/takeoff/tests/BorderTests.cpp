// The title block update: the client file's company, client and job, the drawing name and the
// sheet text written into the attributes of every "bor7" insert, and the job data stored.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/host_sysvars.h"
#include "common/tests/CommonTestSupport.h"
#include "common/tests/output_records.h"
#include "floor/takeoff/zj_update_border.h"

namespace {

class Border : public HostSession {
 protected:
  void SetUp() override {
    HostSession::SetUp();
    temp_ = ::testing::TempDir() + "/floor-border-" + ::testing::UnitTest::GetInstance()->current_test_info()->name() +
            "-" + std::to_string(::getpid());
    std::filesystem::remove_all(temp_);
    std::filesystem::create_directories(temp_);
    setenv("TEMP", temp_.c_str(), 1);
  }
  void TearDown() override {
    unsetenv("TEMP");
    std::filesystem::remove_all(temp_);
    HostSession::TearDown();
  }
  void client_file(const std::string& bytes) {
    std::ofstream(temp_ + "/zeltfloor_client.txt", std::ios::binary) << bytes;
  }
  // A "bor7" insert at x whose attributes have these tags and values.
  void border(double x, const std::vector<std::pair<std::string, std::string>>& attributes) {
    sds_name block;
    if (sds_tblobjname("BLOCK", "bor7", block) != RTNORM) {
      const sds_point base = {0, 0, 0}, far = {13300, 9447, 0};
      for (sds_resbuf* list :
           {sds_buildlist(RTDXF0, "BLOCK", 2, "bor7", 70, 2, 10, base, 0),
            sds_buildlist(RTDXF0, "LINE", 10, base, 11, far, 0), sds_buildlist(RTDXF0, "ENDBLK", 0)}) {
        sds_entmake(list);
        sds_relrb(list);
      }
    }
    const sds_point at = {x, 0, 0};
    sds_resbuf* insert = sds_buildlist(RTDXF0, "INSERT", 2, "bor7", 66, 1, 10, at, 0);
    ASSERT_EQ(sds_entmake(insert), RTNORM);
    sds_relrb(insert);
    for (const auto& [tag, value] : attributes) {
      sds_resbuf* a = sds_buildlist(RTDXF0, "ATTRIB", 10, at, 40, 50.0, 1, value.c_str(), 2, tag.c_str(), 70, 0, 0);
      ASSERT_EQ(sds_entmake(a), RTNORM) << tag;
      sds_relrb(a);
    }
    sds_resbuf* end = sds_buildlist(RTDXF0, "SEQEND", 0);
    ASSERT_EQ(sds_entmake(end), RTNORM);
    sds_relrb(end);
  }
  // The attribute values of every insert, in order.
  std::vector<std::string> values() {
    std::vector<std::string> out;
    for (const auto& e : entities_of_type<named>("INSERT")) {
      sds_name at = {e.name[0], e.name[1]}, next;
      while (sds_entnext(at, next) == RTNORM) {
        at[0] = next[0], at[1] = next[1];
        std::string type, value;
        get_entity_string(at, type, 0);
        if (type != "ATTRIB") break;
        get_entity_string(at, value, 1);
        out.push_back(value);
      }
    }
    return out;
  }
  std::string job_data(const char* app) {
    sds_name layer;
    std::string text;
    if (sds_tblobjname("LAYER", "0", layer) == RTNORM) get_xdata_text(layer, text, 1000, app);
    return text;
  }
  void update(int count) {
    zj_update_border b;
    b.view_count = count;
    b.run();
  }
  struct named {
    sds_name name;
  };
  std::string temp_;
};

}  // namespace

// Tags match on their first two characters (CO, CL, JO) or whole (DWG, VIEW, case counting); the
// VIEW text keeps its page and takes the count; at most five attributes are filled; every insert
// is filled.
TEST_F(Border, AttributesAreFilledByTheirTags) {
  client_file("Acme Frames\r\nBig Client\r\nJob 7\r\n");
  std::string drawing;
  get_sysvar_string("DWGNAME", drawing);
  border(0, {{"COMPANY", "a"}, {"CL1", "b"}, {"JO1", "c"}, {"dwg", "d"}, {"DWG", "e"}, {"VIEW", "2 of 3"}});
  border(20000, {{"CO1", "a"}, {"CO2", "b"}, {"CL1", "c"}, {"JO1", "d"}, {"DWG", "e"}, {"VIEW", "1 of 3"}});
  border(40000, {{"VIEW", ""}, {"TITLE", "t"}});
  update(5);
  EXPECT_EQ(values(),
            (std::vector<std::string>{"Acme Frames", "Big Client", "Job 7", "d", drawing, "2 of 5", "Acme Frames",
                                      "Acme Frames", "Big Client", "Job 7", drawing, "1 of 3", " of 5", "t"}));
  EXPECT_EQ(job_data("vd_company"), "Acme Frames");
  EXPECT_EQ(job_data("vd_job"), "Job 7");
}

// A client file of fewer than three lines, or none, keeps what the drawing holds for the rest;
// what neither gives leaves the attribute as it stands.
TEST_F(Border, MissingLinesKeepTheDrawingsJobData) {
  sds_name layer;
  ASSERT_EQ(sds_tblobjname("LAYER", "0", layer), RTNORM);
  set_xdata_text(layer, "vd_client", "Stored Client");
  set_xdata_text(layer, "vd_job", "Stored Job");
  border(0, {{"CO1", "typed"}, {"CL1", "b"}, {"JO1", "c"}});
  update(1);  // no client file
  EXPECT_EQ(values(), (std::vector<std::string>{"typed", "Stored Client", "Stored Job"}));
  EXPECT_EQ(job_data("vd_company"), "");

  client_file("New Company\r\n");
  update(1);
  EXPECT_EQ(values(), (std::vector<std::string>{"New Company", "Stored Client", "Stored Job"}));
  EXPECT_EQ(job_data("vd_company"), "New Company");
  EXPECT_EQ(job_data("vd_client"), "Stored Client");
}

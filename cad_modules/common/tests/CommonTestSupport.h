// A fresh host session with a private registry store for each test.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "common/data_records.h"
#include "host/Host.h"
#include "host/Input.h"
#include "host/sds.h"
#include "system/Registry.h"

class HostSession : public ::testing::Test {
 protected:
  void SetUp() override {
    // Suite, test and process in the name: test programs run side by side and share test names.
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    registry_ = ::testing::TempDir() + "/common-registry-" + test->test_suite_name() + "-" + test->name() + "-" +
                std::to_string(::getpid()) + ".txt";
    std::remove(registry_.c_str());
    sys::Registry::Instance().SetFile(registry_);
    host::Host::reset();
  }
  void TearDown() override {
    host::Host::reset();
    sys::Registry::Instance().SetFile("");
    std::remove(registry_.c_str());
  }
  host::Host& h() { return host::Host::instance(); }
  void script(const std::string& text) { h().input().set_source(host::ScriptInput::from_text(text)); }
  std::string log() const {
    std::string s;
    for (const std::string& l : host::Host::instance().command_log) s += l + "\n";
    return s;
  }
  std::string registry_;
};

// Visits every entity of the drawing the filter selects, in drawing order, by its name; the
// filter is released here.
template <class Visit>
void each_entity(sds_resbuf* filter, Visit visit) {
  sds_name ss;
  if (sds_ssget("X", nullptr, nullptr, filter, ss) == RTNORM) {
    long n = 0;
    sds_sslength(ss, &n);
    for (long i = 0; i < n; ++i) {
      sds_name e;
      sds_ssname(ss, i, e);
      visit(e);
    }
    sds_ssfree(ss);
  }
  sds_relrb(filter);
}

// Every entity of the type ("TRACE"), in drawing order, each as an E whose `name` is set.
template <class E>
std::vector<E> entities_of_type(const char* type) {
  std::vector<E> out;
  each_entity(sds_buildlist(RTDXF0, type, 0), [&](const sds_name name) {
    E e;
    e.name[0] = name[0];
    e.name[1] = name[1];
    out.push_back(e);
  });
  return out;
}

// Every entity of the type ("TEXT") that carries extended data of `app`, in drawing order, each as
// `describe(name, list)` puts it from its entity list (without the extended data).
template <class Describe>
std::vector<std::string> entities_with_app(const char* type, const char* app, Describe describe) {
  std::vector<std::string> out;
  each_entity(sds_buildlist(RTDXF0, type, -3, 1001, app, 0), [&](const sds_name e) {
    sds_resbuf* list = sds_entget(e);
    out.push_back(describe(e, list));
    sds_relrb(list);
  });
  return out;
}

// A drawn sheet's border, 10,000 wide and 8,000 high around the view centre, with its size kept as
// a sheet keeps it (its window reaches up to y + 3070); x and y are the centre.
inline void draw_sheet_border(double& x, double& y) {
  sds_resbuf centre;
  ASSERT_EQ(sds_getvar("VIEWCTR", &centre), RTNORM);
  x = centre.resval.rpoint[0], y = centre.resval.rpoint[1];
  sds_point c[4] = {{x - 5000, y - 4000, 0}, {x + 5000, y - 4000, 0}, {x + 5000, y + 4000, 0}, {x - 5000, y + 4000, 0}};
  sds_resbuf* outline = sds_buildlist(RTDXF0, "LWPOLYLINE", 90, 4, 70, 1, 10, c[0], 10, c[1], 10, c[2], 10, c[3], 0);
  ASSERT_EQ(sds_entmake(outline), RTNORM);
  sds_relrb(outline);
  sds_name border;
  sds_entlast(border);
  set_xdata_real(border, "bor7_size", 10000);
}

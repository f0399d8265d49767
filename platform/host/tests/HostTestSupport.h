// A fresh host session per test, and small makers of entities through the SDS interface.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/Host.h"
#include "host/Input.h"
#include "host/sds.h"

// The first group of a code in a list, or null.
inline const sds_resbuf* find(const sds_resbuf* l, int code) {
  for (; l; l = l->rbnext)
    if (l->restype == code) return l;
  return nullptr;
}

// The name of the last entity made, as a pair of longs.
inline std::vector<long> last() {
  sds_name e;
  sds_entlast(e);
  return {e[0], e[1]};
}

class HostTest : public ::testing::Test {
 protected:
  void SetUp() override { host::Host::reset(); }
  void TearDown() override {
    EXPECT_EQ(h().live_resbufs, 0) << "result buffers not released";
    host::Host::reset();
  }
  host::Host& h() { return host::Host::instance(); }
  void script(const std::string& text) { h().input().set_source(host::ScriptInput::from_text(text)); }

  // Makes an entity from a list and answers its name (the list is released).
  std::vector<long> make(sds_resbuf* list) {
    EXPECT_EQ(sds_entmake(list), RTNORM);
    sds_relrb(list);
    sds_name e{0, 0};
    sds_entlast(e);
    return {e[0], e[1]};
  }
  std::string handle_of(const std::vector<long>& e) {
    sds_resbuf* l = sds_entget(e.data());
    std::string hnd;
    for (sds_resbuf* rb = l; rb; rb = rb->rbnext)
      if (rb->restype == 5) hnd = rb->resval.rstring;
    sds_relrb(l);
    return hnd;
  }
  void attach(const std::vector<long>& e, const char* app, sds_resbuf* data) {
    sds_regapp(app);
    sds_resbuf* l = sds_entget(e.data());
    sds_resbuf* t = l;
    while (t->rbnext) t = t->rbnext;
    t->rbnext = sds_buildlist(-3, 1001, app, 0);
    t->rbnext->rbnext->rbnext = data;
    EXPECT_EQ(sds_entmod(l), RTNORM);
    sds_relrb(l);
  }
  std::string log() const {
    std::string s;
    for (const std::string& l : host::Host::instance().command_log) s += l + "\n";
    return s;
  }
};

inline sds_resbuf* line_list(double x1, double y1, double x2, double y2, const char* layer = nullptr) {
  sds_point a = {x1, y1, 0}, b = {x2, y2, 0};
  if (layer) return sds_buildlist(RTDXF0, "LINE", 8, layer, 10, a, 11, b, 0);
  return sds_buildlist(RTDXF0, "LINE", 10, a, 11, b, 0);
}

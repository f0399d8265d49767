#include "ObjectDialogTestSupport.h"

#include <cmath>

#include "common/drawing/entity_helpers.h"
#include "common/host_sysvars.h"
#include "common/text/text_functions.h"

std::string object::points() const {
  std::string out;
  sds_resbuf* list = sds_entget(name.data());
  for (sds_resbuf* rb = list; rb; rb = rb->rbnext)
    if (rb->restype >= 10 && rb->restype <= 13)
      out += "(" + format_real(rb->resval.rpoint[0], 2, 3) + "," + format_real(rb->resval.rpoint[1], 2, 3) + ")";
  sds_relrb(list);
  return out;
}

int object::colour() const {
  int c = 256;
  get_entity_integer(name.data(), c, 62);
  return c;
}

bool object::erased() const {
  sds_resbuf* list = sds_entget(name.data());
  sds_relrb(list);
  return list == nullptr;
}

std::string object::handle() const {
  std::string h;
  get_entity_string(name.data(), h, 5);
  return h;
}

void ObjectDialogSession::SetUp() {
  LibrarySession::SetUp();
  set_sysvar_integer("lunits", 2);
  set_sysvar_integer("luprec", 0);
}

void ObjectDialogSession::TearDown() {
  for (auto& s : sets_) sds_ssfree(s.data());
  sets_.clear();
  LibrarySession::TearDown();
}

object ObjectDialogSession::trace(double x1, double y1, double x2, double y2, double width, const records& recs,
                                  const char* layer) {
  const double a = std::atan2(y2 - y1, x2 - x1), dx = -std::sin(a) * width / 2, dy = std::cos(a) * width / 2;
  sds_point p[4] = {{x1 + dx, y1 + dy, 0}, {x1 - dx, y1 - dy, 0}, {x2 + dx, y2 + dy, 0}, {x2 - dx, y2 - dy, 0}};
  sds_resbuf* l = sds_buildlist(RTDXF0, "TRACE", 8, layer, 10, p[0], 11, p[1], 12, p[2], 13, p[3], 0);
  EXPECT_EQ(sds_entmake(l), RTNORM);
  sds_relrb(l);
  object o;
  sds_entlast(o.name.data());
  for (const auto& [app, text] : recs) set_xdata_text(o.name.data(), app, text);
  return o;
}

const long* ObjectDialogSession::pick(const std::vector<object>& objects) {
  sds_name ss = {0, 0};
  for (const object& o : objects) sds_ssadd(o.n(), ss[0] || ss[1] ? ss : nullptr, ss);
  sets_.push_back({ss[0], ss[1]});
  return sets_.back().data();
}

int ObjectDialogSession::questions() {
  const std::string text = said();
  int n = 0;
  for (std::size_t at = text.find("Y for Yes, N for No or A for All"); at != std::string::npos;
       at = text.find("Y for Yes, N for No or A for All", at + 1))
    ++n;
  return n;
}

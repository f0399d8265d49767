#include "BraceTestSupport.h"

#include <cmath>

#include "common/data_records.h"
#include "host/Database.h"
#include "host/Host.h"
#include "host/View.h"

std::string wall_load(const std::string& floor_live, const std::string& wind) {
  return "10 Y " + wind + " 0 \"0 500 20 2 0 0.5 0 0 0.5 0 " + floor_live +
         "\" S 600 L 600 \"800 1600\" 0 0.2 0.3 0 EOL";
}

std::string wall_code(double base, double h1, double h2, const std::string& location, const std::string& lining) {
  const auto n = [](double v) { return std::to_string(static_cast<long>(std::lround(v))); };
  return n(base) + " " + n(h1) + " " + n(h2) + " " + n(h2) + " 0 W 1 " + location + " " + lining +
         " 0 0 0 0 1 0 0 0 EOL";
}

void BraceSession::SetUp() {
  LibrarySession::SetUp();
  view("A", 0, 0, 20000, 20000);
  host::set_current_view(host::Host::instance().drawing(), {{10000, 10000, 0}, 20000});
  // Every regeneration step current: the chain measures the records as drawn.
  sds_name layer;
  sds_tblobjname("LAYER", "0", layer);
  set_xdata_text(layer, "panel Status", "1 1 1 1 1 0 0 EOL");
  set_xdata_text(layer, "panel trace", "BR BR 90 90 6000 0 0 0 0 0 0 0 0 0 0 EOL");
}

void BraceSession::system_lines(const std::string& lines) { write_file("BR", lines); }

void BraceSession::view(const std::string& name, double x0, double y0, double x1, double y1) {
  using host::Group;
  host::Host::instance().drawing().add_record(
      "VIEW", name,
      {Group::str(2, name), Group::integer(70, 0), Group::real(40, y1 - y0),
       Group::point(10, {(x0 + x1) / 2, (y0 + y1) / 2, 0}, 2), Group::real(41, x1 - x0)});
}

void BraceSession::set_units(int lunits) {
  sds_resbuf rb;
  rb.restype = RTSHORT;
  rb.resval.rint = static_cast<short>(lunits);
  sds_setvar("LUNITS", &rb);
}

namespace {

void trace(double x1, double y1, double x2, double y2, double width, const char* layer, sds_name out) {
  const double len = std::hypot(x2 - x1, y2 - y1), nx = -(y2 - y1) / len * width / 2, ny = (x2 - x1) / len * width / 2;
  sds_point c10 = {x1 - nx, y1 - ny, 0}, c11 = {x1 + nx, y1 + ny, 0}, c12 = {x2 - nx, y2 - ny, 0},
            c13 = {x2 + nx, y2 + ny, 0};
  sds_resbuf* list = sds_buildlist(RTDXF0, "TRACE", 8, layer, 10, c10, 11, c11, 12, c12, 13, c13, 0);
  EXPECT_EQ(sds_entmake(list), RTNORM);
  sds_relrb(list);
  sds_entlast(out);
}

}  // namespace

void BraceSession::wall(double x1, double y1, double x2, double y2, const std::string& code, const std::string& load,
                        sds_name out) {
  trace(x1, y1, x2, y2, 90, "walls", out);
  set_xdata_text(out, "panel code", code);
  set_xdata_text(out, "panel load", load);
  set_xdata_text(out, "panel trace", "BR BR 90 90 6000 0 0 0 0 0 0 0 0 0 0 EOL");
  set_xdata_text(out, "panel material", "BP TP 0 0 NG 0 0 KB SB 0 0 0 0 0 EOL");
  set_xdata_text(out, "panel material b", "     X");  // as the panel writers leave it
}

void BraceSession::brace(double x1, double y1, double x2, double y2, const std::string& record,
                         const std::string& bdata, sds_name out) {
  trace(x1, y1, x2, y2, 50, "brace", out);
  set_xdata_text(out, "panel brace", record);
  if (!bdata.empty()) set_xdata_text(out, "panel bdata", bdata);
}

void BraceSession::opening(double x1, double y1, double x2, double y2, double height, sds_name out) {
  trace(x1, (y1 + y2) / 2, x2, (y1 + y2) / 2, y2 - y1, "openings", out);
  set_xdata_text(out, "panel opening", "W1 0 900 " + std::to_string(static_cast<long>(height)) + " 0 0 0 EOL");
}

void make_set(sds_name out, std::initializer_list<const long*> ents) {
  sds_ssadd(nullptr, nullptr, out);
  for (const long* e : ents) sds_ssadd(e, out, out);
}

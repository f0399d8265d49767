// The purlin detail drawing.
#include "purlin_detail.h"

#include <cstdlib>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/host_sysvars.h"
#include "common/record_error.h"
#include "common/records/kept_records.h"
#include "common/registry_key.h"
#include "common/text/number_text.h"
#include "common/text/text_functions.h"
#include "floor/library/option_records.h"
#include "floor/takeoff/sheet_drawing.h"

const char* const kDefaultPurlinDetail = "C20015 J1 3000 1 J2 J3 180 1";

namespace {

constexpr const char* kSection = "Zeltfloor";
constexpr const char* kValue = "Purlin Detail";

struct point2 {
  double x = 0, y = 0;
  point2 moved(double dx, double dy) const { return {x + dx, y + dy}; }
};

// Runs "polyline" through the points, closed with "c" or ended by an empty answer.
void polyline(const std::vector<point2>& points, double z, bool closed) {
  sds_resbuf* head = sds_buildlist(RTSTR, "polyline", 0);
  sds_resbuf* tail = head;
  for (const point2& p : points) {
    const sds_point at = {p.x, p.y, z};
    tail = tail->rbnext = sds_buildlist(RT3DPOINT, at, 0);
  }
  tail->rbnext = sds_buildlist(RTSTR, closed ? "c" : "", 0);
  sds_cmd(head);
  sds_relrb(head);
}

void text_at(const point2& p, double z, double height, const std::string& text) {
  const sds_point at = {p.x, p.y, z};
  draw_text("M", at, height, "0", text);
}

// The cross-section at the right end, P the top and Q the bottom right corner of the outline.
void draw_section_end(const std::string& type, const point2& P, const point2& Q, double z, double h) {
  const int shape = purlin_section_picture(type);
  if (shape == 0) return;
  const bool zed = shape == 144 || shape == 257, returned = shape == 256 || shape == 257;
  const point2 w1 = P.moved(5 * h, 0), w2 = Q.moved(5 * h, 0);
  const point2 f1 = w1.moved(1.25 * h, 0), f2 = w2.moved(zed ? -1.25 * h : 1.25 * h, 0);
  const point2 l1 = f1.moved(0, -0.45 * h), l2 = f2.moved(0, 0.45 * h);
  std::vector<point2> points = {l1, f1, w1, w2, f2, l2};
  if (returned) {
    points.insert(points.begin(), l1.moved(-0.45 * h, 0));
    points.push_back(l2.moved(shape == 257 ? 0.45 * h : -0.45 * h, 0));
  }
  polyline(points, z, false);
}

}  // namespace

purlin_record parse_purlin_record(const std::string& record) {
  const kept_record r = kept_record_of(record, kValue, "the registry's \"Zeltfloor\" settings");
  static const char* const kNames[] = {"type", "mark", "length", "quantity", "left join", "right join", "text height"};
  auto f = [&](int n) { return r.field(n, kNames[n]); };
  purlin_record p{f(0), f(1), f(2), f(3), f(4), f(5), f(6), kept_tick(record, 7, kValue, "punch") ? 1 : 0};
  return p;
}

std::string purlin_record_text(const purlin_record& p) {
  return "\"" + p.type + "\" \"" + p.mark + "\" " + p.length + " " + p.quantity + " \"" + p.left_join + "\" \"" +
         p.right_join + "\" " + p.text_height + " " + format_integer(p.punch, 2, 0);
}

std::string load_purlin_settings() {
  std::string record;
  if (!read_setting(kSection, kValue, record)) record = kDefaultPurlinDetail;
  return record;
}

void save_purlin_settings(const std::string& record) { write_setting(kSection, kValue, record); }

std::vector<std::string> purlin_member_types() {
  static const char* const kShapes[] = {"C", "Z", "SC", "SZ"};
  static const char* const kSizes[] = {"10010", "10012", "10015", "10019", "15010", "15012", "15015", "15019",
                                       "15024", "20012", "20015", "20019", "20024", "25015", "25019", "25024"};
  std::vector<std::string> out;
  for (const char* shape : kShapes)
    for (const char* size : kSizes) out.push_back(std::string(shape) + size);
  return out;
}

int purlin_section_picture(const std::string& type) {
  if (type.compare(0, 2, "SC") == 0) return 256;
  if (type.compare(0, 2, "SZ") == 0) return 257;
  if (type.compare(0, 1, "C") == 0) return 143;
  if (type.compare(0, 1, "Z") == 0) return 144;
  return 0;
}

double purlin_number(const std::string& text, const char* what) {
  double value = 0;
  const std::string why = number_refusal(text, value, kNotNegative);
  if (!why.empty()) throw record_error(std::string("the purlin's ") + what + " (\"" + text + "\")" + why);
  return value;
}

void draw_purlin_detail(const purlin_record& purlin, const std::string& record, const sds_point start) {
  const double h = purlin_number(purlin.text_height, "text height"), length = purlin_number(purlin.length, "length"),
               z = start[2];
  double dimexo = 0;
  get_sysvar_real("DIMEXO", dimexo);
  set_sysvar_real("PLINEWID", 0);
  const point2 s{start[0], start[1]};
  const point2 a = s.moved(0, 2 * h), b = s.moved(0, -2 * h);
  const point2 c = a.moved(length * h * 0.01, 0), d = b.moved(length * h * 0.01, 0);
  point2 text_point{(b.x + d.x) / 2, (b.y + d.y) / 2};

  polyline({a, c, d, b}, z, true);
  sds_name outline;
  if (sds_entlast(outline) == RTNORM) {
    set_xdata_point(outline, "Purlin_start", start);
    set_xdata_text(outline, "Purlin_data", record);
  }
  text_at(b.moved(0, -1.5 * h), z, h, "Joins " + purlin.left_join);
  text_at(d.moved(0, -1.5 * h), z, h, "Joins " + purlin.right_join);
  draw_section_end(purlin.type, c, d, z, h);

  const point2 e1 = a.moved(0, 5 * h), e2 = c.moved(0, 5 * h), e3 = e1.moved(0, 2 * h + dimexo);
  set_sysvar_real("DIMTXT", h);
  const sds_point p1 = {e1.x, e1.y, z}, p2 = {e2.x, e2.y, z}, p3 = {e3.x, e3.y, z};
  sds_command(RTSTR, "dim1", RTSTR, "horizontal", RT3DPOINT, p1, RT3DPOINT, p2, RT3DPOINT, p3, RTSTR,
              purlin.length.c_str(), 0);
  set_last_entity_properties("dim", "continuous", 256);

  text_point = text_point.moved(0, -5 * h);
  const sds_point at = {text_point.x, text_point.y, z};
  draw_text_lines("M", at, 1.5 * h, "0",
                  {"Type = " + purlin.type, "Mark As = " + purlin.mark, "Quantity = " + purlin.quantity});
}

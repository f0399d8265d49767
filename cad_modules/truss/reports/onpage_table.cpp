// The on-page summary tables.
#include "truss/reports/onpage_table.h"
#include "common/module_frame.h"

#include <memory>
#include <numbers>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/host_sysvars.h"
#include "common/registry_key.h"

namespace {

constexpr double kRight = 0, kDown = 3 * std::numbers::pi / 2, kLeft = std::numbers::pi;

void moved(const sds_point from, double angle, double distance, sds_point out) {
  sds_polar(from, angle, distance, out);
}

void keep(sds_name ss) {
  set_last_entity_properties("Report", "Continuous", 41);
  add_last_entity_to_selection(ss);
}

}  // namespace

onpage_table::onpage_table(layout kind, prompts texts) : kind_(kind), texts_(texts) {}

onpage_table::~onpage_table() { free_selection(report_); }

double onpage_table::title_height() const { return (kind_ == layout::two_column ? 1.75 : 2.222) * t_; }
double onpage_table::row_height() const { return (kind_ == layout::two_column ? 1.75 : 1.666) * t_; }
double onpage_table::inset() const { return t_ / (kind_ == layout::two_column ? 3.0 : 1.8); }

void onpage_table::read_units() {
  get_sysvar_real("DIMTXT", t_);
  get_drawing_units(factor_, lunits_, luprec_);
}

int onpage_table::select_trusses(const char* application, const char* kind) {
  resbuf_owner filter(sds_buildlist(-3, 1001, application, 0), sds_relrb);
  sds_prompt("\nSelect Trusses for On-page Summary or Return for Global Selection...\n");
  int status = cancel_fails(trusses.select_with(nullptr, filter.get()));
  if (status != RTNORM && status != RTCAN) status = trusses.select_with("X", filter.get());
  // A summary of nothing is no summary: it says what it looked for and fails.
  if (status != RTNORM && status != RTCAN) {
    sds_prompt(("\nSorry..." + std::string(kind) + " Not Found: no summary was drawn...\n").c_str());
    fail_command();
  }
  return status;
}

int onpage_table::pick_report_location() {
  set_osmode(1);
  std::string stored;
  alignment_ = read_setting("Zelttruss", texts_.value_name, stored) == 1 ? stored : "L";
  sds_initget(0, texts_.keywords);
  int status = sds_getpoint(nullptr, (texts_.first + alignment_ + " >...").c_str(), base_);
  if (status == RTKWORD) {
    char keyword[512] = {0};
    sds_getinput(keyword);
    alignment_ = keyword;
    status = sds_getpoint(nullptr, (texts_.second + alignment_ + " >...").c_str(), base_);
  }
  set_osmode(0);
  write_setting("Zelttruss", texts_.value_name, alignment_);
  // Return or Escape there places no table: the command draws nothing and fails.
  if (status != RTNORM) {
    if (status != RTCAN) sds_prompt("\nNo location was picked: no summary was drawn...\n");
    fail_command();
  }
  return status;
}

void onpage_table::draw_frame(std::size_t rows) {
  const double w = table_width(), th = title_height(), h = row_height();
  const double r = static_cast<double>(rows) * h;
  sds_point p, tr, a, b, bl, br, d1, d2, d1b, d2b;
  if (alignment_ == "R")
    moved(base_, kLeft, w, p);
  else if (alignment_ == "C")
    moved(base_, kLeft, w / 2, p);
  else
    moved(base_, kRight, 0, p);
  moved(p, kRight, w, tr);
  moved(p, kDown, th, a);
  moved(tr, kDown, th, b);
  moved(a, kDown, r, bl);
  moved(b, kDown, r, br);
  set_sysvar_real("PLINEWID", 0.0);
  if (kind_ == layout::two_column) {
    sds_command(RTSTR, "polyline", RT3DPOINT, p, RT3DPOINT, tr, RT3DPOINT, br, RT3DPOINT, bl, RT3DPOINT, p, RT3DPOINT,
                a, RT3DPOINT, b, RTSTR, "", 0);
  } else {
    moved(a, kRight, 18.5 * t_, d1);
    moved(d1, kRight, 3.5 * t_, d2);
    moved(d1, kDown, r, d1b);
    moved(d2, kDown, r, d2b);
    sds_command(RTSTR, "polyline", RT3DPOINT, p, RT3DPOINT, tr, RT3DPOINT, br, RT3DPOINT, bl, RT3DPOINT, p, RT3DPOINT,
                a, RT3DPOINT, b, RT3DPOINT, d2, RT3DPOINT, d2b, RT3DPOINT, d1b, RT3DPOINT, d1, RTSTR, "", 0);
  }
  keep(report_);
  mid_point(a, tr, title_);
  columns_.clear();
  sds_point c;
  moved(a, kDown, h / 2, c);
  moved(c, kRight, inset(), c);
  columns_.push_back({c[0], c[1], c[2]});
  if (kind_ == layout::three_column) {
    moved(d2, kDown, h / 2, c);
    moved(c, kLeft, inset(), c);
    columns_.push_back({c[0], c[1], c[2]});
  }
  moved(b, kDown, h / 2, c);
  moved(c, kLeft, inset(), c);
  columns_.push_back({c[0], c[1], c[2]});
}

void onpage_table::place_report_text(const sds_point at, const char* justification, const std::string& text) {
  sds_name before = {0, 0}, after = {0, 0};
  sds_entlast(before);
  sds_command(RTSTR, "text", RTSTR, justification, RT3DPOINT, at, RTREAL, t_, RTSTR, "0", RTSTR, text.c_str(), 0);
  // An empty text makes no entity: the entity before it is not the table's.
  if (sds_entlast(after) == RTNORM && !same_entity(before, after)) keep(report_);
}

void onpage_table::draw_title(const std::string& title) { place_report_text(title_, "m", "%%u" + title); }

void onpage_table::draw_row(const std::vector<std::string>& texts) {
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    sds_point at = {columns_[i][0], columns_[i][1], columns_[i][2]};
    place_report_text(at, i == 0 ? "ml" : "mr", i < texts.size() ? texts[i] : std::string());
    columns_[i][1] -= row_height();
  }
}

void onpage_table::group_report() { group_selection(report_); }

// The shared placement loop, the panel search and the drawing of an opening.
#include "opening_placement.h"

#include <cctype>
#include <cmath>
#include <memory>
#include <numbers>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/host_sysvars.h"
#include "common/module_frame.h"
#include "common/records/job_status.h"
#include "common/registry_key.h"
#include "common/settings/module_settings.h"
#include "common/text/text_functions.h"
#include "common/text/unit_texts.h"
#include "framing/settings/panel_records.h"
#include "framing/settings/record_fields.h"
#include "gui/Dialogs.h"
#include "opening_record.h"
#include "opening_settings.h"

namespace {

constexpr double kQuarter = std::numbers::pi / 2;
constexpr int kSnapEndIntersection = 33, kSnapNearest = 512;

// The first TRACE of a selection by polygon ("CP") or fence ("F") through the points, and the set.
bool select_traces(const char* mode, const std::vector<const double*>& points, sds_name ss) {
  resbuf_owner list(nullptr, sds_relrb);
  sds_resbuf* last = nullptr;
  for (const double* p : points) {
    sds_resbuf* rb = sds_newrb(RTPOINT);
    for (int i = 0; i < 3; ++i) rb->resval.rpoint[i] = p[i];
    if (last)
      last->rbnext = rb;
    else
      list.reset(rb);
    last = rb;
  }
  resbuf_owner filter(sds_buildlist(RTDXF0, "TRACE", 0), sds_relrb);
  if (sds_ssget(mode, list.get(), nullptr, filter.get(), ss) != RTNORM) return false;
  long n = 0;
  sds_sslength(ss, &n);
  if (n > 0) return true;
  sds_ssfree(ss);
  return false;
}

void copy(const sds_point from, sds_point to) {
  for (int i = 0; i < 3; ++i) to[i] = from[i];
}

void move(const sds_point from, double angle, double distance, sds_point out) { sds_polar(from, angle, distance, out); }

// Adds the distance from e1 to where e1-e2 crosses the segment a-b, when it does.
void add_crossing(const sds_point e1, const sds_point e2, const sds_point a, const sds_point b,
                  std::vector<double>& list) {
  sds_point x;
  if (sds_inters(e1, e2, a, b, 1, x) == RTNORM) list.push_back(sds_distance(e1, x));
}

}  // namespace

bool is_whole_quantity(double quantity) {
  return std::isfinite(quantity) && quantity >= 1 && quantity == std::floor(quantity);
}

int confirm_sill(double sill_mm) {
  if (sill_mm >= -2) return RTNORM;
  const int answer = gui::MessageBox("Sorry...The sill is below the bottom plate\nDo you wish to continue...",
                                     get_dialog_title(), gui::MB_YESNO | gui::MB_ICONSTOP);
  return answer == gui::IDYES ? RTNORM : RTCAN;
}

// ---- opening_drawer ----

opening_drawer::opening_drawer() { get_sysvar_real("DIMTXT", text_height_); }

void opening_drawer::measure_panel(const sds_name panel) {
  sds_point c1, c2, c3, c4;
  get_entity_corners(panel, c1, c2, c3, c4);
  thickness_ = sds_distance(c1, c2);
  across_ = sds_angle(c2, c1);
}

double opening_drawer::text_rotation(double across) { return readable_angle(across + kQuarter); }

std::string opening_drawer::record_text(const opening_values& v, const std::string& handle) {
  return "\"" + v.kind + "\" \"" + v.label + "\" " + v.head + " " + v.height + " " + v.clearance + " 0 " + handle +
         " X X X X X X X EOL";
}

bool opening_drawer::record_is_whole(const std::string& record) {
  // An older record ends with its "EOL" a field sooner.
  return kept_trailing_field(record, 13) == "EOL" || kept_trailing_field(record, opening_record::kEnd) == "EOL";
}

bool opening_drawer::draw_opening(const sds_point a, const sds_point b, const opening_values& values,
                                  const std::string& text, const char* record_alert) {
  sds_point middle;
  mid_point(a, b, middle);
  draw_text(middle, text);
  draw_trace(a, b);
  const std::string record = record_text(values, handle_);
  if (!record_is_whole(record)) {
    sds_alert(record_alert);
    return false;
  }
  set_xdata_on_last_entity(opening_record::kApp, record);
  return true;
}

void opening_drawer::draw_text(const sds_point middle, const std::string& text) {
  sds_point at;
  move(middle, across_, thickness_ / 2 + text_height_, at);
  const std::string rotation = format_real(text_rotation(across_), 2, 8);
  handle_.clear();
  if (sds_command(RTSTR, "text", RTSTR, "m", RTPOINT, at, RTREAL, text_height_, RTSTR, rotation.c_str(), RTSTR,
                  text.c_str(), 0) != RTNORM)
    return;
  set_last_entity_properties(opening_record::kTextLayer, "Continuous", opening_record::kColour);
  set_xdata_on_last_entity(opening_record::kTextApp, "Zeltwall");
  sds_name last;
  if (sds_entlast(last) == RTNORM) get_entity_string(last, handle_, 5);
}

void opening_drawer::draw_trace(const sds_point a, const sds_point b) const {
  const double d = sds_angle(a, b), h = 0.575 * thickness_;
  sds_point p10, p11, p12, p13;
  move(a, d + 3 * kQuarter, h, p10);
  move(a, d + kQuarter, h, p11);
  move(b, d + 3 * kQuarter, h, p12);
  move(b, d + kQuarter, h, p13);
  resbuf_owner trace(sds_buildlist(RTDXF0, "TRACE", 8, opening_record::kTraceLayer, 62, opening_record::kColour, 10,
                                   p10, 11, p11, 12, p12, 13, p13, 0),
                     sds_relrb);
  sds_entmake(trace.get());
}

int opening_drawer::find_panel(sds_point start, sds_point finish, double probe, double half_fence) {
  const double d = sds_angle(start, finish);
  sds_point q, f1, f2;
  move(start, d, probe, q);
  move(q, d + kQuarter, half_fence, f1);
  move(q, d + 3 * kQuarter, half_fence, f2);
  sds_name ss, panel;
  if (!select_traces("F", {f1, f2}, ss)) return RTCAN;
  sds_ssname(ss, 0, panel);
  sds_ssfree(ss);
  measure_panel(panel);
  sds_point e1, e2;
  get_trace_end_midpoints(panel, e1, e2);
  perpendicular_foot(start, e1, e2, start);
  perpendicular_foot(finish, e1, e2, finish);
  start[2] = finish[2] = 0;
  return RTNORM;
}

void opening_drawer::read_drawing_units() { get_drawing_units(factor_, lunits_, luprec_); }

// ---- opening_placement ----

opening_placement::opening_placement(const opening_policy& policy) : policy_(policy) {}

int opening_placement::asked(int status) {
  if (status == RTCAN) cancelled_ = true;
  return status;
}

void opening_placement::run_opening_command() {
  load_opening_settings();
  int passes = 0;
  while (load_prompt_defaults() == RTNORM) {
    if (ask_size() != RTNORM) break;
    if (ask_first_point() != RTNORM || ask_second_point() != RTNORM) break;
    if (ask_quantity() == RTCAN || check_multiple_fit() != RTNORM) break;
    if (ask_offset() == RTCAN || auto_locate() != RTNORM || find_panel_under_span() != RTNORM) break;
    place_multiple();
    place_centred();
    place_side();
    ++passes;
  }
  clear_job_status_flags("3 4");
  if (cancelled_ && passes == 0) fail_command();  // the host has said "*Cancel*"
}

int opening_placement::load_prompt_defaults() {
  alignment_ = "C";
  read_setting(panel_records::kRegistrySection, policy_.align_key, alignment_);
  return RTNORM;
}

void opening_placement::read_count_defaults() {
  read_setting_real(panel_records::kRegistrySection, policy_.offset_key, offset_mm_);
  read_setting_real(panel_records::kRegistrySection, policy_.quantity_key, quantity_);
  if (!is_whole_quantity(quantity_)) quantity_ = 2;  // a fraction once stored would place a part opening
}

std::string opening_placement::point_prompt() const {
  return (alignment_ == "A" ? "Select Point for Opening...< " : "Select Start Point for Opening...< ") + alignment_ +
         " >...";
}

int opening_placement::ask_first_point() {
  set_osmode(alignment_ == "A" ? kSnapNearest : kSnapEndIntersection);
  sds_initget(128, "C S M A");
  int rc = asked(sds_getpoint(nullptr, ("\nA_uto, C_entred, M_ultiple or S_ide or " + point_prompt()).c_str(), start_));
  if (rc == RTKWORD) {
    char typed[SDS_MAX_INPUT] = "";
    sds_getinput(typed);
    alignment_ = typed;
    store_alignment();
    set_osmode(alignment_ == "A" ? kSnapNearest : kSnapEndIntersection);
    rc = asked(sds_getpoint(nullptr, ("\n" + point_prompt()).c_str(), start_));
  }
  set_osmode(0);
  return rc;
}

void opening_placement::store_alignment() {
  for (char& c : alignment_) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (alignment_ == "C" || alignment_ == "S" || alignment_ == "M" || alignment_ == "A") {
    write_setting(panel_records::kRegistrySection, policy_.align_key, alignment_);
    return;
  }
  sds_prompt("Sorry..Invalid Alignment Method...\n");
  alignment_ = "C";
}

int opening_placement::ask_second_point() {
  if (alignment_ == "A") return RTNORM;
  const bool side = alignment_ == "S";
  set_osmode(side ? kSnapNearest : kSnapEndIntersection);
  const int rc = asked(sds_getpoint(
      start_, side ? "\nSelect Direction for Opening Insertion..." : "\nSelect Finish Point for Opening Insertion...",
      finish_));
  set_osmode(0);
  return rc;
}

int opening_placement::ask_quantity() {
  if (alignment_ != "M") return RTNORM;
  for (;;) {
    double answer = 0;
    const int rc =
        asked(sds_getreal(("\nEnter Quantity Required < " + format_real(quantity_, 2, 0) + " >...").c_str(), &answer));
    if (rc != RTNORM) return rc;
    if (is_whole_quantity(answer)) {
      quantity_ = answer;
      write_setting(panel_records::kRegistrySection, policy_.quantity_key, format_real(quantity_, 2, 0));
      return rc;
    }
    sds_prompt("\nSorry..The Quantity Must Be a Whole Number of 1 or More...\n");
  }
}

int opening_placement::check_multiple_fit() const {
  if (alignment_ != "M") return RTNORM;
  const double length = sds_distance(start_, finish_), n = quantity_;
  if (length >= width_ * n + (n + 1) * policy_.fit_gap_mm * factor_) return RTNORM;
  sds_alert("Sorry Multiples Openings Do Not Fit...");
  return RTCAN;
}

int opening_placement::ask_offset() {
  if (alignment_ != "S") return RTNORM;
  set_osmode(kSnapNearest);
  double answer = 0;
  const int rc = asked(sds_getdist(
      start_, ("\nEnter Distance for Offset < " + metric_to_unit_text(offset_mm_, lunits_, luprec_) + " >...").c_str(),
      &answer));
  if (rc == RTNORM) {
    offset_mm_ = answer / factor_;
    write_setting(panel_records::kRegistrySection, policy_.offset_key,
                  format_real(offset_mm_, 2, policy_.offset_decimals));
  }
  set_osmode(0);
  return rc;
}

int opening_placement::auto_locate() {
  if (alignment_ != "A") return RTNORM;
  const double f = factor_, inset = opening_settings::field(settings_, policy_.auto_offset_field) * f;
  sds_point probe[4];
  for (int i = 0; i < 4; ++i) move(start_, i * kQuarter, 80 * f, probe[i]);
  sds_name ss, panel;
  if (!select_traces("CP", {probe[0], probe[1], probe[2], probe[3]}, ss)) return RTCAN;
  sds_ssname(ss, 0, panel);
  sds_ssfree(ss);
  sds_point e1, e2;
  get_trace_end_midpoints(panel, e1, e2);
  perpendicular_foot(start_, e1, e2, start_);
  double lo = 0, hi = 0, s = 0;
  free_stretch(panel, e1, e2, lo, hi, s);
  const double along = sds_angle(e1, e2), quarter = (hi - lo) / 4;
  move(e1, along, lo, start_);
  move(e1, along, hi, finish_);
  if (lo + quarter > s) {  // the pick lies in the first quarter: against the lower boundary
    move(e1, along, lo + inset, start_);
    alignment_ = "S", offset_mm_ = 0;
  } else if (lo + 3 * quarter < s) {  // in the last quarter: against the upper boundary
    move(e1, along, hi - inset, start_);
    move(e1, along, lo, finish_);
    alignment_ = "S", offset_mm_ = 0;
  }
  if (sds_distance(start_, finish_) >= width_) return RTNORM;
  sds_alert(policy_.auto_fit_alert);
  return RTCAN;
}

void opening_placement::free_stretch(const sds_name panel, const sds_point e1, const sds_point e2, double& lo,
                                     double& hi, double& s) const {
  const double f = factor_;
  sds_point c[4];
  get_entity_corners(panel, c[0], c[1], c[2], c[3]);
  const double out1 = sds_angle(c[1], c[0]), out2 = sds_angle(c[0], c[1]);
  move(c[0], out1, 15 * f, c[0]);
  move(c[2], out1, 15 * f, c[2]);
  move(c[1], out2, 15 * f, c[1]);
  move(c[3], out2, 15 * f, c[3]);
  s = sds_distance(e1, start_);
  std::vector<double> list = {0, sds_distance(e1, e2)};
  sds_name ss;
  if (select_traces("CP", {c[0], c[1], c[3], c[2]}, ss)) {
    long n = 0;
    sds_sslength(ss, &n);
    for (long i = 0; i < n; ++i) {
      sds_name other;
      sds_ssname(ss, i, other);
      if (other[0] == panel[0] && other[1] == panel[1]) continue;
      sds_point k[4];
      get_entity_corners(other, k[0], k[1], k[2], k[3]);
      if (has_xdata(other, "panel trace")) {  // a wall meeting this one, with its ends lengthened
        sds_point a[4];
        move(k[0], sds_angle(k[2], k[0]), 150 * f, a[0]);
        move(k[2], sds_angle(k[0], k[2]), 150 * f, a[2]);
        move(k[1], sds_angle(k[3], k[1]), 150 * f, a[1]);
        move(k[3], sds_angle(k[1], k[3]), 150 * f, a[3]);
        add_crossing(e1, e2, a[0], a[2], list);
        add_crossing(e1, e2, a[1], a[3], list);
      } else if (has_xdata(other, opening_record::kApp)) {  // an opening already placed
        add_crossing(e1, e2, k[0], k[1], list);
        add_crossing(e1, e2, k[2], k[3], list);
      }
    }
    sds_ssfree(ss);
  }
  lo = 0, hi = 100000;
  for (double x : list) {
    if (x < s && x >= lo) lo = x;
    if (x > s && x <= hi) hi = x;
  }
}

int opening_placement::find_panel_under_span() {
  if (policy_.probe_by_text_height) return find_panel(start_, finish_, text_height_, 0.1 * text_height_);
  return find_panel(start_, finish_, 150 * factor_, 15 * factor_);
}

void opening_placement::place(const sds_point a, const sds_point b) {
  draw_opening(a, b, record_values(), text_label(), policy_.record_alert);
}

void opening_placement::place_multiple() {
  if (alignment_ != "M") return;
  const double d = sds_angle(start_, finish_), n = quantity_;
  const double gap = (sds_distance(start_, finish_) - n * width_) / (n + 1);
  sds_point a, b;
  copy(start_, a);
  for (int placed = 0; placed < n; ++placed) {
    move(a, d, gap, a);
    move(a, d, width_, b);
    place(a, b);
    copy(b, a);
  }
}

void opening_placement::place_centred() {
  if (alignment_ != "C" && alignment_ != "A") return;
  const double d = sds_angle(start_, finish_);
  sds_point middle, a, b;
  mid_point(start_, finish_, middle);
  move(middle, d + std::numbers::pi, width_ / 2, a);
  move(middle, d, width_ / 2, b);
  place(a, b);
}

void opening_placement::place_side() {
  if (alignment_ != "S") return;
  const double d = sds_angle(start_, finish_);
  sds_point a, b;
  move(start_, d, offset_mm_ * factor_, a);
  move(a, d, width_, b);
  place(a, b);
}

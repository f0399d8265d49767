// Wind force and racking resistance.
#include "zt_wind.h"

#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/records/job_data.h"
#include "common/records/kept_records.h"
#include "common/registry_key.h"
#include "common/text/record_texts.h"
#include "common/text/text_functions.h"
#include "common/text/text_helpers.h"
#include "common/text/unit_texts.h"
#include "truss/accessories/plan_drawing.h"
#include "truss/dialogs/zt_loads.h"
#include "truss/library/da6_library.h"

using gui::TControlKind;

namespace {

constexpr double kWindPi = 3.14159265358979323846;

struct entity_points {
  sds_point start = {0, 0, 0}, end = {0, 0, 0};
};

bool line_points(const sds_name ent, entity_points& p) {
  return get_entity_point(ent, p.start, 10) == RTNORM && get_entity_point(ent, p.end, 11) == RTNORM;
}

std::vector<std::array<long, 2>> lines_of(const sds_name ss) {
  std::vector<std::array<long, 2>> found;
  long n = 0;
  if (sds_sslength(ss, &n) != RTNORM) return found;
  for (long i = 0; i < n; ++i) {
    sds_name e;
    if (sds_ssname(ss, i, e) == RTNORM) found.push_back({e[0], e[1]});
  }
  return found;
}

// The loading set of a wind load name; when there is none, the designer is told and the loading
// settings are opened.
std::string loading_set_of(const std::string& wind_load) {
  std::string record;
  if (find_loading_set(wind_load, record)) return record;
  sds_alert("\nSorry...Truss Loadings Appear to be Incorrect...\"");
  zt_loads::run_load_settings();
  find_loading_set(wind_load, record);
  return record;
}

// The first truss line the brace crosses whose type is a standard, truncated or half truss.
bool crossed_truss(const entity_points& brace, entity_points& truss) {
  sds_resbuf* fence = sds_buildlist(RTPOINT, brace.start, RTPOINT, brace.end, 0);
  sds_resbuf* filter = sds_buildlist(RTDXF0, "LINE", -3, 1001, "zt_prop", 0);
  sds_name ss;
  bool found = false;
  if (sds_ssget("F", fence, nullptr, filter, ss) == RTNORM) {
    for (const auto& id : lines_of(ss)) {
      sds_name e = {id[0], id[1]};
      const std::string t =
          upper(read_kept_record(e, "zt_ty", describe_entity(e, "the truss line"), record_need::optional).text);
      if ((t.find("STD") != std::string::npos || t.find("TRUNC") != std::string::npos ||
           t.find("HALF") != std::string::npos) &&
          line_points(e, truss)) {
        found = true;
        break;
      }
    }
    sds_ssfree(ss);
  }
  sds_relrb(fence);
  sds_relrb(filter);
  return found;
}

std::string two_places(double v) { return fixed_decimals(v, 2); }

}  // namespace

bool find_loading_set(const std::string& wind_load, std::string& record) {
  record = own_loading_set("zt_load_" + text_after_dash(wind_load));
  return !record.empty();
}

void add_roof_block(wind_totals& t, const sds_point start, const sds_point end, double length, double c,
                    double pitch_degrees, double speed) {
  const double dx = end[0] - start[0], dy = end[1] - start[1], len = std::hypot(dx, dy);
  if (len <= 0) return;
  const double lx = length * std::fabs(dx) / len, ly = length * std::fabs(dy) / len;
  const double k = c * std::tan(pitch_degrees * kWindPi / 180) * speed * speed * 0.0006 * 2.5e-7;
  t.force_x += k * ly * ly;
  t.force_y += k * lx * lx;
}

void add_brace(wind_totals& t, const sds_point truss_start, const sds_point truss_end, const sds_point brace_start,
               const sds_point brace_end, double capacity, double pattern) {
  const double dxt = truss_end[0] - truss_start[0], dyt = truss_end[1] - truss_start[1], lent = std::hypot(dxt, dyt);
  if (lent <= 0 || pattern <= 0) return;
  const double f = std::cos(sds_angle(truss_start, truss_end) + kWindPi / 2 - sds_angle(brace_start, brace_end));
  const double fx = std::fabs(dxt / lent * f), fy = std::fabs(dyt / lent * f);
  t.racking_x += capacity * fy / pattern / 1000;
  t.racking_y += capacity * fx / pattern / 1000;
}

zt_wind::zt_wind() : module_dialog("zt_wind") {
  SetCaption("Zelt Series Software");
  SetClientSize(420, 356);
  add_control(TControlKind::GroupBox, -1, "Wind Load Calculation").SetBounds(10, 8, 400, 302);
  const struct {
    int id;
    const char* label;
    std::string* value;
  } rows[] = {{kForceX, "Wind Force X Direction", &force_x},   {kForceY, "Wind Force Y Direction", &force_y},
              {kRackingX, "Racking Resistance X", &racking_x}, {kRackingY, "Racking Resistance Y", &racking_y},
              {kBattenX, "Batten  Resistance X", &batten_x},   {kBattenY, "Batten Resistance Y", &batten_y},
              {kShortX, "Shortage X Direction", &short_x},     {kShortY, "Shortage Y Direction", &short_y}};
  int top = 28;
  for (const auto& row : rows) {
    add_control(TControlKind::Label, -1, row.label).SetBounds(22, top + 3, 170, 16);
    add_control(TControlKind::Edit, row.id).SetBounds(200, top, 100, 21).SetReadOnly(row.id > kForceY);
    add_control(TControlKind::Label, -1, "kN").SetBounds(306, top + 3, 30, 16);
    bind_text(row.id, *row.value);
    top += 26;
  }
  const struct {
    int id;
    const char* caption;
    bool* value;
  } checks[] = {{kWindMarker, "Insert Applied Wind Force Marker", &wind_marker},
                {kRackingMarker, "Insert Racking Resistance Marker", &racking_marker},
                {kBattenMarker, "Insert Batten Racking Resistance", &batten_marker}};
  for (const auto& c : checks) {
    add_control(TControlKind::CheckBox, c.id, c.caption).SetBounds(22, top, 300, 20);
    bind_check(c.id, *c.value);
    top += 22;
  }
  add_control(TControlKind::Button, kOk, "Insert").SetBounds(80, 320, 100, 25);
  add_control(TControlKind::Button, kCancel, "Close").SetBounds(240, 320, 100, 25);
}

void zt_wind::show_totals(const wind_totals& t) {
  force_x = two_places(t.force_x);
  force_y = two_places(t.force_y);
  racking_x = two_places(t.racking_x);
  racking_y = two_places(t.racking_y);
  // The batten resistances are the dialog's own read-only values ("0.00").
  short_x =
      two_places(t.force_x - (t.racking_x + number_or_refuse(batten_x, "the wind load dialog", "Batten Resistance X")));
  short_y =
      two_places(t.force_y - (t.racking_y + number_or_refuse(batten_y, "the wind load dialog", "Batten Resistance Y")));
}

void zt_wind::run_tcw() {
  sds_prompt("\nSelect Trusses to Calculate Wind Force or Return for Global Selection...\n");
  sds_resbuf* filter = sds_buildlist(RTDXF0, "LINE", 0);
  sds_name ss;
  int status = sds_ssget(nullptr, nullptr, nullptr, filter, ss);
  if (status != RTNORM) status = sds_ssget("X", nullptr, nullptr, filter, ss);
  sds_relrb(filter);
  if (status != RTNORM) return;
  wind_totals totals;
  std::string wind_load;
  const std::vector<std::array<long, 2>> lines = lines_of(ss);
  sds_ssfree(ss);
  for (const auto& id : lines) {
    sds_name e = {id[0], id[1]};
    entity_points line;
    if (!line_points(e, line)) continue;
    // The line's records read whole: one given twice, cut or holding no number where the check
    // takes one is refused naming the line and the record.
    const std::string where = describe_entity(e, "the plan line");
    const kept_record block = read_kept_record(e, "TRUSS_ROOF_BLOCK", where, record_need::optional);
    const kept_record pitch = read_kept_record(e, "zt_pi", where, record_need::optional);
    const kept_record wl = read_kept_record(e, "zt_wl", where, record_need::optional);
    if (block.present && pitch.present && wl.present) {
      wind_load = wl.text;
      const double c = kept_record_of(loading_set_of(wl.text), "loading set", "the loading set " + wl.text)
                           .number(10, "external pressure coefficient");
      if (pitch.field_count() != 1) pitch.refuse("(\"" + pitch.text + "\") is no number");
      add_roof_block(totals, line.start, line.end, block.number(0, "roof block length", kNotNegative), c,
                     pitch.number(0, "pitch", {0, 89.9}), wind_speed_of_class(wl.text));
    }
    // Bottom chord braces do not resist racking.
    const kept_record brace = read_kept_record(e, "zt_brace", where, record_need::optional);
    if (brace.present && brace.field_count() > 13 && brace.field(13, "chord") == "TC") {
      entity_points truss;
      if (crossed_truss(line, truss))
        add_brace(totals, truss.start, truss.end, line.start, line.end, brace.number(11, "brace capacity"),
                  brace.number(1, "brace pattern"));
    }
  }
  auto dialog = gui::CreateForm<zt_wind>();
  dialog->wind_load = wind_load;
  dialog->show_totals(totals);
  dialog->DoModal();
  sds_redraw(nullptr, 1);
}

void zt_wind::OnOK() {
  UpdateData(true);
  EndDialog(kOk);
  if (wind_marker)
    insert_marker(0, force_y + "kN", force_x + "kN", "%%uApplied Wind Force",
                  "%%uWind Speed " + text_before_dash(wind_load));
  if (racking_marker) insert_marker(1, racking_y + "kN", racking_x + "kN", "%%uRacking Resistance", "%%uRoof Bracing");
  if (batten_marker) insert_marker(2, batten_y + "kN", batten_x + "kN", "%%uRacking Resistance", "%%uRoof Batten");
}

// A circle with an arrow up (Y) and one to the right (X), their values at the arrow heads and the
// title below, on layer "0" in colour 3, grouped.
void zt_wind::insert_marker(int kind, const std::string& y, const std::string& x, const std::string& title1,
                            const std::string& title2) {
  static const char* const prompts[] = {"\nSelect Location Point for Wind Force Marker...",
                                        "\nSelect Location Point for Brace Racking Resistance Marker...",
                                        "\nSelect Location Point for Batten Racking Resistance Marker..."};
  sds_point c;
  if (sds_getpoint(nullptr, prompts[kind], c) != RTNORM) return;
  const double h = dimension_text_height(), up = kWindPi / 2, right = 0;
  sds_name marker = {0, 0};
  auto finish = [&marker] {
    set_last_entity_properties("0", "Continuous", 3);
    add_last_entity_to_selection(marker);
  };
  sds_command(RTSTR, "circle", RTPOINT, c, RTREAL, h, 0);
  finish();
  auto arrow = [&](double direction) {
    sds_point tail, head, barb;
    sds_polar(c, direction + kWindPi, 3 * h, tail);
    sds_polar(c, direction, 8 * h, head);
    sds_command(RTSTR, "line", RTPOINT, tail, RTPOINT, head, RTSTR, "", 0);
    finish();
    for (double turn : {-20.0, 20.0}) {
      sds_polar(head, direction + kWindPi + turn * kWindPi / 180, 2 * h, barb);
      sds_command(RTSTR, "line", RTPOINT, head, RTPOINT, barb, RTSTR, "", 0);
      finish();
    }
  };
  arrow(up);
  arrow(right);
  auto text = [&](const sds_point at, double height, const char* rotation, const std::string& value) {
    sds_point p = {at[0], at[1], at[2]};
    sds_command(RTSTR, "text", RTSTR, "m", RTPOINT, p, RTREAL, height, RTSTR, rotation, RTSTR, value.c_str(), 0);
    finish();
  };
  sds_point p;
  sds_polar(c, up, 9 * h, p);
  text(p, h, "0", y);
  sds_polar(c, right, 9 * h, p);
  text(p, h, "90", x);
  sds_polar(c, -up, 6 * h, p);
  text(p, 1.25 * h, "0", title1);
  sds_point below;
  sds_polar(p, -up, 1.25 * h * 1.667, below);
  text(below, 1.25 * h, "0", title2);
  group_selection(marker);
}

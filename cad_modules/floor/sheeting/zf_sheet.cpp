// The floor sheeting layout.
#include "zf_sheet.h"

#include <cmath>
#include <memory>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/host_sysvars.h"
#include "common/module_frame.h"
#include "common/records/kept_records.h"
#include "common/text/text_functions.h"
#include "floor/dialogs/zj_sheet_set.h"
#include "floor/library/floor_settings.h"
#include "floor/library/floor_system_file.h"
#include "floor/library/record_fields.h"
#include "floor/library/sheet_records.h"
#include "floor/members/floor_outline.h"
#include "floor/sheeting/zf_condeck.h"
#include "floor/sheeting/zf_edge.h"

namespace {

constexpr int kSnapEndIntersection = 33, kSnapNearest = 512;

// A number of the sheet record (its size, screws, adhesive, colour), read whole: one that is no
// number is refused naming the record and the field, never taken as its leading digits or 0.
double field_of(const std::string& record, int field) {
  return floor_record(record, "the floor sheet").number(field, "number");
}

}  // namespace

zf_sheet::~zf_sheet() { free_selection(boundaries_); }

void zf_sheet::run_jdf() {
  zf_sheet sheet;
  if (sheet.run() != RTNORM) fail_command();
  sds_redraw(nullptr, 1);
}

int zf_sheet::run() {
  record = get_floor_sheet_settings();
  get_drawing_units(unit, lunits, luprec);
  const int selected = select_boundaries();
  if (selected != RTNORM) {
    if (selected != RTCAN) sds_prompt("\nNo boundaries were selected: no sheeting was laid...\n");
    return RTERROR;
  }
  // One outline is one floor: a void drawn inside it would be sheeted over and counted.
  const std::string inner = floor_members::outline_inside_another(floor_members::closed_outlines(boundaries_));
  if (!inner.empty()) {
    sds_printf(
        "\nThe floor outline picked holds another closed outline, %s: floor sheeting is laid on one outline, "
        "without voids. No sheeting was laid...\n",
        inner.c_str());
    return RTERROR;
  }
  const int setout = pick_setout();
  if (setout != RTNORM) {
    if (setout != RTCAN) sds_prompt("\nNo set-out point and joist direction: no sheeting was laid...\n");
    return RTERROR;
  }
  joist_spacing = settings_number(get_floor_settings(), floor_field::joist_spacing);
  if (!spacings_given()) return RTERROR;
  if (draw_hatch() != RTNORM) return RTERROR;
  write_quantities();
  if (floor_record(record, "the floor sheet").field(sheet_field::kind, "kind") == "2") lay_deck();
  draw_marker();
  return RTNORM;
}

int zf_sheet::select_boundaries() {
  resbuf_owner filter(sds_buildlist(RTDXF0, "line,lwpolyline", 0), sds_relrb);
  sds_prompt("\nReturn for Setup or Select a Boundaries for Floor Sheeting...\n");
  int rc = cancel_fails(sds_ssget(nullptr, nullptr, nullptr, filter.get(), boundaries_));
  if (rc != RTNORM && rc != RTCAN) {
    zj_sheet_set::run_fjset();
    sds_prompt("\nSelect a Boundaries for Floor Sheeting...\n");
    rc = cancel_fails(sds_ssget(nullptr, nullptr, nullptr, filter.get(), boundaries_));
    record = get_floor_sheet_settings();
  }
  if (rc != RTNORM) boundaries_[0] = boundaries_[1] = 0;
  return rc;
}

int zf_sheet::pick_setout() {
  set_osmode(kSnapEndIntersection);
  int rc = cancel_fails(sds_getpoint(nullptr, "\nSelect a Setout Point for Floor Sheeting..", setout));
  if (rc == RTNORM) {
    mark_point(setout, 2);
    set_osmode(kSnapNearest);
    rc = cancel_fails(sds_getangle(setout, "\nSelect Direction of Floor Joists..", &joist_direction));
  }
  set_osmode(0);
  return rc;
}

bool zf_sheet::spacings_given() const {
  // Sheets are counted by dividing the area by a sheet and a sheet by the joists.
  std::string wrong;
  if (!(field_of(record, sheet_field::length) > 0) || !(field_of(record, sheet_field::width) > 0))
    wrong = "sheet length and width of the sheet record";
  else if (!(joist_spacing > 0))
    wrong = "joist spacing of the floor settings";
  if (wrong.empty()) return true;
  sds_printf("\nThe %s must be more than 0: no floor sheeting was laid...\n", wrong.c_str());
  return false;
}

int zf_sheet::draw_hatch() {
  const double strip = 100 * unit;
  if (sds_command(RTSTR, "hatch", RTSTR, "lines", RTSTR, "0", RTREAL, strip, RTSTR, "NO", RTPICKS, boundaries_, RTSTR,
                  "", 0) != RTNORM)
    return RTERROR;
  measure_area();
  const std::string angle = format_real(radians_to_degrees(joist_direction) + 90, 2, 3);
  sds_command(RTSTR, "ucs", RTSTR, "o", RTPOINT, setout, 0);
  const std::string pattern = floor_record(record, "the floor sheet").field(sheet_field::pattern, "pattern");
  int rc;
  if (pattern == "LINE")
    rc = sds_command(RTSTR, "hatch", RTSTR, "lines", RTSTR, angle.c_str(), RTREAL,
                     field_of(record, sheet_field::length) * unit, RTSTR, "NO", RTPICKS, boundaries_, RTSTR, "", 0);
  else
    rc = sds_command(RTSTR, "hatch", RTSTR, pattern.c_str(), RTREAL, unit, RTSTR, angle.c_str(), RTPICKS, boundaries_,
                     RTSTR, "", 0);
  sds_command(RTSTR, "ucs", RTSTR, "w", 0);
  if (rc == RTNORM && sds_entlast(hatch_) != RTNORM) rc = RTERROR;
  return rc;
}

void zf_sheet::measure_area() {
  area = 0;
  if (sds_command(RTSTR, "explode", RTSTR, "L", RTSTR, "", 0) != RTNORM) return;
  sds_name lines = {0, 0};
  if (sds_ssget("P", nullptr, nullptr, nullptr, lines) != RTNORM) return;
  long n = 0;
  sds_sslength(lines, &n);
  for (long i = 0; i < n; ++i) {
    sds_name line;
    sds_point a, b;
    if (sds_ssname(lines, i, line) != RTNORM) continue;
    if (get_entity_point(line, a, 10) == RTNORM && get_entity_point(line, b, 11) == RTNORM)
      area += sds_distance(a, b) * 100 * unit;
    sds_entdel(line);
  }
  sds_ssfree(lines);
  area = area / unit / unit;
}

sheet_quantities zf_sheet::count(const std::string& record, double area, double joist_spacing) {
  const double length = field_of(record, sheet_field::length), width = field_of(record, sheet_field::width);
  sheet_quantities q;
  q.sheets = std::ceil(area / length / width - 1e-9);
  const double joists = std::ceil(length / joist_spacing - 1 - 1e-9);
  const double screws =
      (field_of(record, sheet_field::joist_screws) * joists + 2 * field_of(record, sheet_field::end_screws)) * q.sheets;
  round_up_to_multiple(screws, field_of(record, sheet_field::screws_per_pack), q.screws);
  // The adhesive of both sheet ends and of every joist under a sheet, for every sheet.
  const double grams =
      (2 * field_of(record, sheet_field::end_adhesive) + (joists + 1) * field_of(record, sheet_field::joist_adhesive)) *
      q.sheets;
  const double per_tube = field_of(record, sheet_field::grams_per_tube);
  q.tubes = per_tube > 0 ? std::ceil(grams / per_tube - 1e-9) : 0;
  return q;
}

void zf_sheet::write_quantities() {
  set_last_entity_properties("Floor_Sheet", "continuous", static_cast<int>(field_of(record, sheet_field::colour)));
  set_xdata_text(hatch_, "fsheet_type", record);
  set_xdata_real(hatch_, "fsheet_area", area / 1000000);
  const sheet_quantities q = count(record, area, joist_spacing);
  set_xdata_text(hatch_, "fsheet_qty",
                 format_real(q.sheets, 2, 0) + " 0 " + format_real(q.screws, 2, 0) + " " + format_real(q.tubes, 2, 0));
}

void zf_sheet::lay_deck() {
  // The edge formers replace the boundaries by plain lines; the deck's strips are closed by those.
  sds_name replaced = {0, 0};
  zf_edge edges;
  edges.run(boundaries_, replaced);
  zf_condeck deck;
  deck.joist_direction = joist_direction;
  deck.unit = unit;
  deck.record = record;
  deck.run(hatch_, replaced[0] || replaced[1] ? replaced : boundaries_);
  free_selection(replaced);
}

void zf_sheet::draw_marker() {
  double height = 0;
  get_sysvar_real("dimtxt", height);
  resbuf_owner circle(sds_buildlist(RTDXF0, "CIRCLE", 8, "Floor_Sheet", 10, setout, 40, 0.5 * height, 62,
                                    static_cast<int>(field_of(record, sheet_field::colour)), 0),
                      sds_relrb);
  if (sds_entmake(circle.get()) == RTNORM) set_xdata_on_last_entity("zf_floor_marker", "1");
}

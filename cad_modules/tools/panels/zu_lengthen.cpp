#include "zu_lengthen.h"

#include "common/drawing/entity_helpers.h"
#include "common/module_frame.h"
#include "common/settings/module_settings.h"
#include "common/text/text_functions.h"
#include "tools/calculators/tools_settings.h"
#include "tools/panels/panel_trace.h"

using namespace panels;

namespace {

void moved_out(const sds_point from_end, const sds_point end, double d, sds_point out) {
  // The end carried on past itself, away from the other end.
  toward(end, from_end, -d, out);
}

}  // namespace

void zu_lengthen::lengthen_line(const sds_name line, const sds_point pick, double d) {
  sds_point p, q, moved;
  if (get_entity_point(line, p, 10) != RTNORM || get_entity_point(line, q, 11) != RTNORM) return;
  if (distance(pick, q) > distance(pick, p)) {
    moved_out(q, p, d, moved);
    set_entity_point(line, moved, 10);
  } else {
    moved_out(p, q, d, moved);
    set_entity_point(line, moved, 11);
  }
}

void zu_lengthen::lengthen_trace(const sds_name trace, const sds_point pick, double d, double factor) {
  corners c;
  if (!read_corners(trace, c)) return;
  sds_point a, b;
  if (distance(pick, c.c12) > distance(pick, c.c10)) {
    moved_out(c.c12, c.c10, d, a);
    moved_out(c.c13, c.c11, d, b);
    write_corner(trace, a, 10);
    write_corner(trace, b, 11);
    adjust_raked_start(trace, factor);
  } else {
    moved_out(c.c10, c.c12, d, a);
    moved_out(c.c11, c.c13, d, b);
    write_corner(trace, a, 12);
    write_corner(trace, b, 13);
    adjust_raked_finish(trace, factor);
  }
}

std::string zu_lengthen::distance_text() const {
  return format_real(distance_, lunits_, luprec_) + (lunits_ == 2 ? "mm >..." : " >...");
}

bool zu_lengthen::pick_item() {
  sds_initget(128, nullptr);
  int status =
      sds_entsel(("\nEnter New Distance or Select Item to Lengthen < " + distance_text()).c_str(), item_, pick_);
  if (status == RTKWORD) {
    char typed[512] = "";
    sds_getinput(typed);
    double d = 0;
    // A text that is not a distance keeps the distance as it was.
    if (sds_distof(typed, lunits_, &d) == RTNORM && d > 0) {
      distance_ = d;
      write_setting_real(tools_settings::kSection, tools_settings::kLengthen.name, d / factor_);
    }
    status = sds_entsel(("\nSelect Item to Lengthen < " + distance_text()).c_str(), item_, pick_);
  }
  cancelled_ = status == RTCAN;
  return status == RTNORM;
}

void zu_lengthen::run_pl() {
  zu_lengthen l;
  get_drawing_units(l.factor_, l.lunits_, l.luprec_);
  double mm = 600;
  read_setting_number(tools_settings::kSection, tools_settings::kLengthen.name, mm);
  l.distance_ = mm * l.factor_;
  // Escape ends the picking: after an item is lengthened the command has done its work; before, it fails.
  int lengthened = 0;
  while (l.pick_item()) {
    std::string type;
    get_entity_string(l.item_, type, 0);
    if (type == "LINE") lengthen_line(l.item_, l.pick_, l.distance_);
    if (type == "TRACE") lengthen_trace(l.item_, l.pick_, l.distance_, l.factor_);
    if (type == "LINE" || type == "TRACE") ++lengthened;
  }
  // Escaped before anything was lengthened, the panels' status stays as it was.
  if (l.cancelled_ && lengthened == 0)
    fail_command();
  else
    reset_panel_status();
  sds_redraw(nullptr, 1);
}

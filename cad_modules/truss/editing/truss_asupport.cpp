#include "truss_asupport.h"

#include <vector>

#include "common/data_records.h"
#include "common/drawing/owned_selection.h"
#include "common/geometry/member_geometry.h"
#include "common/host_sysvars.h"
#include "common/module_frame.h"
#include "common/registry_key.h"
#include "truss/editing/edit_helpers.h"
#include "truss/editing/truss_status_marks.h"
#include "truss/support/support_routines.h"

using namespace truss_edit;

std::string truss_asupport::read_support_type() {
  std::string type;
  if (!read_setting("Zelttruss", kSetting, type)) type = "1";
  return type;
}

std::string truss_asupport::restraint_code(const std::string& type) {
  return type == "0" ? "FFR" : type == "1" ? "RFR" : "FRR";
}

void truss_asupport::run_tas(const std::function<bool()>& show_options) {
  support_type = read_support_type();
  details.read_text_size();
  set_osmode(512);
  int picked = cancel_fails(sds_getpoint(
      nullptr,
      ("\nReturn for Setup or Select Location to Add Support Point... (" + restraint_code(support_type) + ")...")
          .c_str(),
      pick));
  if (picked != RTNORM && picked != RTCAN) {
    picked = RTCAN;
    if (show_options && show_options()) {
      support_type = read_support_type();
      picked = sds_getpoint(
          nullptr, ("\nSelect Location to Add Support Point... (" + restraint_code(support_type) + ")...").c_str(),
          pick);
    }
  }
  set_osmode(0);
  if (picked == RTNORM && snap_to_chord()) {
    support_type = read_support_type();
    mark_engineering_failed();
    draw_symbol();
  }
  sds_redraw(nullptr, 1);
}

bool truss_asupport::snap_to_chord() {
  if (!is_current_model_drawing()) return true;
  const double s = details.text_size;
  sds_point up, down;
  moved(pick, kQuarter, s, up);
  moved(pick, 3 * kQuarter, s, down);
  owned_selection chords;
  sds_name chord;
  sds_point c1, c2, c3, c4, hit;
  if (chords.select("C", "LWPOLYLINE", "truss bchord,truss tchord,truss hchord", up, down) == RTNORM &&
      chords.at(0, chord) && get_entity_corners(chord, c1, c2, c3, c4) == RTNORM &&
      (sds_inters(up, down, c1, c3, 1, hit) == RTNORM || sds_inters(up, down, c2, c4, 1, hit) == RTNORM)) {
    copy_point(hit, pick);
    pick[2] = 0;
    return true;
  }
  sds_prompt("\nSorry...No chord members found...\n");
  return false;
}

void truss_asupport::draw_symbol() {
  const double r = 0.8 * details.text_size;
  std::vector<double> legs;  // degrees; 999 returns to the pick
  if (support_type == "0")
    legs = {999, 240, 300, 999, 30, 330};
  else if (support_type == "1")
    legs = {999, 240, 300};
  else if (support_type == "2")
    legs = {999, 150, 210};
  else
    return;
  sds_point points[6];
  for (std::size_t i = 0; i < legs.size(); ++i) {
    if (legs[i] == 999)
      copy_point(pick, points[i]);
    else
      moved(pick, radians(legs[i]), r, points[i]);
  }
  sds_name made;
  if (make_outline(points, static_cast<int>(legs.size()), "Support_point", 3, made)) {
    set_xdata_text(made, "zt_support", restraint_code(support_type));
    say_support_carries_no_vertical_load(restraint_code(support_type), pick[0], pick[1]);
  }
}

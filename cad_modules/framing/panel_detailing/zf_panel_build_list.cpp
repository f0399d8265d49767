// The panel list of the detailing dialog: which panels of the selection are listed, their line
// texts and their order.
#include <algorithm>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/geometry_arithmetic.h"
#include "common/geometry/member_geometry.h"
#include "common/host_sysvars.h"
#include "common/records/kept_records.h"
#include "common/text/text_functions.h"
#include "common/views/reference_views.h"
#include "detail_helpers.h"
#include "framing/panel_detailing/zf_panel_build.h"
#include "framing/panel_detailing/zf_panel_truck.h"

namespace {

// A frame's record by the one rule: one given twice (or kept empty) is refused naming the entity,
// never read as its first copy; empty when the entity has none.
kept_record build_list_record(const sds_name ent, const char* app) {
  return read_kept_record(ent, app, describe_entity(ent, "the frame"), record_need::optional);
}

std::string kind_text(const std::string& kind) {
  if (kind == "L") return "Load Bearing";
  if (kind == "N") return "Non Load Bearing";
  if (kind == "S") return "Structural";
  return {};
}

std::string ordering_key(const std::string& number) {
  const std::string padded = "000000000" + number;
  return padded.substr(padded.size() - 7);
}

// The key and display text from the first of the code, beam and ceiling records the entity has.
void line_texts(const sds_name ent, std::string& key, std::string& text) {
  key.clear();
  text.clear();
  if (const kept_record code = build_list_record(ent, "panel code"); code.present) {
    const std::string number = code.field(6, "label number");
    const kept_record load = build_list_record(ent, "panel load");
    key = ordering_key(number);
    text = code.field(5, "label") + number + "   " + kind_text(load.present ? load.field(1, "support type") : "");
  } else if (const kept_record beam = build_list_record(ent, "panel beam"); beam.present) {
    const std::string number = beam.field(7, "label number");
    key = ordering_key(number);
    text = beam.field(14, "label") + number + "   Webbed Beam";
  } else if (const kept_record ceiling = build_list_record(ent, "panel ceiling"); ceiling.present) {
    const std::string number = ceiling.field(13, "label number");
    key = ordering_key(number);
    text = ceiling.field(7, "label") + number + "   Ceiling Panel";
  }
}

bool strictly_inside(const sds_point p, const sds_point ll, const sds_point ur) {
  return p[0] > ll[0] && p[0] < ur[0] && p[1] > ll[1] && p[1] < ur[1];
}

}  // namespace

int correct_panel_orientation(const sds_name ent) {
  sds_point c1, c2, c3, c4;
  if (get_entity_corners(ent, c1, c2, c3, c4) != RTNORM) return RTNORM;
  if (points_anticlockwise(c1, c2, c4)) return RTNORM;
  set_entity_point(ent, c3, 10);
  set_entity_point(ent, c4, 11);
  set_entity_point(ent, c1, 12);
  set_entity_point(ent, c2, 13);
  sds_prompt("\nPanel Orientation Corrected...\n");
  return RTNORM;
}

bool find_view_rectangle(sds_point lower_left, sds_point upper_right) {
  sds_point centre_now;
  get_sysvar_point("viewctr", centre_now);
  std::vector<std::string> names;
  fill_view_names(names);
  bool found = false;
  for (const std::string& name : names) {
    sds_name view;
    if (sds_tblobjname("VIEW", name.c_str(), view) != RTNORM) break;
    sds_point c;
    double height = 0, width = 0;
    get_entity_point(view, c, 10);
    get_entity_real(view, height, 40);
    get_entity_real(view, width, 41);
    lower_left[0] = c[0] - width / 2;
    lower_left[1] = c[1] - height / 2;
    upper_right[0] = c[0] + width / 2;
    upper_right[1] = c[1] + height / 2;
    found = true;
    if (strictly_inside(centre_now, lower_left, upper_right)) break;
  }
  return found;
}

std::vector<zf_panel_build::panel_line> zf_panel_build::collect_panel_lines(const std::string& filter) {
  const kept_record filters = built_record(filter, "panel filter");
  const auto off = [&](int field) { return filters.field(field, "filter") == "0"; };
  const bool view_only = filters.field(6, "view only") == "1";
  sds_point ll = {0, 0, 0}, ur = {0, 0, 0};
  const bool have_view = view_only && find_view_rectangle(ll, ur);
  std::vector<panel_line> lines;
  for (long i = 0; i < selection_length; ++i) {
    sds_name ent;
    if (sds_ssname(selection, i, ent) != RTNORM) continue;
    int passed = 0;
    if (const kept_record load = build_list_record(ent, "panel load"); load.present) {
      correct_panel_orientation(ent);
      const std::string kind = load.field(1, "support type");
      if ((kind == "L" && off(0)) || (kind == "S" && off(1)) || (kind == "N" && off(2))) ++passed;
    }
    if (const kept_record beam = build_list_record(ent, "panel beam"); beam.present) {
      correct_panel_orientation(ent);
      if (beam.field(5, "profile") == "Webbed" && off(4)) ++passed;
    }
    if (build_list_record(ent, "panel ceiling").text.size() > 10 && off(3)) ++passed;
    if (passed == 0) continue;
    if (view_only) {
      sds_point p;
      if (!have_view || get_entity_point(ent, p, 10) != RTNORM || !strictly_inside(p, ll, ur)) continue;
    }
    panel_line line;
    line_texts(ent, line.key, line.text);
    line.failed = has_xdata(ent, "Panel Failed");
    lines.insert(lines.end(), passed, line);
  }
  // Ordered by the whole line text: the number key first, then the display text.
  std::vector<std::string> sorted;
  for (const panel_line& l : lines) sorted.push_back(l.key + " \"" + l.text + "\" " + (l.failed ? "1" : "0"));
  sort_string_array(sorted);
  if (filters.field(10, "truck order") == "1") zf_panel_truck().order_by_stacks(sorted);
  std::vector<panel_line> out;
  for (const std::string& t : sorted) {
    const kept_record row = built_record(t, "panel list line");
    out.push_back({row.field(0, "key"), row.field(1, "text"), row.field(2, "failed") == "1"});
  }
  return out;
}

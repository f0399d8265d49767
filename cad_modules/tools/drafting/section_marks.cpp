#include "section_marks.h"

#include <algorithm>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/host_sysvars.h"
#include "common/records/kept_records.h"
#include "common/text/text_functions.h"
#include "common/views/reference_views.h"
#include "drafting_helpers.h"

namespace section_marks {

namespace {

constexpr double kPi = 3.14159265358979323846;

double text_height() {
  double h = 2.5;
  get_sysvar_real("dimtxt", h);
  return h;
}

// One end of the mark at e, its stub along the line towards the other end, its arrow pointing in
// the viewing direction, the label beyond the arrow.
void draw_end(const sds_point e, const sds_point other, double viewing, double h, const std::string& label, int index) {
  sds_point r, t, s, at;
  const double along = sds_angle(e, other);
  sds_polar(e, along, 1.5 * h, r);
  sds_polar(r, along, 3 * h, t);
  sds_polar(e, viewing, 3 * h, s);
  sds_polar(s, viewing, 1.5 * h, at);
  set_sysvar_real("plinewid", 0);
  sds_command(RTSTR, "pline", RTPOINT, t, RTPOINT, e, RTPOINT, s, RTPOINT, r, RTSTR, "", 0);
  set_last_entity_properties("section", "continuous", 200);
  drafting::text("m", at, 1.5 * h, label);
  set_last_entity_properties("section", "continuous", 200);
  set_xdata_on_last_entity("sm_index", format_integer(index + 1, 2, 0));
}

}  // namespace

int next_section_index() {
  int index = 0;
  sds_resbuf* filter = sds_buildlist(RTDXF0, "text", -3, 1001, "sm_index", 0);
  sds_name ss;
  if (sds_ssget("X", nullptr, nullptr, filter, ss) == RTNORM) {
    for (const auto& e : drafting::entities_of(ss)) {
      const sds_name ent = {e[0], e[1]};
      const double kept =
          read_kept_number(ent, "sm_index", describe_entity(ent, "the section mark"), record_need::optional, {0, 1e9});
      index = std::max(index, static_cast<int>(kept));
    }
    sds_ssfree(ss);
  }
  sds_relrb(filter);
  return index;
}

const std::vector<std::string>& grid_labels() {
  static const std::vector<std::string> labels = [] {
    std::vector<std::string> v;
    for (char c = 'A'; c <= 'Z'; ++c) v.emplace_back(1, c);
    for (int i = 1; i <= 26; ++i) v.push_back(std::to_string(i));
    return v;
  }();
  return labels;
}

// Past the last label ("AZ") there is no letter for another section: the user is told and
// nothing is drawn.
void run_sm() {
  sds_redraw(nullptr, 1);
  int orthomode = 0;
  get_sysvar_integer("orthomode", orthomode);
  set_sysvar_integer("orthomode", 1);
  const double h = text_height();
  sds_point p1, p2, m, v, f;
  bool given = sds_getpoint(nullptr, "\nSelect Starting Point for Section Mark...", p1) == RTNORM &&
               sds_getpoint(p1, "\nSelect Ending Point for Section Mark...", p2) == RTNORM;
  if (given) {
    mid_point(p1, p2, m);
    set_sysvar_integer("orthomode", 0);
    given = sds_getpoint(m, "\nSelect Direction for Viewing...", v) == RTNORM;
  }
  set_sysvar_integer("orthomode", orthomode);
  if (!given) return;
  perpendicular_foot(v, p1, p2, f);
  const double viewing = sds_angle(f, v);
  const int index = next_section_index();
  std::vector<std::string> names;
  fill_view_names(names);
  if (index >= static_cast<int>(names.size())) {
    sds_printf("\nNo Section Label Left After %s...\n", names.back().c_str());
    return;
  }
  draw_end(p1, p2, viewing, h, names[static_cast<std::size_t>(index)], index);
  draw_end(p2, p1, viewing, h, names[static_cast<std::size_t>(index)], index);
  sds_redraw(nullptr, 1);
}

void run_qgl() {
  set_osmode(33);
  sds_point s, direction;
  const bool given = sds_getpoint(nullptr, "\nSelect Start Point for Gridlines...", s) == RTNORM &&
                     sds_getpoint(s, "\nSelect Direction for Gridlines...", direction) == RTNORM;
  set_osmode(0);
  if (!given) return;
  const double a = sds_angle(s, direction);
  double l = 2.5;
  get_sysvar_real("dimtxt", l);
  char typed[512] = "";
  if (sds_getstring(1, "\nEnter Starting Index for Grid Lines...eg A or 1...", typed) != RTNORM) return;
  const std::vector<std::string>& labels = grid_labels();
  std::size_t label = static_cast<std::size_t>(find_string_in_array(labels, typed));
  if (label >= labels.size()) return;
  for (;;) {
    double distance = 0;
    if (sds_getdist(s, "\nEnter Distance to Next Grid...", &distance) != RTNORM) break;
    sds_polar(s, a, distance, s);
    sds_point e, c;
    sds_polar(s, a + kPi / 2, l, e);
    sds_polar(e, a + kPi / 2, 0.5 * l, c);
    sds_command(RTSTR, "line", RTPOINT, s, RTPOINT, e, RTSTR, "", 0);
    set_last_entity_properties("grid_line", "continuous", 2);
    sds_command(RTSTR, "circle", RTPOINT, c, RTREAL, 0.5 * l, 0);
    set_last_entity_properties("grid_line", "continuous", 2);
    drafting::text("M", c, 0.5 * l, labels[label]);
    set_last_entity_properties("grid_line", "continuous", 2);
    if (++label >= labels.size()) break;
  }
  sds_redraw(nullptr, 1);
}

}  // namespace section_marks

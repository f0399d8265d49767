// The edit of a built webbed joist's members.
#include "zj_edit.h"

#include "common/data_records.h"
#include "common/dialogs/list_dialog.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/module_frame.h"
#include "common/records/kept_records.h"
#include "floor/library/floor_system_file.h"
#include "floor/library/record_fields.h"
#include "floor/takeoff/sheet_drawing.h"
#include "floor/takeoff/zj_update_all.h"

zj_edit::~zj_edit() {
  if (members[0] || members[1]) sds_ssfree(members);
}

void zj_edit::run_jem() {
  zj_edit edit;
  edit.run();
  sds_redraw(nullptr, 1);
}

void zj_edit::run() {
  sds_prompt("\nSelect Members to Edit...");
  sds_resbuf* filter = sds_buildlist(RTDXF0, "trace", -3, 1001, joist_app::members, 0);
  const int status = cancel_fails(sds_ssget(nullptr, nullptr, nullptr, filter, members));
  sds_relrb(filter);
  if (status != RTNORM) {
    members[0] = members[1] = 0;
    return fail_selection(status, "\nNo webbed joist members were selected: nothing was edited...\n");
  }
  read_sections();
  std::string chosen;
  if (choose_from_list(section_names, chosen, current_section) != 1 || chosen.size() < 2) return fail_command();
  chosen_section = chosen;
  for (std::size_t i = 0; i < section_names.size(); ++i)
    if (section_names[i] == chosen) {
      chosen_line = section_lines[i];
      break;
    }
  apply_section(chosen_line);
  // The sheet of the picked joist, found by the border around its first member.
  sds_name first;
  sds_point start, end, middle;
  sds_ssname(members, 0, first);
  get_trace_centre_line(first, start, end, middle);
  zj_update_all sheet;
  sheet.update_sheet_at(middle);
}

void zj_edit::read_sections() {
  sds_name first;
  if (sds_ssname(members, 0, first) != RTNORM) return;
  // The picked joist's own record names its floor system.
  const std::string entity = describe_entity(first, "the picked joist member");
  system = read_kept_record(first, joist_app::beam_data, entity).field(wbeam_field::system, "system");
  current_section.clear();
  for (const char* app : {joist_app::web, joist_app::end_web, joist_app::top_chord, joist_app::bottom_chord}) {
    const kept_record section = read_kept_record(first, app, entity, record_need::optional);
    if (section.present) current_section = section.field(section_field::name, "section");
    if (!current_section.empty()) break;
  }
  section_names.clear();
  section_lines.clear();
  for (const std::string& line : read_system_file(system).lines) {
    if (line.compare(0, 10, "PROPERTIES") != 0) continue;
    section_lines.push_back(line);
    section_names.push_back(
        floor_record(line, "the floor system \"" + system + "\"").field(section_field::name, "name"));
  }
}

void zj_edit::apply_section(const std::string& line) {
  const kept_record section = floor_record(line, "the picked joist's floor system");
  const double w = section.number(section_field::width, "width", kNotNegative);
  const std::string colour = section.field(section_field::colour, "colour");
  long n = 0;
  sds_sslength(members, &n);
  for (long i = 0; i < n; ++i) {
    sds_name m;
    sds_point c1, c2, c3, c4;
    if (sds_ssname(members, i, m) != RTNORM || get_entity_corners(m, c1, c2, c3, c4) != RTNORM) continue;
    if (has_xdata(m, joist_app::web)) {
      // About the centre line: each end's corners half the width either side of its middle.
      sds_point a, b, n1, n2, n3, n4;
      get_member_end_points(m, a, b);
      sds_polar(a, sds_angle(c2, c1), w / 2, n1);
      sds_polar(a, sds_angle(n1, c2), w / 2, n2);
      sds_polar(b, sds_angle(c4, c3), w / 2, n3);
      sds_polar(b, sds_angle(n3, c4), w / 2, n4);
      set_entity_point(m, n1, 10);
      set_entity_point(m, n2, 11);
      set_entity_point(m, n3, 12);
      set_entity_point(m, n4, 13);
      set_xdata_text(m, joist_app::web, line);
    } else {
      // From the c1-c3 edge.
      sds_point n2, n4;
      sds_polar(c1, sds_angle(c1, c2), w, n2);
      sds_polar(c3, sds_angle(c3, c4), w, n4);
      set_entity_point(m, n2, 11);
      set_entity_point(m, n4, 13);
      for (const char* app : {joist_app::end_web, joist_app::bottom_chord, joist_app::top_chord})
        if (has_xdata(m, app)) set_xdata_text(m, app, line);
    }
    set_entity_colour_code(m, colour);
  }
}

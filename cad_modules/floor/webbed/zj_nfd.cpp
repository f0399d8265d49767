// The webbed-joist design exchange.
#include "zj_nfd.h"

#include "common/data_records.h"
#include "common/files/module_files.h"
#include "common/files/report_line_files.h"
#include "common/module_frame.h"
#include "common/records/job_data.h"
#include "common/records/kept_records.h"
#include "common/text/text_functions.h"
#include "common/text/text_helpers.h"
#include "floor/library/floor_system_file.h"
#include "floor/library/record_fields.h"
#include "floor/takeoff/zj_update_border.h"
#include "host/sds.h"
#include "zj_build.h"

namespace {

bool view_record(int number, sds_name out) {
  return sds_tblobjname("VIEW", format_integer(number, 2, 0).c_str(), out) == RTNORM;
}

}  // namespace

void zj_nfd::run_jjd() {
  zj_nfd exchange;
  exchange.run();
  sds_redraw(nullptr, 1);
}

bool zj_nfd::advance_page() {
  sds_resbuf value;
  page = sds_getvar("USERI2", &value) == RTNORM && value.restype == RTSHORT ? value.resval.rint + 1 : 1;
  value.restype = RTSHORT;
  value.resval.rint = static_cast<short>(page);
  sds_setvar("USERI2", &value);
  sds_name view;
  return view_record(page, view) && sds_command(RTSTR, "view", RTSTR, "r", RTSHORT, page, 0) == RTNORM;
}

void zj_nfd::attach_points(const std::vector<std::string>& points) {
  sds_name view;
  if (!view_record(page, view)) return;
  int k = 1;
  for (const std::string& line : points)
    if (record_keyword(line) == mark) set_xdata_text(view, mark + "-" + format_integer(k++, 2, 0), line);
}

void zj_nfd::run() {
  zj_build build;
  std::vector<std::string> lines, points;
  read_module_lines(temp_file_path("zeltfloor_data.txt"), lines);
  stamp_module_versions();
  bool paged = false;
  for (const std::string& line : lines) {
    if (line.size() <= 10) continue;
    const kept_record joist = kept_record_of(line, "webbed beam", "the floor data \"zeltfloor_data.txt\"");
    if (joist.field_count() <= wbeam_field::kind || joist.field(wbeam_field::kind, "kind") != "Webbed Joist") continue;
    const std::string line_mark = trimmed(joist.field(wbeam_field::mark, "mark"));
    paged = true;
    if (!advance_page()) {
      not_detailed.push_back(line_mark + " (no page " + format_integer(page, 2, 0) + ")");
      continue;
    }
    if (!build.build(line)) {
      not_detailed.push_back(line_mark + " (" + build.refusal + ")");
      continue;
    }
    mark = line_mark;
    points.clear();
    read_module_lines(temp_file_path("zeltfloor_points.txt"), points);
    attach_points(points);
  }
  // With no joist line no page was taken: no page is removed and no border renumbered.
  if (paged) {
    sds_name after;
    if (view_record(page + 1, after))
      sds_command(RTSTR, "view", RTSTR, "d", RTSTR, format_integer(page + 1, 2, 0).c_str(), 0);
    zj_update_border border;
    border.view_count = page;
    border.run();
  }
  if (!not_detailed.empty()) {
    std::string names;
    for (const std::string& n : not_detailed) names += (names.empty() ? "" : ", ") + n;
    sds_printf("\nSorry...these webbed joists were not detailed: %s...\n", names.c_str());
    fail_command();
    return;
  }
  if (!paged) {
    sds_printf("\nThe take-off's data file %s holds no webbed joists: nothing was detailed...\n",
               temp_file_path("zeltfloor_data.txt").c_str());
    fail_command();
    return;
  }
  sds_prompt("\nFloor Beam Detailing Complete...");
}

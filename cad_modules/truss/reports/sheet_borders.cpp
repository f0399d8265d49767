// The detailed truss sheets of the sheet reports.
#include "truss/reports/sheet_borders.h"

#include <memory>
#include <numbers>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "host/sds.h"
#include "truss/editing/truss_status_marks.h"

int select_sheet_borders(owned_selection& borders) {
  resbuf_owner filter(sds_buildlist(2, "bor7", 0), sds_relrb);
  sds_prompt("\nSelect Borders for Selection or Return for Global Selection...\n");
  int status = borders.select_with(nullptr, filter.get());
  if (status != RTNORM && status != RTCAN) status = borders.select_with("X", filter.get());
  return status;
}

void for_each_sheet(owned_selection& borders, const sheet_visit& visit) {
  sds_name border;
  for (long i = 0; borders.at(i, border); ++i) {
    sds_point p = {0, 0, 0}, q;
    double scale = 1;
    get_entity_point(border, p, 10);
    get_entity_real(border, scale, 42);
    sds_polar(p, 35.39 * std::numbers::pi / 180, 16315.0 * scale, q);
    int trusses = 1;
    std::string label;
    find_truss_label(p, q, trusses, label);
    visit(p, q, label, trusses);
  }
}

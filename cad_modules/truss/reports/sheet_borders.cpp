// The detailed truss sheets of the sheet reports.
#include "truss/reports/sheet_borders.h"
#include "common/module_frame.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <numbers>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "host/sds.h"
#include "truss/editing/truss_status_marks.h"
#include "truss/reports/report_helpers.h"

int select_sheet_borders(owned_selection& borders) {
  resbuf_owner filter(sds_buildlist(2, "bor7", 0), sds_relrb);
  sds_prompt("\nSelect Borders for Selection or Return for Global Selection...\n");
  int status = cancel_fails(borders.select_with(nullptr, filter.get()));
  if (status != RTNORM && status != RTCAN) status = borders.select_with("X", filter.get());
  return status;
}

int select_usage_sheets(owned_selection& borders) {
  resbuf_owner filter(sds_buildlist(-4, "<OR", 2, "bor7", -4, "<AND", RTDXF0, "LWPOLYLINE", -3, 1001, "takeoff data",
                                    -4, "AND>", -4, "OR>", 0),
                      sds_relrb);
  sds_prompt("\nSelect Borders for Selection or Return for Global Selection...\n");
  int status = cancel_fails(borders.select_with(nullptr, filter.get()));
  if (status != RTNORM && status != RTCAN) status = borders.select_with("X", filter.get());
  return status;
}

const char* const kBuilderMemberApps = "truss bchord,truss tchord,truss hchord,truss rchord,truss wchord";

namespace {

bool is_type(const sds_name e, const char* type) {
  std::string t;
  return get_entity_string(e, t, 0) == RTNORM && t == type;
}

}  // namespace

bool builder_member_record(const sds_name outline, std::string& record) {
  record.clear();
  for (const char* app : {"truss bchord", "truss tchord", "truss hchord", "truss rchord", "truss wchord"})
    if (truss_reports::text_kept(outline, app, record)) break;
  return !record.empty();
}

void for_each_builder_sheet(owned_selection& borders, const sheet_visit& visit) {
  sds_name border;
  for (long i = 0; borders.at(i, border); ++i) {
    std::string takeoff;
    if (!is_type(border, "LWPOLYLINE") || !truss_reports::text_kept(border, "takeoff data", takeoff)) continue;
    resbuf_owner data(sds_entget(border), sds_relrb);
    sds_point low = {0, 0, 0}, high = {0, 0, 0};
    bool any = false;
    for (const sds_resbuf* rb = data.get(); rb; rb = rb->rbnext) {
      if (rb->restype != 10) continue;
      for (int k = 0; k < 2; ++k) {
        low[k] = any ? std::min(low[k], rb->resval.rpoint[k]) : rb->resval.rpoint[k];
        high[k] = any ? std::max(high[k], rb->resval.rpoint[k]) : rb->resval.rpoint[k];
      }
      any = true;
    }
    if (!any) continue;
    // The sheet's quantity (field 24), 1 where the record leaves it out.
    const double quantity = record_field_count(takeoff) > 24
                                ? kept_record_of(takeoff, "takeoff data", describe_entity(border, "the sheet border"))
                                      .number(24, "quantity", {0, 1e6})
                                : 1;
    visit(low, high,
          kept_record_of(takeoff, "takeoff data", describe_entity(border, "the sheet border")).field(2, "label"),
          std::max(1, static_cast<int>(quantity)));
  }
}

void for_each_sheet(owned_selection& borders, const sheet_visit& visit) {
  sds_name border;
  for (long i = 0; borders.at(i, border); ++i) {
    if (!is_type(border, "INSERT")) continue;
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

// The two tables of the on-page lists: one polyline frame and a set of texts each, tagged so that
// the next run erases them, and grouped once written. Rows are 1.75 text heights high.
#include <memory>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/host_sysvars.h"
#include "common/records/kept_records.h"
#include "common/text/number_text.h"
#include "common/text/text_functions.h"
#include "truss/editing/zt_onpage_list.h"

namespace {

constexpr const char* kCutList = "zt_cut_list";
constexpr const char* kPartList = "zt_part_list";

void at(sds_point p, double x, double y) {
  p[0] = x;
  p[1] = y;
  p[2] = 0;
}

}  // namespace

void zt_onpage_list::table_text(const sds_point p, const char* justification, const std::string& text,
                                const char* app) {
  if (sds_command(RTSTR, "text", RTSTR, justification, RTPOINT, p, RTREAL, text_height, RTSTR, "0", RTSTR, text.c_str(),
                  0) != RTNORM)
    return;
  add_last_entity_to_selection(created_);
  set_xdata_on_last_entity(app, "1");
}

void zt_onpage_list::frame(const std::vector<const double*>& points, const char* app) {
  set_sysvar_real("plinewid", 0);
  resbuf_owner args(sds_buildlist(RTSTR, "polyline", 0), sds_relrb);
  sds_resbuf* last = args.get();
  for (const double* p : points) {
    sds_resbuf* rb = sds_newrb(RTPOINT);
    rb->resval.rpoint[0] = p[0];
    rb->resval.rpoint[1] = p[1];
    rb->resval.rpoint[2] = 0;
    last = last->rbnext = rb;
  }
  last->rbnext = sds_buildlist(RTSTR, "", 0);
  if (sds_cmd(args.get()) != RTNORM) return;
  add_last_entity_to_selection(created_);
  set_xdata_on_last_entity(app, "1");
}

void zt_onpage_list::cutting_list_table() {
  free_selection(created_);
  const double row = 1.75 * text_height;
  const double right = corner_b[0], top = corner_b[1], left = right - 4000;
  const double bottom = top - row * (static_cast<double>(row_keys.size()) + 1), header = top - row;
  sds_point tr, tl, bl, br, hr, hl, d1t, d1b, d2t, d2b, d3t, d3b;
  at(tr, right, top);
  at(tl, left, top);
  at(bl, left, bottom);
  at(br, right, bottom);
  at(hr, right, header);
  at(hl, left, header);
  at(d1t, left + 1300, header);
  at(d1b, left + 1300, bottom);
  at(d2t, left + 3000, header);
  at(d2b, left + 3000, bottom);
  at(d3t, left + 3300, header);
  at(d3b, left + 3300, bottom);
  frame({tr, tl, bl, br, tr, hr, hl, d1t, d1b, d2b, d2t, d3t, d3b, d3t, hr}, kCutList);
  sds_point title, mark, material, quantity, length;
  at(title, left + 2000, top - row / 2);
  const double first = header - row / 2;
  at(mark, left + 25, first);
  at(material, left + 1325, first);
  at(quantity, left + 3275, first);
  at(length, left + 3975, first);
  table_text(title, "m", "%%uTruss Materials Summary", kCutList);
  for (const std::string& r : row_keys) {
    const kept_record listed = kept_record_of(r, "list row", "the cutting list");
    table_text(mark, "ml", listed.field(0, "mark"), kCutList);
    table_text(material, "ml", listed.field(1, "material"), kCutList);
    table_text(quantity, "mr", listed.field(3, "quantity"), kCutList);
    table_text(length, "mr", format_real(listed.number(2, "length"), 2, 0), kCutList);
    for (double* p : {mark, material, quantity, length}) p[1] -= row;
  }
  table_text(mark, "ml", "Truss Weight = " + format_real(truss_weight, 2, 1) + "kg", kCutList);
  group_selection(created_);
}

void zt_onpage_list::parts_table() {
  free_selection(created_);
  const double row = 1.75 * text_height;
  const double left = corner_a[0], top = corner_b[1], right = left + 2300;
  const double bottom = top - row * (static_cast<double>(row_keys.size()) + 1), header = top - row;
  sds_point tl, tr, br, bl, hl, hr, dt, db;
  at(tl, left, top);
  at(tr, right, top);
  at(br, right, bottom);
  at(bl, left, bottom);
  at(hl, left, header);
  at(hr, right, header);
  at(dt, left + 1800, header);
  at(db, left + 1800, bottom);
  frame({tl, tr, br, bl, tl, hl, hr, dt, db}, kPartList);
  sds_point title, name, quantity;
  at(title, left + 1150, top - row / 2);
  at(name, left + 25, header - row / 2);
  at(quantity, right - 25, header - row / 2);
  table_text(title, "m", "%%uTruss Parts Summary", kPartList);
  for (std::size_t i = 0; i < row_keys.size(); ++i) {
    table_text(name, "ml", row_keys[i], kPartList);
    set_xdata_on_last_entity(
        kPartList, "\"" + row_keys[i] + "\" " + row_quantities[i] + " " + format_integer(truss_quantity, 2, 0));
    table_text(quantity, "mr", row_quantities[i], kPartList);
    name[1] -= row;
    quantity[1] -= row;
  }
  group_selection(created_);
}

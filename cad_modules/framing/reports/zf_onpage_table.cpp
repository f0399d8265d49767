// The on-page table framework: sheet items, location prompt, frame, title, row grid and group.
#include "zf_onpage_table.h"

#include <array>
#include <memory>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/host_sysvars.h"
#include "common/module_frame.h"
#include "common/registry_key.h"
#include "common/views/view_helpers.h"
#include "report_helpers.h"

namespace {

struct prompt_setting {
  const char* key;
  const char* prompt;
  const char* keywords;
};

prompt_setting setting_of(zf_onpage_table::prompt_group group) {
  switch (group) {
    case zf_onpage_table::prompt_group::design:
      return {"POD align", "Select Location for Report...Left, Center, Right < ", "L C R"};
    case zf_onpage_table::prompt_group::summary:
      return {"POS align", "Select Location for Report...Left, Center, Right < ", "L C R"};
    default: return {"Onpage align", "Select Location for Report...Left, Centre, Right < ", "L R C"};
  }
}

void snap_for(const std::string& align) { set_osmode(align == "C" ? 2 : 1); }

}  // namespace

zf_onpage_table::zf_onpage_table() {
  sds_ssadd(nullptr, nullptr, items_);
  sds_ssadd(nullptr, nullptr, created_);
}

zf_onpage_table::~zf_onpage_table() {
  sds_ssfree(items_);
  if (created_[0] || created_[1]) sds_ssfree(created_);
}

void zf_onpage_table::read_units() {
  get_sysvar_real("dimtxt", th_);
  get_drawing_units(factor_, lunits_, luprec_);
}

int zf_onpage_table::select_items(const char* types, const char* apps) {
  // A table that finds nothing says what it looked for and fails: an empty page says nothing.
  const std::string looked_for = std::string(" (") + types + " carrying " + apps + ")";
  resbuf_owner filter(sds_buildlist(RTDXF0, types, -3, 1001, apps, 0), sds_relrb);
  sds_name found;
  if (sds_ssget("X", nullptr, nullptr, filter.get(), found) != RTNORM) {
    sds_prompt(("\nNo items for the table in the drawing" + looked_for + "...\n").c_str());
    fail_command();
    return RTERROR;
  }
  sds_point low, high;
  std::string page;
  if (find_page_view_at_centre(low, high, page) != RTNORM) {
    sds_prompt(
        "\nNo page in view: the table goes on the page (a saved view) that holds the centre of the view, and no "
        "saved view does. Save the page with the view command (view, W, a name, two corners) and zoom to it...\n");
    sds_ssfree(found);
    fail_command();
    return RTERROR;
  }
  long n = 0;
  sds_sslength(found, &n);
  for (long i = 0; i < n; ++i) {
    sds_name ent;
    sds_point p;
    sds_ssname(found, i, ent);
    if (get_entity_point(ent, p, 10) != RTNORM) continue;
    if (low[0] < p[0] && p[0] < high[0] && low[1] < p[1] && p[1] < high[1]) sds_ssadd(ent, items_, items_);
  }
  sds_ssfree(found);
  sds_sslength(items_, &item_count_);
  if (item_count_ > 0) return RTNORM;
  sds_prompt(("\nNo items for the table on page " + page + looked_for + "...\n").c_str());
  fail_command();
  return RTERROR;
}

int zf_onpage_table::pick_location(prompt_group group) {
  const prompt_setting s = setting_of(group);
  const bool summary = group != prompt_group::onpage;
  if (summary) set_osmode(1);
  align_ = "L";
  read_setting("Zeltwall", s.key, align_);
  sds_initget(0, s.keywords);
  snap_for(align_);
  int rc = cancel_fails(sds_getpoint(nullptr, (s.prompt + align_ + " >...").c_str(), pick_));
  if (rc == RTKWORD) {
    char keyword[512] = {0};
    sds_getinput(keyword);
    align_ = keyword;
    snap_for(align_);
    if (!summary) write_setting("Zeltwall", s.key, align_);
    rc = cancel_fails(sds_getpoint(nullptr, ("Select Location for Report...< " + align_ + " >...").c_str(), pick_));
  }
  set_osmode(0);
  if (summary) write_setting("Zeltwall", s.key, align_);
  return rc;
}

void zf_onpage_table::draw_frame(double width, std::size_t rows, bool grid, double col1, double col2,
                                 const std::string& title) {
  if (align_ == "R") pick_[0] -= width;
  if (align_ == "C") pick_[0] -= width / 2;
  left_ = pick_[0];
  const double top = pick_[1], sep = top - 1.75 * th_, bottom = sep - static_cast<double>(rows) * row_height_;
  const double right = left_ + width, b12 = left_ + col1, b23 = left_ + col1 + col2;
  std::vector<std::array<double, 2>> v = {{left_, top}, {right, top}, {right, bottom}, {left_, bottom},
                                          {left_, top}, {left_, sep}, {right, sep}};
  if (grid) {
    v.push_back({b23, sep});
    v.push_back({b23, bottom});
    v.push_back({b12, bottom});
    v.push_back({b12, sep});
  }
  resbuf_owner list(sds_buildlist(RTDXF0, "LWPOLYLINE", 8, "report", 62, 41, 100, "AcDbEntity", 100, "AcDbPolyline", 90,
                                  static_cast<int>(v.size()), 70, 0, 0),
                    sds_relrb);
  sds_resbuf* tail = list.get();
  while (tail->rbnext) tail = tail->rbnext;
  for (const auto& p : v) {
    sds_resbuf* rb = sds_newrb(10);
    rb->resval.rpoint[0] = p[0];
    rb->resval.rpoint[1] = p[1];
    rb->resval.rpoint[2] = 0;
    tail->rbnext = rb;
    tail = rb;
  }
  if (sds_entmake(list.get()) == RTNORM) add_last_entity_to_selection(created_);
  sds_point centre = {left_ + width / 2, top - 1.75 * th_ / 2, 0};
  add_text(1, centre, title);
  row_y_ = sep - row_height_ / 2;
}

void zf_onpage_table::add_left(double edge, const std::string& text) {
  sds_point at = {left_ + edge + margin_, row_y_, 0};
  add_text(0, at, text);
}

void zf_onpage_table::add_right(double edge, const std::string& text) {
  sds_point at = {left_ + edge - margin_, row_y_, 0};
  add_text(2, at, text);
}

void zf_onpage_table::add_text(int alignment, const sds_point at, const std::string& text) {
  resbuf_owner list(sds_buildlist(RTDXF0, "TEXT", 8, "report", 62, 41, 10, at, 11, at, 40, th_, 1, text.c_str(), 72,
                                  alignment, 73, 2, 0),
                    sds_relrb);
  if (sds_entmake(list.get()) == RTNORM) add_last_entity_to_selection(created_);
}

void zf_onpage_table::group_created() { group_selection(created_); }

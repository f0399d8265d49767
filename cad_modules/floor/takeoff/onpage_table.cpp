// The on-page table builder.
#include "onpage_table.h"

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/host_sysvars.h"
#include "common/module_frame.h"
#include "common/registry_key.h"
#include "floor/takeoff/sheet_drawing.h"

namespace {

constexpr double kTitleBand = 2.22, kRowPitch = 1.666;

}  // namespace

int select_report_entities(const char* types, const char* apps, const char* prompt, sds_name out) {
  sds_resbuf* filter = sds_buildlist(RTDXF0, types, -3, 1001, apps, 0);
  sds_printf("%s", prompt);
  int status = cancel_fails(sds_ssget(nullptr, nullptr, nullptr, filter, out));
  if (status != RTNORM && status != RTCAN) status = sds_ssget("X", nullptr, nullptr, filter, out);
  sds_relrb(filter);
  return status;
}

int ask_table_location(const char* setting, sds_point at, std::string& alignment) {
  set_osmode(1);
  if (!read_setting("Zeltfloor", setting, alignment)) alignment = "L";
  sds_initget(0, "L R");
  std::string prompt = "Select Location for Report...Left, Right < " + alignment + " >...";
  int status = cancel_fails(sds_getpoint(nullptr, prompt.c_str(), at));
  if (status == RTKWORD) {
    char keyword[512] = {};
    sds_getinput(keyword);
    alignment = keyword;
    prompt = "Select Location for Report...< " + alignment + " >...";
    status = cancel_fails(sds_getpoint(nullptr, prompt.c_str(), at));
  }
  set_osmode(0);
  write_setting("Zeltfloor", setting, alignment);
  return status;
}

onpage_table::onpage_table(double text_height, std::vector<onpage_column> columns, int rows, const sds_point picked,
                           const std::string& alignment, bool end_at_first_column)
    : h_(text_height), columns_(std::move(columns)), rows_(rows), end_at_first_column_(end_at_first_column) {
  top_left_[0] = picked[0];
  top_left_[1] = picked[1];
  top_left_[2] = picked[2];
  if (alignment == "R") top_left_[0] -= width();
}

onpage_table::~onpage_table() {
  if (made_[0] != 0 || made_[1] != 0) sds_ssfree(made_);
}

double onpage_table::width() const { return x_of_line(columns_.size()) - top_left_[0]; }

double onpage_table::x_of_line(std::size_t line) const {
  double x = top_left_[0];
  for (std::size_t i = 0; i < line && i < columns_.size(); ++i) x += columns_[i].width * h_;
  return x;
}

void onpage_table::draw_frame(const std::string& title) {
  const double top = top_left_[1], title_line = top - kTitleBand * h_, bottom = title_line - kRowPitch * h_ * rows_;
  const double left = top_left_[0], right = x_of_line(columns_.size());
  // Round the box, down the left edge to the title line, then up and down the column lines in turn
  // and along the title line back.
  std::vector<sheet_point> p = {{left, top},    {right, top}, {right, bottom},
                                {left, bottom}, {left, top},  {left, title_line}};
  bool at_bottom = false;
  for (std::size_t line = 1; line < columns_.size(); ++line) {
    const double x = x_of_line(line);
    p.push_back({x, at_bottom ? bottom : title_line});
    p.push_back({x, at_bottom ? title_line : bottom});
    at_bottom = !at_bottom;
  }
  if (at_bottom) p.push_back({right, bottom});
  p.push_back({right, title_line});
  p.push_back(end_at_first_column_ && columns_.size() > 1 ? sheet_point{x_of_line(1), title_line}
                                                          : sheet_point{left, title_line});
  if (draw_polyline(p, false)) add_last_entity_to_selection(made_);
  const sds_point middle = {(left + right) / 2, (top + title_line) / 2, top_left_[2]};
  if (draw_text("m", middle, h_, "0", "%%u" + title)) add_last_entity_to_selection(made_);
}

void onpage_table::text(std::size_t column, int row, const std::string& text, const char* app,
                        const std::string& data) {
  if (column >= columns_.size()) return;
  const bool right = columns_[column].right_aligned;
  const double x = right ? x_of_line(column + 1) - h_ / 1.8 : x_of_line(column) + h_ / 1.8;
  const double y = top_left_[1] - kTitleBand * h_ - h_ / 1.11 - kRowPitch * h_ * row;
  const sds_point at = {x, y, top_left_[2]};
  if (!draw_text(right ? "mr" : "ml", at, h_, "0", text)) return;
  if (app) set_xdata_on_last_entity(app, data);
  add_last_entity_to_selection(made_);
}

void onpage_table::group() { group_selection(made_); }

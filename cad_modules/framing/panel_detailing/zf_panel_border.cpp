// The sheet frame of a panel build: grid position, size, outline, view and title texts.
#include "zf_panel_border.h"
#include "detail_helpers.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/host_sysvars.h"
#include "common/records/kept_records.h"
#include "common/text/text_functions.h"

namespace {

constexpr double kGap = 500;          // between sheets and columns, millimetres
constexpr int kSheetsPerColumn = 10;  // a new column after every tenth sheet
constexpr double kAspect = 0.707;     // sheet height over width

std::string whole_count(int n) { return format_integer(n, 2, 0); }

}  // namespace

void zf_panel_border::start_build() {
  sheet = 0;
  lower_left[0] = lower_left[1] = 0;
  column_width = 0;
}

void zf_panel_border::next_sheet() {
  if (sheet != 0) advance_sheet_origin();
  ++sheet;
  size_sheet();
  draw_sheet_outline();
  make_sheet_view();
  draw_title_texts();
  place_panel_origin();
}

void zf_panel_border::advance_sheet_origin() {
  lower_left[1] = upper_right[1] + kGap * factor;
  if (sheet % kSheetsPerColumn != 0) return;
  lower_left[0] += column_width + kGap * factor;
  column_width = 0;
  lower_left[1] = 0;
}

void zf_panel_border::size_sheet() {
  const double margin = factor == 1.0 ? 750 : 1200;
  const double across = std::max(std::max(margin + length, height / kAspect), 2000.0);
  const double h0 = across * 125 / 15000;
  const double x = std::max(margin + length, 2000.0) + 40 * h0;
  const double y = std::max(height, 2000.0) + 43 * h0;
  const double z = std::max(x, y / kAspect);
  upper_right[0] = lower_left[0] + z * factor;
  upper_right[1] = lower_left[1] + kAspect * z * factor;
  text_height = h0 * factor;
  column_width = std::max(column_width, z * factor);
}

void zf_panel_border::draw_sheet_outline() {
  const double x0 = lower_left[0], y0 = lower_left[1], r = upper_right[0], t = upper_right[1];
  const double strip = y0 + 3 * text_height;
  sds_point v[7] = {{x0, y0, 0}, {x0, t, 0}, {r, t, 0}, {r, y0, 0}, {x0, y0, 0}, {x0, strip, 0}, {r, strip, 0}};
  resbuf_owner list(sds_buildlist(RTDXF0, "LWPOLYLINE", 8, "Border", 90, 7, 10, v[0], 10, v[1], 10, v[2], 10, v[3], 10,
                                  v[4], 10, v[5], 10, v[6], 62, 2, 0),
                    sds_relrb);
  if (sds_entmake(list.get()) == RTNORM) set_xdata_on_last_entity("detail border", whole_count(sheet));
}

void zf_panel_border::make_sheet_view() {
  std::string space;
  get_sysvar_string("ctab", space);
  std::transform(space.begin(), space.end(), space.begin(), [](unsigned char c) { return std::toupper(c); });
  const int paper = space != "MODEL" ? 1 : 0;
  const std::string name = whole_count(sheet);
  sds_point centre = {(lower_left[0] + upper_right[0]) / 2, (lower_left[1] + upper_right[1]) / 2, 0};
  const double view_height = upper_right[1] - lower_left[1] + 50 * factor;
  const double view_width = upper_right[0] - lower_left[0] + 50 * factor;
  resbuf_owner list(
      sds_buildlist(RTDXF0, "VIEW", 2, name.c_str(), 70, paper, 10, centre, 40, view_height, 41, view_width, 0),
      sds_relrb);
  sds_entmake(list.get());
  sds_name view;
  if (sds_tblobjname("VIEW", name.c_str(), view) == RTNORM) set_xdata_real(view, "detail text", text_height);
  sds_command(RTSTR, "view", RTSTR, "r", RTSTR, name.c_str(), 0);
}

void zf_panel_border::draw_title_texts() {
  const double x0 = lower_left[0], r = upper_right[0], w = r - x0, h = text_height;
  std::string drawing;
  get_sysvar_string("dwgname", drawing);
  drawing = drawing.size() >= 4 ? drawing.substr(0, drawing.size() - 4) : std::string();
  // The job details the build made: company, client and job, then their placeholders.
  // No job details (a border drawn outside a build) leave the title texts empty.
  const kept_record details =
      job_record.empty() ? kept_record{} : kept_record_of(job_record, "job details", "the panel drawing's job details");
  const std::string company = details.present ? details.field(0, "company") : std::string(),
                    client = details.present ? details.field(1, "client") : std::string(),
                    job = details.present ? details.field(2, "job") : std::string();
  add_title_text(company, x0 + h, 0, "bor7_company", company);
  add_title_text("View " + whole_count(sheet) + " of " + whole_count(total), x0 + w / 4, 0, "bor7_view",
                 whole_count(sheet));
  add_title_text("Dwg " + drawing, x0 + w / 2, 2, "bor7_dwg", drawing);
  add_title_text("Client " + client, x0 + w / 2 + 5 * h, 0, "bor7_client", client);
  add_title_text("Job " + job, r - h, 2, "bor7_job", job);
  group_selection(titles_);
}

void zf_panel_border::add_title_text(const std::string& text, double x, int justification, const char* app,
                                     const std::string& record) {
  sds_point at = {x, lower_left[1] + 1.5 * text_height, 0};
  resbuf_owner list(sds_buildlist(RTDXF0, "TEXT", 8, "border_text", 10, at, 11, at, 40, 1.25 * text_height, 1,
                                  text.c_str(), 62, 2, 72, justification, 73, 2, 0),
                    sds_relrb);
  if (sds_entmake(list.get()) != RTNORM) return;
  add_last_entity_to_selection(titles_);
  set_xdata_on_last_entity(app, record);
}

void zf_panel_border::place_panel_origin() {
  const double y0 = lower_left[1], t = upper_right[1], h = text_height;
  origin[0] = lower_left[0] + 20 * h;
  origin[1] = y0 + 3 * h + (t - y0 - 3 * h - factor * height) / 2;
  origin[2] = 0;
}

// The panel detailing dialog's preview, bill of materials and usage report.
#include <algorithm>

#include "common/data_records.h"
#include "common/text/text_functions.h"
#include "common/text/unit_texts.h"
#include "detail_helpers.h"
#include "framing/panel_detailing/zf_panel_build_dialog.h"
#include "framing/reports/zf_usage.h"
#include "gui/canvas/DeviceContext.h"

namespace {

constexpr double kMinimumZoom = 0.05, kZoomOut = 0.15, kZoomIn = 0.075;
constexpr int kMaterialColumns = 5;

}  // namespace

void zf_panel_build_dialog::connect_preview() {
  gui::TControl& preview = control(kPreview);
  preview.OnPaint = [this](gui::TControl&, gui::TCanvas& canvas) { draw_preview(canvas); };
  preview.OnMouseUp = [this](gui::TControl&, gui::TMouseButton button, gui::TShiftState, int x, int y) {
    if (button == gui::TMouseButton::mbLeft) on_preview_click(x, y);
  };
  preview.OnMouseWheel = [this](gui::TControl& c, gui::TShiftState, int delta, gui::TPoint pos) {
    if (!c.ClientRect().Contains(pos) || control(kPageTabs).ItemIndex() != 0) return false;
    if (delta > 1) zoom_preview(zoom_ + kZoomOut, pos);
    if (delta < 1) zoom_preview(zoom_ - kZoomIn, pos);
    return true;
  };
  preview.OnDblClick = [this](gui::TControl&) { zoom_preview(1.0, {}); };
  on_user(kUsage, notification::clicked, [this] { run_usage_report(); });
  // A tab control reports a new tab as a change, not as a click.
  control(kPageTabs).OnChange = [this](gui::TControl& tabs) { show_page(tabs.ItemIndex()); };
}

// Page 0 shows the preview, page 1 the bill of materials; the tab row shows which.
void zf_panel_build_dialog::show_page(int page) {
  gui::TControl& tabs = control(kPageTabs);
  tabs.SetItemIndex(page);
  tabs.SetActivePageIndex(page);
  control(kPreview).SetVisible(page != 1);
  control(kMaterials).SetVisible(page == 1);
  show_current_page();
}

void zf_panel_build_dialog::show_current_page() {
  if (control(kPageTabs).ItemIndex() == 1)
    fill_material_list();
  else
    control(kPreview).Invalidate();
}

// The area's margins leave room for the section marks below the panel and the texts around it;
// s is the larger of the two ratios, so the whole panel fits and sits in the middle.
zf_panel_build::preview_mapping zf_panel_build_dialog::fit_preview() {
  const gui::TRect r = control(kPreview).ClientRect();
  const int mx = build_.unit_factor == 1.0 ? 150 : 215, my = build_.unit_factor == 1.0 ? 200 : 265;
  const double length = build_.panel.length, height = std::max(build_.panel.h1, build_.panel.h2);
  zf_panel_build::preview_mapping m;
  m.z = zoom_;
  m.s = 0;  // no room inside the margins: nothing to map
  if (r.Width() <= mx || r.Height() <= my) return m;
  m.s = std::max(length / (r.Width() - mx), height / (r.Height() - my));
  m.ox = (truncate_to_int(m.s * r.Width()) - length) / 2;
  m.oy = (truncate_to_int(m.s * r.Height()) - height) / 2;
  return m;
}

// One pixel is s x z logical units on both axes: the panel keeps its shape, and a picked point
// maps back through the same numbers.
void zf_panel_build_dialog::draw_preview(gui::TCanvas& canvas) {
  const gui::TRect r = control(kPreview).ClientRect();
  canvas.Brush.Color = gui::clBlack;
  canvas.Brush.Style = gui::TBrushStyle::bsSolid;
  canvas.FillRect(r);
  const int mx = build_.unit_factor == 1.0 ? 150 : 215, my = build_.unit_factor == 1.0 ? 200 : 265;
  const int vx = r.Width() - mx, vy = r.Height() - my;
  if (control(kList).ItemCount() == 0 || vx <= 0 || vy <= 0) return;
  const zf_panel_build::preview_mapping m = fit_preview();
  if (!(m.s > 0)) return;
  gui::TDeviceContext dc(canvas);
  dc.SetMapMode(gui::TMapMode::Anisotropic);
  dc.SetViewportExt(vx, vy);
  dc.SetWindowExt(std::max(1, truncate_to_int(m.s * vx * m.z)), -std::max(1, truncate_to_int(m.s * vy * m.z)));
  dc.SetViewportOrg(r.Left + zoom_shift_.X, r.Bottom + zoom_shift_.Y);
  canvas.IntersectClipRect(r);
  build_.paint_panel(dc, m, list_.get_line_text(control(kList).ItemIndex()));
}

// The point under the pointer stays where it was at zoom 1.
void zf_panel_build_dialog::zoom_preview(double z, gui::TPoint cursor) {
  zoom_ = std::max(z, kMinimumZoom);
  const gui::TRect r = control(kPreview).ClientRect();
  zoom_shift_ = {truncate_to_int(cursor.X - (cursor.X - r.Left) / zoom_) - r.Left,
                 truncate_to_int((r.Bottom - cursor.Y) / zoom_ + cursor.Y) - r.Bottom};
  control(kPreview).Invalidate();
}

void zf_panel_build_dialog::preview_to_panel(gui::TPoint p, double& x, double& y) {
  const zf_panel_build::preview_mapping m = fit_preview();
  const gui::TRect r = control(kPreview).ClientRect();
  x = m.s * m.z * (p.X - (r.Left + zoom_shift_.X)) - m.ox;
  y = m.s * m.z * ((r.Bottom + zoom_shift_.Y) - p.Y) - m.oy;
}

void zf_panel_build_dialog::on_preview_click(int px, int py) {
  double x = 0, y = 0, length = 0;
  std::string material;
  if (!(fit_preview().s > 0)) return;
  preview_to_panel({px, py}, x, y);
  if (!build_.find_member_at(x, y, material, length)) return;
  tip_.show_tip(build_.member_tip_text(material, length), control(kPreview).ClientToScreen({px, py}));
}

// Bill of materials.

void zf_panel_build_dialog::insert_material_columns() {
  gui::TControl& list = control(kMaterials);
  const gui::TAlignment left = gui::TAlignment::taLeftJustify, right = gui::TAlignment::taRightJustify;
  list.AddColumn("Usage", 50, left);
  list.AddColumn("Material", 50, left);
  list.AddColumn("Qty", 50, right);
  list.AddColumn("Length", 50, right);
  list.AddColumn("Weight", 50, right);
}

void zf_panel_build_dialog::size_material_columns() {
  gui::TControl& list = control(kMaterials);
  if (static_cast<int>(list.ListColumns().size()) < kMaterialColumns) return;
  const int w = list.Width(), u = (w - 20) / 10;
  const int widths[kMaterialColumns] = {2 * u, 3 * u, u, 2 * u, w - 8 * u - 20};
  for (int c = 0; c < kMaterialColumns; ++c) list.SetColumnWidth(c, widths[c]);
}

void zf_panel_build_dialog::fill_material_list() {
  gui::TControl& list = control(kMaterials);
  const bool metric = build_.unit_factor == 1.0;
  const std::vector<std::string> members = build_.collect_member_lines();
  list.ClearItems();
  double total = 0;
  for (const std::string& line : members) {
    const kept_record row = built_record(line, "bill of materials line");
    const std::string length = row.field(2, "length"), quantity = row.field(4, "quantity");
    double weight = listed_number(line, 2, "the bill of materials line") *
                    listed_number(line, 3, "the bill of materials line") * 0.001 *
                    listed_number(line, 4, "the bill of materials line");
    if (!metric) weight /= kKilogramsPerPound;
    total += weight;
    list.AddListItem(row.field(0, "member"),
                     {row.field(1, "material"), quantity,
                      format_length_text(length, build_.units_mode, build_.precision), format_real(weight, 2, 3)});
  }
  list.AddListItem(" ");
  list.AddListItem(" ", {"", "", metric ? "Total Weight (kg)" : "Total Weight (lbs)", format_real(total, 2, 3)});
  list.AddListItem(" ");
  list.AddListItem(" ");
  for (const std::string& line : build_.collect_part_lines()) {
    const kept_record row = built_record(line, "part line");
    list.AddListItem(row.field(0, "part"), {"", row.field(1, "quantity")});
  }
}

// Usage report.

// Every selected panel's members and parts, each as often as its line's quantity. The current
// line's panel is laid out again afterwards, so the preview and the bill of materials go on
// showing the panel the list shows, at its own quantity.
void zf_panel_build_dialog::run_usage_report() {
  zf_usage usage;
  usage_report& report = usage.report();
  report.member_rows.clear();
  report.part_records.clear();
  gui::TControl& list = control(kList);
  for (int i = 0; i < list.ItemCount(); ++i) {
    if (!list.ItemSelected(i)) continue;
    const std::string line = list_.get_line_text(i),
                      name = built_record(line, "panel list line").field(0, "panel name");
    build_.load_panel(name);
    const int q = zf_panel_build::line_quantity(line);
    build_.panel.panel_quantity = q;
    build_.add_usage_lines(name, q, report.member_rows, report.part_records);
  }
  usage.run_with_supplied_rows();
  const int current = list.ItemIndex();
  if (current >= 0) build_.load_panel(list_.get_line_text(current));
  show_current_page();
}

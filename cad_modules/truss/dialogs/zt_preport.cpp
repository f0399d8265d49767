// The analysis report window.
#include "zt_preport.h"

#include "common/files/report_line_files.h"
#include "common/printing/print_surfaces.h"
#include "common/records/job_data.h"
#include "common/registry_key.h"
#include "common/text/text_functions.h"
#include "gui/Backend.h"
#include "gui/Cursors.h"
#include "gui/Dialogs.h"
#include "host/sds.h"
#include "truss/dialogs/dialog_units.h"
#include "truss/support/trussoutput_fields.h"

using gui::TControl;
using gui::TControlKind;

void show_analysis_report() {
  auto dialog = gui::CreateForm<zt_preport>();
  dialog->DoModal();
}

zt_preport::zt_preport() : module_dialog("zt_preport") {
  SetCaption("Zelt Series Software");
  const gui::TDialogUnits& du = truss_dialog_units();
  du.Apply(*this, 500, 206);
  SetBorderStyle(gui::TBorderStyle::bsSizeable);
  du.Place(add_control(TControlKind::TabControl, kTabs), 7, 6, 373, 27);
  du.Place(add_control(TControlKind::ComboBox, kDiagramList), 385, 5, 109, 12).SetVisible(false);
  du.Place(add_control(TControlKind::ComboBox, kCaseList), 385, 19, 109, 12);
  du.Place(add_control(TControlKind::ListView, kTable), 7, 32, 486, 158);
  du.Place(add_control(TControlKind::PaintBox, kPanel), 7, 32, 486, 158).SetVisible(false);
  du.Place(add_control(TControlKind::Label, kStatus, "Truss Name"), 8, 191, 485, 8);
  du.Place(add_control(TControlKind::CheckBox, kHideText, "Hide Member Text"), 409, 52, 74, 10);
  bind_control(kHideText, [this](TControl& c) { hide_text_box.attach(c); });

  TControl& bar = add_control(TControlKind::MainMenu, -1);
  TControl& printing = add_control(TControlKind::MenuItem, -1, "Printing", &bar);
  auto item = [&](int id, const char* caption, std::function<void()> run) {
    add_control(TControlKind::MenuItem, id, caption, &printing);
    on_user(id, notification::clicked, std::move(run));
  };
  item(kPrintText, "Print Curent Text", [this] { on_print_current_text(); });
  item(kPrintCaseText, "Print Load Case Text", [this] { on_print_case_text(); });
  add_control(TControlKind::MenuItem, -1, "-", &printing);
  item(kPrintDwg, "Print Current Dwg", [this] { print_drawings(1); });
  item(kPrintCaseDwgs, "Print Load Case Dwgs", [this] { print_drawings(2); });
  item(kPrintSummary, "Print Truss Summary", [this] { print_drawings(3); });
  add_control(TControlKind::MenuItem, -1, "-", &printing);
  // "Exit" closes the window as its close box does.
  item(kExit, "Exit", [this] { EndDialog(kCancel); });

  on_user(kTabs, notification::selection_changed, [this] {
    const gui::TScreenCursorScope wait(gui::crHourGlass);
    select_page(current_tab());
    if (current_tab() == kLineDiagram) show_diagram();
  });
  on_user(kCaseList, notification::selection_changed, [this] {
    const gui::TScreenCursorScope wait(gui::crHourGlass);
    on_case_change();
  });
  on_user(kDiagramList, notification::selection_changed, [this] {
    const gui::TScreenCursorScope wait(gui::crHourGlass);
    diagram_kind = std::max(0, control(kDiagramList).ItemIndex());
    show_diagram();
  });
  on_user(kHideText, notification::clicked, [this] {
    hide_member_text = !hide_member_text;
    show_diagram();
  });
  control(kPanel).OnPaint = [this](TControl&, gui::TCanvas& canvas) {
    if (current_tab() == kLineDiagram && layout_ready) draw_panel(canvas);
  };
  OnResize = [this](TControl&) { OnSize(ClientWidth(), ClientHeight()); };
}

bool zt_preport::OnInitDialog() {
  module_dialog::OnInitDialog();  // the caption, and the check box's colours attached
  // A window gets its first size message as it is made, before this: it arms the layout, so the
  // diagram paints from the first paint on and the next size lays the window out.
  if (!layout_ready) OnSize(ClientWidth(), ClientHeight());
  hide_member_text = false, diagram_kind = 0, column_count = 0;
  report.current_case = 0;
  report.job_record = build_job_details();
  report.read_results(temp_file_path(trussoutput::kFileName));
  report.find_critical_case();
  fill_case_lists();
  insert_page_tabs();
  select_critical_case();
  update_status_text();
  control(kTable).SetRowSelect(true);
  // White on the black panel it stands over.
  hide_text_box.set_text_colour(gui::RGB(255, 255, 255));
  SetWindowState(gui::TWindowState::wsMaximized);
  show_diagram();
  return true;
}

void zt_preport::fill_case_lists() {
  TControl& cases = control(kCaseList);
  cases.ClearItems();
  for (int n = 1; n <= report.case_count; ++n) cases.AddItem(report.case_entry(n));
  TControl& kinds = control(kDiagramList);
  kinds.ClearItems();
  for (const char* k : analysis_diagram::kKindNames) kinds.AddItem(k);
  kinds.SetItemIndex(0);
}

void zt_preport::insert_page_tabs() {
  TControl& tabs = control(kTabs);
  tabs.ClearItems();
  for (const char* name : analysis_report::kPageNames) tabs.AddItem(name);
}

// With no load case above 0 the first load case is shown, so that every page has one.
void zt_preport::select_critical_case() {
  report.current_case = report.start_case();
  if (report.case_count > 0) control(kCaseList).SetItemIndex(report.current_case);
  control(kTabs).SetItemIndex(kLineDiagram);
  control(kTabs).SetActivePageIndex(kLineDiagram);
}

void zt_preport::update_status_text() { control(kStatus).SetCaption(report.status_text()); }

int zt_preport::current_tab() const { return control(kTabs).ActivePageIndex(); }

void zt_preport::OnSize(int cx, int cy) {
  if (layout_ready) {
    TControl& table = control(kTable);
    table.SetBounds(table.Left(), table.Top(), cx - 25, cy - table.Top() - 30);
    control(kPanel).SetBounds(table.Left(), table.Top(), cx - 25, cy - table.Top() - 30);
    size_columns();
    auto move = [&](int id, int x, int y) {
      TControl& c = control(id);
      c.SetBounds(x, y, c.Width(), c.Height());
    };
    move(kCaseList, cx - 175, 31);
    move(kDiagramList, cx - 175, 8);
    move(kHideText, cx - 175, 61);
    move(kStatus, 10, cy - 25);
  }
  layout_ready = true;
}

void zt_preport::set_table_visible(bool table) {
  control(kTable).SetVisible(table);
  control(kPanel).SetVisible(!table);
  control(kDiagramList).SetVisible(!table);
  control(kHideText).SetVisible(!table);
}

void zt_preport::reset_table() {
  set_table_visible(true);
  TControl& table = control(kTable);
  for (int k = 0; k < column_count; ++k) table.DeleteColumn(0);
}

void zt_preport::size_columns() {
  if (column_count < 1) return;
  const int w = static_cast<int>((ClientWidth() - 26) / (2.0 * column_count - 0.5));
  TControl& table = control(kTable);
  for (int k = 0; k < column_count && k < static_cast<int>(table.ListColumns().size()); ++k)
    table.SetColumnWidth(k, static_cast<std::int16_t>(k == 0 ? w : 2 * w));
}

void zt_preport::select_page(int page) {
  control(kTabs).SetItemIndex(page);
  control(kTabs).SetActivePageIndex(page);
  if (page < 0 || page >= analysis_report::kPages) return;
  reset_table();
  column_count = report.column_count(page);
  TControl& table = control(kTable);
  for (const std::string& heading : report.page_headings(page)) table.AddColumn(heading);
  size_columns();
  table.ClearItems();
  for (std::vector<std::string> row : report.page_rows(page)) {
    const std::string first = row.empty() ? std::string() : row.front();
    if (!row.empty()) row.erase(row.begin());
    table.AddListItem(first, std::move(row));
  }
}

void zt_preport::show_diagram() {
  set_table_visible(false);
  control(kHideText).SetEnabled(diagram_kind == 0);
  control(kPanel).Invalidate();
}

void zt_preport::draw_panel(gui::TCanvas& canvas) {
  gui::TDeviceContext dc(canvas);
  diagram.case_text = report.case_count > 0 ? report.case_entry(report.current_case + 1) : std::string();
  diagram.kind_text = analysis_diagram::kKindNames[std::clamp(diagram_kind, 0, analysis_diagram::kKinds - 1)];
  try {
    diagram.draw_line_diagram(dc, control(kPanel).ClientRect(), diagram_kind, hide_member_text);
  } catch (const std::invalid_argument& e) {
    // The window stays open; the drawing stops where the results fail it.
    sds_printf("\n%s...\n", e.what());
  }
}

void zt_preport::on_case_change() {
  report.current_case = std::max(0, control(kCaseList).ItemIndex());
  const int tab = current_tab();
  if (tab == kLineDiagram)
    show_diagram();
  else if (tab != 2 && tab != 3)
    select_page(tab);
  update_status_text();
}

void zt_preport::print_text_report(const std::function<std::vector<std::string>()>& pages) {
  report_printer printer;
  if (printer.open_printer("", 1) != 0) return;
  printer.set_margins(-1, 45, 25, 25);
  printer.set_line_spacing(1);
  printer.set_page_callback(print_page_footer);
  printer.start_document();
  printer.start_page();
  std::vector<std::string> lines = report.report_header_lines();
  for (const std::string& l : pages()) lines.push_back(l);
  analysis_report::print_text_lines(printer, lines);
  printer.end_page();
  printer.end_document();
}

void zt_preport::on_print_current_text() {
  const int tab = current_tab();
  if (tab < 0 || tab >= analysis_report::kPages) return;
  print_text_report([&] { return report.page_lines(tab); });
}

void zt_preport::on_print_case_text() {
  print_text_report([&] {
    std::vector<std::string> lines;
    for (int page = 0; page < analysis_report::kPages; ++page) {
      select_page(page);
      for (const std::string& l : report.page_lines(page)) lines.push_back(l);
      lines.insert(lines.end(), {"XA", " "});
    }
    return lines;
  });
  select_page(0);
}

void zt_preport::print_drawings(int what) {
  if (current_tab() != kLineDiagram) return;
  const gui::TPageOrientation orientation =
      what == 3 ? gui::TPageOrientation::Portrait : gui::TPageOrientation::Landscape;
  gui::TPrintRequest request;
  request.Landscape = what != 3;
  if (!gui::ExecutePrintDialog(request)) return;
  gui::IBackend* session = &gui::Backend();
  std::unique_ptr<print_surface> surface = make_chosen_surface("Truss Analysis", orientation);
  if (!surface) return;
  const int saved_kind = diagram_kind;
  std::string error;
  try {
    diagram.collect_member_extents();
    diagram.case_text = report.case_count > 0 ? report.case_entry(report.current_case + 1) : std::string();
    const int dpi = std::max(1, surface->pixels_per_inch());
    auto page = [&](const std::function<void(gui::TDeviceContext&)>& draw) {
      if (!surface->start_page()) return;
      gui::TDeviceContext dc(surface->canvas(), dpi, true);
      diagram.map_to_page(surface->page_width(), surface->page_height(), dpi);
      draw(dc);
      surface->end_page();
    };
    if (what == 3) {
      page([&](gui::TDeviceContext& dc) { diagram.print_summary_page(dc); });
    } else if (what == 1) {
      diagram.kind_text = analysis_diagram::kKindNames[std::clamp(diagram_kind, 0, analysis_diagram::kKinds - 1)];
      page([&](gui::TDeviceContext& dc) { diagram.print_diagram_page(dc, diagram_kind, ""); });
    } else {
      for (int kind = 0; kind < analysis_diagram::kKinds; ++kind) {
        diagram_kind = kind;
        diagram.kind_text = analysis_diagram::kKindNames[kind];
        page(
            [&](gui::TDeviceContext& dc) { diagram.print_diagram_page(dc, kind, analysis_diagram::kKindNames[kind]); });
      }
    }
    surface->end_document();
  } catch (const std::exception& e) {
    error = e.what();
  }
  diagram_kind = saved_kind;
  // A page that failed leaves the job unfinished: it is given up and the printer let go before
  // the reason is told.
  surface.reset();
  // Painting the pages may have started the toolkit, which makes itself the dialogs' back-end.
  gui::SetBackend(session);
  if (!error.empty()) gui::MessageBox(error, get_dialog_title(), gui::MB_OK | gui::MB_ICONSTOP);
}

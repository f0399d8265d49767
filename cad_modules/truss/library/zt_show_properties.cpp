// The section properties display.
#include "truss/library/zt_show_properties.h"

#include <utility>

#include "common/data_records.h"
#include "common/registry_key.h"
#include "common/report/report_printer.h"
#include "common/text/text_functions.h"
#include "common/text/text_helpers.h"
#include "truss/library/da6_library.h"

namespace {

constexpr const char* kLabels[] = {"Name",
                                   "Shape",
                                   "Gross Feed",
                                   "Gross Area",
                                   "Mass",
                                   "Centroid Left",
                                   "Centroid Top",
                                   "Second Moment Ixx",
                                   "Second Moment Iyy",
                                   "Polar Gyration rx",
                                   "Polar Gyration ry",
                                   "Shear Centre xo",
                                   "Shear Centre yo",
                                   "Polar Radius Gyration ro1",
                                   "Torsion Constant J",
                                   "Warping Constant Iw",
                                   "Section Modulus Zx",
                                   "Section Modulus Zy",
                                   "Monosymmetry bx",
                                   "Monosymmetry by",
                                   "Simple Area",
                                   "Simple Ixx",
                                   "Simple Iyy"};

}  // namespace

zt_show_properties::zt_show_properties(std::string main, std::string combined)
    : module_dialog("zt_show_properties"), main_record(std::move(main)), combined_record(std::move(combined)) {
  SetCaption("Zelt Series Software");
  SetClientSize(400, 442);  // the menu bar takes the top 22
  gui::TControl& bar = add_control(gui::TControlKind::MainMenu, -1);
  gui::TControl& options = add_control(gui::TControlKind::MenuItem, -1, "Options", &bar);
  add_control(gui::TControlKind::MenuItem, kPrintReport, "Print Report", &options);
  add_control(gui::TControlKind::MenuItem, kExportTxt, "Export Txt", &options);  // offered, does nothing
  on_user(kPrintReport, notification::clicked, [this] { print_report(); });
  add_control(gui::TControlKind::GroupBox, -1, "Calculated Properties").SetBounds(8, 28, 384, 406);
  gui::TControl& tree = add_control(gui::TControlKind::TreeView, kTree).SetBounds(18, 48, 364, 376);
  gui::TFont font = tree.Font();
  font.Name = "Courier New";
  font.SetSize(9);
  tree.SetFont(font);
}

std::string zt_show_properties::field_text(const std::string& record, int n) {
  // The properties shown run as far as the calculator's answer does: a field past it shows empty.
  const std::string text = later_word(record, n);
  if (n < 2 || text.empty()) return text;
  // A field that is no number is shown as the record holds it, never as its leading digits.
  return shown_number(text, [](double x) { return format_real(x, 2, x > 1000 ? 0 : x > 100 ? 2 : 3); });
}

std::string zt_show_properties::display_line(const std::string& label, const std::string& text) {
  std::string value = text, padded;
  pad_left(padded, value, kLineWidth - static_cast<int>(label.size()));
  return label + padded;
}

bool zt_show_properties::OnInitDialog() {
  module_dialog::OnInitDialog();
  main_lines.clear();
  combined_lines.clear();
  labels.assign(std::begin(kLabels), std::end(kLabels));
  gui::TControl& tree = control(kTree);
  tree.Root().Clear();
  gui::TTreeNode& main = tree.Root().Add("Main Section");
  gui::TTreeNode& combined = tree.Root().Add("Combined Section");
  for (std::size_t i = 0; i < labels.size(); ++i) {
    combined_lines.push_back(display_line(labels[i], field_text(combined_record, static_cast<int>(i))));
    combined.Add(combined_lines.back());
  }
  for (std::size_t i = 0; i < labels.size(); ++i) {
    main_lines.push_back(display_line(labels[i], field_text(main_record, static_cast<int>(i))));
    main.Add(main_lines.back());
  }
  main.Expanded = combined.Expanded = true;
  tree.TreeChanged();
  return true;
}

void zt_show_properties::print_report() {
  const std::string title = get_dialog_title() + " Sectional Properties";
  report_printer printer;
  if (printer.open_printer("", 1) != 0) return;
  printer.start_document();
  const int normal = printer.add_font("Courier", 10, 16), large = printer.add_font("Courier", 12, 16);
  printer.set_margins(25, 50, 50, 50);
  printer.set_line_spacing(1);
  printer.set_page_callback(print_page_footer);
  printer.start_page();
  printer.select_font_style(large, 1);
  printer.print_line(large, title, 0, 0);
  printer.select_font_style(normal, 0);
  for (const auto& [heading, lines] :
       {std::pair{"   Main Section", &main_lines}, {"   Combined Section", &combined_lines}}) {
    printer.print_line(normal, "", 0, 0);
    printer.print_line(normal, heading, 0, 0);
    for (const std::string& l : *lines) printer.print_line(normal, "      " + l, 0, 0);
  }
  printer.end_page();
  printer.end_document();
}

void show_section_properties(const std::string& main, const std::string& combined) {
  auto dialog = gui::CreateForm<zt_show_properties>(main, combined);
  dialog->DoModal();
}

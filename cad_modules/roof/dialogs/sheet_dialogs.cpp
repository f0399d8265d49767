#include "sheet_dialogs.h"

#include <cmath>

#include <cstdlib>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/host_sysvars.h"
#include "common/module_frame.h"
#include "common/records/job_data.h"
#include "common/registry_key.h"
#include "common/text/number_text.h"
#include "common/text/text_functions.h"
#include "gui/DialogUnits.h"
#include "gui/Dialogs.h"
#include "roof/drafting/revisions.h"
#include "roof/model/list_chooser.h"

namespace zeltroof {

using gui::TControlKind;

namespace {

gui::TDialogUnits dialog_units() {
  gui::TFont font;
  font.Name = "MS Sans Serif";
  font.SetSize(8);
  return gui::TDialogUnits(font);
}

std::string layer_zero_version(const char* app) { return job_text(app); }

void version_box(const std::string& text) {
  gui::MessageBox(text, get_dialog_title(),
                  gui::MB_OK | gui::MB_ICONQUESTION | gui::MB_TOPMOST | gui::MB_SETFOREGROUND);
}

}  // namespace

// ---- borders ----

zr_borders::zr_borders(border_values v) : module_dialog("zr_borders"), values(std::move(v)) {
  const gui::TDialogUnits du = dialog_units();
  du.Apply(*this, 330, 222);
  du.Place(add_control(TControlKind::GroupBox, -1, "Drawing Sheet Setup"), 7, 3, 316, 190);
  struct field {
    int id;
    const char* label;
    int x, y;
    bool combo;
  };
  const field fields[] = {{kCompany, "Company", 14, 18, true},
                          {kDrafter, "Drawn By", 14, 36, true},
                          {kDelivery, "Delivery /Checked", 14, 54, false},
                          {kJob, "Job Number", 14, 72, false},
                          {kClient, "Line 1", 14, 90, false},
                          {kAddress, "Line 2", 14, 108, false},
                          {kAddress1, "Line 3", 14, 126, false},
                          {kAddress2, "Line 4", 14, 144, false},
                          {kSheet, "Sheet Size", 172, 18, true},
                          {kBorder, "Border", 172, 36, false},
                          {kQuantity, "Border Qty", 172, 54, false},
                          {kScale, "Border Scale", 172, 72, false},
                          {kRows, "Number Rows", 172, 90, false}};
  for (const field& f : fields) {
    du.Place(add_control(TControlKind::Label, -1, f.label), f.x, f.y + 2, 60, 8);
    gui::TControl& c = add_control(f.combo ? TControlKind::ComboBox : TControlKind::Edit, f.id);
    du.Place(c, f.x + 62, f.y, f.combo ? 70 : 80, 12);
    if (!f.combo) {
      auto edit = std::make_unique<CReadOnlyEdit>();
      CReadOnlyEdit* e = edit.get();
      edits_.push_back(std::move(edit));
      bind_control(f.id, [e](gui::TControl& ctl) { e->attach(ctl); });
      on_user(f.id, notification::text_changed, [e] { e->show_white_blue(); });
    }
  }
  du.Place(add_control(TControlKind::Label, kAddCompany, "A"), 148, 20, 8, 8);
  du.Place(add_control(TControlKind::Label, kAddDrafter, "A"), 148, 38, 8, 8);
  du.Place(add_control(TControlKind::CheckBox, kImperial, "Use Imperial Units"), 172, 110, 100, 10);
  du.Place(add_control(TControlKind::Label, kVersions, "~"), 308, 180, 8, 8);
  du.Place(add_control(TControlKind::Button, kOk, "Insert"), 152, 200, 50, 14);
  du.Place(add_control(TControlKind::Button, kUpdate, "Update"), 212, 200, 50, 14);
  du.Place(add_control(TControlKind::Button, kCancel, "Cancel"), 272, 200, 50, 14);
  on(kUpdate, notification::clicked, [this] {
    if (!UpdateData(true) || !rows_taken()) return;
    result = kUpdate;
    EndDialog(kUpdate);
  });
  on_user(kSheet, notification::drop_down, [this] { list_sheet_sizes(); });
  on_user(kCompany, notification::drop_down, [this] { list_names(kCompany, false); });
  on_user(kDrafter, notification::drop_down, [this] { list_names(kDrafter, true); });
  on(kAddCompany, notification::clicked, [this] { append_name(false); });
  on(kAddDrafter, notification::clicked, [this] { append_name(true); });
  on(kVersions, notification::double_clicked, [this] { show_module_versions(); });
}

void zr_borders::DoDataExchange(bool save) {
  if (!save) {
    rows_ = std::to_string(values.rows);
    imperial_check_ = values.imperial == 1;
  }
  module_dialog::DoDataExchange(save);
  if (save) {
    double rows = 0;
    if (number_refusal(rows_, rows).empty() && rows >= 1 && rows <= 1e6 && rows == std::floor(rows))
      values.rows = static_cast<int>(rows);
    else
      values.rows = 0;  // refused by rows_taken()
    values.imperial = imperial_check_ ? 1 : 0;
  }
}

bool zr_borders::rows_taken() {
  if (values.rows >= 1) return true;
  sds_alert(("Sorry...The \"Number Rows\" \"" + rows_ + "\" must be a whole number of at least 1...").c_str());
  return false;
}

void zr_borders::OnOK() {
  if (!UpdateData(true) || !rows_taken()) return;
  result = kOk;
  EndDialog(kOk);
}

bool zr_borders::OnInitDialog() {
  bind_text(kCompany, values.company);
  bind_text(kDrafter, values.drafter);
  bind_text(kDelivery, values.delivery);
  bind_text(kJob, values.job);
  bind_text(kClient, values.client);
  bind_text(kAddress, values.address);
  bind_text(kAddress1, values.address1);
  bind_text(kAddress2, values.address2);
  bind_text(kSheet, values.sheet);
  bind_text(kBorder, values.border);
  bind_text(kQuantity, values.quantity);
  bind_text(kScale, values.scale);
  bind_text(kRows, rows_);
  bind_check(kImperial, imperial_check_);
  // The form layer raises no drop-down event before a list is first shown: fill them now.
  list_sheet_sizes();
  list_names(kCompany, false);
  list_names(kDrafter, true);
  module_dialog::OnInitDialog();
  return true;
}

void zr_borders::list_sheet_sizes() {
  gui::TControl& list = control(kSheet);
  const std::string text = list.Text();
  list.ClearItems();
  for (const std::string& name : sheet_size_names()) list.AddItem(name);
  list.SetText(text);
}

void zr_borders::list_names(int id, bool drafters) {
  std::vector<std::string> names;
  if (drafters)
    read_drafter_names(company_file_path(), names);
  else
    read_company_names(company_file_path(), names);
  gui::TControl& list = control(id);
  const std::string text = list.Text();
  list.ClearItems();
  for (const std::string& name : names) list.AddItem(name);
  list.SetText(text);
}

void zr_borders::append_name(bool drafter) {
  UpdateData(true);
  const bool written = drafter ? append_drafter_name(company_file_path(), values.drafter)
                               : append_company_name(company_file_path(), values.company);
  if (!written) {
    sds_prompt(("\nCould not write " + company_file_path() + "...\n").c_str());
    fail_command();
  }
  show_values();
}

void zr_borders::show_module_versions() {
  version_box("Detailed Using Framing Module Version " + layer_zero_version("zeltwall version") +
              "\nDetailed Using Flooring Module Version " + layer_zero_version("zeltfloor version") +
              "\nDetailed Using Roofing Module Version " + layer_zero_version("zeltroof version") +
              "\nDetailed Using Truss Module Version " + layer_zero_version("zelttruss version") +
              "\n\nRunning Current Version Number " + read_release_version());
}

void run_border_setup() {
  const std::vector<std::vector<long>> title_blocks = title_block_selection();
  if (!title_blocks.empty()) {
    auto editor = gui::CreateForm<zt_edit_bot7>(title_blocks);
    editor->DoModal();
  } else {
    border_values values;
    gather_border_values(values);
    auto dialog = gui::CreateForm<zr_borders>(values);
    const int answer = dialog->DoModal();
    if (answer == module_dialog::kOk) {
      sds_prompt("\nBorder Setup in Progress...Please Wait...\n");
      std::string problem;
      if (!insert_borders(dialog->values, problem)) {
        sds_alert((problem + "...\nThe borders and views are left as they were.").c_str());
        fail_command();
      }
    } else if (answer == zr_borders::kUpdate) {
      sds_prompt("\nUpdating Borders...Please Wait..\n.");
      update_borders(dialog->values);
    }
  }
  sds_command(RTSTR, "regen", 0);
  sds_redraw(nullptr, 0);
}

// ---- other modules' title blocks ----

zt_edit_bot7::zt_edit_bot7(std::vector<std::vector<long>> selection)
    : module_dialog("zt_edit_bot7"), selection_(std::move(selection)) {
  const gui::TDialogUnits du = dialog_units();
  du.Apply(*this, 220, 100);
  du.Place(add_control(TControlKind::GroupBox, -1, "Edit Client Data"), 7, 3, 206, 70);
  const int ids[] = {kCompany, kClient, kJob};
  const char* labels[] = {"Company Name", "Client Name", "Job Number"};
  for (int i = 0; i < 3; ++i) {
    du.Place(add_control(TControlKind::Label, -1, labels[i]), 14, 18 + 18 * i, 60, 8);
    du.Place(add_control(TControlKind::Edit, ids[i]), 78, 16 + 18 * i, 128, 12);
    CReadOnlyEdit* e = &edits_[i];
    bind_control(ids[i], [e](gui::TControl& c) { e->attach(c); });
    on_user(ids[i], notification::text_changed, [e] { e->show_white_blue(); });
  }
  du.Place(add_control(TControlKind::Label, kVersion, "~"), 200, 64, 8, 8);
  du.Place(add_control(TControlKind::Button, kOk, "Update"), 103, 80, 50, 14);
  du.Place(add_control(TControlKind::Button, kCancel, "Cancel"), 163, 80, 50, 14);
  on(kVersion, notification::clicked, [this] { show_module_version(); });
  data.sheets = count_sheet_views();
  load_client_data(data);
  bind_text(kCompany, data.company);
  bind_text(kClient, data.client);
  bind_text(kJob, data.job);
}

void zt_edit_bot7::OnOK() {
  if (!UpdateData(true)) return;
  EndDialog(kOk);
  get_sysvar_string("dwgname", data.drawing);
  update_title_entities(selection_, data);
  store_client_data(data);
  sds_command(RTSTR, "regen", 0);
}

void zt_edit_bot7::show_module_version() {
  version_box("Detailed Using Truss Module Version " + layer_zero_version("zelttruss version") +
              "\n\nRunning Current Version Number " + read_release_version());
}

// ---- revisions ----

zr_release::zr_release() : module_dialog("zr_release") {
  const gui::TDialogUnits du = dialog_units();
  du.Apply(*this, 240, 130);
  du.Place(add_control(TControlKind::GroupBox, -1, "Add New Release Notes"), 7, 3, 226, 100);
  du.Place(add_control(TControlKind::Memo, kNote), 14, 16, 212, 80);
  du.Place(add_control(TControlKind::Button, kOk, "Add"), 123, 110, 50, 14);
  du.Place(add_control(TControlKind::Button, kCancel, "Cancel"), 183, 110, 50, 14);
  bind_text(kNote, note);
  get_sysvar_real("dimtxt", height);
}

void zr_release::OnOK() {
  if (!UpdateData(true)) return;
  EndDialog(kOk);
  add_revision(note, height);
}

void run_revision() {
  auto dialog = gui::CreateForm<zr_release>();
  dialog->DoModal();
}

// ---- text categories ----

zr_addcat::zr_addcat() : module_dialog("zr_addcat") {
  get_drawing_units(factor_, lunits_, luprec_);
  const gui::TDialogUnits du = dialog_units();
  du.Apply(*this, 300, 180);
  du.Place(add_control(TControlKind::GroupBox, -1, "Add/Edit Text Catagory"), 7, 3, 286, 150);
  struct field {
    int id, button;
    const char* label;
    int y;
  };
  const field fields[] = {{kName, 0, "Catagory Name", 18},
                          {kFont, kChooseFont, "Font Name", 36},
                          {kAlignment, kChooseAlignment, "Alignment Method", 54},
                          {kHeight, 0, "Text Height", 72},
                          {kColour, kChooseColour, "Text Colour", 90}};
  for (const field& f : fields) {
    du.Place(add_control(TControlKind::Label, -1, f.label), 14, f.y + 2, 60, 8);
    gui::TControl& edit = du.Place(add_control(TControlKind::Edit, f.id), 76, f.y, 80, 12);
    if (f.button) {
      edit.SetReadOnly(true);
      du.Place(add_control(TControlKind::Button, f.button, "S"), 160, f.y, 14, 12);
    }
  }
  du.Place(add_control(TControlKind::CheckBox, kRotation, "Allow User to Select Rotation"), 14, 108, 150, 10);
  du.Place(add_control(TControlKind::CheckBox, kUnderline, "Under Line Text on Placement"), 14, 122, 150, 10);
  du.Place(add_control(TControlKind::CheckBox, kHeightMode, "Make Text Height Proportional"), 14, 136, 150, 10);
  du.Place(add_control(TControlKind::Label, -1, "Current Catagorys"), 186, 16, 100, 8);
  du.Place(add_control(TControlKind::ListBox, kList), 186, 28, 100, 118);
  du.Place(add_control(TControlKind::Button, kOk, "Add/Update"), 123, 160, 50, 14);
  du.Place(add_control(TControlKind::Button, kDelete, "Delete"), 183, 160, 50, 14);
  du.Place(add_control(TControlKind::Button, kCancel, "Close"), 243, 160, 50, 14);
  bind_text(kName, name_);
  bind_text(kFont, category_.font);
  bind_text(kAlignment, category_.alignment);
  bind_text(kHeight, height_);
  bind_text(kColour, colour_);
  bind_check(kRotation, rotation_);
  bind_check(kUnderline, underline_);
  bind_check(kHeightMode, height_mode_);
  bind_selected_string(kList, selected_);
  on_user(kList, notification::double_clicked, [this] { load_category(); });
  on(kDelete, notification::clicked, [this] { delete_category(); });
  on(kChooseAlignment, notification::clicked, [this] { choose_alignment(); });
  on(kChooseColour, notification::clicked, [this] { choose_colour(); });
  on(kChooseFont, notification::clicked, [this] { choose_font(); });
  reset_fields();
}

void zr_addcat::DoDataExchange(bool save) {
  if (!save) {
    height_ = format_real(category_.height_mm * factor_, lunits_, luprec_);
    colour_ = std::to_string(category_.colour);
    rotation_ = category_.rotation_choice == 1;
    underline_ = category_.underline == 1;
    height_mode_ = category_.height_mode == 1;
  }
  module_dialog::DoDataExchange(save);
  if (save) {
    double distance = 0;
    height_taken_ = sds_distof(height_.c_str(), lunits_, &distance) == RTNORM && std::isfinite(distance);
    if (height_taken_) category_.height_mm = distance / factor_;
    category_.colour = static_cast<int>(number_or_refuse(colour_, "the text category form", "colour", {0, 256}));
    category_.rotation_choice = rotation_ ? 1 : 0;
    category_.underline = underline_ ? 1 : 0;
    category_.height_mode = height_mode_ ? 1 : 0;
  }
}

bool zr_addcat::OnInitDialog() {
  module_dialog::OnInitDialog();
  load_category_list();
  return true;
}

void zr_addcat::reset_fields() {
  name_ = "Add Name Here";
  category_ = text_category{};
}

void zr_addcat::load_category_list() {
  gui::TControl& list = control(kList);
  list.ClearItems();
  std::vector<std::string> lines;
  read_company_file(company_file_path(), lines);
  std::vector<std::string> names = category_names(lines);
  sort_string_array(names);  // the list keeps its entries sorted
  for (const std::string& name : names) list.AddItem(name);
}

void zr_addcat::load_category() {
  UpdateData(true);
  name_ = selected_;
  std::vector<std::string> lines;
  read_company_file(company_file_path(), lines);
  if (const std::string why = zeltroof::load_category(find_category_record(lines, name_), category_); !why.empty()) {
    sds_alert(
        ("Sorry...The text category \"" + name_ + "\" of " + company_file_path() + " is not loaded: " + why + "...")
            .c_str());
    fail_command();
  }
  show_values();
}

namespace {

void could_not_rewrite() {
  sds_alert(("Could not rewrite " + company_file_path() + "...\nIt is left as it was.").c_str());
  fail_command();
}

}  // namespace

void zr_addcat::OnOK() {
  UpdateData(true);
  if (!acceptable_category_name(name_)) return;
  if (!height_taken_) {  // the form stays open on what was typed, and nothing is written
    sds_alert(("Sorry...The \"Text Height\" \"" + height_ + "\" is no length...").c_str());
    return;
  }
  if (!write_with_category(company_file_path(), name_, build_category_record(name_, category_))) could_not_rewrite();
  load_category_list();
  reset_fields();
  show_values();
}

void zr_addcat::delete_category() {
  UpdateData(true);
  if (name_.size() < 2) return;
  if (!write_without_category(company_file_path(), name_)) could_not_rewrite();
  load_category_list();
  reset_fields();
  show_values();
}

void zr_addcat::choose_alignment() {
  UpdateData(true);
  std::string chosen;
  if (zeltroof::choose_from_list({"Center", "Middle", "Left", "Right"}, chosen, category_.alignment) == 1 &&
      !chosen.empty())
    category_.alignment = chosen;
  show_values();
}

void zr_addcat::choose_colour() {
  UpdateData(true);
  int colour = category_.colour;
  if (choose_colour_index(colour) == RTNORM) category_.colour = colour;
  show_values();
}

void zr_addcat::choose_font() {
  UpdateData(true);
  gui::TFont font;
  font.Name = category_.font;
  if (gui::ChooseFont(font)) {
    category_.font = font.Name;
    category_.underline = (font.Style & gui::fsUnderline) ? 1 : 0;
  }
  show_values();
}

void zr_addcat::edit_categories() {
  auto dialog = gui::CreateForm<zr_addcat>();
  dialog->DoModal();
}

}  // namespace zeltroof

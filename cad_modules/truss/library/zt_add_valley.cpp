// The valley support library editor.
#include "zt_add_valley.h"

#include <algorithm>

#include "common/data_records.h"
#include "common/dialogs/list_dialog.h"
#include "common/registry_key.h"
#include "host/sds.h"
#include "truss/library/da6_library.h"
#include "truss/settings/truss_settings.h"

using gui::TControlKind;

namespace {
const da6_section kValleySection{"[VALLEY LIBRARY]", "AVAILABLE_VALLEY"};
}  // namespace

zt_add_valley::zt_add_valley() : module_dialog("zt_add_valley") {
  SetCaption("Zelt Series Software");
  SetClientSize(540, 380);
  add_control(TControlKind::GroupBox, kGroup, "Valley Support Properties").SetBounds(10, 8, 520, 324);
  const struct {
    int id;
    const char* label;
    std::string* value;
    int chooser;
  } rows[] = {{kName, "Valley Support Name", &name, 0},
              {kPartNumber, "Part Number", &part_number, 0},
              {kQuantity, "Quantity ", &quantity, 0},
              {kFixing, "Fixing Type", &fixing, kChooseFixing},
              {kFixingQuantity, "Fixing Qty per Crossing", &fixing_quantity, 0},
              {kBracket, "Bracket Type", &bracket, kChooseBracket},
              {kBracketQuantity, "Bracket Qty per Valley", &bracket_quantity, 0},
              {kMinimum, "Minimum Length", &minimum, 0},
              {kRounding, "Rounding Length", &rounding, 0}};
  int top = 30;
  for (const auto& row : rows) {
    add_control(TControlKind::Label, -1, row.label).SetBounds(22, top + 3, 150, 16);
    add_control(TControlKind::Edit, row.id).SetBounds(176, top, row.chooser ? 110 : 140, 21);
    if (row.chooser) add_control(TControlKind::Button, row.chooser, "S").SetBounds(290, top, 26, 21);
    bind_text(row.id, *row.value);
    top += 30;
  }
  add_control(TControlKind::CheckBox, kSupply, "Supply Accumulated Length").SetBounds(22, top + 2, 250, 20);
  bind_check(kSupply, supply);
  add_control(TControlKind::Label, -1, "Existing Members").SetBounds(330, 30, 190, 16);
  add_control(TControlKind::ListBox, kList).SetBounds(330, 48, 190, 272);
  add_control(TControlKind::Button, kAdd, "Add/Update").SetBounds(60, 344, 110, 25);
  add_control(TControlKind::Button, kDelete, "Delete").SetBounds(215, 344, 110, 25);
  add_control(TControlKind::Button, kCancel, "Close").SetBounds(370, 344, 110, 25);
  on_user(kDelete, notification::clicked, [this] { on_delete(); });
  on_user(kList, notification::selection_changed, [this] { on_select(); });
  on_user(kChooseFixing, notification::clicked, [this] { choose_type(fixing, fixing_choices); });
  on_user(kChooseBracket, notification::clicked, [this] { choose_type(bracket, bracket_choices); });
}

void zt_add_valley::run() {
  const int writes = data_file_writes();
  auto dialog = gui::CreateForm<zt_add_valley>();
  dialog->DoModal();
  fail_unless_written(writes);  // closed with no edit written
}

bool zt_add_valley::OnInitDialog() {
  SetCaption(get_dialog_title());
  system = zelttruss::job_system();
  control(kGroup).SetCaption("Valley Support Properties for the " + system + " Truss System");
  list_records();
  show_values();
  return true;
}

void zt_add_valley::list_records() {
  valleys.clear();
  fixing_choices = {"NONE"};
  bracket_choices = {"NONE"};
  std::vector<std::string> lines, names;
  std::string error;
  if (!list_section(system, kValleySection, valleys, error)) sds_printf("\nSorry...%s...\n", error.c_str());
  if (read_da6_lines(system, lines, error, true)) {
    for (const std::string& l : lines) {
      if (l.compare(0, 5, "SCREW") == 0)
        fixing_choices.push_back(library_field(l, zelttruss::record_keyword(l), "the valley editor", 1, "value") +
                                 "   " +
                                 library_field(l, zelttruss::record_keyword(l), "the valley editor", 2, "value"));
      if (l.compare(0, 4, "PART") == 0)
        bracket_choices.push_back(library_field(l, zelttruss::record_keyword(l), "the valley editor", 1, "value") +
                                  "   " +
                                  library_field(l, zelttruss::record_keyword(l), "the valley editor", 2, "value"));
    }
  }
  for (const std::string& v : valleys)
    names.push_back(library_field(v, zelttruss::record_keyword(v), "the valley editor", 1, "value"));
  std::sort(names.begin(), names.end());
  control(kList).SetItems(std::move(names));
}

void zt_add_valley::show_record() {
  name = entry_field(current, "VALLEY", "the valley editor", 1, "name");
  part_number = entry_field(current, "VALLEY", "the valley editor", 2, "part number");
  quantity = entry_field(current, "VALLEY", "the valley editor", 3, "quantity");
  supply = entry_field(current, "VALLEY", "the valley editor", 4, "supply") == "1";
  fixing = entry_field(current, "VALLEY", "the valley editor", 5, "fixing");
  fixing_quantity = entry_field(current, "VALLEY", "the valley editor", 6, "fixing quantity");
  bracket = entry_field(current, "VALLEY", "the valley editor", 7, "bracket");
  bracket_quantity = entry_field(current, "VALLEY", "the valley editor", 8, "bracket quantity");
  minimum = entry_field(current, "VALLEY", "the valley editor", 9, "minimum");
  rounding = entry_field(current, "VALLEY", "the valley editor", 10, "rounding");
}

void zt_add_valley::clear_fields() {
  name = part_number = quantity = fixing = fixing_quantity = bracket = bracket_quantity = minimum = rounding = "";
}

std::string zt_add_valley::compose_record() const {
  return "AVAILABLE_VALLEY \"" + name + "\" \"" + part_number + "\" " + quantity + " " + (supply ? "1" : "0") + " " +
         fixing + " " + fixing_quantity + " " + bracket + " " + bracket_quantity + " " + minimum + " " + rounding;
}

// A one-word field holding a blank, or a quote in a quoted one, would shift every later field.
int zt_add_valley::validate() {
  bool incomplete = false;
  for (const std::string* t : {&quantity, &fixing, &fixing_quantity, &bracket, &bracket_quantity, &minimum, &rounding})
    incomplete = incomplete || t->empty() || !later_word(*t, 1).empty() || t->find('"') != std::string::npos;
  for (const std::string* t : {&name, &part_number})
    incomplete = incomplete || t->empty() || t->find('"') != std::string::npos;
  if (incomplete) {
    sds_alert("Sorry...Data Incomplete...");
    return kIncomplete;
  }
  return kWritable;
}

void zt_add_valley::write(const std::string& record) {
  const std::string key = name;
  std::string error;
  const bool written = gather_section(
      system, kValleySection,
      [&key](const std::string& l) {
        return library_field(l, zelttruss::record_keyword(l), "the valley editor", 1, "value") == key;
      },
      record, error);
  clear_fields();
  list_records();
  report_rewrite(written, error, false);
}

void zt_add_valley::on_add() {
  UpdateData(true);
  if (validate() == kWritable) write(compose_record());
  show_values();
}

void zt_add_valley::on_delete() {
  UpdateData(true);
  write({});
  show_values();
}

// The last record of the selected name, as the list shows one entry per name.
void zt_add_valley::on_select() {
  UpdateData(true);
  current.clear();
  const gui::TControl& list = control(kList);
  if (list.ItemIndex() >= 0 && list.ItemIndex() < static_cast<int>(list.Items().size())) {
    const std::string key = list.Items()[list.ItemIndex()].Caption;
    for (const std::string& v : valleys)
      if (library_field(v, zelttruss::record_keyword(v), "the valley editor", 1, "value") == key) current = v;
  }
  show_record();
  show_values();
}

void zt_add_valley::choose_type(std::string& field, const std::vector<std::string>& choices) {
  UpdateData(true);
  std::string choice;
  if (choose_from_list(choices, choice, field) == 1 && choice.size() > 1)
    field = library_field(choice, "list entry", "the valley editor", 0, "value");
  show_values();
}

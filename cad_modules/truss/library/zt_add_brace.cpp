// The roof bracing library editor.
#include "zt_add_brace.h"

#include "common/data_records.h"
#include "common/dialogs/list_dialog.h"
#include "common/registry_key.h"
#include "common/text/text_helpers.h"
#include "host/sds.h"
#include "truss/library/da6_library.h"
#include "truss/settings/truss_settings.h"

using gui::TControlKind;

namespace {
const da6_section kBracingSection{"[ROOF BRACING]", "ROOF_BRACING_"};
}  // namespace

zt_add_brace::zt_add_brace() : module_dialog("zt_add_brace") {
  SetCaption("Zelt Series Software");
  SetClientSize(480, 420);
  add_control(TControlKind::GroupBox, kGroup, "Bracing Properties").SetBounds(10, 8, 460, 364);
  const struct {
    int id;
    const char* label;
    std::string* value;
    int chooser, quantity_id;
    std::string* quantity;
  } rows[] = {{kLoad, "Roof/Wind Load", &load, kChooseLoad, 0, nullptr},
              {kName, "Brace Name", &name, 0, 0, nullptr},
              {kPartNumber, "Brace Part Number", &part_number, 0, 0, nullptr},
              {kLength, "Length of Brace Material", &length, 0, 0, nullptr},
              {kLap, "Length Allowance for Lap", &lap, 0, 0, nullptr},
              {kPart, "Associated Part", &part, kChoosePart, kPartQuantity, &part_quantity},
              {kEndFastener, "Fasteners at Ends", &end_fastener, kChooseEnd, kEndQuantity, &end_quantity},
              {kMidFastener, "Intermediate Fasteners", &mid_fastener, kChooseMid, kMidQuantity, &mid_quantity},
              {kCapacity, "Maximum Brace Capacity  (N)", &capacity, 0, 0, nullptr}};
  int top = 30;
  for (const auto& row : rows) {
    add_control(TControlKind::Label, -1, row.label).SetBounds(22, top + 3, 180, 16);
    gui::TControl& edit = add_control(TControlKind::Edit, row.id).SetBounds(206, top, row.chooser ? 150 : 180, 21);
    edit.SetReadOnly(row.id == kName || row.chooser != 0);
    bind_text(row.id, *row.value);
    if (row.chooser) add_control(TControlKind::Button, row.chooser, "S").SetBounds(360, top, 26, 21);
    if (row.quantity_id) {
      add_control(TControlKind::Edit, row.quantity_id).SetBounds(396, top, 56, 21);
      bind_text(row.quantity_id, *row.quantity);
    }
    top += 30;
  }
  add_control(TControlKind::CheckBox, kSingle, "Single Line Brace").SetBounds(22, top + 4, 180, 20);
  add_control(TControlKind::CheckBox, kDouble, "Double Cross Brace").SetBounds(206, top + 4, 180, 20);
  bind_check(kSingle, single);
  bind_check(kDouble, cross);
  add_control(TControlKind::Button, kAdd, "Add/Update").SetBounds(90, 384, 110, 25);
  add_control(TControlKind::Button, kCancel, "Close").SetBounds(280, 384, 110, 25);
  on_user(kChooseLoad, notification::clicked, [this] {
    UpdateData(true);
    std::string choice;
    if (choose_from_list(loads, choice, load) == 1 && choice.size() > 1) load = choice;
    find_record();
    show_record();
    show_values();
  });
  on_user(kChoosePart, notification::clicked, [this] { choose(part, parts); });
  on_user(kChooseEnd, notification::clicked, [this] { choose(end_fastener, fasteners); });
  on_user(kChooseMid, notification::clicked, [this] { choose(mid_fastener, fasteners); });
  on_user(kSingle, notification::clicked, [this] {
    UpdateData(true);
    cross = !single;
    show_values();
  });
  on_user(kDouble, notification::clicked, [this] {
    UpdateData(true);
    single = !cross;
    show_values();
  });
}

void zt_add_brace::run() {
  const int writes = data_file_writes();
  auto dialog = gui::CreateForm<zt_add_brace>();
  dialog->DoModal();
  fail_unless_written(writes);  // closed with no edit written
}

bool zt_add_brace::OnInitDialog() {
  SetCaption(get_dialog_title());
  system = zelttruss::job_system();
  read_lists();
  find_record();
  show_record();
  control(kGroup).SetCaption("Bracing Properties for the " + system + " Truss System");
  show_values();
  return true;
}

void zt_add_brace::read_lists() {
  loads.clear();
  parts.clear();
  fasteners.clear();
  std::vector<std::string> records, lines, winds, loadings;
  std::string error;
  if (!list_section(system, kBracingSection, records, error) || !read_da6_lines(system, lines, error))
    sds_printf("\nSorry...%s...\n", error.c_str());
  for (const std::string& l : lines) {
    if (l.compare(0, 14, "AVAILABLE_WIND") == 0)
      winds.push_back(library_field(l, zelttruss::record_keyword(l), "the bracing editor", 1, "value"));
    if (l.compare(0, 14, "AVAILABLE_LOAD") == 0)
      loadings.push_back(library_field(l, zelttruss::record_keyword(l), "the bracing editor", 1, "value"));
    if (l.compare(0, 4, "PART") == 0)
      parts.push_back(library_field(l, zelttruss::record_keyword(l), "the bracing editor", 1, "value") + "  " +
                      library_field(l, zelttruss::record_keyword(l), "the bracing editor", 2, "value"));
    if (l.compare(0, 5, "SCREW") == 0)
      fasteners.push_back(library_field(l, zelttruss::record_keyword(l), "the bracing editor", 1, "value") + "  " +
                          library_field(l, zelttruss::record_keyword(l), "the bracing editor", 2, "value"));
  }
  for (const std::string& w : winds)
    for (const std::string& r : loadings) loads.push_back(w + "-" + r);
}

// Field 0 must be the combination's whole keyword: "W35N-SHEET2" is not "W35N-SHEET".
void zt_add_brace::find_record() {
  current.clear();
  std::vector<std::string> lines;
  std::string error;
  if (load.empty() || !read_da6_lines(system, lines, error)) return;
  for (const std::string& l : lines) {
    if (zelttruss::record_keyword(l) == "ROOF_BRACING_" + load) {
      current = l;
      return;
    }
  }
}

std::string zt_add_brace::lookup_entry(const std::vector<std::string>& list, const std::string& id) {
  std::string found;
  for (const std::string& entry : list)
    if (!id.empty() && library_field(entry, "list entry", "the bracing editor", 0, "value") == id) found = entry;
  return found;
}

void zt_add_brace::show_record() {
  single = false;
  cross = true;
  name = entry_field(current, "ROOF_BRACING", "the bracing editor", 1, "name");
  length = entry_field(current, "ROOF_BRACING", "the bracing editor", 3, "length");
  lap = entry_field(current, "ROOF_BRACING", "the bracing editor", 4, "lap");
  part_number = entry_field(current, "ROOF_BRACING", "the bracing editor", 5, "part number");
  part = lookup_entry(parts, entry_field(current, "ROOF_BRACING", "the bracing editor", 6, "part"));
  part_quantity = entry_field(current, "ROOF_BRACING", "the bracing editor", 7, "part quantity");
  end_fastener = lookup_entry(fasteners, entry_field(current, "ROOF_BRACING", "the bracing editor", 8, "end fastener"));
  end_quantity = entry_field(current, "ROOF_BRACING", "the bracing editor", 9, "end quantity");
  mid_fastener =
      lookup_entry(fasteners, entry_field(current, "ROOF_BRACING", "the bracing editor", 10, "mid fastener"));
  mid_quantity = entry_field(current, "ROOF_BRACING", "the bracing editor", 11, "mid quantity");
  capacity = entry_field(current, "ROOF_BRACING", "the bracing editor", 12, "capacity");
  if (entry_field(current, "ROOF_BRACING", "the bracing editor", 2, "value") == "1") {
    single = true;
    cross = false;
  }
}

std::string zt_add_brace::compose_record() const {
  // A quantity left empty is none.
  const auto count = [](const std::string& q) { return trimmed(q).empty() ? 0.0 : typed_value(q); };
  return "ROOF_BRACING_" + load + " \"" + name + "\" " + (cross ? "2" : "1") + " " +
         fixed_decimals(typed_value(length), 0) + " " + fixed_decimals(typed_value(lap), 0) + " \"" + part_number +
         "\" " + library_field(part, "list entry", "the bracing editor", 0, "value") + " " +
         fixed_decimals(count(part_quantity), 1) + " " +
         library_field(end_fastener, "list entry", "the bracing editor", 0, "value") + " " +
         fixed_decimals(count(end_quantity), 1) + " " +
         library_field(mid_fastener, "list entry", "the bracing editor", 0, "value") + " " +
         fixed_decimals(count(mid_quantity), 1) + " " + fixed_decimals(typed_value(capacity), 0) + " ENDRB";
}

// A part or fastener missing from the library would be written as an empty field, and every later
// field, the capacity too, would be read one place early.
int zt_add_brace::validate() {
  bool incomplete = false;
  for (const std::string* t :
       {&load, &name, &part_number, &length, &lap, &capacity, &part, &end_fastener, &mid_fastener})
    incomplete = incomplete || t->empty();
  incomplete = incomplete || part_number.find('"') != std::string::npos || !later_word(load, 1).empty();
  if (incomplete) {
    sds_alert("Sorry...Data Incomplete...");
    return kIncomplete;
  }
  const std::string none = "0";
  const auto quantity = [&none](const std::string& q) { return trimmed(q).empty() ? &none : &q; };
  return typed_numbers({{&length, "Length of Brace Material"},
                        {&lap, "Length Allowance for Lap"},
                        {quantity(part_quantity), "Part Quantity"},
                        {quantity(end_quantity), "End Fastener Quantity"},
                        {quantity(mid_quantity), "Intermediate Fastener Quantity"},
                        {&capacity, "Maximum Brace Capacity"}})
             ? kWritable
             : kIncomplete;
}

// Empty lines of the file are left out by the rewrite.
void zt_add_brace::on_add() {
  UpdateData(true);
  if (validate() != kWritable) return;
  current = compose_record();
  const std::string key = entry_field(current, "ROOF_BRACING", "the bracing editor", 0, "key");
  std::string error;
  const bool written = rewrite_section(
      system, kBracingSection.header,
      [&key](const std::string& l) { return trimmed(l).empty() || zelttruss::record_keyword(l) == key; }, current,
      error);
  if (written)
    sds_prompt("\n");
  else
    report_rewrite(written, error);
}

void zt_add_brace::choose(std::string& field, const std::vector<std::string>& list) {
  UpdateData(true);
  std::string choice;
  if (choose_from_list(list, choice, field) == 1 && choice.size() > 1) field = choice;
  show_values();
}

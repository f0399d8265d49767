#include "tolerances.h"

#include <cmath>
#include <cstdlib>

#include "common/data_records.h"
#include "common/module_frame.h"
#include "common/records/kept_records.h"
#include "common/registry_key.h"
#include "common/text/text_helpers.h"
#include "gui/DialogUnits.h"
#include "host/sds.h"
#include "roof/model/model_helpers.h"
#include "roof/model/roof_model.h"
#include "roof/model/roof_settings.h"

namespace zeltroof {

using gui::TControlKind;

namespace {

const char* const kRows[10] = {"Ridge Capping", "Hip Capping",    "Barge Capping",  "Valley Gutter",
                               "Fascia",        "Gutter",         "Apron Flashing", "Soaker Flashing",
                               "Roof Battens",  "Ceiling Battens"};
// Row by row, columns 1 to 4.
const int kGrid[10][4] = {{1004, 1013, 1022, 1031}, {1005, 1014, 1023, 1032}, {1041, 1042, 1043, 1044},
                          {1006, 1015, 1024, 1033}, {1007, 1017, 1025, 1034}, {1008, 1016, 1026, 1035},
                          {1009, 1018, 1027, 1036}, {1010, 1019, 1028, 1037}, {1011, 1020, 1029, 1038},
                          {1012, 1021, 1030, 1039}};
const bool kReadOnly[10][4] = {{false, false, true, false},  {false, true, false, false},  {false, true, false, false},
                               {false, true, false, false},  {false, false, false, false}, {false, false, true, false},
                               {false, false, false, false}, {false, false, false, false}, {false, false, true, false},
                               {false, false, true, false}};
const int kRoofing[4] = {1000, 1001, 1002, 1003};
const char* const kRoofingNames[4] = {"Roofing 'A'", "Roofing 'B'", "Roofing 'C'", "Roofing 'D'"};

using model_helpers::dialog_units;

// Where box i (of the 44) sits: the row and column, or row -1 with a roofing value.
void place_of(int i, int& row, int& column) {
  if (i < 20) {
    row = i % 10;
    column = i / 10;  // columns 1 and 2
  } else if (i < 30) {
    row = i - 20;
    column = 3;
  } else if (i < 34) {
    row = -1;
    column = i - 30;
  } else {
    row = i - 34;
    column = 2;
  }
}

bool read_only_box(int i) {
  int row = 0, column = 0;
  place_of(i, row, column);
  return row >= 0 && kReadOnly[row][column];
}

// A number by the suite's rule, as the roof's readers take the record back: "0x10", "inf" or
// "nan", which strtod reads, are no length.
bool is_number(const std::string& text) {
  double value = 0;
  return read_number_text(text, value) == number_reading::number;
}

}  // namespace

const int zr_tolerance::kBoxes[44] = {
    // record A: column 1, then column 2
    1004, 1005, 1041, 1006, 1007, 1008, 1009, 1010, 1011, 1012, 1013, 1014, 1042, 1015, 1017, 1016, 1018, 1019, 1020,
    1021,
    // record B: column 4, the roofing values, column 3
    1031, 1032, 1044, 1033, 1034, 1035, 1036, 1037, 1038, 1039, 1000, 1001, 1002, 1003, 1022, 1023, 1043, 1024, 1025,
    1026, 1027, 1028, 1029, 1030};

zr_tolerance::zr_tolerance() : module_dialog("zr_tolerance") {
  const gui::TDialogUnits du = dialog_units();
  du.Apply(*this, 300, 238);
  du.Place(add_control(TControlKind::GroupBox, -1, "Maximum Lengths and Clearances"), 7, 3, 286, 206);
  for (int r = 0; r < 10; ++r) {
    int y = 16 + 14 * r;
    du.Place(add_control(TControlKind::Label, -1, kRows[r]), 14, y + 2, 64, 8);
    for (int c = 0; c < 4; ++c) {
      gui::TControl& edit = add_control(TControlKind::Edit, kGrid[r][c]);
      du.Place(edit, 80 + 52 * c, y, 48, 12);
      if (kReadOnly[r][c]) edit.SetReadOnly(true);
    }
  }
  for (int i = 0; i < 4; ++i) {
    int x = 14 + 140 * (i % 2), y = 162 + 16 * (i / 2);
    du.Place(add_control(TControlKind::Label, -1, kRoofingNames[i]), x, y + 2, 50, 8);
    du.Place(add_control(TControlKind::Edit, kRoofing[i]), x + 52, y, 48, 12);
  }
  // The two small buttons beside "Roofing 'B'" and "Roofing 'C'" do nothing.
  du.Place(add_control(TControlKind::Button, kC1, "C"), 258, 162, 12, 12);
  du.Place(add_control(TControlKind::Button, kC2, "C"), 118, 178, 12, 12);
  du.Place(add_control(TControlKind::Button, kOk, "Update"), 110, 216, 56, 14);
  du.Place(add_control(TControlKind::Button, kDefaults, "Defaults"), 172, 216, 56, 14);
  du.Place(add_control(TControlKind::Button, kCancel, "Cancel"), 234, 216, 56, 14);
  for (int i = 0; i < 44; ++i) bind_text(kBoxes[i], values[i]);
  on(kDefaults, notification::clicked, [this] {
    UpdateData(true);
    reload_defaults();
    show_values();
  });
}

zr_tolerance::~zr_tolerance() = default;

double zr_tolerance::number(int which, int n) const {
  // No record at all (no drawing, registry or file record, which the file's refusal names) is 0.
  if (trimmed(record[which]).empty()) return 0;
  return kept_record_of(record[which], kTolApps[which], "the roof's lengths and tolerances")
      .number(n, "length or tolerance " + std::to_string(n + 1));
}

void zr_tolerance::read_tol(int which) {
  std::string text;
  if (read_drawing_value(kTolApps[which], text) || read_setting(kRoofSection, kTolApps[which], text) == 1) {
    record[which] = text;
    return;
  }
  // The defaults of the roof system file loaded last; this never loads the file itself.
  zr_roof_settings settings;
  if (!settings.find_line(kTolLineKeys[which], text)) refuse_missing_default(kTolLineKeys[which]);
  record[which] = text;
}

void zr_tolerance::load_tolerances() {
  read_tol_a();
  read_tol_b();
}

bool zr_tolerance::run() {
  // The defaults are the roof system's loaded last (the one the settings form has just chosen, when
  // it opens this form); before any roof command has loaded one, the job's system is loaded, so
  // that the form opens on the job's settings however it is reached.
  if (roof_settings_lines().empty()) {
    zr_roof_settings settings;
    settings.read_roof_system();
    settings.load_settings_file();
  }
  load_tolerances();
  if ((record[0].empty() || record[1].empty()) && !roof_settings_refusal().empty()) {
    sds_printf("\n%s: the lengths and tolerances were not shown...\n", roof_settings_refusal().c_str());
    return false;
  }
  zr_tolerance dialog;
  dialog.fields_from_records_of(*this);
  if (dialog.DoModal() != kOk) {
    sds_prompt("\nCancelled: the lengths and tolerances were not changed...\n");
    return false;
  }
  sds_prompt("\nZelt Roof Lengths and Tolerances Updated...\n");
  return true;
}

void zr_tolerance::run_rtol() {
  zr_tolerance tolerance;
  if (!tolerance.run()) fail_command();
}

void zr_tolerance::fields_from_records_of(const zr_tolerance& reader) {
  for (int i = 0; i < 44; ++i)
    values[i] = i < 20 ? record_field(reader.record[0], i, kTolApps[0], "the roof tolerances", "tolerance")
                       : record_field(reader.record[1], i - 20, kTolApps[1], "the roof tolerances", "tolerance");
}

void zr_tolerance::fields_from_records() { fields_from_records_of(*this); }

void zr_tolerance::reload_defaults() {
  zr_roof_settings settings;
  for (int i = 0; i < 2; ++i) settings.find_line(kTolLineKeys[i], record[i]);
  fields_from_records();
}

void zr_tolerance::DoDataExchange(bool save) {
  module_dialog::DoDataExchange(save);
  if (!save) return;
  for (std::string& v : values) v = trimmed(v);
}

int zr_tolerance::first_bad_box(std::string& name) const {
  for (int i = 0; i < 44; ++i) {
    if (read_only_box(i) || is_number(values[i])) continue;
    int row = 0, column = 0;
    place_of(i, row, column);
    name = row < 0 ? kRoofingNames[column] : std::string(kRows[row]) + ", column " + std::to_string(column + 1);
    return i;
  }
  return -1;
}

void zr_tolerance::OnOK() {
  if (!UpdateData(true)) return;
  std::string name;
  if (first_bad_box(name) >= 0) {
    sds_alert(("Sorry..." + name + " is not a number...").c_str());
    return;
  }
  EndDialog(kOk);
  save_tolerances();
}

void zr_tolerance::save_tolerances() const {
  std::string records[2];
  for (int i = 0; i < 44; ++i) {
    // A read-only box the user cannot mend keeps its place in the record as 0, as an empty
    // field reads.
    std::string v = is_number(values[i]) ? values[i] : std::string("0");
    std::string& r = records[i < 20 ? 0 : 1];
    if (!r.empty()) r += ' ';
    r += v;
  }
  for (int i = 0; i < 2; ++i) {
    write_drawing_value(kTolApps[i], records[i]);
    write_setting(kRoofSection, kTolApps[i], records[i]);
  }
}

}  // namespace zeltroof

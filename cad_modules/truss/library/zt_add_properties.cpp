// The material definitions editor.
#include "truss/library/zt_add_properties.h"

#include <cstdlib>
#include <sstream>

#include "ZeltCodes.h"
#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/registry_key.h"
#include "common/text/number_text.h"
#include "common/text/text_functions.h"
#include "common/text/text_helpers.h"
#include "common/views/view_helpers.h"
#include "host/sds.h"
#include "truss/library/da6_library.h"
#include "truss/library/zt_show_properties.h"
#include "truss/settings/truss_settings.h"

using gui::TControlKind;

namespace {

const int kSecondMember[] = {zt_add_properties::kName2, zt_add_properties::kCncCode2, zt_add_properties::kShape2,
                             zt_add_properties::kWeight2, zt_add_properties::kMaxLength2};

bool newer_format(const std::string& line) {
  // The layout tag (field 16) came after the oldest material records, which end before it.
  const std::string year = later_word(line, 16);
  return line.compare(0, 9, "MATERIAL_") == 0 && (year == "2006" || year == "2007");
}

// A number as typed, by the suite's one rule ("nan" or "0x10" are none), or false when it is none.
bool read_number(const std::string& text, double& value) {
  return read_number_text(trimmed(text), value) == number_reading::number;
}

// A number as the dialog shows a real: as short as it reads back.
std::string real_text(double v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

}  // namespace

zt_add_properties::zt_add_properties() : module_dialog("zt_add_properties") {
  SetCaption("Zelt Series Software");
  SetClientSize(640, 496);
  add_control(TControlKind::GroupBox, kGroup, "Truss Material Properties").SetBounds(8, 6, 624, 446);
  struct row {
    int id;
    const char* label;
    std::string* value;
  };
  auto column = [this](gui::TControl& group, std::initializer_list<row> rows, int top) {
    for (const row& r : rows) {
      add_control(TControlKind::Label, -1, r.label, &group).SetBounds(10, top + 3, 110, 16);
      gui::TControl& edit = add_control(TControlKind::Edit, r.id, {}, &group).SetBounds(124, top, 110, 21);
      looks_[r.id].attach(edit);
      bind_text(r.id, *r.value);
      const int id = r.id;
      on_user(id, notification::text_changed, [this, id] { looks_.at(id).show_white_blue(); });
      top += 26;
    }
  };
  gui::TControl& first = add_control(TControlKind::GroupBox, -1, "First Member").SetBounds(18, 26, 250, 206);
  column(first,
         {{kLineId, "Line ID", &line_id},
          {kName, "Material Name", &name},
          {kCncCode, "CNC Code", &cnc_code},
          {kShape, "Material Shape", &shape},
          {kColour, "Drafting Colour", &colour},
          {kWeight, "Weight", &weight},
          {kMaxLength, "Maximum Length", &max_length}},
         18);
  control(kLineId).SetReadOnly(true);
  control(kColour).SetBounds(124, 18 + 4 * 26, 84, 21).SetReadOnly(true);
  add_control(TControlKind::Button, kColourButton, "S", &first).SetBounds(212, 18 + 4 * 26, 22, 21);
  gui::TControl& section = add_control(TControlKind::GroupBox, -1, "Section Sizing").SetBounds(18, 238, 250, 206);
  column(section,
         {{kHeight, "Height", &height},
          {kWidth, "Width", &width},
          {kLips, "Lips", &lips},
          {kRadius, "Inside Radius", &radius},
          {kThickness, "Thickness", &thickness},
          {kYield, "Yield Strength", &yield},
          {kTensile, "Tensile Strength", &tensile}},
         18);
  gui::TControl& second = add_control(TControlKind::GroupBox, -1, "Second Member").SetBounds(278, 26, 344, 176);
  add_control(TControlKind::CheckBox, kDoubleMember, "Allow Double Member", &second).SetBounds(10, 18, 200, 20);
  bind_check(kDoubleMember, double_member);
  column(second,
         {{kName2, "Material Name", &name2},
          {kCncCode2, "CNC Code", &cnc_code2},
          {kShape2, "Material Shape", &shape2},
          {kWeight2, "Weight", &weight2},
          {kMaxLength2, "Maximum Length", &max_length2}},
         44);
  gui::TControl& existing = add_control(TControlKind::GroupBox, -1, "Existing Members").SetBounds(278, 208, 344, 236);
  add_control(TControlKind::ListBox, kList, {}, &existing).SetBounds(10, 18, 324, 208);
  add_control(TControlKind::Button, kUpdate, "Update").SetBounds(120, 462, 110, 25);
  add_control(TControlKind::Button, kProperties, "Properties").SetBounds(265, 462, 110, 25);
  add_control(TControlKind::Button, kCancel, "Close").SetBounds(410, 462, 110, 25);
  on_user(kProperties, notification::clicked, [this] { on_properties(); });
  on_user(kDoubleMember, notification::clicked, [this] { on_double_member(); });
  on_user(kColourButton, notification::clicked, [this] { on_choose_colour(); });
  on_user(kList, notification::selection_changed, [this] { on_select_material(); });
}

void zt_add_properties::run() {
  auto dialog = gui::CreateForm<zt_add_properties>();
  dialog->system = zelttruss::job_system();
  dialog->read_materials();
  if (dialog->material_lines.empty()) {
    sds_alert(("Sorry...But The " + dialog->system + " Data Must Be in Old Format...\n" +
               "Contact Your Systems Administrator for Further Guidance...")
                  .c_str());
    return;
  }
  const int writes = data_file_writes();
  dialog->DoModal();
  fail_unless_written(writes);  // closed with no material written
}

bool zt_add_properties::OnInitDialog() {
  SetCaption(get_dialog_title());
  control(kGroup).SetCaption("Edit Truss Properties for the " + system + " Truss System");
  read_materials();
  show_line();
  show_values();
  show_second_member_empty();
  return true;
}

// Lists the newer lines in file order, each line ID once (the first line of it); the last listed
// becomes the current line.
void zt_add_properties::read_materials() {
  material_lines.clear();
  line_keys.clear();
  std::vector<std::string> lines, names;
  std::string error;
  read_da6_lines(system, lines, error, true);
  for (const std::string& l : lines) {
    if (!newer_format(l)) continue;
    const std::string key = zelttruss::record_keyword(l);
    if (find_string_in_array(line_keys, key) != 9999) continue;
    names.push_back(library_field(l, zelttruss::record_keyword(l), "the material editor", 2, "value"));
    material_lines.push_back(l);
    line_keys.push_back(key);
    current = l;
  }
  control(kList).SetItems(std::move(names));
}

void zt_add_properties::show_line() {
  line_id =
      entry_field(current, "MATERIAL", "the material editor", 0, "key")
          .substr(std::min<std::size_t>(9, entry_field(current, "MATERIAL", "the material editor", 0, "key").size()));
  name = entry_field(current, "MATERIAL", "the material editor", 2, "name");
  cnc_code = entry_field(current, "MATERIAL", "the material editor", 3, "cnc code");
  shape = entry_field(current, "MATERIAL", "the material editor", 4, "shape");
  colour = std::to_string(colour_code_to_index(entry_field(current, "MATERIAL", "the material editor", 5, "colour")));
  weight = entry_field(current, "MATERIAL", "the material editor", 6, "weight");
  max_length = entry_field(current, "MATERIAL", "the material editor", 7, "max length");
  name2 = entry_field(current, "MATERIAL", "the material editor", 8, "name2");
  cnc_code2 = entry_field(current, "MATERIAL", "the material editor", 9, "cnc code2");
  shape2 = entry_field(current, "MATERIAL", "the material editor", 10, "shape2");
  weight2 = entry_field(current, "MATERIAL", "the material editor", 11, "weight2");
  max_length2 = entry_field(current, "MATERIAL", "the material editor", 12, "max length2");
  const std::string section = entry_field(current, "MATERIAL", "the material editor", 13, "section");
  std::string* numbers[] = {&height, &width, &lips, &radius, &thickness, &yield, &tensile};
  for (int i = 0; i < 7; ++i) *numbers[i] = shown_number(later_word(section, i), real_text);
  double_member = name2 != "None";
}

bool zt_add_properties::compose_line() {
  const std::string* texts[] = {&height, &width, &lips, &radius, &thickness, &yield, &tensile};
  const int decimals[] = {0, 0, 0, 1, 2, 0, 0};
  double value[7];
  double colour_number = 0;
  for (int i = 0; i < 7; ++i)
    if (!read_number(*texts[i], value[i])) return false;
  if (!read_number(colour, colour_number)) return false;
  std::string section;
  for (int i = 0; i < 7; ++i) section += (i ? " " : "") + fixed_decimals(value[i], decimals[i]);
  const std::string colour_text = "    " + std::to_string(static_cast<int>(colour_number));
  current = entry_field(current, "MATERIAL", "the material editor", 0, "current") + " " + fixed_decimals(value[0], 0) +
            " \"" + name + "\" \"" + cnc_code + "\" " + shape + " " + colour_text.substr(colour_text.size() - 3) + " " +
            weight + " " + max_length + " \"" + name2 + "\" \"" + cnc_code2 + "\" " + shape2 + " " + weight2 + " " +
            max_length2 + " \"" + section + "\" " + (name2 != "None" ? "11111 X" : "00000 X") + " " +
            later_word(current, 16);
  return true;
}

void zt_add_properties::show_second_member_empty() {
  if (name2 != "None") return;
  for (int id : kSecondMember) looks_.at(id).show_grey_red();
}

void zt_add_properties::enable_second_member() {
  for (int id : kSecondMember) {
    control(id).SetReadOnly(false);
    looks_.at(id).show_white_red();
  }
}

void zt_add_properties::disable_second_member() {
  for (int id : kSecondMember) control(id).SetReadOnly(true);
}

void zt_add_properties::on_update() {
  UpdateData(true);
  const std::string before = current;
  if (!compose_line()) {
    sds_alert("Sorry...The Section Sizes and the Colour Must Be Numbers...");
    return;
  }
  // Every line of the line ID is replaced; the file is read again first so nothing written by
  // others meanwhile is lost.
  const std::string key = entry_field(current, "MATERIAL", "the material editor", 0, "key"), line = current;
  std::vector<std::string> lines;
  std::string error;
  bool written = read_da6_lines(system, lines, error);
  if (written) {
    for (std::string& l : lines)
      if (zelttruss::record_keyword(l) == key) l = line;
    written = zelttruss::write_system_lines(system, lines);
    if (!written) error = "the data file of \"" + system + "\" cannot be written";
  }
  if (!written) current = before;
  if (written) note_data_file_write();
  read_materials();
  show_line();
  show_values();
  show_second_member_empty();
  sds_alert(written ? "Material Definition Updated...."
                    : ("Sorry...Material Definition Not Updated: " + error + "...").c_str());
}

void zt_add_properties::on_properties() {
  UpdateData(true);
  const std::string dimensions = entry_field(current, "MATERIAL", "the material editor", 13, "dimensions");
  // The names in quotes: a name with a blank ("C75 10") stays one field and moves no value.
  const std::string main =
      "\"" + name + "\" " + shape + " " +
      section_properties_of(entry_field(current, "MATERIAL", "the material editor", 4, "value"), dimensions);
  const std::string combined =
      "\"" + name2 + "\" " + shape2 + " " +
      section_properties_of(entry_field(current, "MATERIAL", "the material editor", 10, "value"), dimensions);
  show_section_properties(main, combined);
}

void zt_add_properties::on_double_member() {
  UpdateData(true);
  if (double_member) {
    name2 = name;
    cnc_code2 = cnc_code;
    weight2 = weight;
    max_length2 = max_length;
    static const std::map<std::string, std::string> kBoxed = {{"LC", "LB"}, {"OC", "OB"}, {"OE", "OF"}, {"LE", "LF"}};
    const auto boxed = kBoxed.find(shape);
    shape2 = boxed == kBoxed.end() ? shape : boxed->second;
    show_values();
    enable_second_member();
  } else {
    name2 = cnc_code2 = "None";
    shape2 = "XX";
    weight2 = max_length2 = "0";
    show_values();
    disable_second_member();
    show_second_member_empty();
  }
}

void zt_add_properties::on_choose_colour() {
  UpdateData(true);
  // The chooser opens on the typed colour when it is a number, else on none.
  double typed = 0;
  int index = read_number(colour, typed) ? static_cast<int>(typed) : 0;
  if (choose_colour_index(index) == 5100) {
    colour = std::to_string(index);
    show_values();
    looks_.at(kColour).show_grey_blue();
  }
}

void zt_add_properties::on_select_material() {
  const int i = control(kList).ItemIndex();
  if (i < 0 || i >= static_cast<int>(material_lines.size())) return;
  current = material_lines[static_cast<std::size_t>(i)];
  show_line();
  show_values();
  show_second_member_empty();
}

std::string section_properties_of(const std::string& shape, const std::string& dimensions) {
  VdText text = VD_TEXT_INIT;
  VdProp(shape.c_str(), dimensions.c_str(), &text);
  std::string out = text.text ? text.text : "";
  VdTextFree(&text);
  return out;
}

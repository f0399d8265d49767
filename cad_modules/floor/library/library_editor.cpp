// The library editors' working copy and the member library's record.
#include "library_editor.h"

#include <algorithm>

#include "common/data_records.h"
#include "common/module_frame.h"
#include "common/text/text_functions.h"
#include "common/text/text_helpers.h"
#include "floor/library/floor_system_file.h"
#include "floor/library/option_records.h"
#include "host/sds.h"

library_editor::library_editor(std::string settings, const floor_record_kind& kind)
    : settings_(std::move(settings)), kind_(kind) {
  reread();
}

void library_editor::reread() { file_ = read_floor_system_file(settings_); }

std::vector<std::string> library_editor::names() const {
  std::vector<std::string> n = list_record_names(file_.lines, kind_);
  std::sort(n.begin(), n.end());
  return n;
}

std::string library_editor::find(const std::vector<std::string>& keys) const {
  return find_library_record(file_.lines, kind_, keys);
}

// A file damaged, or giving a record of the editor's kind twice, takes no record: replacing it
// would take out every copy of its name without a word, and the user would not learn which lines
// were wrong. The refusal names them, and the command fails. (Delete still takes the first copy
// out, which is how the user mends it.)
bool library_editor::refused() const {
  std::string why = file_.whole ? std::string() : file_.refusal;
  if (why.empty()) {
    record_file_text text;
    text.path = file_.path;
    text.lines = file_.lines;
    records_once(library_records(text, {kind_.keyword, true}), kind_.key_fields, why);
  }
  if (why.empty()) return false;
  sds_printf("\nSorry...%s; the floor system file is not changed...\n", why.c_str());
  fail_command();
  return true;
}

bool library_editor::add_update(const std::string& record) {
  if (refused()) return false;
  floor_file_lines changed = file_;
  replace_library_record(changed.lines, kind_, record);
  const bool written = write_floor_system_file(settings_, changed, kind_.drops_short_lines);
  reread();
  return written;
}

bool library_editor::remove(const std::vector<std::string>& keys) {
  floor_file_lines changed = file_;
  if (!delete_library_record(changed.lines, kind_, keys)) return false;
  const bool written = write_floor_system_file(settings_, changed, kind_.drops_short_lines);
  reread();
  return written;
}

namespace {

// An entry of a library form as its record holds it. The form shows a record as it stands, so
// that a damaged entry is seen and OK refuses it until it is mended: a record cut short leaves its
// missing entries empty, which OK refuses the same way ("is empty"), never writes as 0.
std::string form_entry(const std::string& record, int n, const char* where) {
  if (trimmed(record).empty()) return {};
  const kept_record r = floor_record(record, where);
  return n < r.field_count() ? r.field(n, "entry") : std::string();
}

}  // namespace

member_form member_form_of(const std::string& record) {
  member_form f;
  auto field = [&](int n) { return form_entry(record, n, "the member form's record"); };
  f.name = field(1);
  f.type = field(2);
  f.drafting_width = field(3);
  f.max_length = field(4);
  f.bearer_clearance = field(5);
  f.joist_clearance = field(8);
  f.colour = field(10);
  f.height = field(11);
  const std::string usages = field(12);
  f.end_bearer = usages.find('E') != std::string::npos;
  f.side_bearer = usages.find('S') != std::string::npos;
  f.internal_bearer = usages.find('I') != std::string::npos;
  f.joist = usages.find('J') != std::string::npos;
  f.orientations = field(13);
  f.part_number = field(14);
  f.weight = field(15);
  f.actual_width = field(16);
  return f;
}

namespace {

struct entry {
  const char* label;
  std::string text;
  bool quoted;
  int decimals = -1;  // a number's decimals; -1 for a text written as typed
};

// A number entry: the label, the text typed and its decimals.
entry number(const char* label, const std::string& typed, int decimals) { return {label, typed, false, decimals}; }

// The keyword, the entries and the tail; empty, with the entry in `refusal`, when a number entry is
// no number or an entry would not read back as its own field and so shift the fields after it.
std::string joined_record(const std::string& keyword, std::vector<entry> fields, const std::string& tail,
                          entry_refusal& refusal) {
  for (entry& e : fields) {
    if (e.decimals < 0) continue;
    double value = 0;
    if (const std::string why = number_entry_refusal(e.text, &value); !why.empty()) {
      refusal = {e.label, why};
      return {};
    }
    e.text = format_real(value, 2, e.decimals);
  }
  std::string record = keyword;
  for (const entry& e : fields) record += " " + (e.quoted ? "\"" + e.text + "\"" : e.text);
  record += tail;
  const kept_record written = kept_record_of(record, keyword, "the library form's record");
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const entry& e = fields[i];
    const bool grammar = e.text.find_first_of("\"()|\\") == std::string::npos;
    const int n = static_cast<int>(i) + 1;
    if (!grammar || n >= written.field_count() || written.field(n, e.label) != e.text) {
      refusal = {e.label, ""};
      return {};
    }
  }
  return record;
}

}  // namespace

std::string member_record_text(const member_form& f, entry_refusal& refusal) {
  std::string usages;
  if (f.end_bearer) usages += 'E';
  if (f.side_bearer) usages += 'S';
  if (f.internal_bearer) usages += 'I';
  if (f.joist) usages += 'J';
  const std::vector<entry> fields = {{"Member Name", f.name, true},
                                     {"Member Type", f.type, true},
                                     number("Material Drafting Width", f.drafting_width, 0),
                                     number("Maximum Length", f.max_length, 0),
                                     number("Clearance as Bearer", f.bearer_clearance, 0),
                                     number("Clearance as Joist", f.joist_clearance, 0),
                                     number("Clearance as Bearer", f.bearer_clearance, 0),
                                     number("Clearance as Joist", f.joist_clearance, 0),
                                     {"", "0", false},
                                     {"Drafting Colour", f.colour, false},
                                     number("Material Height", f.height, 0),
                                     {"Allowed Usage", usages, false},
                                     {"Orientations", f.orientations, false},
                                     {"Part No. or CNC Code", f.part_number, true},
                                     number("Member Weight", f.weight, 2),
                                     number("Material Actual Width", f.actual_width, 0)};
  return joined_record("MEMBER", fields, " 1 x ENDMV", refusal);
}

part_form part_form_of(const std::string& record) {
  part_form f;
  auto field = [&](int n) { return form_entry(record, n, "the part form's record"); };
  f.code = field(1);
  f.name = field(2);
  f.part_number = field(3);
  f.quantity = field(4);
  f.unit = field(5);
  f.rounding = field(6);
  return f;
}

std::string part_record_text(const part_form& f, entry_refusal& refusal) {
  const std::vector<entry> fields = {{"Part Code", f.code, false},      {"Part Name", f.name, true},
                                     {"Part No.", f.part_number, true}, number("Quantity Required", f.quantity, 1),
                                     {"Unit of Measure", f.unit, true}, number("Rounding Quantity", f.rounding, 0)};
  return joined_record("FIXING", fields, " x x ENDPD", refusal);
}

std::vector<std::string> part_key_of_entry(const std::string& entry) {
  const std::string code = record_keyword(entry);
  const std::size_t at = entry.find(code);
  return {code, trimmed(at == std::string::npos ? std::string() : entry.substr(at + code.size()))};
}

const char* const kSectionLabels[23] = {
    "Member Name",           "Member Type",      "Material Height",    "Material Width",     "Material Lip Length",
    "Material Thickness",    "Sectional Area",   "Moment of Area Ixx", "Moment of Area Iyy", "Radius of Gyration rx",
    "Radius of Gyration ry", "Centroid x",       "Centroid y",         "Shear Centre x",     "Shear Centre y",
    "Torsion Constant",      "Warping Constant", "Shear Modulus Zxe",  "Effective Area",     "Yield Strength fy",
    "Tensile Strength fu",   "Entity Colour",    "Part Number"};

const char* const kDefaultSection =
    "PROPERTIES C15015 \"Lipped Cee\" 152 64 15.5 1.5 444 1610000 237000 60.2 23.1 18.4 26.0 46.9 0.0 332.0 "
    "1070000000 17100 267 450 450 255 NA ENDSP";

section_form section_form_of(const std::string& record) {
  section_form f;
  for (int n = 1; n <= 23; ++n) f.fields.push_back(form_entry(record, n, "the section form's record"));
  return f;
}

std::string section_record_text(const section_form& f, entry_refusal& refusal) {
  // Decimals of fields 3 to 21.
  static const int kDecimals[] = {0, 0, 0, 1, 1, 0, 0, 1, 1, 1, 1, 1, 1, 1, 0, 0, 1, 0, 0};
  auto value = [&](int n) { return n - 1 < static_cast<int>(f.fields.size()) ? f.fields[n - 1] : std::string(); };
  std::vector<entry> fields = {{kSectionLabels[0], value(1), true}, {kSectionLabels[1], value(2), true}};
  for (int n = 3; n <= 21; ++n) fields.push_back(number(kSectionLabels[n - 1], value(n), kDecimals[n - 3]));
  fields.push_back({kSectionLabels[21], value(22), false});
  fields.push_back({kSectionLabels[22], value(23), true});
  return joined_record("PROPERTIES", fields, " ENDSP", refusal);
}

// The library editors' working copy and the member library's record.
#include "library_editor.h"

#include <algorithm>

#include "common/data_records.h"
#include "common/text/text_functions.h"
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

bool library_editor::add_update(const std::string& record) {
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

member_form member_form_of(const std::string& record) {
  member_form f;
  auto field = [&](int n) { return get_record_field(record, n); };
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

std::string member_record_text(const member_form& f, std::string& refusal) {
  auto whole = [](const std::string& n) { return reformat_number(n, 2, 0); };
  std::string usages;
  if (f.end_bearer) usages += 'E';
  if (f.side_bearer) usages += 'S';
  if (f.internal_bearer) usages += 'I';
  if (f.joist) usages += 'J';
  struct entry {
    const char* label;
    std::string text;
    bool quoted;
  };
  const entry fields[] = {{"Member Name", f.name, true},
                          {"Member Type", f.type, true},
                          {"", whole(f.drafting_width), false},
                          {"", whole(f.max_length), false},
                          {"", whole(f.bearer_clearance), false},
                          {"", whole(f.joist_clearance), false},
                          {"", whole(f.bearer_clearance), false},
                          {"", whole(f.joist_clearance), false},
                          {"", "0", false},
                          {"Drafting Colour", f.colour, false},
                          {"", whole(f.height), false},
                          {"Allowed Usage", usages, false},
                          {"Orientations", f.orientations, false},
                          {"Part No. or CNC Code", f.part_number, true},
                          {"", reformat_number(f.weight, 2, 2), false},
                          {"", whole(f.actual_width), false}};
  std::string record = "MEMBER";
  for (const entry& e : fields) record += " " + (e.quoted ? "\"" + e.text + "\"" : e.text);
  record += " 1 x ENDMV";
  // Every entry must read back as its own field, else the fields after it would shift.
  for (std::size_t i = 0; i < std::size(fields); ++i) {
    const entry& e = fields[i];
    const bool grammar = e.text.find_first_of("\"()|\\") == std::string::npos;
    if (!grammar || get_record_field(record, static_cast<int>(i) + 1) != e.text) {
      refusal = e.label;
      return {};
    }
  }
  return record;
}

// The take-off record's text and its reading back.
#include "takeoff_record.h"

#include <sstream>

#include "common/data_records.h"
#include "common/records/kept_records.h"
#include "common/text/text_helpers.h"

namespace {

std::string twice(const std::string& v) { return "\"" + v + " " + v + "\""; }

// A value as one field: an empty one as an empty quoted field, so the fields after it keep their
// places.
std::string field(const std::string& v) { return v.empty() ? "\"\"" : v; }

// The first value of a field that holds a value twice.
std::string first_word(const std::string& field) { return field.substr(0, field.find(' ')); }

}  // namespace

std::string takeoff_record::text() const {
  std::string list;
  for (const std::string& s : supports) list += (list.empty() ? "" : " ") + s;
  std::ostringstream out;
  // A truss spec of the reduced form carries its own quotes.
  out << sort_letter << label << ' ' << field(system) << ' ' << field(loading) << ' ' << field(spacing) << ' '
      << twice(pitch_code) << ' ' << field(type) << ' ' << field(length) << ' ' << field(height) << ' ' << field(label)
      << ' ' << overhang1 << ' ' << overhang2 << ' ' << drop_off1 << ' ' << drop_off2 << ' ' << girder1 << ' '
      << girder2 << ' ' << half_reference << ' ' << ceiling << " (" << list << ") (" << drop_record1 << ") ("
      << drop_record2 << ") \"" << saddle_point << "\" 0 " << roof_height1 << ' ' << roof_height2 << ' ' << carried_span
      << ' ' << truss_spec << ' ' << plate << ' ' << twice(toe_height);
  return out.str();
}

bool takeoff_record::parse(const std::string& text, takeoff_record& r) {
  // A record cut before its last field is no take-off record.
  if (record_field_count(text) < kFields) return false;
  const kept_record record = kept_record_of(text, "take-off", "the take-off record");
  if (record.field(kFields - 1, "toe height").empty()) return false;
  auto f = [&record](int n) { return trimmed(record.field(n, "field " + std::to_string(n))); };
  r = takeoff_record{};
  const std::string head = f(0);
  r.sort_letter = head.substr(0, 1);
  r.system = f(1), r.loading = f(2), r.spacing = f(3), r.pitch_code = first_word(f(4)), r.type = f(5);
  r.length = f(6), r.height = f(7), r.label = f(8), r.overhang1 = f(9), r.overhang2 = f(10);
  r.drop_off1 = f(11), r.drop_off2 = f(12), r.girder1 = f(13), r.girder2 = f(14), r.half_reference = f(15);
  r.ceiling = f(16);
  std::istringstream list(f(17));
  for (std::string s; list >> s;) r.supports.push_back(s);
  r.drop_record1 = f(18), r.drop_record2 = f(19), r.saddle_point = f(20);
  r.roof_height1 = f(22), r.roof_height2 = f(23), r.carried_span = f(24), r.truss_spec = f(25);
  // The reduced truss spec is written inside its quotes.
  if (r.truss_spec.find(' ') != std::string::npos || starts_with(r.truss_spec, "RED"))
    r.truss_spec = "\"" + r.truss_spec + "\"";
  r.plate = f(26), r.toe_height = first_word(f(27));
  return true;
}

// Member records: word positions in one place for every reader and writer.
#include "member_records.h"

#include <array>
#include <cmath>

#include "common/data_records.h"
#include "common/text/text_functions.h"
#include "framing/settings/panel_records.h"

double record_number(const std::string& record, int n) {
  kept_record r;
  r.text = record;
  if (n >= r.field_count()) return 0;
  return number_or_refuse(r.trailing_field(n), "the member record \"" + record + "\"", "word " + std::to_string(n));
}

namespace {

double word_of(const std::string& record, int n) { return record_number(record, n); }

using property_field = double section_properties::*;
constexpr std::array<property_field, section_properties::word_count> kPropertyWords = {
    &section_properties::length,
    &section_properties::area,
    &section_properties::centroid_x,
    &section_properties::far_fibre_x,
    &section_properties::centroid_y,
    &section_properties::far_fibre_y,
    &section_properties::ix,
    &section_properties::iy,
    &section_properties::rx,
    &section_properties::ry,
    &section_properties::shear_centre_x0,
    &section_properties::shear_centre_y0,
    &section_properties::r01,
    &section_properties::torsion_j,
    &section_properties::warping_iw,
    &section_properties::monosymmetry,
    &section_properties::word_16,
    &section_properties::zx,
    &section_properties::zx_other,
    &section_properties::zy,
    &section_properties::zy_other,
    &section_properties::flat_web,
    &section_properties::flat_flange,
    &section_properties::flat_lip,
    &section_properties::centreline_radius};

using capacity_field = double capacity_result::*;
constexpr std::array<capacity_field, capacity_result::value_count> kCapacityValues = {
    &capacity_result::shear,
    &capacity_result::tension,
    &capacity_result::section_compression,
    &capacity_result::member_compression,
    &capacity_result::section_moment,
    &capacity_result::member_moment,
    &capacity_result::section_moment_neg,
    &capacity_result::member_moment_neg,
    &capacity_result::bearing_end,
    &capacity_result::bearing_interior,
    &capacity_result::effective_area,
    &capacity_result::effective_modulus,
    &capacity_result::effective_modulus_neg};

// Dimensions starting at word `first` of the record.
section_dimensions read_dimensions(const std::string& record, int first) {
  section_dimensions d;
  d.depth = word_of(record, first);
  d.width = word_of(record, first + 1);
  d.lip = word_of(record, first + 2);
  d.inside_radius = word_of(record, first + 3);
  d.thickness = word_of(record, first + 4);
  d.steel.fy = word_of(record, first + 5);
  d.steel.fu = word_of(record, first + 6);
  return d;
}

}  // namespace

section_dimensions section_dimensions::read(const std::string& record) { return read_dimensions(record, 0); }

section_text section_text::read(const std::string& record) {
  section_text s;
  // An empty text is no section: its shape is empty.
  s.shape = held_record(record, "section", "the member").trailing_field(0);
  s.dimensions = read_dimensions(record, 1);
  return s;
}

member_data member_data::read(const std::string& record) {
  member_data m;
  m.lex = word_of(record, 0);
  m.ley = word_of(record, 1);
  m.cb = word_of(record, 2);
  m.ctf = word_of(record, 3);
  return m;
}

double section_properties::word(int n) const {
  if (n < 0 || n >= word_count) return 0;
  return this->*kPropertyWords[static_cast<std::size_t>(n)];
}

section_properties section_properties::read(const std::string& record) {
  section_properties p;
  for (int n = 0; n < word_count; ++n) p.*kPropertyWords[static_cast<std::size_t>(n)] = word_of(record, n);
  return p;
}

std::string section_properties::text() const {
  std::string out;
  for (property_field f : kPropertyWords) out += format_real(this->*f, 2, 8) + " ";
  return out;
}

double capacity_result::value(int n) const {
  if (n < 1 || n > value_count) return 0;
  return this->*kCapacityValues[static_cast<std::size_t>(n - 1)];
}

capacity_result capacity_result::read(const std::string& record) {
  capacity_result c;
  c.label = held_record(record, "capacity", "the member").trailing_field(0);
  for (int n = 1; n <= value_count; ++n) c.*kCapacityValues[static_cast<std::size_t>(n - 1)] = word_of(record, n);
  return c;
}

// A capacity that could not be formed is written as 0, no capacity: the formatter has no text for
// it, and an empty word would move every later capacity one position to the left.
std::string capacity_result::text() const {
  std::string out = label + " ";
  for (capacity_field f : kCapacityValues) {
    const double v = this->*f;
    out += format_real(std::isfinite(v) ? v : 0, 2, 0) + " ";
  }
  return out;
}

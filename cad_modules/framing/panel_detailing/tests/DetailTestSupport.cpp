#include "DetailTestSupport.h"

#include <cmath>
#include <sstream>

#include "common/data_records.h"

namespace {

// A rewritten record may start with a blank; its field 0 still reads the same.
bool begins_with(const std::string& text, const std::string& prefix) {
  const std::size_t start = text.find_first_not_of(' ');
  return start != std::string::npos && text.compare(start, prefix.size(), prefix) == 0;
}

}  // namespace

std::string number(double v) {
  double r = std::round(v * 100) / 100;
  if (r == 0) r = 0;  // no "-0"
  std::ostringstream out;
  out.precision(12);
  out << r;
  return out.str();
}

std::string material(const std::string& kind, double width, double depth, double field4, double entry4,
                     const std::string& connection) {
  return kind + " M-" + kind + " " + number(width) + " " + number(depth) + " " + number(field4) +
         " X X X X X X (0 0 0 0 " + number(entry4) + " 0 0) X X " + connection + " EOL";
}

std::string stud_record(const std::string& code, const std::string& prefix) {
  return "S1 X X X X X X X X X " + code + " X X " + prefix + " EOL";
}

std::string opening_record(double head, double height, const std::string& lintel, const std::string& pieces,
                           const std::string& type, const std::string& weld) {
  return "WIN W1 " + number(head) + " " + number(height) + " 0 X X X X " + lintel + " " + pieces + " \"" + type +
         "\" X (" + weld + " 0) X X EOL";
}

std::string setting_line(const std::string& keyword, const std::vector<std::pair<int, std::string>>& fields) {
  std::string line = keyword;
  for (int i = 1; i < 30; ++i) line += " X";
  line += " EOL";
  for (const auto& [n, value] : fields) set_record_field(line, value, n);
  return line;
}

void DetailSession::SetUp() {
  HostSession::SetUp();
  panel.materials.assign(kMaterialSlots, "NA");
}

void DetailSession::shape(double length, double h1, double h2) {
  panel.length = length;
  panel.h1 = h1;
  panel.h2 = h2;
  const double corners[4][2] = {{0, 0}, {length, 0}, {0, h1}, {length, h2}};
  for (int i = 0; i < 4; ++i) {
    panel.local_outline.p[i][0] = corners[i][0];
    panel.local_outline.p[i][1] = corners[i][1];
    panel.local_outline.p[i][2] = 0;
  }
  panel.top_outline.clear();
  panel.top_outline.add_coords(0, h1, length, h2);
  panel.spans = {0, length};
}

void DetailSession::standard_materials() {
  panel.materials[kBottomPlate] = material("B_PLATE", 35, 35);
  panel.materials[kTopPlate] = material("T_PLATE", 35, 35);
  panel.materials[kHead] = material("HEAD", 90, 35, 10);
  panel.materials[kSill] = material("SILL", 90, 35);
  panel.materials[kNoggin] = material("N_NOGGIN", 41, 10);
  panel.materials[kSolidNoggin] = material("S_NOGGIN", 41, 12);
  panel.materials[kStud] = material("STUD", 41, 10);
  panel.materials[kWeb] = material("WEB", 20, 10, 5);
  panel.materials[kBlock] = material("BLOCK", 41, 10);
}

void DetailSession::add_stud(double a, double b, const std::string& code) {
  const std::string record = stud_record(code);
  panel.studs.add(a, b, record);
  panel.stud_positions.add_labelled(record, a, b);
}

void DetailSession::add_opening(double x1, double x2, const std::string& record) {
  panel.openings.add_labelled(record, x1, x2);
}

std::vector<std::string> DetailSession::members(const std::string& prefix) const {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < panel.members.count(); ++i) {
    sds_point a, b;
    std::string text;
    panel.members.get_member(i, a, b, text);
    if (!begins_with(text, prefix)) continue;
    out.push_back(number(a[0]) + " " + number(a[1]) + " " + number(b[0]) + " " + number(b[1]));
  }
  return out;
}

std::vector<std::string> DetailSession::member_texts(const std::string& prefix) const {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < panel.members.count(); ++i) {
    const std::string text = panel.members.text_a_at(i);
    if (begins_with(text, prefix)) out.push_back(text);
  }
  return out;
}

std::vector<std::string> DetailSession::marks(const std::string& letter) const {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < panel.dimension_texts.count(); ++i) {
    sds_point at, reals;
    std::string side, value;
    panel.dimension_texts.get_member_texts(i, at, reals, side, value);
    if (side == letter) out.push_back(number(at[0]) + " " + number(at[1]) + " " + value);
  }
  return out;
}

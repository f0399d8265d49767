#include "zu_temp.h"

#include <vector>

#include "common/data_records.h"
#include "common/files/module_files.h"
#include "common/files/record_file.h"
#include "common/records/kept_records.h"
#include "common/text/record_texts.h"

namespace {

const struct {
  const char* code;
  const char* block;
  double offset;
} kRolledTools[] = {{"T1", "Service", 5164}, {"T2", "Noggin", 4993}, {"T3", "Lip", 4803},     {"T4", "Holddown", 4639},
                    {"T5", "Right", 4444},   {"T6", "left", 4444},   {"T7", "Truss", 4247.5}, {"T8", "Mitre", 4065},
                    {"T9", "Chamfer", 3865}, {"T10", "Dimple", 495}, {"T11", "Swage", 204}};

const struct {
  const char* name;
  const char* block;
} kDataTools[] = {{"SERVICE", "Service"}, {"NOTCH", "Noggin"},  {"LIP", "Lip"},     {"BOLT", "Holddown"},
                  {"RNOTCH", "Right"},    {"LNOTCH", "left"},   {"TRUSS", "Truss"}, {"MITRE", "Mitre"},
                  {"CHAMFER", "Chamfer"}, {"DIMPLE", "Dimple"}, {"SWAGE", "Swage"}};

void strip_polygon(const char* layer, int colour, const sds_point a, const sds_point b, const sds_point c,
                   const sds_point d) {
  sds_resbuf* list =
      sds_buildlist(RTDXF0, "LWPOLYLINE", 8, layer, 62, colour, 90, 4, 70, 1, 10, a, 10, b, 10, c, 10, d, 0);
  sds_entmake(list);
  sds_relrb(list);
}

void along(const sds_point from, double x, sds_point out) { out[0] = from[0] + x, out[1] = from[1], out[2] = 0; }

}  // namespace

std::string zu_temp::data_record(const std::string& line) {
  std::string out = "\"";
  for (char ch : line) out += ch == ',' ? std::string("\" \"") : std::string(1, ch);
  return out + "\"";
}

bool zu_temp::rolled_tool(const std::string& code, std::string& block, double& offset) {
  for (const auto& t : kRolledTools)
    if (code == t.code) {
      block = t.block;
      offset = t.offset;
      return true;
    }
  return false;
}

std::string zu_temp::data_tool_block(const std::string& name) {
  for (const auto& t : kDataTools)
    if (name == t.name) return t.block;
  return {};
}

void zu_temp::start_strip(double y) {
  p0_[0] = 0, p0_[1] = y, p0_[2] = 0;
  p1_[0] = 0, p1_[1] = y + 190, p1_[2] = 0;
  mid_[0] = 0, mid_[1] = y + 95, mid_[2] = 0;
  for (int i = 0; i < 3; ++i) s0_[i] = p0_[i], s1_[i] = p1_[i];
  x_ = 0;
}

void zu_temp::draw_piece(double shear) {
  sds_point e0, e1, f0, f1;
  along(p0_, x_, e0);
  along(p1_, x_, e1);
  strip_polygon("member", 4, s0_, e0, e1, s1_);
  along(e0, shear, f0);
  along(e1, shear, f1);
  strip_polygon("shear", 5, e0, f0, f1, e1);
  for (int i = 0; i < 3; ++i) s0_[i] = f0[i], s1_[i] = f1[i];
}

void zu_temp::insert_tool(const std::string& block, double position) {
  sds_point at;
  along(mid_, position, at);
  sds_command(RTSTR, "insert", RTSTR, block.c_str(), RTPOINT, at, RTSTR, "1", RTSTR, "1", RTSTR, "0", 0);
}

void zu_temp::read_rolled(const std::string& path) {
  std::vector<std::string> lines;
  if (!read_module_lines(path, lines)) return;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // A position that is no number refuses the file naming its line, never drawn at its leading digits.
    const library_record line{path, i + 1, lines[i]};
    x_ = require_number(line, 0);
    const std::string code =
        kept_record_of(line.text, "rolled piece", path + ", line " + std::to_string(i + 1)).field(1, "tool code");
    std::string block;
    double offset = 0;
    if (code == "T0")
      draw_piece(10);
    else if (rolled_tool(code, block, offset))
      insert_tool(block, x_ + offset);
  }
}

void zu_temp::read_data(const std::string& path) {
  start_strip(p0_[1] + 390);
  std::vector<std::string> lines;
  if (!read_module_lines(path, lines)) return;
  for (std::size_t l = 0; l < lines.size(); ++l) {
    const library_record record{path, l + 1, data_record(lines[l])};
    const int pieces = static_cast<int>(require_number(record, 5, {0, 1e5}));
    for (int i = 0; i < pieces; ++i) {
      const double start = x_;
      x_ += require_number(record, 7);
      draw_piece(10);
      const kept_record tools = kept_record_of(record.text, "piece", path + ", line " + std::to_string(l + 1));
      for (int field = 13; field < tools.field_count(); field += 2) {
        const std::string name = tools.field(field, "tool");
        if (name.empty()) break;
        print_result(name);
        const std::string block = data_tool_block(name);
        if (!block.empty()) insert_tool(block, start + require_number(record, field + 1));
      }
      x_ += 10;
    }
  }
}

void zu_temp::run_tq() {
  zu_temp t;
  t.start_strip(0);
  t.read_rolled(kRolled);
  t.read_data(kData);
}

// The Fintrow details file, machine blocks and part files.
#include "cnc_fintrow.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "common/data_records.h"
#include "common/files/module_files.h"
#include "common/geometry/member_geometry.h"
#include "common/output/position_helpers.h"
#include "common/records/job_data.h"
#include "common/text/text_functions.h"
#include "common/text/text_helpers.h"
#include "floor/output/member_tools.h"

using namespace floor_output;

namespace {

bool is_chord_code(const std::string& code) { return starts_with(code, "P") || starts_with(code, "SP"); }
bool is_web_code(const std::string& code) {
  return !starts_with(code, "SP") && (starts_with(code, "C") || starts_with(code, "S"));
}

std::vector<std::string> texts_of(const std::vector<double>& positions) {
  std::vector<std::string> out;
  for (double p : positions) out.push_back(one_decimal(p));
  return out;
}

// The dimple line `inset` inside the member's reference edge: c1 toward c2 to c3 toward c4.
bool dimple_line(const sds_name member, double inset, sds_point p, sds_point q) {
  return machine_output::inset_side(member, inset, p, q);
}

}  // namespace

void cnc_fintrow::run() {
  sds_prompt("\nGenerating CNC Please Wait...");
  read_stem();
  const std::string details = build_job_details();
  const std::string client = job_detail(details, 1, "client"), job = job_detail(details, 2, "job");
  refuse_unquoted("The client", client);
  refuse_unquoted("The job", job);
  details_ = {"VERSION 16.0.0", "DETAILS," + client + "," + job};
  for_each_view("trace", "zj_cnc_marker", [this] {
    write_chords("zf_bchord", "Bottom Chord", "BCHORD");
    write_chords("zf_tchord", "Top Chord", "TCHORD");
    write_webs();
  });
  if (refuse_nothing_to_make(details_.size() <= 2)) {
    members.release();
    return;
  }
  bool written = write_lines(output_path(stem, ".csv"), details_);
  const std::vector<part> parts = split_machine_lines(machine_lines());
  for (std::size_t n = 0; n < parts.size() && written; ++n) {
    std::vector<std::string> lines = {count_field(parts[n].members, "members of a part")};
    lines.insert(lines.end(), parts[n].lines.begin(), parts[n].lines.end());
    written = write_lines(output_path(stem, "-J" + std::to_string(n + 1) + ".mas"), lines);
  }
  // The parts of an earlier, longer run would be read as parts of this job: they go once every
  // part of this run is written.
  for (std::size_t n = parts.size() + 1; written; ++n) {
    std::error_code error;
    if (!std::filesystem::remove(module_file_path(output_path(stem, "-J" + std::to_string(n) + ".mas")), error)) break;
  }
  members.release();
  finish(written, "\nCNC Generation Is Now Complete...");
}

void cnc_fintrow::write_chords(const char* app, const char* label, const char* block_type) {
  sds_name chord;
  for (long i = 0; member_at(i, chord); ++i) {
    const kept_record record = kept(chord, app);
    const std::string code = field(record, 23, "part code");
    if (!record.present || xdata(chord, "zf_bdata").empty() || xdata(chord, "zj_cnc_marker").empty() ||
        !is_chord_code(code))
      continue;
    member_name = xdata(chord, "zj_cnc_marker");
    const std::vector<std::string> d1 = texts_of(chord_dimple_positions(chord, 23.5));
    const std::vector<std::string> d2 =
        starts_with(code, "SP") ? texts_of(chord_dimple_positions(chord, 49)) : std::vector<std::string>{};
    const std::vector<std::string> notches = notch_positions(chord);
    std::string line = component_line(chord, label, code);
    for (const auto& [positions, tool] : {std::pair{&d1, "DIMPLE"}, {&d2, "DDIMPLE"}, {&notches, "NOTCH"}})
      for (const std::string& p : *positions) line += std::string(tool) + "," + p + ",";
    collect_block(chord, machine_block(chord, code, {{}, d1, d2, notches}, block_type));
    details_.push_back(line);
  }
}

void cnc_fintrow::write_webs() {
  sds_name web;
  for (long i = 0; member_at(i, web); ++i) {
    const kept_record record = kept(web, "zf_web");
    const std::string code = field(record, 23, "part code");
    if (!record.present || xdata(web, "zf_bdata").empty() || xdata(web, "zj_cnc_marker").empty() || !is_web_code(code))
      continue;
    member_name = xdata(web, "zj_cnc_marker");
    const std::vector<std::string> dimples = texts_of(web_dimple_positions(web));
    std::string line = component_line(web, "Web", code);
    for (const std::string& p : dimples) line += "DIMPLE," + p + ",";
    collect_block(web, machine_block(web, code, {dimples, {}, {}, {}}, "WEB   "));
    details_.push_back(line);
  }
}

std::vector<double> cnc_fintrow::chord_dimple_positions(const sds_name chord, double inset) const {
  std::vector<double> out;
  sds_point p, q;
  if (!dimple_line(chord, inset, p, q)) return out;
  sds_name other;
  for (long i = 0; member_at(i, other); ++i) {
    sds_point s, e, x;
    if (same_entity(chord, other) || !is_web_code(field(kept(other, "zf_web,zf_bchord,zf_tchord"), 23, "part code")) ||
        get_member_end_points(other, s, e) != RTNORM || !machine_output::segments_cross(p, q, s, e, x))
      continue;
    out.push_back(sds_distance(p, x));
  }
  sort_unique_reals(out, 2.0);
  return out;
}

std::vector<double> cnc_fintrow::web_dimple_positions(const sds_name web) const {
  std::vector<double> out;
  sds_point s, e;
  if (get_trace_end_midpoints(web, s, e) != RTNORM) return out;
  sds_name chord;
  for (long i = 0; member_at(i, chord); ++i) {
    const std::string code = field(kept(chord, "zf_bchord,zf_tchord"), 23, "part code");
    if (same_entity(web, chord) || code.empty()) continue;
    sds_point p, q, x;
    if (is_chord_code(code) && dimple_line(chord, 23.5, p, q) && machine_output::segments_cross(s, e, p, q, x))
      out.push_back(sds_distance(s, x));
    if (starts_with(code, "SP") && dimple_line(chord, 49, p, q) && machine_output::segments_cross(s, e, p, q, x))
      out.push_back(sds_distance(s, x));
  }
  sort_unique_reals(out, 2.0);
  return out;
}

std::vector<std::string> cnc_fintrow::notch_positions(const sds_name chord) const {
  std::vector<std::string> out;
  const end_notch_lengths notch = end_notches(chord);
  if (!notch.start.empty()) out.push_back(one_decimal(written_whole(notch.start.length * 0.5)));
  if (!notch.end.empty()) out.push_back(one_decimal(written_whole(get_member_length(chord) - notch.end.length * 0.5)));
  return out;
}

std::string cnc_fintrow::component_line(const sds_name member, const std::string& label,
                                        const std::string& code) const {
  sds_point c1, c2, c3, c4;
  get_entity_corners(member, c1, c2, c3, c4);
  const kept_record bdata = kept(member, "zf_bdata");
  std::string line = "COMPONENT," + field(bdata, 4, "joist mark") + "-" + xdata(member, "zj_cnc_marker") + "," + code +
                     "," + label + ",RIGHT," + format_real(build_quantity(member), 2, 0) + ",0," +
                     one_decimal(sds_distance(c1, c3)) + ",";
  for (double v : {c1[0], c1[1], c3[0], c3[1], sds_distance(c1, c2)}) line += one_decimal(v) + ",";
  return line;
}

std::vector<std::string> cnc_fintrow::machine_block(const sds_name member, const std::string& code,
                                                    const std::vector<std::vector<std::string>>& positions,
                                                    const std::string& block_type) {
  static const char* const kCodes[] = {"4", "1", "6", "5"};
  std::vector<std::string> block = {""};
  for (std::size_t k = 0; k < positions.size(); ++k)
    for (const std::string& p : positions[k]) block.push_back(pad_field(kCodes[k], 4) + " " + pad_field(p, 7));
  std::string header = pad_field(one_decimal(get_member_length(member)), 7) + " " +
                       pad_field(std::to_string(block.size() - 1), 5) + " " + code + " ";
  append_right_aligned(header, stem, 24);
  append_right_aligned(header, block_type, 32);
  header += " " + field(kept(member, "zf_bdata"), 4, "joist mark") + " " + xdata(member, "zj_cnc_marker");
  block.front() = header;
  return block;
}

void cnc_fintrow::collect_block(const sds_name member, const std::vector<std::string>& block) {
  blocks_.add(block, build_quantity(member));
}

std::vector<std::string> cnc_fintrow::machine_lines() {
  // The lines of the machine file as its blocks are written with their summed quantity (the
  // machine reads the parts; the whole file is never kept).
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < blocks_.blocks.size(); ++i) {
    std::vector<std::string> block = blocks_.blocks[i];
    block.front() = pad_field(format_real_whole(blocks_.quantities[i]), 4) + " " + block.front();
    for (const std::string& l : block)
      if (l.size() >= 2) lines.push_back(l);
  }
  return lines;
}

std::vector<cnc_fintrow::part> cnc_fintrow::split_machine_lines(const std::vector<std::string>& lines) {
  std::vector<part> parts(1);
  int line_count = 0;
  for (const std::string& line : lines) {
    const bool header = line.size() > 20;
    if (line_count > 190 && header) {
      parts.emplace_back();
      line_count = 0;
    }
    parts.back().lines.push_back(line);
    ++line_count;
    if (header) ++parts.back().members;
  }
  return parts;
}

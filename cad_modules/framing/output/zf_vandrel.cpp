// The Vandrel wall files: job header, project file, the records of each wall and the totals.
#include "zf_vandrel.h"
#include "common/text/text_helpers.h"

#include <algorithm>
#include <cctype>

#include "common/data_records.h"
#include "common/geometry/member_geometry.h"
#include "common/records/job_data.h"
#include "common/text/text_functions.h"

using namespace machine_output;

namespace {

std::string whole(double value) { return format_real(value, 2, 0); }

}  // namespace

zf_vandrel::zf_vandrel() = default;

std::string zf_vandrel::state_code_of(const std::string& address, const std::string& address1) {
  std::set<std::string> words;
  std::string word;
  for (char ch : address + " " + address1 + " ") {
    if (std::isalnum(static_cast<unsigned char>(ch))) {
      word += ch;
    } else if (!word.empty()) {
      words.insert(word);
      word.clear();
    }
  }
  std::string code = "SA";
  for (const char* c : {"NT", "WA", "NSW", "VIC", "QLD", "NZ"})
    if (words.count(c)) code = c;
  return code;
}

std::string zf_vandrel::file_safe(const std::string& name) {
  std::string out = name;
  for (char& ch : out)
    if (static_cast<unsigned char>(ch) < 0x20 || std::string("/\\:*?\"<>|").find(ch) != std::string::npos) ch = '_';
  return out;
}

void zf_vandrel::read_job() {
  const std::string details = build_job_details();
  company = trimmed(field_of(details, 0));
  client = trimmed(field_of(details, 1));
  date = trimmed(field_of(details, 4));
  state_code = state_code_of(trimmed(field_of(details, 5)), trimmed(field_of(details, 6)));
  job_name = file_safe(client);
  // The job file is named after the client: a name that would leave the output folder or that
  // a file name cannot hold is written with those characters replaced, and the user is told.
  if (job_name != client)
    sds_prompt(("\nThe client name \"" + client + "\" holds characters a file name cannot hold; the job file is " +
                job_name + "w.x1j...\n")
                   .c_str());
}

void zf_vandrel::write_output() {
  sds_prompt("\nVandrel CNC Ver 21-05-2007\n");
  account_for_sticks();
  sds_regapp("zf_cnc_mark");
  read_drawing_name();
  read_job();
  job_lines = {"\"J\",\"" + client + "\",\"" + company + "\",\"" + state_code + "WALL\",\"" + state_code +
                   "WALL\",0,\"Address\",\"Address\",\" \",#" + date + "#," +
                   "\"10X16Screw\",\"14X20Screw\",\"Steel\",23,1200,33,#FALSE#,600," +
                   "\"Brick Veneer\",85.700,110,3,40,54,2000,600,600,182,#FALSE#,0,0,",
               "\"F\",\"" + state_code + "WALL\","};
  const std::vector<std::string> project = {" \"P\",\"" + drawing_name + "w\",\"\"", " \"J\",\"" + job_name + "w\""};
  bool has_height = false;
  for (int n = 1; read_view(n, has_height) == RTNORM; ++n) {
    if (!has_height ||
        select_view_members("trace,text", "detail label,detail material,detail beam", "zf_cnc_mark,vd_cp") != RTNORM)
      continue;
    write_wall();
  }
  const std::pair<double, const char*> totals[] = {{external_total, "\"EJ\",\"WFABE\",\"External Wall Fabrication\""},
                                                   {shear_total, "\"EJ\",\"WFABS\",\"Shear Wall Fabrication\""},
                                                   {internal_total, "\"EJ\",\"WFABI\",\"Internal Wall Fabrication\""}};
  for (const auto& [total, kind] : totals)
    if (total > 0) job_lines.push_back(std::string(kind) + ",\"mm\",1," + whole(total) + ",#TRUE#,#FALSE#");
  // Only the files written here are replaced (through a temporary file); nothing else is deleted.
  bool written = write_lines(output_path(drawing_name, "w.x1p"), project);
  written = write_lines(output_path(job_name, "w.x1j"), job_lines) && written;
  release_members();
  sds_redraw(nullptr, 1);
  sds_prompt(written ? "\nCNC in Now Complete...\n" : "\nCNC NOT Complete...\n");
}

void zf_vandrel::write_wall() {
  write_wall_line();
  member_number = 1;
  for (const char* word : {"B_PLATE", "T_PLATE", "HEAD", "SILL", "BLOCK"})
    write_members("PLATE", "P", "EPLATE", word, false, false);
  member_number = 1;
  // A member whose record names two of these (a "WEBSTUD") is written once, by the first pass.
  studs_written.clear();
  for (const char* word : {"STUD", "WEB", "KBRACE"}) write_members("STUD", "S", "ESTUD", word, true, true);
  member_number = 1;
  for (const char* word : {"N_NOGGIN", "S_NOGGIN"}) write_members("NOG", "N", "ENOG", word, false, false);
  for (const char* word : {"SBRACE", "LINTEL", "BATH"}) write_wall_elements(word);
  write_beams();
  write_wall_outline();
  job_lines.push_back("EWALL");
  refuse_unwritten_sticks();
}

void zf_vandrel::write_wall_line() {
  wall_label_prefix.clear(), wall_label_number.clear();
  sds_name m;
  for (long i = 0; member_at(i, m); ++i) {
    std::string c;
    if (!read_detail_record(m, "detail cdata", c)) continue;
    wall_label_prefix = field_of(c, 5);
    wall_label_number = field_of(c, 6);
    frame_name = wall_label_prefix + wall_label_number;
    break;
  }
  job_lines.push_back("WALL,W" + wall_label_number + ",1");
}

std::string zf_vandrel::corners_of(const sds_name member) const {
  sds_point c[4] = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
  get_entity_corners(member, c[0], c[1], c[2], c[3]);
  std::string out;
  for (const sds_point& p : c) out += "," + whole(p[0]) + "," + whole(p[1]);
  return out;
}

void zf_vandrel::write_members(const char* record, const char* letter, const char* end, const char* word, bool contains,
                               bool stud_mark) {
  sds_name m;
  for (long i = 0; member_at(i, m); ++i) {
    if (!read_material(m, material) || material.empty()) continue;
    if (contains ? material.find(word) == std::string::npos : field_of(material, 0) != word) continue;
    if (contains && !studs_written.insert({m[0], m[1]}).second) continue;
    if (std::string(record) == "PLATE") add_to_wall_totals(m);
    job_lines.push_back(std::string(record) + ",W" + wall_label_number + "-" + letter +
                        format_integer(member_number, 2, 0) + "," + field_of(material, 5) + ",1," +
                        whole(get_member_length(m)) + corners_of(m));
    job_lines.push_back(end);
    wrote_member(m);
    if (stud_mark || !(std::string(record) == "NOG" && state_code == "NT")) make_mark(m, stud_mark);
    ++member_number;
  }
}

void zf_vandrel::write_wall_elements(const char* word) {
  sds_name m;
  for (long i = 0; member_at(i, m); ++i) {
    if (!read_material(m, material) || material.empty() || field_of(material, 0) != word) continue;
    job_lines.push_back("EW," + field_of(material, 5) + "," + field_of(material, 7) + ",1," +
                        whole(get_member_length(m)) + ",#TRUE#,#FALSE#" + corners_of(m));
    wrote_member(m);
  }
}

void zf_vandrel::write_beams() {
  // The wall is closed once, after its outline: a beam's record ends at its line.
  int k = 1;
  sds_name m;
  for (long i = 0; member_at(i, m); ++i) {
    std::string beam;
    if (!read_detail_record(m, "detail beam", beam)) continue;
    job_lines.push_back("BEAM,W" + wall_label_number + "-B," + format_integer(k++, 2, 0) + "," + field_of(beam, 5) +
                        ",1,," + whole(get_member_length(m)) + corners_of(m));
  }
}

void zf_vandrel::write_wall_outline() {
  sds_name m;
  for (long i = 0; member_at(i, m); ++i) {
    sds_point a, b, c, d;
    if (!get_xdata_point(m, a, 1011, "corner_a") || !get_xdata_point(m, b, 1011, "corner_b") ||
        !get_xdata_point(m, c, 1011, "corner_c") || !get_xdata_point(m, d, 1011, "corner_d"))
      continue;
    std::string line = "WL," + wall_label_prefix + wall_label_number;
    for (const sds_point* p : {&a, &b, &c, &d}) line += "," + whole((*p)[0]) + "," + whole((*p)[1]);
    job_lines.push_back(line);
    return;
  }
}

void zf_vandrel::add_to_wall_totals(const sds_name member) {
  if (field_of(material, 0) != "B_PLATE") return;
  const double length = get_member_length(member);
  if (wall_label_prefix.rfind("L", 0) == 0)
    external_total += length;
  else if (wall_label_prefix.rfind("S", 0) == 0)
    shear_total += length;
  else
    internal_total += length;
}

void zf_vandrel::make_mark(const sds_name member, bool stud) {
  sds_point m1, m2, c1, c2, c3, c4, at = {0, 0, 0};
  if (get_trace_end_midpoints(member, m1, m2) != RTNORM || get_entity_corners(member, c1, c2, c3, c4) != RTNORM) return;
  const double h = text_height;
  const std::string word = field_of(material, 0), number = format_integer(member_number, 2, 0);
  if (stud) {
    if (word == "WEB" || word == "KBRACE" || word == "LSTUD" || word == "USTUD") {
      mid_point(c1, c4, at);
    } else {
      at[0] = m1[0], at[1] = std::max(m1[1], m2[1]) + h;
    }
  } else {
    at[0] = std::min(m1[0], m2[0]) - 1.25 * h, at[1] = m1[1];
    if (word == "HEAD") at[0] += 3 * h, at[1] -= 1.25 * h;
    if (word == "SILL") at[0] += 3 * h, at[1] += 1.25 * h;
  }
  sds_resbuf* list =
      stud ? sds_buildlist(RTDXF0, "TEXT", 8, "CNC_Mark", 62, 41, 10, at, 11, at, 40, h, 1, number.c_str(), 72, 4, 0)
           : sds_buildlist(RTDXF0, "TEXT", 8, "CNC_Mark", 62, 41, 10, at, 11, at, 40, h, 1, number.c_str(), 72, 4, 73,
                           0, 0);
  const int made = sds_entmake(list);
  sds_relrb(list);
  if (made == RTNORM) set_xdata_on_last_entity("zf_cnc_mark", number);
}

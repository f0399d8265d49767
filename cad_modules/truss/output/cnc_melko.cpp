// The Melko job file.
#include "cnc_melko.h"

#include <cmath>
#include <fstream>

#include "common/data_records.h"
#include "common/files/report_line_files.h"
#include "common/geometry/member_geometry.h"
#include "common/host_sysvars.h"
#include "common/module_frame.h"
#include "common/records/job_data.h"
#include "common/records/kept_records.h"
#include "common/registry_key.h"
#include "common/text/number_text.h"
#include "common/text/text_functions.h"
#include "common/text/text_helpers.h"
#include "host/sds.h"
#include "truss/plan/zt_take_offs.h"
#include "truss/support/support_routines.h"

namespace {

// A number of a take-off record (its pitch's first word, its spacing, its height), read whole:
// one that is no number is refused naming the record, never written as its leading digits.
double melko_number(const std::string& text, const std::string& record, const std::string& what) {
  return number_or_refuse(text, "the take-off record \"" + record.substr(0, 60) + (record.size() > 60 ? "...\"" : "\""),
                          what);
}

// Field n of a take-off record (or of a group in one) as it stands, refused naming the record when
// it is cut before it.
std::string melko_field(const std::string& record, int n) {
  return kept_record_of(record, "take-off",
                        "the take-off record \"" + record.substr(0, 60) + (record.size() > 60 ? "...\"" : "\""))
      .field(n, "field " + std::to_string(n));
}

// The pitch of a take-off record: the first word of field 3 ("25000 25000", thousandths of a degree).
double melko_pitch(const std::string& record) {
  return melko_number(melko_field(melko_field(record, 3), 0), record, "the pitch (field 3)");
}

bool listed(const std::vector<std::string>& items, const std::string& text) {
  for (const std::string& item : items)
    if (same_text(item, text)) return true;
  return false;
}

std::string decimals(double value, int n) { return format_real(std::isfinite(value) ? value : 0, 2, n); }

}  // namespace

void cnc_melko::run() {
  zt_take_offs take_off;
  const bool taken_off = take_off.run(0);
  sds_prompt("\nCreating Melko Output...Please Wait...\n");
  // A take-off that found no truss wrote no file; an earlier job's file may still be there.
  if (taken_off) read_takeoff_data(temp_file_path("zelttruss_data.txt"));
  if (takeoff_lines.empty()) {
    sds_prompt("\nNo trusses were taken off: the Melko job file was not written...\n");
    fail_command();
    return;
  }
  fill_type_tables();
  add_job_data();
  add_trusses();
  add_girders();
  std::string dwgname;
  get_sysvar_string("Dwgname", dwgname);
  const std::string base = dwgname.size() > 4 ? dwgname.substr(0, dwgname.size() - 4) : dwgname;
  if (write_lines(output_path(base, ".job"), output_lines)) sds_prompt("\nMelko Output Now Complete...\n");
}

void cnc_melko::read_takeoff_data(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() < 2) continue;
    takeoff_lines.push_back(line.substr(1, line.size() - 2));
  }
}

void cnc_melko::fill_type_tables() {
  truss_types = {"STD",        "GABLE",           "DUTCH",          "SADDLE",        "HALF",       "HALFGABLE",
                 "HALFSADDLE", "HALFDUTCH",       "TRUNC",          "TRUNCGABLE",    "TRUNCDUTCH", "TRUNCSADDLE",
                 "HALFTRUNC",  "HALFTRUNCSADDLE", "HALFTRUNCDUTCH", "HALFTRUNCGABLE"};
  girder_types = {"RADIAL", "GIRDER", "HALFGIRDER", "TRUNCRADIAL", "TRUNCGIRDER", "HALFTRUNCGIRDER"};
  type_names = {"STD",
                "STANDARD",
                "GABLE",
                "STANDARD",
                "DUTCH",
                "STANDARD",
                "SADDLE",
                "SADDLE",
                "HALF",
                "HALF",
                "HALFGABLE",
                "HALF",
                "HALFSADDLE",
                "HALFSADDLE",
                "HALFDUTCH",
                "HALF",
                "TRUNC",
                "TRUNC",
                "TRUNCGABLE",
                "TRUNC",
                "TRUNCDUTCH",
                "TRUNC",
                "TRUNCSADDLE",
                "TRUNCSADDLE",
                "HALFTRUNC",
                "HALFTRUNC",
                "HALFTRUNCSADDLE",
                "HALFTRUNCSADDLE",
                "HALFTRUNCDUTCH",
                "HALFTRUNC",
                "HALFTRUNCGABLE",
                "HALFTRUNC",
                "RADIAL",
                "STANDARD",
                "GIRDER",
                "STANDARD",
                "HALFGIRDER",
                "HALF",
                "TRUNCRADIAL",
                "TRUNC",
                "TRUNCGIRDER",
                "TRUNC",
                "HALFTRUNCGIRDER",
                "HALFTRUNC"};
}

std::string cnc_melko::type_name(const std::string& type) const {
  for (std::size_t i = 0; i + 1 < type_names.size(); i += 2)
    if (same_text(type_names[i], type)) return type_names[i + 1];
  return {};
}

std::string cnc_melko::loading_text(const std::string& loading) {
  const std::size_t dash = loading.find('-');
  if (dash == std::string::npos || dash < 2) return loading;
  return loading.substr(dash + 1) + "-" + loading.substr(0, dash);
}

void cnc_melko::add_job_data() {
  const std::string job = build_job_details(), first = takeoff_lines.front();
  auto field = [](const std::string& record, int n) { return melko_field(record, n); };
  // The job details pad their texts with a blank, which would end up inside the values.
  auto detail = [&](int n) { return trimmed(job_detail(job, n)); };
  output_lines.insert(output_lines.end(), {"JOBDATA:",
                                           " JOBID=" + detail(2),
                                           " POSTNAME1=" + detail(0),
                                           " SITENAME1=" + detail(1),
                                           " SITEADDR1=",
                                           " SITEADDR2=",
                                           " LOADING=" + loading_text(field(first, 1)),
                                           " PITCH=" + decimals(melko_pitch(first) / 1000, 3),
                                           " TRUSSSPACING=" + field(first, 2),
                                           " OVERHANG=" + field(first, 10),
                                           " MAX_BC_LENGTH=12000",
                                           " SOFTWARE=Zeltseries V11.469",
                                           " CHORD_HEIGHT=75",
                                           " CHORD_STEP=0",
                                           " CHORD_NAME=TORMA",
                                           " SMART_TRUSS=NO",
                                           " FLUSH_TRUSS=NO",
                                           " DESIGN_CODE=AS-1538-88",
                                           "END",
                                           "",
                                           "INCLUDEDATA:",
                                           " ROLLED=YES",
                                           " COMPONENTS=NO",
                                           "END",
                                           ""});
}

std::string cnc_melko::add_height(const std::string& r) const {
  const std::string height = melko_field(r, 6), type = melko_field(r, 4);
  if (height == "0") return {};
  const std::size_t sad = type.find("SAD");
  const double h = melko_number(height, r, "the height (field 6)");
  if (sad != std::string::npos && sad > 0) return " HEIGHT=" + decimals(h, 2);
  const double slope = std::tan(degrees_to_radians(melko_pitch(r) / 1000));
  return " STN=" + decimals(h / slope / melko_number(melko_field(r, 2), r, "the spacing (field 2)"), 2);
}

std::string cnc_melko::add_x_positions(const std::string& r) const {
  if (r.find("SADDLE") != std::string::npos) return {};
  const std::string positions = melko_field(r, 16);
  std::string parts;
  for (int i = 0, count = record_field_count(positions); i < count; ++i) {
    const std::string x = melko_field(positions, i);
    if (x.empty()) break;
    parts += " X" + format_integer(i + 1, 2, 0) + "=" + x;
  }
  return parts;
}

std::string cnc_melko::common_parts(const std::string& r) const {
  auto f = [&](int n) { return melko_field(r, n); };
  const std::string type = f(4);
  std::string line = " TYPE=" + type_name(type) + " ID=" + f(7) +
                     (type.find("HALF") != std::string::npos ? " LHPITCH=" : " PITCH=") +
                     decimals(melko_pitch(r) / 1000, 3) + " SPAN=" + f(5) + " TRUSSSPACING=" + f(2) +
                     " LHOVERHANG=" + f(10) + " RHOVERHANG=" + f(11) + add_height(r);
  const std::pair<int, const char*> optional[] = {
      {8, " LHCUTOFF="},      {9, " RHCUTOFF="},      {12, " LHMELKOGIRDERBRACKET="}, {13, " RHMELKOGIRDERBRACKET="},
      {15, " CEILINGPITCH="}, {21, " PLATEHEIGHT1="}, {22, " PLATEHEIGHT2="}};
  for (const auto& [n, key] : optional)
    if (f(n) != "0") line += key + f(n);
  return line;
}

void cnc_melko::add_block(const char* title, const std::vector<std::string>& types, bool girders) {
  output_lines.push_back(title);
  for (const std::string& r : takeoff_lines) {
    if (record_field_count(r) == 0) continue;  // a blank line of the take-off file
    if (upper(melko_field(r, 0)) != "MELKO-TRUSS" || !listed(types, melko_field(r, 4))) continue;
    std::string line = common_parts(r);
    if (girders) {
      line += " BRIDGESPAN=" + melko_field(r, 23);
      if (melko_field(r, 4).find("RADIAL") != std::string::npos) line += " OCTHUB=1";
    } else {
      line += add_x_positions(r);
    }
    output_lines.push_back(line + " QTY=" + melko_field(r, 27));
  }
  output_lines.insert(output_lines.end(), {"END", ""});
}

void cnc_melko::add_trusses() { add_block("MELKOTRUSSDATA:", truss_types, false); }

void cnc_melko::add_girders() { add_block("MELKOGIRDERDATA:", girder_types, true); }

// The BRX estimating files: walls, floor beams, trusses and purlins from the drawing's records.
#include "zf_estimate.h"
#include "common/text/text_helpers.h"

#include <cmath>
#include <memory>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/files/module_files.h"
#include "common/files/report_line_files.h"
#include "common/geometry/member_geometry.h"
#include "common/module_frame.h"
#include "common/records/job_data.h"
#include "common/registry_key.h"
#include "common/text/text_functions.h"
#include "report_helpers.h"

namespace {

using report_helpers::cell;
using report_helpers::value;
using report_helpers::whole;

const char* const kCodes[6] = {"0804", "0853", "1029", "1023", "1024", "1028"};

std::string type_of(const sds_name ent) {
  std::string type;
  get_entity_string(ent, type, 0);
  return type;
}

}  // namespace

int zf_estimate::code_number(const std::string& code) {
  for (int i = 0; i < 6; ++i)
    if (code == kCodes[i]) return i;
  return -1;
}

void zf_estimate::kind_lists::begin(const std::string& key, const std::string& line) {
  keys.push_back(key);
  lines.push_back(line);
  sums.push_back({0, 0, 0, 0, 0, 0});
}

void zf_estimate::kind_lists::add(const std::string& key, const std::string& code, double length) {
  int i = find_string_in_array(keys, key), c = code_number(code);
  // A member of an object that has no line counts nowhere.
  if (i == 9999 || c < 0) return;
  sums[i][c] += length;
}

std::vector<std::string> zf_estimate::kind_lists::finished(bool drop_zero) const {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string line = lines[i];
    bool all_zero = true;
    for (int c = 0; c < 6; ++c) {
      std::string total = whole(sums[i][c]);
      if (total != "0") all_zero = false;
      line += (c ? "," : "") + total;
    }
    if (!(drop_zero && all_zero)) out.push_back(line);
  }
  return out;
}

void zf_estimate::run_brxest() {
  zf_estimate estimate;
  estimate.run();
}

bool zf_estimate::run() {
  sds_prompt("\nBRX Estimate Report Creation In Progress...\n");
  int status = select_entities();
  if (status == RTNORM) {
    job_ = trimmed(report_helpers::field(build_job_details(), 2), " ");
    std::string refusal = file_name_refusal(job_);
    if (!refusal.empty()) {
      // The job text is joined into the file names: it must not lead them out of the folder.
      sds_prompt(("\nThe job \"" + job_ + "\" cannot name the estimate files: " + refusal + "...\n").c_str());
      job_refused_ = failed_ = true;
    }
    collect_walls();
    collect_floors();
    collect_trusses();
    collect_purlins();
    sds_ssfree(selection_);
  }
  if (!failed_ && written_ == 0) {
    // An estimate of nothing is no estimate: say what the files are made of.
    sds_prompt(
        "\nNo BRX estimate written: the drawing holds no wall panel text with \"panel_data\" (its members marked "
        "\"vd_mc\" and \"vd_nu\"), no floor beam text with \"zf_bdata\", no truss with \"zt_tn\" and \"zt_qty\", "
        "and no beam (\"panel beam\"), floor member (\"zf_member\") or rafter line (\"zt_spec1\")...\n");
    failed_ = true;
  }
  if (failed_) fail_command();
  if (!failed_) sds_prompt("\nBRX Estimate Report Now Complete...\n");
  return !failed_;
}

int zf_estimate::select_entities() {
  resbuf_owner filter(sds_buildlist(RTDXF0, "trace,line,text", -3, 1001,
                                    "panel_data,vd_mc,zf_bdata,panel beam,zf_member,zt_spec1,zt_tn", 0),
                      sds_relrb);
  int status = sds_ssget("X", nullptr, nullptr, filter.get(), selection_);
  count_ = 0;
  if (status == RTNORM) sds_sslength(selection_, &count_);
  return status;
}

void zf_estimate::collect_walls() {
  for (long i = 0; i < count_; ++i) {
    sds_name ent;
    sds_ssname(selection_, i, ent);
    std::string panel = report_helpers::kept_text(ent, "panel_data", "the wall member");
    if (type_of(ent) != "TEXT" || panel.empty()) continue;
    walls_.begin(report_helpers::field(panel, 0), cell(panel, 0) + "," + cell(panel, 2) + "," + whole(value(panel, 3)) +
                                                      "," + whole(value(panel, 4)) + "," +
                                                      (report_helpers::field(panel, 5) == "1" ? "EXT" : "INT") + ",");
  }
  for (long i = 0; i < count_; ++i) {
    sds_name ent;
    sds_ssname(selection_, i, ent);
    std::string code = report_helpers::kept_text(ent, "vd_mc", "the wall member"),
                panel = report_helpers::kept_text(ent, "vd_nu", "the wall member");
    if (type_of(ent) == "TRACE" && !code.empty() && !panel.empty()) walls_.add(panel, code, get_member_length(ent));
  }
  write_list(walls_.finished(false), "BRXWalls.txt");
}

void zf_estimate::collect_floors() {
  for (long i = 0; i < count_; ++i) {
    sds_name ent;
    sds_ssname(selection_, i, ent);
    std::string data = report_helpers::kept_text(ent, "zf_bdata", "the floor member");
    if (type_of(ent) != "TEXT" || data.empty()) continue;
    floors_.begin(report_helpers::field(data, 4), cell(data, 4) + "," + cell(data, 3) + "," +
                                                      csv_field(report_helpers::trailing_field(data, 20)) +
                                                      ",");  // absent from older floor records
  }
  for (long i = 0; i < count_; ++i) {
    sds_name ent;
    sds_ssname(selection_, i, ent);
    std::string data = report_helpers::kept_text(ent, "zf_bdata", "the floor member"), member;
    if (type_of(ent) != "TRACE" || data.empty()) continue;
    for (const char* app : {"zf_bchord", "zf_tchord", "zf_web"})
      if (member.empty()) member = report_helpers::kept_text(ent, app, "the member");
    if (!member.empty())
      floors_.add(report_helpers::field(data, 4), report_helpers::field(member, 23), get_member_length(ent));
  }
  write_list(floors_.finished(true), "BRXFloors.txt");
}

void zf_estimate::collect_trusses() {
  for (long i = 0; i < count_; ++i) {
    sds_name ent;
    sds_ssname(selection_, i, ent);
    std::string name = report_helpers::kept_text(ent, "zt_tn", "the truss member"),
                qty = report_helpers::kept_text(ent, "zt_qty", "the truss member");
    if (type_of(ent) == "TRACE" && !name.empty() && !qty.empty())
      trusses_.begin(name, csv_field(name) + "," + csv_field(qty) + ",");
  }
  for (long i = 0; i < count_; ++i) {
    sds_name ent;
    sds_ssname(selection_, i, ent);
    std::string name = report_helpers::kept_text(ent, "zt_tn", "the truss member"),
                code = report_helpers::kept_text(ent, "zt_mc", "the truss member");
    if (type_of(ent) == "TRACE" && !name.empty() && !code.empty()) trusses_.add(name, code, get_member_length(ent));
  }
  write_list(trusses_.finished(true), "BRXTruss.txt");
}

void zf_estimate::collect_purlins() {
  for (long i = 0; i < count_; ++i) {
    sds_name ent;
    sds_ssname(selection_, i, ent);
    std::string type = type_of(ent);
    bool located = has_xdata(ent, "vd_mlocation");
    std::string beam = report_helpers::kept_text(ent, "panel beam", "the wall member");
    if (type == "TRACE" && !beam.empty()) {
      double length = get_member_length(ent) - value(beam, 4) + value(beam, 12) + value(beam, 13);
      purlin_lines_.push_back(csv_field(report_helpers::field(beam, 14) + report_helpers::field(beam, 7)) + "," +
                              csv_field(report_helpers::field(beam, 0) + (located ? "-V" : "-W")) + "," +
                              whole(length));
    }
    std::string member = report_helpers::kept_text(ent, "zf_member", "the floor member"),
                label = report_helpers::kept_text(ent, "zf_label", "the floor member");
    if (type == "TRACE" && !member.empty() && report_helpers::field(member, 2) != "Webbed Joist" && !label.empty())
      purlin_lines_.push_back(csv_field(label) + "," +
                              csv_field(report_helpers::field(member, 1) + (located ? "-D" : "-M")) + "," +
                              whole(get_member_length(ent)));
    std::string profile_text = report_helpers::kept_text(ent, "zt_spec1", "the truss member"),
                pitch = report_helpers::kept_text(ent, "zt_pi", "the truss member"),
                rafter = report_helpers::kept_text(ent, "zt_labeled", "the truss member");
    if (type == "LINE" && !profile_text.empty() && !pitch.empty() && !rafter.empty()) {
      bool verandah = located || has_xdata(ent, "zt_ver");
      const double sloped =
          get_member_length(ent) /
          std::cos(degrees_to_radians(report_helpers::kept_value(ent, "zt_pi", "the rafter", {0, 89})));
      purlin_lines_.push_back(csv_field(rafter) + "," + csv_field(profile_text + (verandah ? "-X" : "-R")) + "," +
                              whole(sloped));
    }
  }
  write_list(purlin_lines_, "BRXPurlins.txt");
}

void zf_estimate::write_list(const std::vector<std::string>& lines, const std::string& name) {
  if (lines.empty() || job_refused_) return;
  std::string path = get_cnc_path() + job_ + name;
  if (!write_report_lines(path, lines)) {
    prompt_write_failure(path);
    failed_ = true;
  } else {
    ++written_;
  }
}

// The parts usage export.
#include "truss/reports/zt_xlout.h"

#include <algorithm>
#include <memory>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/files/report_line_files.h"
#include "common/geometry/member_geometry.h"
#include "common/host_sysvars.h"
#include "common/module_frame.h"
#include "common/output/machine_file.h"
#include "common/records/kept_records.h"
#include "common/registry_key.h"
#include "common/text/text_functions.h"
#include "host/sds.h"
#include "truss/reports/report_helpers.h"
#include "truss/reports/sheet_borders.h"
#include "truss/support/support_routines.h"

namespace {

using truss_reports::text_of;

using truss_reports::whole;

// Adds q to the count text of the key (letter case ignored).
void count_key(std::vector<std::string>& keys, std::vector<std::string>& counts, const std::string& key, double q) {
  const int at = find_string_in_array(keys, key);
  if (at == 9999) {
    keys.push_back(key);
    counts.push_back(whole(q));
  } else {
    std::string& c = counts[static_cast<std::size_t>(at)];
    c = whole(
        static_cast<double>(static_cast<long long>(number_or_refuse(c, "the usage count of " + key, "its count") + q)));
  }
}

}  // namespace

void zt_xlout::run() {
  zt_xlout command;
  command.export_parts_usage();
  sds_redraw(nullptr, 1);
}

void zt_xlout::export_parts_usage() {
  if (select_borders() != RTNORM || walk_borders() != RTNORM) {
    sds_prompt("\nSorry..No Truss Items Found...\n");
    fail_command();
    return;
  }
  sds_prompt("\nCreating Excel Output...Please Wait...\n");
  merge_and_sort_export();
  build_member_usage_lines();
  make_cnc_folder();
  const std::string path = usage_file_path();
  const std::vector<std::string> lines = file_lines();
  member_usage_lines.clear(), member_counts.clear(), part_usage_lines.clear(), part_counts.clear();
  members_.release();
  if (!write_report_lines(path, lines)) {
    prompt_write_failure(path);
    return;
  }
  sds_prompt(("\nExcel Output Complete: " + path + "\n").c_str());
}

std::string zt_xlout::usage_file_path() {
  // A name of its own: the machine writers' CSV files of this drawing are named from its first
  // part, and one would replace the other.
  std::string name;
  get_sysvar_string("dwgname", name);
  const std::size_t dot = name.rfind('.');
  if (dot != std::string::npos) name.erase(dot);
  return get_cnc_path() + (name.empty() ? "parts.csv" : name + "-parts.csv");
}

int zt_xlout::select_borders() { return select_usage_sheets(borders_); }

int zt_xlout::walk_borders() {
  int status = RTCAN;
  for_each_sheet(borders_, [&](const sds_point p, const sds_point r, const std::string& label, int trusses) {
    truss_label = label;
    truss_quantity = trusses;
    if (members_.select("C", "TRACE,LWPOLYLINE,CIRCLE", "zt_ma,zt_support,zt_part", p, r) != RTNORM) return;
    tally_export_members();
    tally_export_parts();
    status = RTNORM;
  });
  for_each_builder_sheet(borders_, [&](const sds_point p, const sds_point r, const std::string& label, int trusses) {
    truss_label = label;
    truss_quantity = trusses;
    if (members_.select("C", "LWPOLYLINE", kBuilderMemberApps, p, r) != RTNORM) return;
    tally_builder_members();
    status = RTNORM;
  });
  return status;
}

void zt_xlout::tally_builder_members() {
  sds_name e;
  for (long i = 0; members_.at(i, e); ++i) {
    std::string record;
    if (!builder_member_record(e, record)) continue;
    const std::string key =
        "\"" + kept_record_of(record, "member", describe_entity(e, "the truss member")).field(2, "material") + "\" \"" +
        truss_label + "\" " + format_real(get_member_length(e), 2, 0);
    count_key(member_usage_lines, member_counts, key, truss_quantity);
  }
}

// Every TRACE is a member, whatever else it carries.
void zt_xlout::tally_export_members() {
  sds_name e;
  for (long i = 0; members_.at(i, e); ++i) {
    std::string type;
    if (get_entity_string(e, type, 0) != RTNORM || type != "TRACE") continue;
    const std::string key =
        "\"" + text_of(e, "zt_ma") + "\" \"" + truss_label + "\" " + format_real(get_member_length(e), 2, 0);
    count_key(member_usage_lines, member_counts, key, truss_quantity);
  }
}

void zt_xlout::tally_export_parts() {
  sds_name e;
  for (long i = 0; members_.at(i, e); ++i) {
    std::string type;
    get_entity_string(e, type, 0);
    const std::string part = text_of(e, "zt_part");
    if (type == "TRACE" || part.empty()) continue;
    const std::string capacity = text_of(e, "zt_capacity");
    const double f =
        record_field_count(capacity) > 2 &&
                kept_record_of(capacity, "zt_capacity", describe_entity(e, "the part")).number(2, "capacity") > 100
            ? 3
            : 1;
    count_key(part_usage_lines, part_counts, "\"" + part + "\",,", truss_quantity * f);
  }
}

void zt_xlout::merge_and_sort_export() {
  for (std::size_t i = 0; i < member_usage_lines.size(); ++i) {
    const double total =
        number_or_refuse(member_counts[i],
                         "the member usage line " + kept_field(member_usage_lines[i], 0, "the member usage line"),
                         "its count") *
        field_or_unset(member_usage_lines[i], 2,
                       "the member usage line " + kept_field(member_usage_lines[i], 0, "the member usage line"),
                       "length");
    member_usage_lines[i] += " " + member_counts[i] + " " + whole(total);
  }
  for (std::size_t i = 0; i < part_usage_lines.size(); ++i) part_usage_lines[i] += " " + part_counts[i];
  std::sort(member_usage_lines.rbegin(), member_usage_lines.rend());
  std::sort(part_usage_lines.rbegin(), part_usage_lines.rend());
}

void zt_xlout::build_member_usage_lines() {
  std::vector<std::string> out;
  std::string section, label;
  bool first = true;
  double section_total = 0, item_total = 0;
  for (const std::string& line : member_usage_lines) {
    const double v =
        field_or_unset(line, 4, "the member usage line " + kept_field(line, 0, "the member usage line"), "total");
    const std::string type = kept_field(line, 0, "the member usage line"),
                      truss = kept_field(line, 1, "the member usage line");
    if (first || type != section) {
      if (section_total > 0) {
        out.push_back("Item Usage,,," + whole(item_total));
        out.push_back(" ");
        out.push_back("Total " + section + " Usage,,," + whole(section_total));
      }
      section_total = 0;
      section = type;
      first = false;
      out.push_back(" ");
      out.push_back("Section Type = " + type);
      item_total = 0;
    }
    if (truss != label) {
      label = truss;
      if (item_total > 0) {
        out.push_back("Item Usage,,," + whole(item_total));
        out.push_back(" ");
      }
      item_total = 0;
    }
    out.push_back(label + "," + kept_field(line, 3, "the member usage line") + "," +
                  kept_field(line, 2, "the member usage line"));
    section_total += v;
    item_total += v;
  }
  // Borders with parts or supports only: no member section at all.
  if (!first) {
    out.push_back("Item Usage,,," + whole(item_total));
    out.push_back(" ");
    out.push_back("Total " + section + " Usage,,," + whole(section_total));
  }
  member_usage_lines = std::move(out);
}

std::vector<std::string> zt_xlout::usage_header() const {
  std::vector<std::string> out = {"Company Name = Not Available", "Job Name = Not Available", "Job Number = NA"};
  owned_selection job;
  sds_name first;
  if (job.select("X", "", "vd_company") == RTNORM && job.at(0, first)) {
    const std::string company = text_of(first, "vd_company"), client = text_of(first, "vd_client"),
                      number = text_of(first, "vd_job");
    if (!company.empty()) out[0] = "Company Name = " + company;
    if (!client.empty()) out[1] = "Job Name = " + client;
    if (!number.empty()) out[2] = "Job Number = " + number;
  }
  out.push_back(" ");
  return out;
}

std::vector<std::string> zt_xlout::file_lines() const {
  std::vector<std::string> out = usage_header();
  out.insert(out.end(), member_usage_lines.begin(), member_usage_lines.end());
  out.push_back(" ");
  out.push_back("Parts Usage");
  out.push_back(" ");
  out.insert(out.end(), part_usage_lines.begin(), part_usage_lines.end());
  return out;
}

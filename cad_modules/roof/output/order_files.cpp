#include "roof/output/order_files.h"

#include <algorithm>
#include <cctype>

#include "common/data_records.h"
#include "common/drawing/owned_selection.h"
#include "common/files/module_files.h"
#include "common/host_sysvars.h"
#include "common/module_frame.h"
#include "common/output/machine_file.h"
#include "common/record_error.h"
#include "common/records/job_data.h"
#include "common/records/kept_records.h"
#include "common/text/text_functions.h"
#include "common/text/text_helpers.h"
#include "host/sds.h"
#include "roof/model/roof_model.h"
#include "roof/output/output_helpers.h"

namespace zeltroof {

namespace {

bool begins_with_key(const std::string& name, const std::string& key) {
  if (name.size() < key.size()) return false;
  std::string lead = name.substr(0, key.size());
  for (char& c : lead) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return lead == key;
}

using output_helpers::quoted;

using output_helpers::field;

// A bare number field: the text when it is a plain number, else the number it is written as
// ("2.4e3"), so that a text from the drawing cannot add fields to the line. A text that is no
// number is refused, never written as its leading digits.
std::string csv_number(const std::string& text) {
  const bool plain = !text.empty() && text.find_first_not_of("0123456789.-") == std::string::npos;
  if (plain) return text;
  double value = 0;
  const std::string why = number_refusal(text, value);
  if (!why.empty()) throw record_error("the order's number \"" + text + "\"" + why);
  return format_real(value, 2, 3);
}

}  // namespace

order_writers writers_for_system(const std::string& system) {
  order_writers w;
  w.gutters_and_fascias = begins_with_key(system, "SANDLE") || begins_with_key(system, "GORSEN");
  w.job_and_pick = begins_with_key(system, "VANDREL") || begins_with_key(system, "ZELTROOF");
  return w;
}

void add_order_entries(const std::string& record, const std::string& colour, std::vector<std::string>& entries) {
  const std::string entry = quoted(field(record, 1)) + "  " + quoted(colour) + " " + field(record, 6);
  const double n = kept_record_of(record, field(record, 0), "the roof component").number(5, "quantity");
  for (int i = 0; i < n && i < 100000; ++i) entries.push_back(entry);
}

std::vector<std::string> rof_lines(const std::string& dwgname, std::vector<std::string> fascias,
                                   std::vector<std::string> gutters) {
  std::vector<std::string> out = {"Job Name " + dwgname};
  auto group = [&out](const char* heading, std::vector<std::string>& entries) {
    if (entries.empty()) return;
    std::sort(entries.begin(), entries.end());
    out.push_back(heading);
    for (const std::string& e : entries) {
      out.push_back("  " + field(e, 0) + " " + field(e, 1));
      out.push_back("   " + field(e, 2) + " 1");
    }
  };
  group(" Fascia", fascias);
  group(" Gutter", gutters);
  return out;
}

std::string state_code(const std::string& job_details) {
  std::string code = "SA";
  for (const char* c : {"NT", "WA", "NSW", "VIC", "QLD", "NZ"})
    if (job_details.size() > 1 && job_details.find(c, 1) != std::string::npos) code = c;
  return code;
}

std::string quoted_field(const std::string& text) {
  std::string out = "\"";
  for (char c : text) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + "\"";
}

std::string summary_line(const std::string& r) {
  return quoted_field("EJ") + "," + quoted_field(field(r, 3) + field(r, 5)) + "," + quoted_field(field(r, 0)) + "," +
         quoted_field(field(r, 6)) + "," + csv_number(field(r, 2)) + "," + csv_number(field(r, 1)) + ",#FALSE#,#FALSE#";
}

std::vector<std::string> job_file_lines(const std::string& details, const std::string& plan_area,
                                        const std::vector<std::string>& summary_lines) {
  const std::string state = state_code(details);
  std::string job = quoted_field("J") + "," + quoted_field(trimmed(field(details, 1))) + "," + quoted_field(state) +
                    "," + quoted_field(trimmed(field(details, 0))) + ",\"NA\",\"NA\",\"Address1\",\"Address2\"," +
                    "\"Address3\",#" + trimmed(field(details, 4)) + "#," +
                    "\"10X16Screw\",\"14X20Screw\",\"Steel\",23,1200,33,#FALSE#,600," +
                    "\"Brick Veneer\",85.700,110,3,40,54,2000,600,600," + plan_area + ",#FALSE#,0,0,";
  std::vector<std::string> out = {job, quoted_field("F") + "," + quoted_field(state + "ROOF") + ","};
  out.insert(out.end(), summary_lines.begin(), summary_lines.end());
  return out;
}

std::vector<std::string> pick_file_lines(const std::string& drawing, const std::string& client) {
  return {" " + quoted_field("P") + "," + quoted_field(drawing + "R") + ",\"\"",
          " " + quoted_field("J") + "," + quoted_field(client + "R")};
}

namespace {

std::string drawing_base_name(std::string& dwgname) {
  get_sysvar_string("DWGNAME", dwgname);
  return machine_file::name_without_extension(dwgname);
}

// Every entity of the drawing passing the filter, or the user's pick.
int select_all(const char* type, const char* app, sds_name ss) {
  sds_resbuf* filter = sds_buildlist(RTDXF0, type, -3, 1001, app, 0);
  const int rc = sds_ssget("X", nullptr, nullptr, filter, ss);
  sds_relrb(filter);
  return rc;
}

// The "Materials Summary" titles the take-off drew: one per table.
long materials_table_count() {
  sds_resbuf* filter = sds_buildlist(RTDXF0, "text", 8, kReportLayer, 1, "%%uMaterials Summary", 0);
  owned_selection titles;
  titles.select_with("X", filter);
  sds_relrb(filter);
  return titles.count();
}

}  // namespace

void zr_sandle::run() {
  sds_printf("\nGenerating CNC...Please Wait...");
  sds_resbuf* filter = sds_buildlist(RTDXF0, "line", -3, 1001, "zr_gutter,zr_fascia", 0);
  sds_printf("\nSelect Items for CNC Output or Return for Global Selection...");
  sds_name ss = {0, 0};
  int rc = cancel_fails(sds_ssget(nullptr, nullptr, nullptr, filter, ss));
  if (rc != RTNORM && rc != RTCAN) rc = sds_ssget("X", nullptr, nullptr, filter, ss);
  sds_relrb(filter);
  if (rc == RTNORM) {
    std::vector<std::string> gutters, fascias;
    long count = 0;
    sds_sslength(ss, &count);
    for (long i = 0; i < count; ++i) {
      sds_name e;
      if (sds_ssname(ss, i, e) != RTNORM) continue;
      // Each record read once: given twice, it is refused naming the component.
      const std::string entity = describe_entity(e, "the roof component");
      const std::string colour = read_kept_record(e, kColourApp, entity, record_need::optional).text;
      const kept_record gutter = read_kept_record(e, "zr_gutter", entity, record_need::optional);
      if (gutter.present) add_order_entries(gutter.text, colour, gutters);
      const kept_record fascia = read_kept_record(e, "zr_fascia", entity, record_need::optional);
      if (fascia.present) add_order_entries(fascia.text, colour, fascias);
    }
    sds_ssfree(ss);
    std::string dwgname;
    const std::string drawing = drawing_base_name(dwgname);
    machine_file file;
    if (!file.write_lines(file.output_path(drawing, ".rof"), rof_lines(dwgname, fascias, gutters))) {
      fail_command();
      return;
    }
  } else {
    if (rc != RTCAN) sds_printf("\nNo gutters or fascias to order: no order file was written...\n");
    fail_command();
    return;
  }
  sds_printf("\nCNC Generation Now Complete...\n");
}

void zr_vandrel::run() {
  sds_printf("\nVandrel CNC Ver 01-06-2005...\n");
  sds_name texts = {0, 0};
  if (select_all("text", "zr_report_data", texts) != RTNORM) {
    sds_printf("\nNo materials summary table in the drawing (the take-off draws it): no order files were written...\n");
    fail_command();
    return;
  }
  {
    // Every row of every table would be ordered: two tables would order everything twice.
    const long tables = materials_table_count();
    if (tables > 1) {
      sds_ssfree(texts);
      sds_printf(
          "\nThe drawing holds %ld materials summary tables: keep one, or the order counts each row %ld "
          "times; no order files were written...\n",
          tables, tables);
      fail_command();
      return;
    }
    const std::string details = build_job_details();
    const std::string client = trimmed(field(details, 1));
    // The client names the job file inside the cnc folder: nothing may lead it out.
    const std::string refusal = file_name_refusal(client + "R.x1j");
    if (!refusal.empty()) {
      sds_ssfree(texts);
      sds_printf("\nThe client \"%s\" cannot name the job file: %s...\n", client.c_str(), refusal.c_str());
      fail_command();
      return;
    }
    std::vector<std::string> lines;
    long count = 0;
    sds_sslength(texts, &count);
    for (long i = 0; i < count; ++i) {
      sds_name e;
      if (sds_ssname(texts, i, e) != RTNORM) continue;
      const kept_record record = read_kept_record(e, "zr_report_data", describe_entity(e, "the materials summary text"),
                                                  record_need::optional);
      if (record.present) lines.push_back(summary_line(record.text));
    }
    sds_ssfree(texts);
    std::string plan_area = "9999";
    sds_name areas = {0, 0};
    if (select_all("text", "zr_plan_area", areas) == RTNORM) {
      long n = 0;
      double value = 0;
      sds_sslength(areas, &n);
      for (long i = 0; i < n; ++i) {
        sds_name e;
        bool present = false;
        if (sds_ssname(areas, i, e) != RTNORM) continue;
        const double area = read_kept_number(e, "zr_plan_area", describe_entity(e, "the plan area text"),
                                             record_need::optional, kNotNegative, &present);
        if (present) value = area;
      }
      plan_area = format_real(value, 2, 3);
      sds_ssfree(areas);
    }
    std::string dwgname;
    const std::string drawing = drawing_base_name(dwgname);
    machine_file file;
    const bool pick = file.write_lines(file.output_path(drawing, "R.x1p"), pick_file_lines(drawing, client));
    const bool job = file.write_lines(file.output_path(client, "R.x1j"), job_file_lines(details, plan_area, lines));
    if (!pick || !job) {
      fail_command();
      return;
    }
  }
  sds_printf("\nCNC in Now Complete...\n");
}

void cnc_zeltroof::choose_writer() {
  std::string system;
  read_drawing_value(kSystemApp, system);
  const order_writers w = writers_for_system(system);
  if (w.gutters_and_fascias) zr_sandle::run();
  if (w.job_and_pick) zr_vandrel::run();
  if (!w.gutters_and_fascias && !w.job_and_pick) {
    sds_printf("\nThe roof system \"%s\" has no order files to write: no machine output was made...\n", system.c_str());
    fail_command();
  }
}

void cnc_zeltroof::run_rcnc() {
  make_cnc_folder();
  choose_writer();
  sds_redraw(nullptr, 1);
}

}  // namespace zeltroof

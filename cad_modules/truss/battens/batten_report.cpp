// The batten check's text report, laid out with blanks for a fixed-pitch face: title and job data,
// units, design data, summary, the combinations and each combination's nodal and member tables;
// printed in Courier or exported as a text file.
#include <cmath>
#include <memory>

#include "common/data_records.h"
#include "common/files/module_files.h"
#include "common/files/report_line_files.h"
#include "common/records/job_data.h"
#include "common/records/kept_records.h"
#include "common/registry_key.h"
#include "common/report/report_printer.h"
#include "common/text/text_functions.h"
#include "host/sds.h"
#include "truss/battens/zt_roof_batten_check.h"
#include "truss/settings/truss_settings.h"

namespace {

constexpr int kLabelColumn = 55;

// A field of a record the report shows (the job's, the check's own and the solver's), by the strict
// reader: a record cut before the field, or a solver that gave no result, is refused naming it.
std::string field(const std::string& record, const char* what, int n) {
  return kept_record_of(record, what, "the batten check's report").field(n, "field " + std::to_string(n));
}

// Each section comes out in front of what the report holds.
void put_in_front(std::vector<std::string>& report, std::vector<std::string> section) {
  section.insert(section.end(), report.begin(), report.end());
  report = std::move(section);
}

std::string label_line(const std::string& label, const std::string& value) {
  return zt_roof_batten_check::pad_line(label, value, kLabelColumn);
}

}  // namespace

std::string zt_roof_batten_check::pad_line(const std::string& left, const std::string& right, int column) {
  const std::string padded = left + std::string(55, ' ');
  const int room = column - static_cast<int>(right.size());
  return (room > 0 ? padded.substr(0, static_cast<std::size_t>(room)) : std::string()) + right;
}

std::string zt_roof_batten_check::pad_value(double value, int decimals) { return format_real(value, 2, decimals); }

void zt_roof_batten_check::add_title_section() {
  const std::string job = build_job_details();
  put_in_front(
      report,
      {get_dialog_title() + " Batten Analysis Results", "",
       "Job Data:", label_line("Company Name", field(job, "job data", 0)),
       label_line("Job Name", field(job, "job data", 1)), label_line("Job Number", field(job, "job data", 2)),
       label_line("Drawing File", field(job, "job data", 3)), label_line("Print Date", field(job, "job data", 4)), ""});
}

void zt_roof_batten_check::add_units_section() {
  std::string units;
  if (read_setting(zelttruss::kSettingsSection, "Zt_eng_units", units) != 1 || units.empty())
    units = "mm^4 N N Nmm N N mm mm mm";
  put_in_front(report,
               {"Units of Measure:", label_line("Second Moment of Inertia Ixx ", field(units, "units", 0)),
                label_line("Bending Capacity Mb", field(units, "units", 3)),
                label_line("Displacements", field(units, "units", 6)), label_line("Lengths", field(units, "units", 7)),
                label_line("Rotations", "Radians"), label_line("Moments", field(units, "units", 3)),
                label_line("Deflections", field(units, "units", 8)), ""});
}

void zt_roof_batten_check::add_design_data_section() {
  auto number = [](const std::string& text, int decimals) { return reformat_number(text, 2, decimals); };
  put_in_front(report, {"Batten Design Data:",
                        label_line("System Name", system),
                        label_line("Batten Type", material),
                        label_line("Design Standard", field(loading_settings, "loading set", 0)),
                        label_line("Load Load", roof_load),
                        label_line("Ultimate Wind Speed (Vu)", pad_value(wind_speed, 0)),
                        label_line("External Pressure Coeffieient", field(loading_settings, "loading set", 10)),
                        label_line("Internal Pressure Coeffieient", pad_value(cpi, 1)),
                        label_line("Batten Spacing", number(spacing, 0)),
                        label_line("Maximum Batten Span", number(span, 0)),
                        label_line("Batten Overhang", number(overhang, 0)),
                        label_line("Batten Quantity", number(quantity, 0)),
                        label_line("Number Support Points", number(supports, 0)),
                        label_line("Applied Dead Load", pad_value(dead_load, 2)),
                        label_line("Applied Wind Load", pad_value(wind_load, 2)),
                        label_line("Brim Width (from the Area)", brim),
                        label_line("Design Yield Stress", pad_value(design_fy, 0)),
                        label_line("Bending Capacity Mb Sagging", pad_value(mb_sagging, 0)),
                        label_line("Bending Capacity Mb Hogging", pad_value(mb_hogging, 0)),
                        ""});
}

void zt_roof_batten_check::add_summary_section() {
  put_in_front(report, {"Summary of Analysis:",
                        label_line("Serviceability Status", field(service_status, "serviceability status", 2)),
                        label_line("Strength & Stability Status", field(strength_status, "strength status", 2)),
                        label_line("Maximum Mid Span Deflection", reformat_number(mid_deflection, 2, 2)),
                        label_line("Maximum Deflection on Overhang", reformat_number(tip_deflection, 2, 2)),
                        label_line("Maximum Bending Moment", reformat_number(moment, 2, 0)), ""});
}

void zt_roof_batten_check::add_combinations_section() {
  put_in_front(
      report, {"Service Load Combinations:", label_line("Combination No. 1", "Q"),
               label_line("Combination No. 2 (O/H)", "Q"), label_line("Combination No. 3", "G"), "",
               "Strength Load Combinations:", label_line("Combination No. 4", "1.25G + 1.5Q"),
               label_line("Combination No. 5 (O/H)", "1.25G + 1.5Q"), label_line("Combination No. 6", "0.8G + W"), ""});
}

void zt_roof_batten_check::add_nodal_results(const std::vector<std::string>& input,
                                             const std::vector<std::string>& results, int combination) {
  report.push_back("Nodal Results for Combination No." + format_integer(combination, 2, 0));
  report.push_back("No.     X Pos    Y Load    Y Disp      Rotn       Restraint");
  for (std::size_t i = 0; i < input.size(); ++i) {
    const std::string& in = input[i];
    const std::string out = i < results.size() ? results[i] : std::string();
    std::string row = pad_line(format_integer(static_cast<int>(i) + 1, 2, 0), field(in, "solver input", 0), 13);
    row = pad_line(row, field(in, "solver input", 4), 23);
    row = pad_line(row, field(out, "solver result", 1), 33);
    row = pad_line(row, field(out, "solver result", 2), 43);
    const std::string code = field(in, "solver input", 2);
    row = pad_line(row, code == "FFR" ? "Pinned" : code == "RFR" ? "X Roller" : code == "RRR" ? "Free" : "", 59);
    report.push_back(row);
  }
  report.push_back("");
}

void zt_roof_batten_check::add_member_results(const std::vector<std::string>& input,
                                              const std::vector<std::string>& results, int combination) {
  report.push_back("Member Results for Combination No." + format_integer(combination, 2, 0));
  report.push_back("No.    Nodes   Ixx       Mb     Y Load     Mom A   Mom 1/2     Mom B");
  for (std::size_t i = 0; i < input.size(); ++i) {
    const std::string& in = input[i];
    const std::string out = i < results.size() ? results[i] : std::string();
    std::string row = pad_line(format_integer(static_cast<int>(i) + 1, 2, 0),
                               field(in, "solver input", 0) + "-" + field(in, "solver input", 1), 10);
    row = pad_line(row, reformat_number(field(in, "solver input", 4), 2, 0), 18);
    // The capacity of the sense of the member's largest moment.
    double largest = 0;
    for (int f = 1; f <= 5; ++f) {
      const double m = kept_record_of(out, "solver result", "the batten check's report").number(f, "moment");
      if (std::fabs(m) > std::fabs(largest)) largest = m;
    }
    row = pad_line(row, pad_value(largest == 0 ? mb : capacity_of(largest), 0), 27);
    row = pad_line(row, reformat_number(field(in, "solver input", 7), 2, 3), 38);
    row = pad_line(row, reformat_number(field(out, "solver result", 1), 2, 0), 48);
    row = pad_line(row, reformat_number(field(out, "solver result", 4), 2, 0), 58);
    row = pad_line(row, reformat_number(field(out, "solver result", 2), 2, 0), 68);
    report.push_back(row);
  }
  report.push_back("");
}

void zt_roof_batten_check::on_print_report() {
  if (report.empty()) {
    sds_alert("Sorry...No Batten Check to Print: press Do Check first...");
    return;
  }
  report_printer printer;
  if (printer.open_printer("", 1) != 0) return;
  printer.start_document();
  const int slot = printer.add_font("Courier", 10, 16);
  printer.set_margins(50, 75, 75, 50);
  printer.set_line_spacing(1);
  printer.set_page_callback(print_page_footer);
  printer.start_page();
  for (const std::string& line : report) printer.print_line(slot, line, report_printer::plain, 0);
  printer.end_page();
  printer.end_document();
}

void zt_roof_batten_check::on_export_txt() {
  // The report is made by "Do Check": an empty file would pass for a check that was never done.
  if (report.empty()) {
    sds_alert("Sorry...No Batten Check to Export: press Do Check first...");
    return;
  }
  sds_resbuf answer{};
  std::string path;
  if (sds_getfiled(get_dialog_title().c_str(), get_cnc_path().c_str(), "txt", 1, &answer) == RTNORM &&
      answer.restype == RTSTR && answer.resval.rstring)
    path = answer.resval.rstring;
  if (answer.restype == RTSTR) std::free(answer.resval.rstring);
  if (path.empty()) return;
  std::string text;
  for (const std::string& line : report) text += line + "\n";
  if (!write_module_text(path, text)) prompt_write_failure(path);
}

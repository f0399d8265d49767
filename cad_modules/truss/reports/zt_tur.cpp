// The truss usage tallies and their report dialog.
#include "truss/reports/zt_tur.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/module_frame.h"
#include "common/records/job_data.h"
#include "common/records/kept_records.h"
#include "common/registry_key.h"
#include "common/text/text_functions.h"
#include "gui/Forms.h"
#include "host/sds.h"
#include "truss/model/truss_material.h"
#include "truss/reports/report_helpers.h"
#include "truss/reports/sheet_borders.h"
#include "truss/reports/zt_notch.h"
#include "truss/support/material_records.h"
#include "truss/support/support_routines.h"

namespace {

// Field n of a record or report line, refused when it is cut before it; a record the entity does
// not keep (empty) holds none.
std::string field(const std::string& line, int n) {
  return record_field_count(line) == 0 ? std::string() : kept_field(line, n, "the usage report's record");
}
// The text in double quotes (a name of its own: std::quoted would be found for a std::string).
std::string in_quotes(std::string text) { return "\"" + text + "\""; }
using truss_reports::text_of;

// The section name and weight per metre of a member of either record layout.
void section_and_weight(const sds_name e, std::string& section, double& weight) {
  std::string mass;
  section.clear();
  truss_material::read_member_material_fields(e, section, mass);
  truss_material::read_member_material_fields_2007(e, section, mass);
  // A member whose record gives no mass weighs nothing here; one that is no number is refused.
  weight = mass.empty()
               ? 0
               : number_or_refuse(mass, describe_entity(e, "the truss member"), "its mass per metre", kNotNegative);
}

std::string seven_digit_length(double length) { return pad_with_zeros(format_real(std::round(length), 2, 0), 7); }

// Adds to the tally of the key (letter case ignored; the key is written as last met).
void tally(std::vector<std::string>& keys, const std::string& key, std::vector<double>& a, double da,
           std::vector<double>* b = nullptr, double db = 0) {
  const int at = find_string_in_array(keys, key);
  if (at == 9999) {
    keys.push_back(key);
    a.push_back(da);
    if (b) b->push_back(db);
    return;
  }
  const auto i = static_cast<std::size_t>(at);
  keys[i] = key;
  a[i] += da;
  if (b) (*b)[i] += db;
}

std::string cut(std::string text, int width, const std::string& then) { return pad_right(text, then, width); }
std::string& at(std::string& line, const std::string& value, int column) {
  append_right_aligned(line, value, column);
  return line;
}
std::string whole_number_text(const std::string& seven) {
  return format_integer(static_cast<int>(number_or_refuse(seven, "the material report", "a length", {0, 2e9})), 2, 0);
}

}  // namespace

zt_tur::zt_tur() : report_dialog(kUsageLayout) {
  gui::TControl& exports = add_menu("Export");
  add_menu_item(exports, kToText, "To Text File", [this] { save_text(); });
  add_menu_item(exports, kToCsv, "To CSV File", [this] { save_csv(); });
  add_menu_item(exports, kAddToProject, "Add to Project", nullptr, true);
  add_bar_item(kPrint, "Print", [this] { print_report(); });
  gui::TControl& view = add_menu("View");
  add_menu_item(view, kByMaterial, "By Materials", [this] { choose_view("ByMaterial"); });
  add_menu_item(view, kByTruss, "By Truss", [this] { choose_view("ByTruss"); });
  add_menu_item(view, kByTrussMaterial, "By Truss + By Material", [this] { choose_view("By Truss + By Material"); });
  add_menu_item(view, kSummary, "Summary Only", [this] { choose_view("BySummary"); });
  add_menu_item(view, kParts, "Parts Only", [this] { choose_view("ByPart"); });
  add_menu_item(view, kNotching, "Notching Report", [this] {
    report_kind = "Notching";
    choose_view("Notching");
  });
  add_menu_item(view, kUplift, "Show Uplifts", [this] { choose_view("Uplift"); });
  add_bar_item(kExit, "Exit", [this] { end_report_dialog(); });
}

void zt_tur::run() {
  zt_tur work;
  std::string kind;
  if (read_setting("Zelttruss", "Zt_report", kind) == 1) work.report_kind = kind;
  if (work.select_usage_borders() != RTNORM || work.gather_border_entities() != RTNORM) {
    // The usage is counted from the members of detailed truss sheets (their "bor7" borders).
    sds_prompt("\nSorry..No Truss Items Found...\n");
    fail_command();
    return;
  }
  work.job = build_job_details();
  work.format_and_sort_tallies();
  work.gather_notch_lines();
  work.group_uplift_by_truss();
  work.show_usage_dialog();
}

int zt_tur::select_usage_borders() { return select_usage_sheets(borders); }

int zt_tur::gather_border_entities() {
  int status = RTCAN;
  for_each_sheet(borders, [&](const sds_point p, const sds_point r, const std::string& label, int trusses) {
    truss_label = label;
    truss_quantity = trusses;
    if (entities.select("C", "TRACE,LWPOLYLINE,CIRCLE", "zt_ma,zt_support,zt_part", p, r) != RTNORM) return;
    sds_name e;
    for (long k = 0; entities.at(k, e); ++k) tally_entity(e);
    status = RTNORM;
  });
  for_each_builder_sheet(borders, [&](const sds_point p, const sds_point r, const std::string& label, int trusses) {
    truss_label = label;
    truss_quantity = trusses;
    if (entities.select("C", "LWPOLYLINE", kBuilderMemberApps, p, r) != RTNORM) return;
    sds_name e;
    for (long k = 0; entities.at(k, e); ++k) tally_builder_member(e);
    status = RTNORM;
  });
  return status;
}

void zt_tur::tally_builder_member(const sds_name e) {
  std::string record;
  if (!builder_member_record(e, record)) return;
  const std::string section = field(record, 2), number = field(record, 18);
  const std::size_t dash = number.rfind('-');
  const std::string mark = dash == std::string::npos ? number : number.substr(dash + 1);
  const double w = material_number(record, 6, "mass per metre", kNotNegative), l = get_member_length(e);
  add_material(section, w, l);
  add_material_length(section, w, l);
  if (!mark.empty()) add_by_truss(mark, section, w, l);
}

void zt_tur::tally_entity(const sds_name e) {
  const bool part = !text_of(e, "zt_part").empty(), support = !text_of(e, "zt_support").empty();
  if (!part && !support) {
    tally_member_material(e);
    tally_member_material_length(e);
    tally_member_by_truss(e);
  }
  if (part) tally_part(e);
  if (support) collect_support_uplift(e);
}

void zt_tur::tally_member_material(const sds_name e) {
  if (text_of(e, "zt_mt").empty()) return;
  std::string section;
  double w = 0;
  section_and_weight(e, section, w);
  add_material(section, w, get_member_length(e));
}

void zt_tur::add_material(const std::string& section, double w, double l) {
  const double q = truss_quantity;
  tally(material_lines, in_quotes(section), material_length, q * l, &material_weight, w * q * l * 0.001);
}

void zt_tur::tally_member_material_length(const sds_name e) {
  if (!has_xdata(e, "zt_mt")) return;
  std::string section;
  double w = 0;
  section_and_weight(e, section, w);
  add_material_length(section, w, get_member_length(e));
}

void zt_tur::add_material_length(const std::string& section, double w, double l) {
  const std::string t = seven_digit_length(l);
  const double q = truss_quantity;
  tally(material_length_lines, in_quotes(section) + " " + t, length_quantity, q, &length_weight,
        w * q * std::round(l) * 0.001);
}

void zt_tur::tally_member_by_truss(const sds_name e) {
  const std::string mark = text_of(e, "zt_cnc_mark");
  if (mark.empty() || !has_xdata(e, "zt_mt")) return;
  std::string section;
  double w = 0;
  section_and_weight(e, section, w);
  add_by_truss(mark, section, w, get_member_length(e));
}

void zt_tur::add_by_truss(const std::string& mark, const std::string& section, double w, double l) {
  const std::string t = seven_digit_length(l);
  const double q = truss_quantity;
  tally(truss_lines, in_quotes(truss_label) + " " + in_quotes(mark) + " " + in_quotes(section) + " " + t,
        truss_quantity_of, q, &truss_weight, w * q * std::round(l) * 0.001);
}

void zt_tur::tally_part(const sds_name e) {
  const std::string capacity = text_of(e, "zt_capacity");
  // A capacity over 100 (field 2, which a short record leaves out) counts a part three times.
  const double f =
      record_field_count(capacity) > 2 &&
              kept_record_of(capacity, "zt_capacity", describe_entity(e, "the part")).number(2, "capacity") > 100
          ? 3
          : 1;
  tally(part_lines, in_quotes(text_of(e, "zt_ma")), part_count, truss_quantity * f);
}

void zt_tur::collect_support_uplift(const sds_name e) {
  sds_point p = {0, 0, 0};
  get_entity_point(e, p, 10);
  const std::string x8 = pad_with_zeros(format_real(std::round(p[0]), 2, 0), 8);
  uplift_lines.push_back(text_of(e, "zt_name") + " " + x8 + " " + field(text_of(e, "zt_uplift"), 0));
}

void zt_tur::format_and_sort_tallies() {
  for (std::size_t i = 0; i < material_lines.size(); ++i)
    material_lines[i] += " " + format_real(material_length[i], 2, 0) + " " + format_real(material_weight[i], 2, 2);
  std::sort(material_lines.begin(), material_lines.end());
  for (std::size_t i = 0; i < part_lines.size(); ++i) part_lines[i] += " " + format_real(part_count[i], 2, 0);
  truss_material_lines.clear();
  for (std::size_t i = 0; i < truss_lines.size(); ++i) {
    const std::string k = truss_lines[i];
    const std::string numbers =
        " " + format_real(truss_quantity_of[i], 2, 0) + " " + format_real(truss_weight[i], 2, 2);
    truss_lines[i] = k + numbers;
    truss_material_lines.push_back(in_quotes(field(k, 0) + field(k, 2)) + " " + k + numbers);
  }
  std::sort(truss_lines.begin(), truss_lines.end());
  std::sort(truss_material_lines.begin(), truss_material_lines.end());
  for (std::size_t i = 0; i < material_length_lines.size(); ++i)
    material_length_lines[i] += " " + format_real(length_quantity[i], 2, 0) + " " + format_real(length_weight[i], 2, 2);
  std::sort(material_length_lines.begin(), material_length_lines.end());
  std::sort(uplift_lines.begin(), uplift_lines.end());
  for (auto* v : {&material_length, &material_weight, &part_count, &truss_quantity_of, &truss_weight, &length_quantity,
                  &length_weight})
    v->clear();
}

void zt_tur::gather_notch_lines() {
  if (report_kind != "Notching" || notching_gathered) return;
  notching_gathered = true;
  zt_notch notch;
  notch.run(borders);
  notch_lines = notch.lines;
}

void zt_tur::group_uplift_by_truss() {
  std::vector<std::string> names, values;
  for (const std::string& line : uplift_lines) {
    const std::string name = field(line, 0);
    // A support that keeps no uplift record has none.
    const std::string uplift = field(line, 2);
    std::string v = format_real(
        uplift.empty() ? 0 : number_or_refuse(uplift, "the uplift of support " + name, "its value") / 1000, 2, 3);
    v = std::string(8 - std::min<std::size_t>(8, v.size()), ' ') + v.substr(v.size() > 8 ? v.size() - 8 : 0);
    const int found = find_string_in_array(names, name);
    if (found == 9999) {
      names.push_back(name);
      values.push_back(v.substr(v.find_first_not_of(' ')));
    } else {
      values[static_cast<std::size_t>(found)] += " " + v;
    }
  }
  uplift_lines.clear();
  for (std::size_t i = 0; i < names.size(); ++i) uplift_lines.push_back(cut(names[i], 10, values[i]));
}

void zt_tur::copy_to(zt_tur& d) {
  d.report_kind = report_kind;
  d.job = job;
  d.material_lines = material_lines;
  d.part_lines = part_lines;
  d.truss_lines = truss_lines;
  d.truss_material_lines = truss_material_lines;
  d.material_length_lines = material_length_lines;
  d.notch_lines = notch_lines;
  d.uplift_lines = uplift_lines;
  d.notching_gathered = notching_gathered;
  sds_name b;
  for (long i = 0; borders.at(i, b); ++i) d.borders.add(b);
}

void zt_tur::show_usage_dialog() {
  auto dialog = gui::CreateForm<zt_tur>();
  copy_to(*dialog);
  dialog->DoModal();
}

bool zt_tur::OnInitDialog() {
  module_dialog::OnInitDialog();
  SetCaption(get_dialog_title());
  show_current_view();
  return true;
}

void zt_tur::show_current_view() {
  if (report_kind == "Notching") gather_notch_lines();
  set_lines(view_lines(report_kind));
}

void zt_tur::choose_view(const std::string& kind) {
  write_setting("Zelttruss", "Zt_report", kind);
  if (kind == "Notching") gather_notch_lines();
  set_lines(view_lines(kind));
}

std::vector<std::string> zt_tur::view_lines(const std::string& kind) {
  std::vector<std::string> out;
  const bool known = kind == "ByMaterial" || kind == "ByTruss" || kind == "By Truss + By Material" ||
                     kind == "BySummary" || kind == "ByPart" || kind == "Notching" || kind == "Uplift";
  if (!known) return out;
  out = job_header("Truss Material Report", job, 2);
  std::string previous;
  auto separated = [&](const std::string& group) {
    if (group != previous) out.push_back("");
    previous = group;
  };
  auto material_rows = [&] {
    for (const std::string& l : material_lines) {
      std::string line = field(l, 0);
      at(at(line, field(l, 1), 45), field(l, 2), 55);
      out.push_back(line);
    }
  };
  auto total_weight = [&] {
    double total = 0;
    for (const std::string& l : material_lines)
      total += number_or_refuse(field(l, 2), "the material report", "a weight");
    std::string line;
    out.push_back(at(line, format_real(total, 2, 2), 55));
  };
  auto materials_summary = [&] {
    out.push_back("Materials Summary");
    out.push_back("");
    material_rows();
    total_weight();
    out.push_back("");
  };
  auto parts_summary = [&] {
    out.push_back("Parts Summary");
    out.push_back("");
    for (const std::string& l : part_lines) {
      std::string line = field(l, 0);
      out.push_back(at(line, field(l, 1), 45));
    }
  };
  auto truss_heading = [&] {
    std::string h = cut(cut("Truss", 7, "ID"), 15, "Member");
    at(at(at(h, "Qty", 35), "Length", 45), "Weight", 55);
    out.push_back(h);
  };
  // Label, mark and section from the fields at `first`; quantity, length and weight after them.
  auto truss_rows = [&](const std::vector<std::string>& rows, int first) {
    for (const std::string& l : rows) {
      separated(field(l, 0));
      std::string line = cut(cut(field(l, first), 7, field(l, first + 1)), 15, field(l, first + 2));
      at(at(at(line, field(l, first + 4), 35), whole_number_text(field(l, first + 3)), 45), field(l, first + 5), 55);
      out.push_back(line);
    }
  };
  if (kind == "ByMaterial") {
    out.push_back("Material Summary");
    out.push_back("");
    std::string h = "Member";
    out.push_back(at(at(at(h, "Qty", 35), "Length", 45), "Weight", 55));
    for (const std::string& l : material_length_lines) {
      separated(field(l, 0));
      std::string line = field(l, 0);
      at(at(at(line, field(l, 2), 35), whole_number_text(field(l, 1)), 45), field(l, 3), 55);
      out.push_back(line);
    }
  } else if (kind == "ByTruss") {
    out.push_back("Material Summary by Truss");
    out.push_back("");
    truss_heading();
    truss_rows(truss_lines, 0);
  } else if (kind == "By Truss + By Material") {
    out.push_back("Material Summary by Truss by Material");
    out.push_back("");
    truss_heading();
    truss_rows(truss_material_lines, 1);
  } else if (kind == "BySummary") {
    out.push_back("Materials Summary");
    out.push_back("");
    std::string h = "Material";
    out.push_back(at(at(h, "Length", 45), "Weight", 55));
    out.push_back("");
    material_rows();
    total_weight();
    out.push_back("");
    parts_summary();
    return out;
  } else if (kind == "ByPart") {
    out.push_back("Parts Summary");
    out.push_back("");
    std::string h = "Part Name";
    out.push_back(at(h, "Qty", 45));
    out.push_back("");
    for (const std::string& l : part_lines) {
      std::string line = field(l, 0);
      out.push_back(at(line, field(l, 1), 45));
    }
    return out;
  } else if (kind == "Notching") {
    out.push_back("Truss Member Notching Summary");
    out.push_back("");
    out.push_back("     N1                                 N3");
    out.push_back("     |-----------------------------------|");
    out.push_back("     N2                                 N4");
    out.push_back("");
    std::string h = cut("Truss", 10, "Member");
    at(at(at(at(at(at(h, "Qty", 35), "Length", 45), "N1", 50), "N2", 55), "N3", 60), "N4", 65);
    out.push_back(h);
    for (const std::string& l : notch_lines) {
      separated(field(l, 0));
      std::string line = cut(field(l, 0) + "-" + field(l, 1), 10, field(l, 2));
      at(at(at(at(at(at(line, field(l, 8), 35), field(l, 3), 45), field(l, 4), 50), field(l, 5), 55), field(l, 6), 60),
         field(l, 7), 65);
      out.push_back(line);
    }
    out.push_back("");
    return out;
  } else {
    out.push_back("Truss Uplift Summary");
    out.push_back(cut("Truss", 10, "Uplift Values from Left to Right (kN)"));
    out.push_back("");
    out.insert(out.end(), uplift_lines.begin(), uplift_lines.end());
    out.push_back("");
    return out;
  }
  out.push_back("");
  materials_summary();
  parts_summary();
  return out;
}

std::vector<std::string> zt_tur::csv_lines() const {
  std::vector<std::string> out;
  for (const std::string& l : truss_lines)
    out.push_back(field(l, 0) + "-" + field(l, 1) + ",Member," + field(l, 2) + "," + whole_number_text(field(l, 4)) +
                  "," + whole_number_text(field(l, 3)) + ",");
  // The count stands in the column of the members' quantity.
  for (const std::string& l : part_lines) out.push_back("Common,Part," + field(l, 0) + "," + field(l, 1));
  return out;
}

void zt_tur::save_csv() { write_report_file("csv", csv_lines(), "CSV File Created and Complete..."); }

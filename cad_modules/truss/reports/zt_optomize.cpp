// The material optimisation report.
#include "truss/reports/zt_optomize.h"

#include <strings.h>
#include <memory>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/module_frame.h"
#include "common/records/job_data.h"
#include "common/records/kept_records.h"
#include "common/registry_key.h"
#include "common/text/number_text.h"
#include "common/text/text_functions.h"
#include "gui/Forms.h"
#include "host/sds.h"
#include "truss/reports/report_helpers.h"
#include "truss/reports/sheet_borders.h"
#include "truss/support/support_routines.h"

namespace {

bool same(const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) == 0; }

// A placeholder or missing stock length stands for the 12 m default.
std::string stock_or_default(const std::string& text) {
  const std::string two = text.substr(0, 2);
  if (text.empty() || two == "XX" || two == "0 " || two == "00") return "12.0";
  return text;
}

using truss_reports::whole;

}  // namespace

zt_optomize::zt_optomize() : report_dialog(kOptimiseLayout) {
  add_bar_item(kToText, "Export", [this] { save_text(); });
  add_bar_item(kPrint, "Print", [this] { print_report(); });
  add_bar_item(kExit, "Exit", [this] { end_report_dialog(); });
}

void zt_optomize::run() {
  zt_optomize gather;
  if (gather.select_borders() != RTNORM || gather.collect_pieces() != RTNORM) {
    // The pieces are the members of the truss sheets: detailed ("bor7") or drawn by the builder.
    sds_prompt(
        "\nSorry..No Truss Items Found: no truss sheet (a \"bor7\" border or a sheet the builder drew) "
        "holds a member...\n");
    fail_command();
    return;
  }
  gather.job = build_job_details();
  gather.optimise_all();
  gather.show_dialog();
}

int zt_optomize::select_borders() { return select_usage_sheets(borders_); }

int zt_optomize::collect_pieces() {
  int status = RTCAN;
  for_each_sheet(borders_, [&](const sds_point p, const sds_point q, const std::string& label, int trusses) {
    if (members_.select("C", "TRACE", "zt_mt", p, q) != RTNORM || members_.empty()) return;
    add_member_pieces(label, trusses, false);
    status = RTNORM;
  });
  for_each_builder_sheet(borders_, [&](const sds_point p, const sds_point q, const std::string& label, int trusses) {
    if (members_.select("C", "LWPOLYLINE", kBuilderMemberApps, p, q) != RTNORM || members_.empty()) return;
    add_member_pieces(label, trusses, true);
    status = RTNORM;
  });
  return status;
}

void zt_optomize::read_material(const std::string& record, bool boxed, std::string& material, std::string& stock) {
  if (record_field_count(record) == 0) return;  // a member that keeps no material
  const kept_record r = kept_record_of(record, "zt_mt", "the member's material record");
  material = r.field(boxed ? 24 : 5, "material");
  // Records of the older layouts may end before the stock lengths (field 29): no stock given.
  const std::string lengths = r.trailing_field(29);
  stock = record_field_count(lengths) == 0 ? std::string() : r.group(29, "stock lengths").field(0, "stock length");
}

void zt_optomize::read_material_2007(const std::string& record, bool boxed, std::string& material, std::string& stock) {
  const kept_record r = kept_record_of(record, "zt_mt", "the member's material record");
  material = r.field(boxed ? 8 : 2, "material");
  stock = r.field(boxed ? 12 : 7, "stock length");
}

void zt_optomize::add_member_pieces(const std::string& label, int trusses, bool builder) {
  sds_name m;
  for (long i = 0; members_.at(i, m); ++i) {
    const double length = get_member_length(m);
    if (length <= 10) continue;
    std::string record, material, stock;
    // A builder's member outline holds its material record under its chord or web kind.
    if (builder)
      builder_member_record(m, record);
    else
      record = truss_reports::text_of(m, "zt_mt");
    // Boxed truss members carry "zt_boxed"; "zf_boxed" is the wall modules' mark.
    const bool boxed = has_xdata(m, "zt_boxed") || has_xdata(m, "zf_boxed");
    // The oldest records end before the layout tag (field 16).
    if (record_field_count(record) > 16 &&
        kept_record_of(record, "zt_mt", "the member's material record").field(16, "layout") == "2007")
      read_material_2007(record, boxed, material, stock);
    else
      read_material(record, boxed, material, stock);
    for (int t = 0; t < trusses; ++t) add_piece(material, length, label);
    add_material(material, stock_or_default(stock));
  }
}

void zt_optomize::add_piece(const std::string& material, double length, const std::string& label) {
  piece_materials.push_back(material);
  piece_lengths.push_back(length);
  piece_labels.push_back(label);
}

void zt_optomize::add_material(const std::string& material, const std::string& stock_text) {
  if (find_string_in_array(materials, material) != 9999) return;
  const double v = field_or_unset(stock_text, 0, "the stock length of " + material, "its length");
  materials.push_back(material);
  stock_lengths.push_back(whole(v > 500 ? v : v * 1000));
}

int zt_optomize::best_piece_of_any() const {
  for (std::size_t i = 0; i < piece_materials.size(); ++i)
    if (same(piece_materials[i], m_)) return static_cast<int>(i);
  return -1;
}

int zt_optomize::best_piece(double remaining) const {
  int best = -1;
  for (std::size_t i = 0; i < piece_materials.size(); ++i) {
    if (!same(piece_materials[i], m_)) continue;
    const double l = piece_lengths[i];
    if (l >= s_ - 1) return static_cast<int>(i);
    if (l > 0 && l <= remaining && (best < 0 || l > piece_lengths[static_cast<std::size_t>(best)]))
      best = static_cast<int>(i);
  }
  return best;
}

void zt_optomize::take_piece(int i) {
  const auto at = static_cast<std::ptrdiff_t>(i);
  piece_materials.erase(piece_materials.begin() + at);
  piece_lengths.erase(piece_lengths.begin() + at);
  piece_labels.erase(piece_labels.begin() + at);
}

void zt_optomize::optimise_all() {
  report_lines.clear();
  for (std::size_t k = 0; k < materials.size(); ++k) {
    m_ = materials[k];
    s_ = number_or_refuse(stock_lengths[k], "the stock length of " + m_, "its length");
    w_ = n_ = 0;
    if (remains()) {
      begin_material();
      // No stock length of 2 mm or less holds a piece: such a material is listed piece by piece.
      if (s_ <= 2)
        cut_piece_by_piece();
      else
        cut_material();
      end_material();
    }
    report_lines.push_back("");
  }
}

void zt_optomize::begin_material() {
  report_lines.push_back("Start of Material Type " + m_);
  report_lines.push_back("Initial Cutting Length of " + whole(s_) + "mm");
  report_lines.push_back("");
}

void zt_optomize::cut_material() {
  std::string line;
  double r = s_;
  while (remains()) {
    const int i = best_piece(r);
    if (i >= 0 && r > 1) {
      if (line.size() > 50) {
        report_lines.push_back(line);
        line.clear();
      }
      const double l = piece_lengths[static_cast<std::size_t>(i)];
      line += " " + piece_labels[static_cast<std::size_t>(i)] + "-" + whole(l);
      r = l >= s_ - 1 ? 0 : r - l;
      take_piece(i);
    } else {
      report_lines.push_back(line);
      line.clear();
      n_ += 1;
      report_lines.push_back("");
      w_ += r + 1;
      r = s_ - 1;
    }
  }
  report_lines.push_back(line);
  n_ += 1;
  w_ += r + 1;
}

void zt_optomize::cut_piece_by_piece() {
  sds_printf("\nSorry...The Stock Length of %s is %s mm: its pieces are listed one by one...\n", m_.c_str(),
             whole(s_).c_str());
  for (int i; (i = best_piece_of_any()) >= 0;) {
    report_lines.push_back(" " + piece_labels[static_cast<std::size_t>(i)] + "-" +
                           whole(piece_lengths[static_cast<std::size_t>(i)]));
    report_lines.push_back("");
    n_ += 1;
    take_piece(i);
  }
}

void zt_optomize::end_material() {
  if (n_ < 1) n_ = 1;
  report_lines.push_back("");
  report_lines.push_back("Lengths Required of " + m_ + " will be " + whole(n_));
  report_lines.push_back("Expected Waste for " + m_ + " will be " + whole(w_) + "mm");
  report_lines.push_back("");
}

void zt_optomize::show_dialog() {
  auto dialog = gui::CreateForm<zt_optomize>();
  dialog->report_lines = report_lines;
  dialog->job = job;
  dialog->DoModal();
}

std::vector<std::string> zt_optomize::list_lines() const {
  std::vector<std::string> out = job_header("Truss Material Optimization Summary", job, 1);
  out.push_back("");
  for (const std::string& l : report_lines) {
    const std::size_t first = l.find_first_not_of(' ');
    out.push_back(first == std::string::npos ? std::string() : l.substr(first));
  }
  return out;
}

bool zt_optomize::OnInitDialog() {
  module_dialog::OnInitDialog();
  SetCaption(get_dialog_title());
  set_lines(list_lines());
  return true;
}

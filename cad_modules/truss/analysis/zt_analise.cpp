#include "truss/analysis/zt_analise.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include "common/data_records.h"
#include "common/files/module_files.h"
#include "common/files/report_line_files.h"
#include "common/host_sysvars.h"
#include "common/text/text_functions.h"
#include "common/text/text_helpers.h"
#include "host/sds.h"
#include "truss/analysis/analysis_helpers.h"
#include "truss/analysis/joint_listing.h"
#include "truss/analysis/zt_analysis.h"
#include "truss/support/case_reactions.h"
#include "truss/support/support_routines.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kPassed = "Passed";
constexpr const char* kFailed = "Failed";
constexpr const char* kInternalError = "Internal Error";

double real_field(const std::string& line, int n) { return truss_analysis::field_real(line, n); }
int int_field(const std::string& line, int n) { return truss_analysis::field_int(line, n); }

// The value of a group field for a member of k sections: its (k - 1)-th blank-separated value.
std::string group_text(const std::string& line, int n, int k) {
  return k < 1 ? std::string() : truss_analysis::field_text(truss_analysis::field_text(line, n), k - 1);
}
double group_real(const std::string& line, int n, int k) {
  const std::string group = group_text(line, n, k);
  return group.empty() ? 0 : truss_analysis::field_real(group, 0);
}

}  // namespace

bool read_analysis_lines(const std::string& path, std::vector<std::string>& lines, std::string& error) {
  lines.clear();
  std::ifstream in(path, std::ios::binary);
  if (!in) return true;  // a missing file reads as empty lines
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > kModuleLineLength) {
      error = "line " + std::to_string(lines.size() + 1) + " of " + path + " is longer than " +
              std::to_string(kModuleLineLength) + " characters";
      return false;
    }
    lines.push_back(line);
  }
  return true;
}

design_family design_family_of(const std::string& standard) {
  if (starts_with(standard, "A") || starts_with(standard, "SA")) return design_family::as_nzs;
  if (starts_with(standard, "B")) return design_family::bs;
  return design_family::unknown;
}

std::string check_report_copy_name(const std::string& drawing, const std::string& truss) {
  std::string base = drawing.size() > 4 ? drawing.substr(0, drawing.size() - 4) : std::string();
  std::string name = base + "--" + truss + ".txt";
  for (char& c : name)
    if (c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 32) c = '_';
  for (std::size_t p; (p = name.find("..")) != std::string::npos;) name[p] = '_';
  return name;
}

zt_analise::zt_analise() = default;

std::vector<double>& zt_analise::member_row(int combination, int m) {
  return member_rows.at(static_cast<std::size_t>((combination - 1) * member_count + m));
}

std::vector<double>& zt_analise::node_row(int combination, int n) {
  return node_rows.at(static_cast<std::size_t>((combination - 1) * node_count + n));
}

int zt_analise::read_analysis_input() {
  std::vector<std::string> lines;
  if (!read_analysis_lines(temp_file_path("trussin.txt"), lines, error)) return 0;
  std::size_t at = 0;
  auto next = [&]() -> std::string { return at < lines.size() ? lines[at++] : (++at, std::string()); };

  const std::string title = next();
  truss_id = truss_analysis::field_text(title, 0);
  truss_load = truss_analysis::field_text(title, 1);
  design_line = next();
  design_standard = truss_analysis::field_text(design_line, 0);
  wind_speed = real_field(design_line, 1);
  external_pressure = truss_analysis::field_text(design_line, 8);
  internal_pressure = truss_analysis::field_text(design_line, 9);
  hc_restraint = real_field(design_line, 10);
  tc_restraint = real_field(design_line, 11);
  bc_restraint = real_field(design_line, 12);
  spare_13 = real_field(design_line, 13);
  deflection_limit = real_field(design_line, 14);
  tc_span_ratio = real_field(design_line, 15);
  phi_c = real_field(design_line, 17);
  phi_t = real_field(design_line, 18);
  phi_b = real_field(design_line, 19);
  slenderness_factor = real_field(design_line, 23);
  spare_24 = real_field(design_line, 24);
  truss_spacing = real_field(design_line, 26);
  const std::string counts = next();
  node_count = int_field(counts, 0);
  member_count = int_field(counts, 1);
  combination_count = int_field(counts, 2);
  service_count = int_field(counts, 3);
  spare_count = int_field(counts, 4);
  if (node_count <= 0 || member_count <= 0) {
    error = "the analysis input holds no truss (" + std::to_string(node_count) + " nodes, " +
            std::to_string(member_count) + " members)";
    return 0;
  }
  if (combination_count < 1 || service_count < 0 || service_count > combination_count) {
    error = "the analysis input gives " + std::to_string(combination_count) + " combinations of which " +
            std::to_string(service_count) + " for service";
    return 0;
  }
  nodes.assign(static_cast<std::size_t>(node_count) + 1, engine_node{});
  members.assign(static_cast<std::size_t>(member_count) + 1, engine_member{});
  for (int c = 0; c < combination_count; ++c) combination_texts.push_back(next());
  for (int i = 1; i <= node_count; ++i) {
    const std::string line = next();
    engine_node& n = nodes[i];
    n.number = int_field(line, 0);
    n.x = int_field(line, 1);
    n.y = int_field(line, 2);
    n.code = truss_analysis::field_text(line, 3);
    n.uplift_handle = truss_analysis::field_text(line, 4);
    n.joint_handle = truss_analysis::field_text(line, 5);
    n.value = real_field(line, 6);
  }
  for (int i = 1; i <= member_count; ++i) {
    const std::string line = next();
    engine_member& m = members[i];
    m.k = std::min(int_field(line, 3), int_field(line, 31));
    m.group = truss_analysis::field_text(line, 0);
    m.node_a = int_field(line, 1);
    m.node_b = int_field(line, 2);
    m.section_name = truss_analysis::field_text(line, 9);
    m.sections_text = group_text(line, 10, m.k);
    m.gross_area = group_real(line, 11, m.k);
    m.effective_area = group_real(line, 12, m.k);
    m.ixx = group_real(line, 15, m.k);
    m.self_weight = group_real(line, 16, m.k) * -0.00981;
    m.fy = real_field(line, 17);
    m.fu = real_field(line, 18);
    m.kt = real_field(line, 19);
    m.fibre = group_real(line, 20, m.k);
    m.spare = real_field(line, 21);
    m.web_depth = real_field(line, 22);
    m.web_thickness = real_field(line, 23);
    m.torsion = group_real(line, 24, m.k);
    m.ro = group_real(line, 25, m.k);
    m.rx = group_real(line, 26, m.k);
    m.warping = group_real(line, 27, m.k);
    m.ry = group_real(line, 30, m.k);
    m.handle = truss_analysis::field_text(line, 35);
    m.end_code = end_code_of(m.node_a, m.node_b);
    if (std::abs(m.node_a) < 1 || std::abs(m.node_a) > node_count || std::abs(m.node_b) < 1 ||
        std::abs(m.node_b) > node_count) {
      error = "member " + std::to_string(i) + " names a node outside 1 to " + std::to_string(node_count);
      return 0;
    }
  }
  const std::size_t load_count = static_cast<std::size_t>(node_count + member_count) * combination_count;
  for (std::size_t i = 0; i < load_count; ++i) load_lines.push_back(next());
  return 1;
}

// Lengths and effective lengths, capacities; the engine's frame with the pin of the first
// roller and the end codes; the equations and the stiffness matrix.
void zt_analise::prepare() {
  bool pinned = false;
  for (int i = 1; i <= node_count && !pinned; ++i) pinned = nodes[i].code == "FFR";
  for (int i = 1; i <= node_count && !pinned; ++i)
    if (nodes[i].code == "RFR") {
      nodes[i].code = "FFR";
      pinned = true;
    }
  frame_.nodes.assign(static_cast<std::size_t>(node_count) + 1, frame_node{});
  frame_.members.assign(static_cast<std::size_t>(member_count) + 1, frame_member{});
  for (int i = 1; i <= node_count; ++i) {
    frame_node& f = frame_.nodes[i];
    f.number = i;
    f.x = nodes[i].x;
    f.y = nodes[i].y;
    f.code = nodes[i].code;
  }
  for (int i = 1; i <= member_count; ++i) {
    frame_member& f = frame_.members[i];
    f.number = i;
    f.node_a = members[i].node_a;
    f.node_b = members[i].node_b;
    f.end_code = members[i].end_code;
  }
  fix_lone_member_ends(frame_);
  pair_released_ends(frame_);
  member_lengths();
  member_capacities();
  for (int i = 1; i <= member_count; ++i) {
    frame_member& f = frame_.members[i];
    members[i].end_code = f.end_code;
    f.e = members[i].e;
    f.area = members[i].gross_area;
    f.inertia = members[i].ixx;
    f.weight = members[i].self_weight;
    f.length = members[i].length;
  }
  number_equations(frame_);
  node_rows = alloc_matrix(combination_count * node_count + 1, kNodeResultColumns);
  member_rows = alloc_matrix(combination_count * member_count + 1, kMemberResultColumns);
  assemble_stiffness(frame_);
}

bool zt_analise::read_combination_loads() {
  auto next = [&](std::string& line) {
    if (next_load_line >= static_cast<int>(load_lines.size())) return false;
    line = load_lines[static_cast<std::size_t>(next_load_line++)];
    return true;
  };
  std::string line;
  for (int i = 1; i <= node_count; ++i) {
    if (!next(line)) return false;
    frame_.nodes[i].load_x = real_field(line, 1) * 1000;
    frame_.nodes[i].load_y = real_field(line, 2) * 1000;
    frame_.nodes[i].moment = real_field(line, 3);
  }
  for (int i = 1; i <= member_count; ++i) {
    if (!next(line)) return false;
    frame_.members[i].load_x = real_field(line, 1);
    frame_.members[i].load_y = real_field(line, 2);
  }
  return true;
}

void zt_analise::internal_error() { strength_status = service_status = overall_status = kInternalError; }

bool zt_analise::solve_combination() {
  const bool solved = solve_displacements(frame_, flexibility_, node_rows, (current_combination - 1) * node_count);
  if (!solved) {
    internal_error();
    if (error.empty()) error = "the results of combination " + std::to_string(current_combination) + " are not finite";
  }
  for (int i = 1; i <= node_count; ++i) check_node_deflection((current_combination - 1) * node_count + i);
  return solved;
}

// A frame that cannot be solved: a member of no length, or a stiffness that cannot be inverted
// (a mechanism, a node no member holds). Empty when it can be; the inverse serves every
// combination.
std::string zt_analise::unsolvable_reason() {
  for (int i = 1; i <= member_count; ++i)
    if (!(members[i].length > 0)) return "member " + std::to_string(i) + " has no length";
  if (!invert_stiffness(frame_, flexibility_))
    return "the truss is unstable: it is a mechanism, or a node is held by no member";
  return std::string();
}

// A failure turns a status to "Failed"; an internal error stays what it is.
void zt_analise::set_failed(bool service) {
  for (std::string* s : {&overall_status, service ? &service_status : &strength_status})
    if (*s != kInternalError) *s = kFailed;
}

void zt_analise::record_failure(int m, const std::string& prefix, double percentage, bool service) {
  set_failed(service);
  failures.push_back(members[m].handle);
  failures.push_back(prefix + format_real(percentage, 2, 0) + "%");
  failed_members += format_integer(m, 2, 0) + " ";
}

std::string zt_analise::RunTrussAnalysis(int mode) {
  mode_ = mode;
  overall_status = kInternalError;
  if (read_analysis_input() != 1) {
    if (!error.empty()) sds_printf("\nTruss analysis stopped: %s.\n", error.c_str());
    return overall_status;
  }
  if (family() == design_family::unknown) {
    error = "the design standard \"" + design_standard + "\" is not an AS/NZS 4600 or BS 5950 one";
    sds_printf("\nTruss analysis stopped: %s.\n", error.c_str());
    return overall_status;
  }
  overall_status = kPassed;
  prepare();
  const std::string unsolvable = unsolvable_reason();
  if (!unsolvable.empty()) {
    // Nothing is solved, so nothing is checked, marked or written as results.
    error = unsolvable;
    internal_error();
    write_unsolved_report();
    append_status_to_input();
    sds_printf("\nTruss analysis: Internal Error: %s.\n", error.c_str());
    return overall_status;
  }
  for (current_combination = 1; current_combination <= combination_count; ++current_combination) {
    if (!read_combination_loads()) {
      error = "the analysis input lacks the loads of combination " + std::to_string(current_combination);
      internal_error();
      break;
    }
    // The members' own weight is dead load: the combination's factor of G takes it too.
    const double dead =
        combination_dead_factor(current_combination <= static_cast<int>(combination_texts.size())
                                    ? combination_texts[static_cast<std::size_t>(current_combination - 1)]
                                    : std::string());
    for (int i = 1; i <= member_count; ++i) frame_.members[i].weight = dead * members[i].self_weight;
    apply_node_loads(frame_);
    apply_member_loads(frame_);
    solve_combination();
    const int node_offset = (current_combination - 1) * node_count;
    const int member_offset = (current_combination - 1) * member_count;
    compute_end_forces(frame_, node_rows, node_offset, member_rows, member_offset);
    correct_fixed_end_moments(frame_, member_rows, member_offset);
    check_end_moment_sum();
    check_members();
    compute_joint_forces();
    for (int m = 1; m <= member_count; ++m)
      for (int c = 1; c <= 18; ++c)
        if (!std::isfinite(member_row(current_combination, m)[c])) {
          if (error.empty()) error = "member " + std::to_string(m) + " has results that are not finite";
          internal_error();
        }
  }
  current_combination = std::min(current_combination, combination_count);
  write_result_files();
  if (mode_ != 5) {
    mark_top_chord_deflection(true);
    mark_top_chord_deflection(false);
    mark_failed_members();
    write_uplift_texts();
    list_joints();
  }
  append_status_to_input();
  if (overall_status == kInternalError && !error.empty())
    sds_printf("\nTruss analysis: Internal Error: %s.\n", error.c_str());
  return overall_status;
}

void zt_analise::write_result_files() { write_check_report(); }

void zt_analise::write_displacement_file() {
  std::string text;
  for (int i = 1; i <= node_count; ++i)
    text += stream_real_text(node_row(1, i)[1]) + " " + stream_real_text(node_row(1, i)[2]) + "\n";
  const std::string path = temp_file_path("trussdisp.txt");
  if (!write_module_text_lf(path, text)) prompt_write_failure(path);
}

void zt_analise::write_worst_file() {
  std::string text;
  for (int m = 1; m <= member_count; ++m) {
    double worst = 0;
    for (int c = 20; c <= 28; ++c) worst = std::max(worst, member_row(1, m)[c]);
    text += stream_real_text(worst) + "\n";
    worst_utilisation_ = std::max(worst_utilisation_, worst);
  }
  const std::string path = temp_file_path("trussworst.tmp");
  if (!write_module_text_lf(path, text)) prompt_write_failure(path);
}

// The check report and its copy named from the drawing and the truss, each written whole or not
// at all.
void zt_analise::write_check_report() {
  report_.clear();
  report_job_header();
  report_units_and_design_data();
  report_load_combinations();
  track_worst_displacements();
  report_worst_nodal_results();
  track_worst_percentages();
  report_worst_member_percentages();
  report_member_capacities();
  report_nodal_results();
  write_displacement_file();
  write_worst_file();
  report_member_results();
  report_actual_v_allowable();
  store_check_report();
}

// The report of a truss that could not be solved says why and holds no results; the result files
// of an earlier run are removed, so the result diagrams show none.
void zt_analise::write_unsolved_report() {
  report_.clear();
  report_job_header();
  report_units_and_design_data();
  report_load_combinations();
  report_line("Analysis Results:");
  const bool unstable = starts_with(error, "the truss is unstable");
  report_line(unstable ? "The truss is unstable (a mechanism, or a node no member holds): it has no results."
                       : "The truss cannot be analysed (" + error + "): it has no results.");
  report_line("");
  for (const char* name : {"trussdisp.txt", "trussworst.tmp"}) {
    std::error_code ignored;
    fs::remove(temp_file_path(name), ignored);
  }
  store_check_report();
}

void zt_analise::store_check_report() {
  const std::string text = report_;
  const std::string path = temp_file_path("trusscheck.txt");
  if (!write_module_text_lf(path, text)) {
    prompt_write_failure(path);
    return;
  }
  std::string drawing;
  get_sysvar_string("dwgname", drawing);
  const std::string copy = temp_file_path(check_report_copy_name(drawing, truss_id));
  if (!write_module_text_lf(copy, text)) prompt_write_failure(copy);
}

void zt_analise::update_joint_texts(zt_analysis& command) {
  zf_update_joint_text updater;
  for (int i = 0; i < 2; ++i) {
    updater.window[i][0] = command.sheet_window[i].x;
    updater.window[i][1] = command.sheet_window[i].y;
    updater.window[i][2] = command.sheet_window[i].z;
  }
  updater.selection[0] = command.capacity_texts[0];
  updater.selection[1] = command.capacity_texts[1];
  command.capacity_texts[0] = command.capacity_texts[1] = 0;
  updater.run();
}

// The two status lines after the input, the whole file rewritten through a temporary file.
void zt_analise::append_status_to_input() {
  const std::string path = temp_file_path("trussin.txt");
  std::ifstream in(path, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!text.empty() && text.back() != '\n') text += "\n";
  text += overall_status + " " + service_status + " " + strength_status + "\n" + failed_members + "\n";
  if (!write_module_text_lf(path, text)) prompt_write_failure(path);
}

std::vector<truss_support_reaction> zt_analise::support_reactions() {
  if (node_count <= 0 || node_rows.size() < static_cast<std::size_t>(combination_count * node_count + 1)) return {};
  int left = nodes[1].x;
  for (int i = 1; i <= node_count; ++i) left = std::min(left, nodes[i].x);
  std::vector<combination_support> supports;
  for (int i = 1; i <= node_count; ++i) {
    if (nodes[i].code == "RRR") continue;
    combination_support s;
    s.at = nodes[i].x - left;
    // Column 4 sums the members' end forces on the node (N, up positive): down under the roof's
    // weight, the load the support carries (kN).
    for (int c = 1; c <= combination_count; ++c) s.carried.push_back(-node_row(c, i)[4] * 0.001);
    supports.push_back(s);
  }
  const std::vector<std::string> texts(
      combination_texts.begin(),
      combination_texts.begin() + std::min<std::size_t>(combination_texts.size(), combination_count));
  return unfactored_support_reactions(texts, supports);
}

// The analysis report's data, table pages and text report.
#include "analysis_report.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>

#include "common/data_records.h"
#include "common/records/kept_records.h"
#include "common/registry_key.h"
#include "common/text/number_text.h"
#include "common/text/record_texts.h"
#include "common/text/text_functions.h"
#include "common/text/text_helpers.h"
#include "truss/engineering/shown_number.h"
#include "truss/support/trussoutput_fields.h"

namespace {

namespace f = trussoutput;

const std::string kEmpty;

double report_real(const std::string& text) {
  double value = 0;
  return number_refusal(text, value).empty() ? value : 0;  // the file's numbers were checked when read
}

// The number fields of the file's node, member result and compliance lines, checked when it is read.
void check_result_numbers(const std::string& path, const std::vector<std::string>& lines, long first_line,
                          std::initializer_list<int> fields) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (record_field_count(lines[i]) == 0) continue;  // a line the file does not hold reads as none
    const kept_record line =
        kept_record_of(lines[i], "results line", path + ", line " + std::to_string(first_line + static_cast<long>(i)));
    for (int n : fields) line.trailing_number(n, "field " + std::to_string(n), 0);
  }
}
// A count of the results file's counts line, read whole: one the line leaves out is 0, one that is
// no whole number is refused naming the file's line, never read as its leading digits.
int integer_of(const std::string& text) {
  if (text.empty()) return 0;
  return static_cast<int>(number_or_refuse(text, "the analysis results' counts line", "a count", {-1e6, 1e6}));
}

std::string number(const std::string& text, int decimals) {
  return truss_views::shown_number(text, [decimals](double v) { return format_real(v, 2, decimals); });
}
std::string real_text(double value, int decimals) { return format_real(value, 2, decimals); }
std::string row_number(int i) { return format_integer(i + 1, 2, 0); }

std::string label_value_line(const std::string& label, const std::string& value) {
  return label + std::string(label.size() < 40 ? 40 - label.size() : 0, ' ') + value;
}

}  // namespace

const char* const analysis_report::kPageNames[kPages + 1] = {"Node Input",         "Members Input",   "Section Data",
                                                             "Section Properties", "Node Results",    "Member Results",
                                                             "Member Capacities",  "Code Compliance", "Line Diagram"};

std::string analysis_report::field(const std::vector<std::string>& block, std::size_t r, int n) {
  return r < block.size() ? line_field(block[r], n) : std::string();
}

std::string analysis_report::line_field(const std::string& line, int n) { return truss_views::shown_word(line, n); }

double analysis_report::line_number(const std::string& line, int n) {
  if (trimmed(line).empty()) return 0;  // a line the file does not hold
  return kept_record_of(line, "results line", std::string("the analysis results (") + trussoutput::kFileName + ")")
      .trailing_number(n, "field " + std::to_string(n), 0);
}

const std::string& analysis_report::node_line(int node, int load_case) const {
  const long i = static_cast<long>(load_case) * node_count + node;
  return i >= 0 && static_cast<std::size_t>(i) < node_records.size() ? node_records[static_cast<std::size_t>(i)]
                                                                     : kEmpty;
}

const std::string& analysis_report::result_line(int member, int load_case) const {
  const long i = static_cast<long>(load_case) * member_count + member;
  return i >= 0 && static_cast<std::size_t>(i) < member_result_records.size()
             ? member_result_records[static_cast<std::size_t>(i)]
             : kEmpty;
}

const std::string& analysis_report::compliance_line(int member, int load_case) const {
  const long i = static_cast<long>(load_case) * member_count + member;
  return i >= 0 && static_cast<std::size_t>(i) < compliance_records.size()
             ? compliance_records[static_cast<std::size_t>(i)]
             : kEmpty;
}

std::string analysis_report::member_usage(int member) const {
  return member >= 0 && static_cast<std::size_t>(member) < member_usages.size()
             ? member_usages[static_cast<std::size_t>(member)]
             : std::string();
}

// Lines are read whole: the design text grows with the combinations, and a reader that cut it
// would read every later line as empty.
void analysis_report::read_results(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  auto next = [&in] {
    std::string line;
    if (in && std::getline(in, line) && !line.empty() && line.back() == '\r') line.pop_back();
    return line;
  };
  report_header = next();
  const std::string counts = next();
  node_count = std::max(0, integer_of(line_field(counts, f::kNodeCount)));
  member_count = std::max(0, integer_of(line_field(counts, f::kMemberCount)));
  case_count = std::max(0, integer_of(line_field(counts, f::kCaseCount)));
  service_case_count = integer_of(line_field(counts, f::kServiceCaseCount));
  overall_usage = line_field(counts, f::kOverallUsage);
  overall_status = line_field(counts, f::kOverallStatus);
  auto block = [&](std::vector<std::string>& lines, long count) {
    lines.clear();
    for (long i = 0; i < count; ++i) lines.push_back(next());
  };
  const long nodes = static_cast<long>(node_count) * case_count, members = static_cast<long>(member_count) * case_count;
  block(node_records, nodes);
  block(member_section_records, member_count);
  block(member_property_records, member_count);
  member_usages.clear();
  for (const std::string& line : member_property_records) member_usages.push_back(line_field(line, f::kUsage));
  block(member_extra_records, member_count);
  block(member_result_records, members);
  block(capacity_records, member_count);
  block(compliance_records, members);
  design_code = line_field(report_header, f::kDesignCode);
  // The numbers the tables weigh and the diagram draws with.
  const long first_node_line = 3;
  check_result_numbers(path, node_records, first_node_line,
                       {f::kX, f::kY, f::kForceX, f::kForceY, f::kMoment, f::kDisplacementX, f::kDisplacementY,
                        f::kRotation, f::kReactionX, f::kReactionY, f::kJointLoad, f::kJointCapacity});
  const long first_result_line = first_node_line + nodes + 3L * member_count;
  check_result_numbers(path, member_result_records, first_result_line,
                       {f::kStartNode, f::kEndNode, f::kSegmentLength, f::kDesignY, f::kLoadX, f::kLoadY, f::kAxial,
                        f::kMomentA, f::kMomentE, f::kMomentC, f::kShearA, f::kShearB, f::kDisplacementA,
                        f::kDisplacementC, f::kMomentB, f::kMomentD, f::kDesignX});
  check_result_numbers(path, compliance_records, first_result_line + members + member_count,
                       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
}

void analysis_report::find_critical_case() {
  case_maxima.clear();
  for (int c = 0; c < case_count; ++c) {
    double maximum = 0;
    for (int m = 0; m < member_count; ++m) {
      const double v = line_number(compliance_line(m, c), f::kGoverningRatio);
      if (v >= maximum) maximum = v;
    }
    case_maxima.push_back(real_text(maximum, 0));
  }
  double best = 0;
  critical_case.clear();
  for (std::size_t c = 0; c < case_maxima.size(); ++c) {
    const double v = report_real(case_maxima[c]);
    if (v > best) critical_case = format_integer(static_cast<int>(c) + 1, 2, 0);
    if (v >= best) best = v;
  }
}

int analysis_report::start_case() const {
  const int n = integer_of(critical_case);
  return n >= 1 && n <= case_count ? n - 1 : 0;
}

std::string analysis_report::case_entry(int n) const {
  std::string entry =
      "Load Case " + format_integer(n, 2, 0) + " (" + line_field(report_header, f::kFirstCaseName - 1 + n) + ")";
  if (n <= service_case_count) entry += " Service";
  return entry;
}

std::string analysis_report::status_text() const {
  const std::string maximum = current_case >= 0 && static_cast<std::size_t>(current_case) < case_maxima.size()
                                  ? case_maxima[static_cast<std::size_t>(current_case)]
                                  : std::string();
  return "Truss = " + line_field(report_header, f::kTrussName) +
         "     System = " + line_field(report_header, f::kSystemName) + "     Status = " + overall_status + " " +
         overall_usage + "%" + "     Code = " + design_code + "   Case Status = " + maximum + "%";
}

int analysis_report::column_count(int page) const {
  static const int counts[kPages] = {8, 12, 12, 15, 12, 14, 15, 13};
  return page >= 0 && page < kPages ? counts[page] : 0;
}

// "AS" and "SA" codes, and every code of another family, take the AS/NZS symbols; "BS" the P ones.
bool analysis_report::bs_headings() const { return design_code.compare(0, 2, "BS") == 0; }

std::vector<std::string> analysis_report::page_headings(int page) const {
  switch (page) {
    case 0:
      return {"Node No.",         "X Coordiate",     "Y Coordiate",     "Restraint Type",
              "Quantity Members", "Applied X Force", "Applied Y Force", "Applied Moment"};
    case 1:
      return {"Member No.", "Usage",          "Material",        "Quantity",        "Starting Node", "Ending Node",
              "Fixity",     "Segment Length", "Design X Length", "Design Y Length", "Applied X UDL", "Applied Y UDL"};
    case 2:
      return {"No.",   "Name", "Usage",  "Shape",     "Quantity", "Height",
              "Width", "Lip",  "Radius", "Thickness", "Yield",    "Tensile"};
    case 3: return {"No.", "Usage", "Area", "Cx", "Cy", "Ixx", "Iyy", "rx", "ry", "xo", "yo", "J", "Iw", "Zx", "Zy"};
    case 4:
      return {"Node ID",        "X Displacement", "Y Displacement", "Resultant",  "Rotation",       "Min X Reaction",
              "Max X Reaction", "Min Y Reaction", "Max Y Reaction", "Joint Load", "Joint Capacity", "Joint Shortage"};
    case 5:
      return {"No.",       "Usage",     "A Displacement", "B Displacement", "C Displacement", "Tension", "Compression",
              "A Bending", "B Bending", "C Bending",      "D Bending",      "E Bending",      "A Shear", "B Shear"};
    case 6:
      if (bs_headings())
        return {"No.", "Usage", "Pv", "Pt", "Pcs", "Pc", "Mc-", "Mb-", "Mc+", "Mb+", "Pwe", "Pwi", "Ae", "Ze-", "Ze+"};
      return {"No.", "Usage", "Vv", "Nt", "Ns", "Nc", "Ms-", "Mb-", "Ms+", "Mb+", "Rbe", "Rbi", "Ae", "Ze-", "Ze+"};
    case 7:
      if (bs_headings())
        return {"No.", "Usage",   "Pv",      "Pt",      "Pcs",        "Pc",           "Mc",
                "Mb",  "Mb + Pv", "Mb + Pt", "Mb + Pc", "Deflection", "Maximum Value"};
      return {"No.", "Usage",   "Vv",      "Nt",      "Ns",         "Nc",           "Ms",
              "Mb",  "Mb + Vv", "Mb + Nt", "Mb + Nc", "Deflection", "Maximum Value"};
    default: return {};
  }
}

std::vector<std::vector<std::string>> analysis_report::page_rows(int page) const {
  std::vector<std::vector<std::string>> rows;
  const int c = current_case;
  if (page == 0 || page == 4) {
    for (int i = 0; i < node_count; ++i) {
      const std::string &a = node_line(i, 0), &b = node_line(i, c);
      auto v = [&](const std::string& line, int n) { return line_field(line, n); };
      if (page == 0) {
        rows.push_back({row_number(i), number(v(a, f::kX), 0), number(v(a, f::kY), 0), v(a, f::kRestraint),
                        number(v(a, f::kMemberQuantity), 0), number(v(b, f::kForceX), 2), number(v(b, f::kForceY), 2),
                        number(v(b, f::kMoment), 2)});
      } else {
        const double dx = report_real(v(b, f::kDisplacementX)), dy = report_real(v(b, f::kDisplacementY));
        const double load = report_real(v(b, f::kJointLoad)), capacity = report_real(v(b, f::kJointCapacity));
        const double shortage = capacity - load <= 0 ? capacity - load : 0;
        rows.push_back({row_number(i), number(v(b, f::kDisplacementX), 2), number(v(b, f::kDisplacementY), 2),
                        real_text(std::sqrt(dx * dx + dy * dy), 2), number(v(b, f::kRotation), 2), "0",
                        number(v(b, f::kReactionX), 0), "0", number(v(b, f::kReactionY), 0),
                        number(v(b, f::kJointLoad), 0), number(v(b, f::kJointCapacity), 0), real_text(shortage, 0)});
      }
    }
    return rows;
  }
  for (int m = 0; m < member_count; ++m) {
    const std::size_t i = static_cast<std::size_t>(m);
    const std::string usage = member_usage(m);
    auto s = [&](int n) { return field(member_section_records, i, n); };
    const bool pair = s(f::kSectionCount) == "2";
    std::vector<std::string> row{row_number(m)};
    switch (page) {
      case 1: {
        const std::string &a = result_line(m, 0), &b = result_line(m, c);
        row.insert(row.end(), {usage, pair ? s(f::kSectionName) + "/" + s(f::kSecondSectionName) : s(f::kSectionName),
                               number(s(f::kSectionCount), 0), number(line_field(a, f::kStartNode), 0),
                               number(line_field(a, f::kEndNode), 0), line_field(a, f::kFixity),
                               number(line_field(a, f::kSegmentLength), 0), number(line_field(a, f::kDesignX), 0),
                               number(line_field(a, f::kDesignY), 0), number(line_field(b, f::kLoadX), 3),
                               number(line_field(b, f::kLoadY), 3)});
        break;
      }
      case 2: {
        const std::string d = s(f::kDimensions);
        auto dim = [&](int n, int decimals) { return number(line_field(d, n), decimals); };
        row.insert(row.end(), {pair ? s(f::kSecondSectionName) : s(f::kSectionName), usage,
                               pair ? s(f::kSecondShape) : s(f::kShape), number(s(f::kSectionCount), 0), dim(0, 1),
                               dim(1, 1), dim(2, 1), dim(3, 1), dim(4, 2), dim(5, 0), dim(6, 0)});
        break;
      }
      case 3: {
        auto p = [&](int n, int decimals) { return number(field(member_property_records, i, n), decimals); };
        row.insert(row.end(),
                   {usage, p(f::kArea, 1), p(f::kCx, 2), p(f::kCy, 2), p(f::kIxx, 0), p(f::kIyy, 0), p(f::kRx, 2),
                    p(f::kRy, 2), p(f::kXo, 2), p(f::kYo, 2), p(f::kJ, 1), p(f::kIw, 0), p(f::kZx, 0), p(f::kZy, 0)});
        break;
      }
      case 5: {
        const std::string& r = result_line(m, c);
        auto v = [&](int n) { return line_field(r, n); };
        const double axial = report_real(v(f::kAxial));
        const double a = report_real(v(f::kDisplacementA)), cc = report_real(v(f::kDisplacementC));
        row.insert(row.end(), {usage, number(v(f::kDisplacementA), 2), real_text((a + cc) * 0.5, 2),
                               number(v(f::kDisplacementC), 2), real_text(axial >= 0 ? axial : 0, 0),
                               real_text(axial <= 0 ? std::fabs(axial) : 0, 0), number(v(f::kMomentA), 0),
                               number(v(f::kMomentB), 0), number(v(f::kMomentC), 0), number(v(f::kMomentD), 0),
                               number(v(f::kMomentE), 0), number(v(f::kShearA), 0), number(v(f::kShearB), 0)});
        break;
      }
      case 6:
        row.push_back(usage);
        for (int k = 0; k < f::kCapacities; ++k)
          row.push_back(number(field(capacity_records, i, f::kFirstCapacity + k), 0));
        break;
      case 7:
        row.push_back(usage);
        for (int k = 0; k < f::kRatios; ++k)
          row.push_back(number(line_field(compliance_line(m, c), f::kFirstRatio + k), 0) + "%");
        break;
      default: return rows;
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

std::string analysis_report::grid_line(const std::vector<std::string>& texts) {
  if (texts.empty()) return {};
  const int n = static_cast<int>(texts.size()), w = 105 / n, s = 96 - (n - 1) * w;
  std::string line = texts[0];
  for (int g = 1; g < n; ++g) append_right_aligned(line, texts[static_cast<std::size_t>(g)], g * w + s);
  return line;
}

std::vector<std::string> analysis_report::report_header_lines() const {
  auto job = [&](int n) { return line_field(job_record, n); };
  return {get_dialog_title() + " Truss Analysis Report",
          "XA",
          label_value_line("Company Name", job(0)),
          label_value_line("Job Name", job(1)),
          label_value_line("Job Number", job(2)),
          label_value_line("Drawing Name", job(3)),
          label_value_line("Print date", job(4)),
          " ",
          label_value_line("Truss Name", line_field(report_header, f::kTrussName)),
          label_value_line("System Name", line_field(report_header, f::kSystemName)),
          label_value_line("Design Code", design_code),
          label_value_line("Status", overall_status),
          "XA",
          "XB"};
}

std::vector<std::string> analysis_report::page_lines(int page) const {
  if (page < 0 || page >= kPages) return {};
  std::vector<std::string> lines{std::string(kPageNames[page]) + " for " + case_entry(current_case + 1), "XA",
                                 grid_line(page_headings(page)), " "};
  for (const std::vector<std::string>& row : page_rows(page)) lines.push_back(grid_line(row));
  return lines;
}

void analysis_report::print_text_lines(report_printer& printer, const std::vector<std::string>& lines) {
  int font = printer.add_font("Courier", 10, 16);
  printer.select_font_style(font, 0);
  for (const std::string& line : lines) {
    if (line == "XA") {
      printer.print_line(font, "", report_printer::plain, 0);
      printer.draw_rule(gui::TPenStyle::psSolid);
      printer.print_line(font, "", report_printer::plain, 0);
    } else if (line == "XB") {
      font = printer.add_font("Courier", 8, 16);
      printer.select_font_style(font, 0);
    } else {
      printer.print_line(font, line, report_printer::plain, 0);
    }
  }
}

std::string analysis_report::materials_used_text() const {
  std::string text;
  std::vector<std::string> seen;
  for (std::size_t i = 0; i < member_section_records.size(); ++i) {
    const std::string name = field(member_section_records, i, f::kSectionCount) == "2"
                                 ? field(member_section_records, i, f::kSecondSectionName)
                                 : field(member_section_records, i, f::kSectionName);
    bool known = false;
    for (const std::string& s : seen)
      known = known || std::equal(s.begin(), s.end(), name.begin(), name.end(), [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
              });
    if (!known) text += name + ",  ";
    seen.push_back(name);
  }
  return text;
}

// Each support's own reaction in every load case, by node: collecting the values that are not
// "0" and dealing them out in turn put a support's values on its neighbour whenever one of them
// was zero, and divided by zero when fewer values than load cases were left.
std::vector<double> analysis_report::support_reaction_extremes(bool up) const {
  std::vector<double> extremes;
  for (int i = 0; i < node_count; ++i) {
    const std::string restraint = line_field(node_line(i, 0), f::kRestraint);
    if (restraint.empty() || restraint == "RRR") continue;
    double e = 0;
    for (int c = 0; c < case_count; ++c) {
      const double v = line_number(node_line(i, c), f::kReactionY);
      if (up ? v >= e : v <= e) e = v;
    }
    extremes.push_back(e);
  }
  return extremes;
}

std::string analysis_report::reactions_up_text() const {
  std::string text;
  for (double e : support_reaction_extremes(true)) text += real_text(std::fabs(e), 0) + ",";
  return text;
}

std::string analysis_report::reactions_down_text() const {
  std::string text;
  for (double e : support_reaction_extremes(false)) text += real_text(std::fabs(e), 0) + ",";
  return text;
}

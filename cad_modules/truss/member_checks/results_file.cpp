// The results file of the member checks, "trussoutput.txt" in the temporary folder, read whole by
// the analysis report. Blocks, with no separators: 1 the design text; 2 "N M LC SLC <largest
// ratio> <status>"; 3 N x LC node lines (restraint code, node columns 1 to 14, joint capacity);
// 4 M member records; 5 M property lines (section properties, tag, tag); 6 M member handles;
// 7 M x LC member result lines (end code, member columns 1 to 25); 8 M capacity lines ("XX1",
// capacity columns 1 to 25); 9 M x LC compliance lines ("XX2", compliance columns 1 to 25).
// Lines of N x LC or M x LC run combination by combination; every table value is a stream real.
#include <cstdio>

#include "common/files/report_line_files.h"
#include "common/text/text_functions.h"
#include "truss/member_checks/zt_pframe.h"
#include "truss/support/support_routines.h"
#include "truss/support/trussoutput_fields.h"

namespace {

std::string values(const std::vector<double>& row, int last) {
  std::string text;
  for (int c = 1; c <= last; ++c) text += stream_real_text(row.at(static_cast<std::size_t>(c))) + " ";
  return text;
}

}  // namespace

bool zt_pframe::write_results() const {
  const int n = node_count, m = member_count, lc = combination_count;
  std::string text = design_text + "\n";
  text += std::to_string(n) + " " + std::to_string(m) + " " + std::to_string(lc) + " " + std::to_string(service_count) +
          " " + format_real(largest_ratio, 2, 0) + " " + status + "\n";
  for (int k = 1; k <= n * lc; ++k) {
    const int node = (k - 1) % n + 1;
    text += restraint_codes.at(static_cast<std::size_t>(node)) + " " +
            values(node_rows.at(static_cast<std::size_t>(k)), 14) +
            stream_real_text(node_rows.at(static_cast<std::size_t>(node)).at(20)) + " \n";
  }
  for (int i = 1; i <= m; ++i) text += member_records.at(static_cast<std::size_t>(i)) + " \n";
  for (int i = 1; i <= m; ++i)
    text += property_texts.at(static_cast<std::size_t>(i)) + "  " + tags.at(static_cast<std::size_t>(i)) + "\n";
  for (int i = 1; i <= m; ++i) text += member_handles.at(static_cast<std::size_t>(i)) + "\n";
  for (int k = 1; k <= m * lc; ++k)
    text += end_codes.at(static_cast<std::size_t>((k - 1) % m + 1)) + " " +
            values(member_rows.at(static_cast<std::size_t>(k)), 25) + "\n";
  for (int i = 1; i <= m; ++i) text += "XX1 " + values(capacity_rows.at(static_cast<std::size_t>(i)), 25) + "\n";
  for (int k = 1; k <= m * lc; ++k) text += "XX2 " + values(compliance_rows.at(static_cast<std::size_t>(k)), 25) + "\n";
  const std::string path = temp_file_path(trussoutput::kFileName);
  if (write_module_text_lf(path, text)) return true;
  // The report would show the previous truss's results: none are left to show.
  prompt_write_failure(path);
  std::remove(path.c_str());
  return false;
}

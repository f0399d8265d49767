// The guarded reads of the printed engineering reports: a list entry or a table row that the
// record does not hold reads empty (an empty text, a row of zeros), so a page prints an empty
// cell instead of reading past a list.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "truss/engineering/truss_columns.h"
#include "truss/support/real_matrix.h"

inline std::string list_entry(const std::vector<std::string>& list, int i) {
  return i >= 0 && static_cast<std::size_t>(i) < list.size() ? list[static_cast<std::size_t>(i)] : std::string();
}

inline const std::vector<double>& table_row(const real_matrix& m, long r) {
  static const std::vector<double> zeros(truss_columns::kTableColumns, 0.0);
  return r >= 0 && static_cast<std::size_t>(r) < m.size() &&
                 m[static_cast<std::size_t>(r)].size() >= truss_columns::kTableColumns
             ? m[static_cast<std::size_t>(r)]
             : zeros;
}

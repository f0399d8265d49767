// Section marks (c:sm) lettered A, B, C ... from the marks already in the drawing (their texts
// carry "sm_index"), and runs of grid lines (c:qgl) at typed spacings, each with a bubble holding
// the next label of A to Z then 1 to 26.
#pragma once

#include <string>
#include <vector>

namespace section_marks {

void run_sm();
void run_qgl();

// The index of the next section: the greatest "sm_index" of the drawing's texts, 0 without any.
int next_section_index();
// The labels of the grid lines: "A" .. "Z", then "1" .. "26".
const std::vector<std::string>& grid_labels();

}  // namespace section_marks

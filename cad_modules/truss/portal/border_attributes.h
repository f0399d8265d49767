// The title-block attributes of a detail-sheet border: the job record's values by tag, and the
// walk over one border's own attributes (up to its SEQEND).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "host/sds.h"

namespace lch {

// The borders carry this application, with the text "100".
inline constexpr const char* kBorderApp = "vd_bsize";

// The tag and value pairs of the job record (COMPANY, NAME, DRAWN, ADDRESS, ADDRESS1, JOB), the date
// (DATE) and the drawing name (DWG). An entry the drawing lacks keeps the value it had in `values`.
using tag_values = std::vector<std::pair<std::string, std::string>>;
void read_border_values(tag_values& values);
// Gives every attribute of the border whose tag (compared case-sensitively) is in the list its value.
void fill_border_attributes(const sds_name border, const tag_values& values);

}  // namespace lch

// The load materials of the dead load calculator: "vd_0003.da1" of the data folder, one material
// per line as a data record (field 0 the tab letters, field 1 the name, field 2 the dead load in
// kPa). A line of 5 characters or fewer is no record; every longer line is one.
#pragma once

#include <string>
#include <vector>

namespace dead_loads {

constexpr const char* kFileName = "vd_0003.da1";
constexpr std::size_t kLongestLine = 1509;

// The tabs: "All", then the records whose field 0 holds "F", "W", "C" or "T" (capital letters).
enum tab { all, floor, walls, ceiling, roof };
const std::vector<std::string>& tab_names();

// The lines of the file in file order (a carriage return before the line feed dropped). A line
// longer than kLongestLine ends the reading, the lines before it kept; no file gives none.
std::vector<std::string> read_records(const std::string& path);
// The heaviest load (kPa) a material may give: a brick veneer is 2, a concrete slab a few; more
// than this is a damaged file, not a material.
constexpr double kMostLoad = 100;
// Why the records may not be offered, naming the file and the line(s), in file order: a load
// (field 2) that is missing, is no decimal number as a whole ("0,53", "nan", "0.53kPa"), is
// negative or more than kMostLoad ("<path>, line 1: field 2 of the T record (\"0,53\") is no
// number"), so that no sum is taken with a load read as 0 or a part of it; or a name (field 1)
// that two records give, letter case and blanks after it aside, which would list twice and give
// the first copy's load for either row ("<path>, lines 3 and 9: the material \"Sarking\" is
// given twice"). Empty when the records may be offered.
std::string refusal(const std::vector<std::string>& records, const std::string& path);
// The names (field 1) the tab lists, in file order.
std::vector<std::string> listed_names(const std::vector<std::string>& records, tab t);
// The load (kPa) of the record named exactly so, by the rule `refusal` holds (a load that is no
// number throws record_error naming the line); 0 when none is.
double load_of(const std::vector<std::string>& records, const std::string& name);

}  // namespace dead_loads

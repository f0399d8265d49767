#include "wind_classification.h"

#include <sstream>

namespace wind_classification {

namespace {

// Classes by region; in each, three rows per terrain category (full, partial, no shielding), the
// columns the topographic classes T1 to T5. Four cells are corrected where the source table
// held one class with another's speeds (Region B terrain 2.5 partial T3, terrains 3 and 4 full
// T4; Region C terrain 2.5 full T3): each takes the highest class that keeps its row rising
// from T1 to T5, with that class's own speeds.
const char* const kClasses[4] = {
    // Region A
    "N3 N3 N4 N4 N5  N3 N4 N4 N5 N5  N3 N4 N4 N5 N5 "
    "N2 N3 N3 N3 N4  N2 N3 N3 N4 N5  N3 N3 N4 N4 N5 "
    "N1 N2 N2 N3 N3  N2 N3 N3 N4 N4  N2 N3 N3 N4 N4 "
    "N1 N1 N2 N3 N3  N1 N2 N3 N3 N4  N2 N2 N3 N3 N4 "
    "N1 N1 N2 N3 N3  N1 N2 N3 N3 N4  N2 N2 N3 N3 N4",
    // Region B
    "N3 N4 N4 N5 N6  N4 N5 N5 N6 N6  N4 N5 N5 N6 NA "
    "N3 N3 N4 N4 N5  N3 N4 N4 N5 N5  N3 N4 N5 N5 N6 "
    "N2 N3 N3 N4 N4  N3 N3 N4 N4 N5  N3 N4 N4 N5 N5 "
    "N2 N2 N3 N4 N4  N2 N3 N3 N4 N4  N3 N3 N4 N4 N5 "
    "N2 N2 N3 N4 N4  N2 N3 N3 N4 N4  N3 N3 N4 N4 N5",
    // Region C
    "C2 C2 C3 C3 C4  C2 C3 C3 C4 NA  C2 C3 C4 C4 NA "
    "C2 C2 C3 C3 C4  C2 C3 C3 C4 NA  C2 C3 C4 C4 NA "
    "C1 C2 C3 C3 C3  C2 C2 C3 C4 C4  C2 C3 C3 C4 C4 "
    "C1 C2 C2 C3 C3  C1 C2 C2 C3 C4  C2 C2 C3 C3 C4 "
    "C1 C2 C2 C3 C3  C1 C2 C2 C3 C4  C2 C2 C3 C3 C4",
    // Region D
    "C2 C3 C4 NA NA  C3 C4 NA NA NA  C3 C4 NA NA NA "
    "C2 C3 C4 NA NA  C3 C4 NA NA NA  C3 C4 NA NA NA "
    "C2 C3 C3 C4 NA  C3 C3 C4 NA NA  C3 C4 C4 NA NA "
    "C2 C2 C3 C4 C4  C2 C3 C4 C4 NA  C3 C3 C4 NA NA "
    "C2 C2 C3 C4 C4  C2 C3 C4 C4 NA  C3 C3 C4 NA NA",
};

// The rows of each terrain category in kClasses, by the index of the shielding choice (NS, FS, PS).
constexpr int kRowOfShielding[3] = {2, 0, 1};

}  // namespace

const std::vector<std::string>& regions() {
  static const std::vector<std::string> v{"Region A", "Region B", "Region C", "Region D"};
  return v;
}
const std::vector<std::string>& terrains() {
  static const std::vector<std::string> v{"Terrain 1", "Terrain 2", "Terrain 2.5", "Terrain 3", "Terrain 4"};
  return v;
}
const std::vector<std::string>& shieldings() {
  static const std::vector<std::string> v{"Shield NS", "Shield FS", "Shield PS"};
  return v;
}
const std::vector<std::string>& topographies() {
  static const std::vector<std::string> v{"T1 Topograph", "T2 Topograph", "T3 Topograph", "T4 Topograph",
                                          "T5 Topograph"};
  return v;
}

std::string key_of(const std::string& region, const std::string& terrain, const std::string& shielding,
                   const std::string& topography) {
  return region + " " + terrain + " " + shielding + " " + topography;
}

std::string class_record(const std::string& wind_class) {
  static const struct {
    const char* name;
    const char* speeds;
  } kSpeeds[] = {{"N1", "34.3 28.0 22.1"}, {"N2", "40.4 33.0 26.1"}, {"N3", "50.2 41.0 32.4"}, {"N4", "61.2 50.0 39.5"},
                 {"N5", "73.5 60.0 47.3"}, {"N6", "85.7 70.0 55.3"}, {"C1", "50.2 41.0 32.4"}, {"C2", "61.2 50.0 39.5"},
                 {"C3", "73.5 60.0 47.3"}, {"C4", "85.7 70.0 55.3"}};
  for (const auto& s : kSpeeds)
    if (wind_class == s.name) return wind_class + " " + s.speeds;
  return "NA NA NA NA";
}

table build_table() {
  table t;
  for (std::size_t r = 0; r < regions().size(); ++r) {
    std::istringstream in(kClasses[r]);
    std::vector<std::string> cells;
    for (std::string c; in >> c;) cells.push_back(c);
    for (std::size_t te = 0; te < terrains().size(); ++te)
      for (std::size_t s = 0; s < shieldings().size(); ++s)
        for (std::size_t to = 0; to < topographies().size(); ++to) {
          const std::size_t row = te * 3 + static_cast<std::size_t>(kRowOfShielding[s]);
          t.keys.push_back(key_of(regions()[r], terrains()[te], shieldings()[s], topographies()[to]));
          t.records.push_back(class_record(cells.at(row * 5 + to)));
        }
  }
  return t;
}

}  // namespace wind_classification

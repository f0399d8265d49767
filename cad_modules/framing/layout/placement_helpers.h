// Small pieces the layout commands share: a selection set freed with its owner, the first entity
// a shape selection finds, points moved toward others, a table layer's flags, a host list freed
// with its owner, a detail's kind, and the settings section and angles the commands use.
#pragma once

#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "common/data_records.h"
#include "common/records/kept_records.h"
#include "framing/settings/record_fields.h"
#include "host/sds.h"

namespace layout_helpers {

inline constexpr double kPi = std::numbers::pi;
inline constexpr double kQuarterTurn = kPi / 2;
// The settings section of the layout commands' remembered answers.
inline constexpr const char* kSection = "Zeltwall";

// The one text the application keeps on the entity (common/records/kept_records.h).
using ::kept_text;

// The kind of a detail (field 0 of its "detail material"); empty when it has none.
inline std::string kind_of(const sds_name ent) {
  std::string record;
  kept_text(ent, "detail material", "the detail", record);
  return kept_field(record, 0);
}

}  // namespace layout_helpers

class layout_selection {
 public:
  layout_selection() = default;
  layout_selection(const layout_selection&) = delete;
  layout_selection& operator=(const layout_selection&) = delete;
  ~layout_selection() { release(); }
  // Selects TRACEs (or the blank-separated types) carrying the application with the mode ("X",
  // "C", "CP", "F", nullptr for the user's pick) and its points: two corners for "C", a point list
  // for "CP" and "F". Answers the host's status; the set is empty unless it is 5100.
  int select(const char* mode, const std::string& types, const std::string& app,
             const std::vector<const double*>& points = {});
  long count() const;
  bool at(long index, sds_name ent) const;
  void add(const sds_name ent);
  void release();
  long* name() { return ss_; }

 private:
  sds_name ss_ = {0, 0};
  bool held_ = false;
};

// The first entity of the types with the application whose outline the square of four points
// at `reach` around `centre` crosses; 5100, else the host's status.
int first_crossing(const sds_point centre, double reach, const std::string& types, const std::string& app,
                   sds_name out);
// `from` moved `distance` toward `to` (no move when the two coincide).
void move_toward(const sds_point from, const sds_point to, double distance, sds_point out);
// Copies a point.
void copy_point(const sds_point from, sds_point to);
// A layer's flags (group 70 of its table record); false when the layer does not exist.
bool get_layer_flags(const std::string& layer, int& flags);
// Sets a layer's flags (0 thaws and unlocks it); false when the layer does not exist.
bool set_layer_flags(const std::string& layer, int flags);

// Small pieces the layout commands share: a selection set freed with its owner, the first entity
// a shape selection finds, points moved toward others, and a table layer's flags.
#pragma once

#include <string>
#include <vector>

#include "host/sds.h"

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

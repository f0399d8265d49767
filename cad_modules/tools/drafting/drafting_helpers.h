// Small chores the drafting tools share: a selection by entity type (and layer), the layer of an
// entity, the host's "text" command, and the set of what a command draws.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "host/sds.h"

namespace drafting {

// The user's selection (or with mode "X" every entity) of the type, and of the layer when one is
// named; RTNORM with the set, else the host's answer (RTERROR: nothing picked, RTCAN: Escape).
int select_of_type(const char* mode, const std::string& type, const std::string& layer, sds_name ss);
std::vector<std::string> layers_of(const sds_name ss);  // the layer of each entity of the set, in order
std::string layer_of(const sds_name ent);
// The entities of a set, in selection order.
std::vector<std::array<long, 2>> entities_of(const sds_name ss);

// What one command draws: each new entity gets the properties and joins the set, which is
// grouped (two or more entities) when the command ends.
class drawn_set {
 public:
  drawn_set(std::string layer, int colour);
  ~drawn_set();
  drawn_set(const drawn_set&) = delete;
  drawn_set& operator=(const drawn_set&) = delete;
  void take_last();  // the entity just made
  void group();      // groups and frees the set; nothing more joins it
 private:
  std::string layer_;
  int colour_;
  sds_name set_ = {0, 0};
  bool open_ = true;
};

void text(const char* justification, const sds_point at, double height, const std::string& value);

}  // namespace drafting

// The joint listing the analysis run hands each node's largest joint force to. Until the joint
// commands come it keeps the force on the joint entity ("zt_jload", whole newtons) and leaves the
// fastener count of its "zt_capacity" record as it is.
#pragma once

#include <string>

class zt_list_joint {
 public:
  // Does nothing unless the handle names an entity carrying "zt_capacity".
  void update_joint(double force, const std::string& handle);
};

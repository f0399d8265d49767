// The joint listing the analysis run hands each node's largest joint force to, and the joint text
// updater that refreshes the capacity texts of an analysed truss. Until the joint commands come
// the listing keeps the force on the joint entity ("zt_jload", whole newtons) and leaves the
// fastener count of its "zt_capacity" record as it is, and the updater says it is not built and
// only frees the selection it is given, as its callers rely on.
#pragma once

#include <string>

#include "host/sds.h"

class zt_list_joint {
 public:
  // Does nothing unless the handle names an entity carrying "zt_capacity".
  void update_joint(double force, const std::string& handle);
};

class zf_update_joint_text {
 public:
  zf_update_joint_text();  // the text height: 0.65 of "dimtxt"
  double text_height = 0;
  sds_point window[2] = {{0, 0, 0}, {0, 0, 0}};  // the sheet's window, set by the caller
  sds_name selection = {0, 0};                   // the joint capacity texts; freed by run
  void run();
};

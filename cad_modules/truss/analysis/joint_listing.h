// What happens to a joint's fixing record ("zt_capacity" on its fixing circle: first capacity,
// next capacity (kN), number of fixings) once the truss is analysed: the analysis run hands each
// joint's largest force to update_joint_fixings, which keeps it ("zt_jload", whole newtons) and
// recounts the fixings the joint needs; zf_update_joint_text then writes "F" and the count beside
// the chord under every joint that needs more fixings than the job minimum (the zt_min_screw
// text inside the sheet's window), each text tagged m_joint.
#pragma once

#include <map>
#include <string>

#include "common/dialogs/module_dialog.h"
#include "common/dialogs/read_only_edit.h"
#include "common/drawing/owned_selection.h"
#include "host/sds.h"

class zt_list_joint {
 public:
  // Does nothing unless the handle names an entity carrying "zt_capacity". The count is
  // ceil((load / 1000 - first) / next) + 1, at least the joint's zt_min (and 1); with no next
  // capacity more fixings add nothing and the count is that minimum.
  void update_joint_fixings(double load, std::string handle);
  // The joint list: the picked joints' fixing circles, the first one's capacities shown in the
  // "Truss Joint Capacities" dialog; nothing is written.
  void list_joint();
};

// The capacities of the first of the joints: first and next fixing capacity (N), the joint's
// capacity with its fixings, the applied load, the number of fixings and the joint's and the job's
// minimum. Several joints are shown in the colours of a multiple selection.
class zt_joint_capacities : public module_dialog {
 public:
  static constexpr int kFirst = 1000, kNext = 1001, kCapacity = 1002, kLoad = 1003, kFixings = 1004,
                       kJointMinimum = 1005, kJobMinimum = 1006;
  zt_joint_capacities();
  // Reads the first joint's records and the job minimum (record_error when one is damaged).
  void read_first_joint();
  bool OnInitDialog() override;
  const CReadOnlyEdit& state(int id) const { return looks_.at(id); }

  owned_selection* joints = nullptr;
  double first = 0, next = 0, capacity = 0, load = 0, fixings = 0, joint_minimum = 1, job_minimum = 1;
  int fixings_read = 0;

 private:
  std::map<int, CReadOnlyEdit> looks_;
  std::map<int, std::string> texts_;
};

class zf_update_joint_text {
 public:
  zf_update_joint_text();  // the text height: 0.65 of "dimtxt"
  ~zf_update_joint_text();
  double text_height = 0;
  sds_point window[2] = {{0, 0, 0}, {0, 0, 0}};  // the sheet's window, set by the caller
  sds_name selection = {0, 0};                   // the joints' fixing circles; freed by run
  void run();

  sds_point text_point = {0, 0, 0};
  double text_angle = 0;
  int search = 1;
  double job_minimum = 1;
  double required = 1;

 private:
  void write_joint_text();
  void position_text();
  void free_selection();
};

// c:jla, the member labels: the floor members of a selection (or, with Return, of the whole
// drawing) get labels, a kind letter and a number, as texts beside them on "zf_label" and as
// "zf_label" on the member. Members whose label keys are equal (the parts the label prefixes
// switch on: material, length, joining members, level, supports, services, the webbed-joist end
// conditions and the materials) share one number; numbers run from the start number in the order
// the keys first appear, keys compared without letter case. Old labels inside the selection go.
#pragma once

#include <string>
#include <vector>

#include "host/sds.h"

class zf_label {
 public:
  zf_label() = default;
  zf_label(const zf_label&) = delete;
  zf_label& operator=(const zf_label&) = delete;
  ~zf_label();

  static void run_jla();
  void run();

  // The member's label key.
  std::string label_key(const sds_name member);
  // Draws the label of the member with that handle and stores it on the member.
  void place_label(const std::string& handle, const std::string& key, int number);

  sds_name members = {0, 0}, support_lines = {0, 0}, services = {0, 0};
  std::string options, layout_flag = "0";
  std::vector<std::string> member_keys, member_handles, distinct_keys;
  int current_number = 0;
  int lunits = 2, luprec = 0;
  double unit_factor = 1.0, text_height = 1;

 private:
  int select();
  void read_layout_flag();
  void split_selection();
  std::string joining_member(const sds_name member, bool at_first_end);
  std::string crossings(const sds_name member, const sds_name lines, bool from_first_end);
  std::string webbed_ends(const sds_name member, const std::string& member_text);
  std::string distance_text(double distance) const;
};

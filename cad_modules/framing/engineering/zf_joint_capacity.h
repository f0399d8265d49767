// Design shear capacity of one fastened joint between two light-gauge members: a group of
// screws or rivets, a weld, or one of the "RS" and "HR" connector families. The member the
// fasteners bear on (its thickness and steel strengths) governs. A design code beginning "BS"
// takes the BS 5950 screw rules, any other code the AS/NZS 4600 rules; rivets, welds and "RS"
// connectors follow the same rule under both.
#pragma once

#include <string>

class zf_joint_capacity {
 public:
  // The fastener text may end in "-<count>" (SC12-4: four screws; fewer than one counts as one).
  // The material record's field 11 holds the member's section dimensions. Returns N; a fastener
  // this class does not know, or missing thickness or strengths, gives 0.
  double compute_capacity(std::string code_text, std::string fastener_text, std::string material_text);

  double capacity() const { return capacity_; }
  double fastener_count() const { return fastener_count_; }
  double weld_length() const { return weld_length_; }
  const std::string& fastener() const { return fastener_text_; }

 private:
  struct fastener_size {
    const char* code;
    double diameter;        // mm
    double shear_capacity;  // the fastener's own capacity Vf, N
  };
  static const fastener_size* find_size(const std::string& code, const char* family);

  void read_joint_inputs();
  void apply_as_rules();
  void apply_bs_rules();
  void screw_rule_as(bool tilting, double d, double vf);
  void screw_rule_bs(double d, double vf);
  // The section calculator's capacity of one screw of diameter d in the member's sheet (N), at
  // the strengths the code designs the sheet with.
  double screw_in_sheet(double d) const;
  double design_tensile_strength() const;
  void rs_rule();
  void hr_rule();
  void weld_rule();

  std::string code_text_, fastener_text_, material_text_;
  double thickness_ = 0, tensile_strength_ = 0, yield_stress_ = 0;
  double fastener_count_ = 1, capacity_ = 0, weld_length_ = 0;
};

// The -W.job file of the DMR roll-former: the Lanthorne file's layout and tool rules from the same
// marker records, with members sorted by the first letters of their code ("P"/"LP" plates, "S"
// studs), the code in every heading, stud-coded braces in the stud section, lintels crossing
// nothing, hole marks found along each bottom plate, and braces without lead or tail.
#pragma once

#include "cnc_lanthorne.h"

class cnc_dmr : public cnc_lanthorne {
 public:
  cnc_dmr() = default;

  static bool plate_code(const std::string& code) { return code.rfind("LP", 0) == 0 || code.rfind('P', 0) == 0; }
  static bool stud_code(const std::string& code) { return code.rfind('S', 0) == 0; }

 protected:
  double reference_offset(const std::string& code) const override { return plate_code(code) ? 20.5 : 17.5; }
  double stud_number_offset() const override { return 0.325; }
  double web_number_offset() const override { return 0.4225; }
  const char* file_suffix() const override { return "-W.job"; }
  const char* looked_for() const override {
    return "No panel sheet holds a plate, noggin, brace or stud to write (a \"vd_mc\" code beginning P, LP or S "
           "with its kind marker, longer than 50)";
  }
  void write_view() override;

 private:
  enum class kind { bottom, top, head, sill, noggin, plate_brace, stud, stud_brace };
  void write_members(kind k);
  entity_list fence_hole_marks(const sds_name plate) const;
};

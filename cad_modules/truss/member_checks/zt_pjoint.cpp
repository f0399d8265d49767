#include "truss/member_checks/zt_pjoint.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/host_sysvars.h"
#include "common/records/kept_records.h"
#include "common/text/text_functions.h"
#include "common/text/text_helpers.h"
#include "truss/support/screw_rules.h"
#include "truss/support/support_routines.h"

namespace {

struct screw {
  const char* code;
  double d, v;
  bool tilting;
};

constexpr screw kScrews[] = {{"SJ10", 4.8, 6200, false}, {"SJ12", 5.5, 8800, false}, {"SJ14", 6.2, 10900, false},
                             {"SC10", 4.8, 6200, true},  {"SC12", 5.5, 8800, true},  {"SC14", 6.2, 10900, true}};
constexpr screw kM12 = {"M12", 6.2, 10900, true};

const screw* exact_screw(const std::string& code) {
  for (const screw& s : kScrews)
    if (code == s.code) return &s;
  return nullptr;
}

}  // namespace

// The screw in the sheet is the section calculator's (tilting and bearing); the 2.5 d t fu term
// of the BS rule and the bearing alone of a screw listed without tilting stay the truss's own.
double zt_pjoint::bs_screw_capacity(double d, double v, double t, double fu) {
  return std::min({0.8 * v, calculator_screw("BS5950", d, t, fu), 2.5 * d * t * fu});
}

double zt_pjoint::screw_capacity(double d, double v, double t, double fu, bool tilting) {
  if (tilting) return std::min(0.5 * v, calculator_screw("AS/NZS 4600:2005", d, t, fu));
  return 0.5 * std::min(v, 2.7 * t * d * fu);
}

double design_fixings_count(const std::string& design_record) {
  if (trimmed(design_record).empty()) return 0;
  const kept_record design = kept_record_of(design_record, "zt_design", "the truss label");
  return design.field_count() > 16 ? design.number(16, "standard fixings count", kNotNegative) : 0;
}

double zt_pjoint::joint_capacity(const std::string& design_code, const std::string& design_record,
                                 const std::string& handle, double thickness, double tensile_strength, double load) {
  code_ = design_code;
  record_ = design_record;
  handle_ = handle;
  capacity_ = q_ = 0;
  count_ = 0;
  failed_ = false;
  if (handle.empty() || sds_handent(handle.c_str(), joint_) != RTNORM) return 0;
  t_ = thickness;
  fu_ = tensile_strength;
  load_ = load;
  fastener_ = kept_record_of(design_record, "zt_design", "the truss label").field(18, "fastener");
  standard_count_ = design_fixings_count(design_record);
  if (starts_with(design_code, "BS"))
    choose_bs_fastener();
  else
    choose_fastener();
  return capacity_;
}

void zt_pjoint::choose_bs_fastener() {
  if (const screw* s = exact_screw(fastener_))
    design(bs_screw_capacity(s->d, s->v, t_, fu_));
  else if (starts_with(fastener_, "HR"))
    design(hr_capacity(t_, fu_));
  else if (starts_with(fastener_, "M12"))
    design(bs_screw_capacity(kM12.d, kM12.v, t_, fu_));
}

void zt_pjoint::choose_fastener() {
  if (starts_with(fastener_, "HR"))
    design(hr_capacity(t_, fu_));
  else if (const screw* s = exact_screw(fastener_))
    design(screw_capacity(s->d, s->v, t_, fu_, s->tilting));
  else if (starts_with(fastener_, "M12"))
    design(screw_capacity(kM12.d, kM12.v, t_, fu_, kM12.tilting));
}

void zt_pjoint::design(double q) {
  get_entity_point(joint_, position_, 10);
  q_ = q;
  set_xdata_text(joint_, "zt_jload", format_real(load_, 2, 0));
  // Members of no thickness or strength give no fastener any capacity: no count can carry the
  // load, so the joint fails instead of showing an endless count.
  if (!(q > 0) || !std::isfinite(q)) {
    failed_ = true;
    set_xdata_text(joint_, "zt_fail", "Joint Failure");
    return;
  }
  const double minimum = std::max(read_kept_number(joint_, "zt_min", describe_entity(joint_, "the joint capacity text"),
                                                   record_need::optional, kNotNegative),
                                  1.0);
  const double n = std::max(std::ceil(load_ / q), minimum);
  count_ = static_cast<int>(n);
  set_xdata_text(joint_, "zt_capacity",
                 format_real(q / 1000, 2, 3) + " " + format_real(q / 1000, 2, 3) + " " + format_real(n, 2, 3));
  if (n != standard_count_) draw_fastener_count(count_);
  capacity_ = n * q;
}

void zt_pjoint::draw_fastener_count(int n) {
  double dimtxt = 0;
  get_sysvar_real("dimtxt", dimtxt);
  const double height = 0.65 * dimtxt;
  const std::string label = "F" + format_real(n, 2, 0);
  find_free_text_position_wide(position_, label, 1.5 * std::numbers::pi, height, 0.75);
  sds_command(RTSTR, "text", RTSTR, "m", RT3DPOINT, position_, RTREAL, height, RTSTR, "0", RTSTR, label.c_str(), 0);
  set_xdata_on_last_entity("m_joint", "1");
}

zt_pjoint& module_pjoint() {
  static zt_pjoint joint;
  return joint;
}

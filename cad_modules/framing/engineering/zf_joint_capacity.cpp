// Joint capacity of screws, rivets, welds and connectors.
#include "zf_joint_capacity.h"
#include "common/text/text_helpers.h"
#include "framing/settings/panel_records.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "ZeltCodes.h"
#include "common/data_records.h"
#include "common/text/number_text.h"
#include "common/text/text_functions.h"
#include "member_records.h"

const zf_joint_capacity::fastener_size* zf_joint_capacity::find_size(const std::string& code, const char* family) {
  static const fastener_size sizes[] = {
      {"SJ10", 4.8, 6200}, {"SJ12", 5.5, 8800},  {"SJ14", 6.2, 10900}, {"SC10", 4.8, 6200},
      {"SC12", 5.5, 8800}, {"SC14", 6.2, 10900}, {"RV40", 4.0, 6200},  {"RV48", 4.8, 6200},
      {"RV50", 5.0, 8800}, {"RV60", 6.0, 10900}, {"RV62", 6.2, 10900},
  };
  for (const fastener_size& s : sizes)
    if (code == s.code && std::strncmp(s.code, family, 2) == 0) return &s;
  return nullptr;
}

double zf_joint_capacity::compute_capacity(std::string code_text, std::string fastener_text,
                                           std::string material_text) {
  capacity_ = 0;
  code_text_ = std::move(code_text);
  fastener_text_ = std::move(fastener_text);
  material_text_ = std::move(material_text);
  read_joint_inputs();
  if (starts_with(code_text_, "BS"))
    apply_bs_rules();
  else
    apply_as_rules();
  return capacity_;
}

void zf_joint_capacity::read_joint_inputs() {
  std::size_t dash = fastener_text_.find('-');
  // "SJ12-3" is three of the SJ12; without a count the joint holds one. A count that is no number
  // ("3x", "1,5") is refused naming the fastener, never read as its leading digits.
  fastener_count_ = dash == std::string::npos
                        ? 1
                        : number_or_refuse(fastener_text_.substr(dash + 1),
                                           "the joint's fastener \"" + fastener_text_ + "\"", "count", kNotNegative);
  if (!(fastener_count_ >= 1)) fastener_count_ = 1;
  if (dash != std::string::npos && dash > 0) fastener_text_.resize(dash);
  // A joint without a material has no section.
  section_dimensions d = section_dimensions::read(
      material_text_.empty() ? std::string()
                             : held_record(material_text_, "MATERIAL", "the joint").field(11, "dimensions"));
  weld_length_ = d.width;
  thickness_ = d.thickness;
  tensile_strength_ = d.steel.fu;
  yield_stress_ = d.steel.fy;
}

void zf_joint_capacity::apply_as_rules() {
  if (starts_with(fastener_text_, "RS")) return rs_rule();
  if (starts_with(fastener_text_, "HR")) return hr_rule();
  if (const fastener_size* s = find_size(fastener_text_, "SJ"))
    return screw_rule_as(true, s->diameter, s->shear_capacity);
  if (const fastener_size* s = find_size(fastener_text_, "SC"))
    return screw_rule_as(true, s->diameter, s->shear_capacity);
  if (const fastener_size* s = find_size(fastener_text_, "RV"))
    return screw_rule_as(false, s->diameter, s->shear_capacity);
  if (fastener_text_ == "WELD") weld_rule();
}

// No BS rule exists for the "HR" connectors: such a joint keeps no capacity, so the caller's
// smallest-of-the-group sees it as not designed rather than as strong.
void zf_joint_capacity::apply_bs_rules() {
  if (starts_with(fastener_text_, "RS")) return rs_rule();
  const fastener_size* s = find_size(fastener_text_, "SJ");
  if (!s) s = find_size(fastener_text_, "SC");
  if (s) return screw_rule_bs(s->diameter, s->shear_capacity);
  if (const fastener_size* r = find_size(fastener_text_, "RV"))
    return screw_rule_as(false, r->diameter, r->shear_capacity);
  if (fastener_text_ == "WELD") weld_rule();
}

// Screwed connection: the section calculator's capacity of one screw in the sheet (the lesser of
// bearing and the tilting a thin sheet lets a screw do), never above the screw's own. The
// calculator holds no rivet clause, so a rivet bears alone, by the bearing of the screw rule, in
// the sheet at the strength the code designs it with (thin G550 at 0.75 fu).
void zf_joint_capacity::screw_rule_as(bool tilting, double d, double vf) {
  const double t = thickness_;
  const double sheet = tilting ? screw_in_sheet(d) : 0.5 * 2.7 * t * d * design_tensile_strength();
  capacity_ = fastener_count_ * std::max(std::min(sheet, vf), 0.0);
}

// BS 5950: the calculator's screw in the sheet, and 0.8 of the screw's own capacity.
void zf_joint_capacity::screw_rule_bs(double d, double vf) {
  capacity_ = fastener_count_ * std::max(std::min(screw_in_sheet(d), 0.8 * vf), 0.0);
}

namespace {

std::string exact_words(std::initializer_list<double> values) {
  std::string words;
  char word[40];
  for (double v : values) {
    std::snprintf(word, sizeof word, "%.17g ", v);
    words += word;
  }
  return words;
}

std::string calculator_text(const VdText& text) { return text.text ? std::string(text.text, text.length) : ""; }

}  // namespace

// One screw between two sheets of the member's steel, its yield stress given so that the
// calculator rates thin G550 at the code's design strengths and weaker steels at their own.
double zf_joint_capacity::screw_in_sheet(double d) const {
  const double t = thickness_, fu = tensile_strength_, fy = yield_stress_;
  const std::string joint = fy > 0 ? exact_words({d, t, t, fu, fu, 1, fy, fy}) : exact_words({d, t, t, fu, fu, 1});
  VdText out = VD_TEXT_INIT;
  const int status = VdScrewJoint(code_text_.c_str(), joint.c_str(), &out);
  const std::string words = calculator_text(out);
  VdTextFree(&out);
  return status == VD_OK ? record_number(words, 2) : 0.0;
}

// The member's fu as the code designs its sheet; a member without a yield stress is taken as one
// whose yield is its fu, as the screw clauses take it.
double zf_joint_capacity::design_tensile_strength() const {
  const double fu = tensile_strength_, fy = yield_stress_ > 0 ? yield_stress_ : fu;
  VdText out = VD_TEXT_INIT;
  const int status = VdDesignSteel(code_text_.c_str(), exact_words({thickness_, fy, fu}).c_str(), &out);
  const std::string words = calculator_text(out);
  VdTextFree(&out);
  return status == VD_OK ? record_number(words, 1) : fu;
}

void zf_joint_capacity::rs_rule() {
  // "RS35": the rod's size in tenths, read whole.
  const double a = number_or_refuse(fastener_text_.substr(2, 2), "the joint's fastener \"" + fastener_text_ + "\"",
                                    "size", kNotNegative) *
                   0.1;
  const double t = thickness_, f = std::min(tensile_strength_, yield_stress_);
  capacity_ = fastener_count_ * std::min({850 * a, 1.8939 * a * t * f, 0.9 * 15 * t * f});
}

void zf_joint_capacity::hr_rule() {
  const double t = thickness_;
  capacity_ =
      fastener_count_ * std::min(10 * t * yield_stress_, 0.9 * 15 * t * std::min(tensile_strength_, yield_stress_));
}

// A fillet weld on both sides; its length is the member's width, 10 mm when the width is not given.
// The weld is one joint, whatever count the fastener text carries.
void zf_joint_capacity::weld_rule() {
  if (weld_length_ == 0) weld_length_ = 10;
  capacity_ = 2 * 0.55 * thickness_ * weld_length_ * std::min(tensile_strength_, yield_stress_);
}

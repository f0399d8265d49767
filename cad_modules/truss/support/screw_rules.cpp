#include "screw_rules.h"

#include <charconv>
#include <initializer_list>
#include <system_error>

#include "ZeltCodes.h"
#include "common/data_records.h"
#include "common/record_error.h"
#include "common/records/design_code_names.h"
#include "common/records/kept_records.h"
#include "common/text/number_text.h"
#include "common/text/text_functions.h"

namespace {

// The shortest text that reads back as the same double, whatever the locale.
std::string exact(double value) {
  char buffer[32];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return error == std::errc() ? std::string(buffer, end) : std::string("nan");
}

std::string joint_record(std::initializer_list<double> values) {
  std::string record;
  for (double v : values) record += exact(v) + " ";
  return record;
}

// The words VdScrewJoint answers for the joint under the loading set's code as the calculator
// names it; none under a code it does not hold, which designs no joint.
std::string screw_joint_words(const std::string& design_code, const std::string& joint) {
  std::string code;
  if (!calculator_design_code(design_code, code)) return "";
  VdText out = VD_TEXT_INIT;
  const int status = VdScrewJoint(code.c_str(), joint.c_str(), &out);
  const std::string words(out.text ? out.text : "", out.length);
  VdTextFree(&out);
  return status == VD_OK ? words : "";
}

// Word n of the section calculator's answer, read whole: an answer cut short or a word that is no
// number is refused naming it, never designed with as 0.
double answer_word(const std::string& words, int n, const std::string& what) {
  if (n >= record_field_count(words))
    throw record_error("the section calculator's answer \"" + words + "\" gives no " + what);
  return kept_record_of(words, "screw joint", "the section calculator's answer").number(n, what);
}

}  // namespace

double calculator_sheet_strength(const std::string& design_code, double t, double fy, double fu) {
  std::string code;
  if (!calculator_design_code(design_code, code)) return 0;
  VdText out = VD_TEXT_INIT;
  const int status = VdDesignSteel(code.c_str(), joint_record({t, fy > 0 ? fy : fu, fu}).c_str(), &out);
  const std::string words(out.text ? out.text : "", out.length);
  VdTextFree(&out);
  return status == VD_OK ? answer_word(words, 1, "the sheet's design strength") : fu;
}

double calculator_screw(const std::string& design_code, double d, double t, double fu) {
  // Yields of 0: the calculator takes fu as the design strength it is.
  const std::string words = screw_joint_words(design_code, joint_record({d, t, t, fu, fu, 1, 0, 0}));
  return words.empty() ? 0.0 : answer_word(words, 2, "the screw's capacity");
}

double calculator_screw_joint_shear(const std::string& design_code, double d, double t1, double fu1, double t2,
                                    double fu2) {
  const std::string words = screw_joint_words(design_code, joint_record({d, t1, t2, fu1, fu2, 1}));
  return words.empty() ? 0.0 : answer_word(words, 2, "the screw's capacity");
}

double calculator_screw_edge_distance(const std::string& design_code, double d) {
  // The edge distance depends on the screw alone: the sheets given are any sound pair.
  const std::string words = screw_joint_words(design_code, joint_record({d, 1, 1, 550, 550, 1}));
  return words.empty() ? 0.0 : answer_word(words, 0, "the screw's edge distance");
}

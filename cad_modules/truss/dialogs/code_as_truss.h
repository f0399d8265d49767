// c:ct and c:tct: plain lines of a roof plan coded as plan trusses. The designer sets the truss
// type, pitch, spacing, level, heights and material in "Code as Truss", then picks lines (or start
// and end points); each becomes a LINE on a truss layer carrying the truss extended data the
// layout, take-off, analysis and output commands read, with end markers where the type needs
// them. The last settings are kept in the registry as "Code as Truss".
#pragma once

#include <map>
#include <string>
#include <vector>

#include "common/dialogs/module_dialog.h"
#include "common/dialogs/read_only_edit.h"
#include "host/sds.h"

class code_as_truss : public module_dialog {
 public:
  static constexpr int kType = 1111, kRoofPitch = 1001, kCeilingPitch = 1008, kSpacing = 1002, kLevel = 1003,
                       kTrussHeight = 1005, kRailHeight = 1006, kToeHeight = 1007, kMaterial = 1109,
                       kAttachedSaddle = 1034, kByPoints = 1035, kIgnoreToe = 1039, kTrussHeightPick = 1036,
                       kRailHeightPick = 1037, kToeDefault = 1038, kInherit = 1040;
  static constexpr const char* kDefaultRecord = "\"Standard Truss\" 900 900 \"Auto\" 0 0 115 0 EOL";

  code_as_truss();
  // The handler of c:ct and c:tct.
  static void run_ct();

  bool OnInitDialog() override;
  void OnOK() override;
  const CReadOnlyEdit& state(int id) const { return looks_.at(id); }

  // What the command carries between showings of the dialog.
  std::string settings, layout_line, system, defaults;
  std::string type, roof_pitch, ceiling_pitch, spacing, level, truss_height, rail_height, toe_height, material;
  bool attached_saddle = false, by_points = false, ignore_toe = false;

  // The record of the shown values; stored only when it ends in "EOL" at field 8.
  std::string defaults_record() const;
  bool save_defaults() const;
  // The keyword of a type description; "Auto" when the list does not hold it.
  static std::string type_keyword(const std::string& description);

 private:
  enum class next_step { none, code, pick_truss_height, pick_rail_height, inherit };
  void load_records();
  void init_fields();
  void update_controls();
  void default_toe_height();
  std::string length_text(const std::string& mm) const;
  // The length of a field shown from millimetres; the field's millimetres are kept with the text.
  std::string show_length(int id, const std::string& mm);
  // The field's millimetres: those it was shown from while its text is unchanged (a shown text is
  // rounded to the drawing's places), else its text read in the drawing's units.
  std::string to_mm(int id, const std::string& shown, int decimals) const;
  // The truss height in millimetres at a horizontal distance x (mm) from the truss end.
  std::string truss_height_at(double x) const;
  void pick_truss_height();
  void pick_rail_height();
  void inherit_settings();
  void code_lines();
  void code_one(sds_point start, sds_point end, sds_name coded);
  std::string choose_layer(const std::string& keyword) const;
  void draw_end_marker(const sds_point p, const sds_point start, const sds_point end, const std::string& keyword,
                       const std::string& layer) const;
  std::string resolve_material() const;
  void leave(next_step step);
  bool values_read() const;
  double working_number(const std::string& text, const char* what) const;

  std::map<int, CReadOnlyEdit> looks_;
  std::map<int, std::pair<std::string, std::string>> shown_mm_;  // field: its shown text, its millimetres
  std::vector<std::string> type_descriptions_, type_keywords_, material_texts_, material_lines_;
  double unit_factor_ = 1;
  int lunits_ = 2, luprec_ = 0;
  next_step next_ = next_step::none;
};

// What the coding reaches of other commands: each runs the command's work when it is built and
// says so when it is not.
namespace zelttruss {
void show_code_dialog();
}  // namespace zelttruss

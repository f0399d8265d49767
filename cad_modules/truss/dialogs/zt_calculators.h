// The eave detail calculators the settings dialogs and the truss list open: the truss offset
// calculator (D from the toe height), the toe height calculator (the toe height that gives D = 0)
// and the rise-run calculator (a pitch from a rise and a run). The offset and toe calculators
// share one set of lettered dimensions, remembered in millimetres in the tools module's registry
// section; the rise-run calculator remembers its values in the truss module's.
#pragma once

#include <map>
#include <string>

#include "common/dialogs/module_dialog.h"
#include "common/dialogs/read_only_edit.h"

// The lettered dimensions of the eave detail, shown in the drawing's units.
class dimension_calculator : public module_dialog {
 public:
  static constexpr int kA = 1000, kB = 1001, kC = 1002, kE = 1003, kF = 1004, kD = 1005, kH = 1006, kI = 1007,
                       kJ = 1008, kK = 1009, kP = 1010, kPicture = 1097;

  dimension_calculator(std::string name, bool offset);

  void OnOK() override;  // "Transfer": the record is stored, the dialog closes
  // The result in the drawing's units ("" when the pitch leaves it undefined).
  virtual void calculate() = 0;
  // A length field in millimetres (0 for a text the distance parser cannot read).
  double millimetres(int id) const;
  std::string shown(double millimetres) const;

  std::map<int, std::string> values;  // by control id
  std::string answer = "xxx";

 protected:
  // The record fields A B C E F P 0 H I J K [D], each length in the drawing's units.
  void show_record(const std::string& record);
  std::string record_text() const;
  void edited(int id);
  virtual void colour_edited(int, bool) {}

  double factor_ = 1;
  int lunits_ = 2, luprec_ = 0;
  bool offset_;
};

class zt_calc_offset : public dimension_calculator {
 public:
  zt_calc_offset();
  // D in millimetres with no decimals after "Transfer", "xxx" after "Close".
  static std::string run(const std::string& toe_height, const std::string& pitch);
  void open(const std::string& toe_height, const std::string& pitch);
  bool OnInitDialog() override;
  void calculate() override;
};

class zt_toe_calc : public dimension_calculator {
 public:
  zt_toe_calc();
  // A in millimetres with no decimals after "Transfer", "xxx" after "Close".
  static std::string run(const std::string& pitch);
  void open(const std::string& pitch);
  bool OnInitDialog() override;
  void calculate() override;
  const CReadOnlyEdit& state(int id) const { return looks_.at(id); }

 private:
  void colour_edited(int id, bool computed_other) override;
  std::map<int, CReadOnlyEdit> looks_;
};

class zt_riserun : public module_dialog {
 public:
  static constexpr int kRise = 1000, kRun = 1001, kPitch = 1002;
  zt_riserun();
  // The pitch shown after "Continue", the pitch given after "Cancel".
  static std::string run(const std::string& pitch);
  void open(const std::string& pitch);
  bool OnInitDialog() override;
  void OnOK() override;  // "Continue"
  void pitch_from_rise_and_run();
  const CReadOnlyEdit& state(int id) const { return looks_.at(id); }

  std::string rise, run_length, pitch;

 private:
  std::map<int, CReadOnlyEdit> looks_;
};

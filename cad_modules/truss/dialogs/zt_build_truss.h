// "Single Truss Builder" (dialog 185): the description of one truss that the host's LISP side is
// to generate and draw (btx). It opens on the last truss built (the registry value "Build Truss"
// of section "Zelttruss"); "Build" clears the sheet of everything crossing its border but the
// border, stores the record again and publishes the truss as LISP symbols, among them its
// data record zt_data, and sets USERI5 to 1; "Inherit" takes the data record of the truss
// drawn on the sheet (its code label's zt_data). The edits show where a value came from: typed
// (white, blue text), computed (white, red), locked (grey, red: disabled), chosen through an "S"
// button (grey, blue). c:clear clears the sheet alone.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "common/dialogs/module_dialog.h"
#include "common/dialogs/read_only_edit.h"

class zt_build_truss : public module_dialog {
 public:
  static constexpr int kResource = 185;
  enum : int {
    kSystem = 1000,
    kLoading = 1025,
    kType = 1001,
    kSpan = 1002,
    kQuantity = 1003,
    kLabel = 1018,
    kSpacing = 1019,
    kLeftPitch = 1004,
    kRightPitch = 1005,
    kLeftEave = 1006,
    kRightEave = 1007,
    kLeftCut = 1008,
    kRightCut = 1009,
    kLeftHeight = 1010,
    kRightHeight = 1011,
    kLeftCeiling = 1012,
    kRightCeiling = 1013,
    kLeftToe = 1014,
    kRightToe = 1015,
    kLeftRail = 1016,
    kRightRail = 1017,
    kPanels = 1026,
    kOncoming = 1030,
    kSupports = 1020,
    kChord = 1021,
    kLeftBridge = 1034,
    kRightBridge = 1035,
    kLeftTrussedEave = 1036,
    kRightTrussedEave = 1037,
    kTypeLabel = 1113,
    kPitchLabel = 1116,
    kHeightLabel = 1117,
    kToeLabel = 1112,
    kSystemButton = 3,
    kTypeButton = 7,
    kLeftToeButton = 6,
    kRightToeButton = 9,
    kChordButton = 8,
    kInherit = 4,
  };
  static const char* const kDefaultRecord;
  static constexpr const char* kVersion = "11.397";

  zt_build_truss();
  static void run_btx();    // the older model's btx
  static void run_clear();  // c:clear

  bool OnInitDialog() override;
  void OnOK() override;  // "Build"

  void load_build_truss_setting();
  void save_build_truss_setting();
  void show_dialog();
  void clear_sheet();
  void inherit();
  void load_truss_spec(std::string spec);
  std::string build_truss_spec() const;
  void publish() const;

  // The rules that keep the fields consistent.
  void frame_layout();
  void normal_layout();
  void right_hand_side();
  void chord_material();
  void oncoming_span();
  void toe_heights();
  void support_points();
  void choose_type();
  void choose_chord_material();
  void load_material_lists();

  std::string& value(int id) { return text_[id]; }
  const CReadOnlyEdit& state(int id) const { return looks_.at(id); }

  std::string keyword, record, settings, spec, chord_name;
  std::string left_eave_record = "0 0 0 0", right_eave_record = "0 0 0 0";
  bool left_bridge = false, right_bridge = false, left_trussed = false, right_trussed = false;
  std::vector<std::string> material_display, material_records;

 private:
  void edit(int id, const char* label, int left, int top, bool read_only = false, int label_id = -1);
  void look(int id, void (CReadOnlyEdit::*paint)());
  void typed(int id) { look(id, &CReadOnlyEdit::show_white_blue); }
  void computed(int id) { look(id, &CReadOnlyEdit::show_white_red); }
  void locked(int id) { look(id, &CReadOnlyEdit::show_grey_red); }
  void chosen(int id) { look(id, &CReadOnlyEdit::show_grey_blue); }
  void computed_or_locked(int id) { control(id).Enabled() ? computed(id) : locked(id); }
  // A handler: the controls into the values, the step, the values back into the controls.
  void handle(int id, notification n, std::function<void()> step);
  void bridge_clicked(bool left);
  void trussed_eave_clicked(bool left);
  void eave_left(bool left);

  std::map<int, std::string> text_;
  std::map<int, CReadOnlyEdit> looks_;
};

namespace zelttruss {
// The type classes of the dialog's rules, on the type's description.
bool is_frame_type(const std::string& type);
bool is_two_sided_type(const std::string& type);
bool is_rafter_type(const std::string& type);
}  // namespace zelttruss

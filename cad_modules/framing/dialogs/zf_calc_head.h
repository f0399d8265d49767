// The window head calculator: from the wall frame height A and the eave construction (roof pitch
// C, eave width D, toe height E, fascia height F, batten height G, reveal height H, fascia gap I)
// the head depth B below the top of the frame at which the window head clears the eave lining,
// and the head height J = A - B above the floor. The ten values are remembered per user as the
// record "window calc"; "Insert" places the block drawing "vd_021.dwg" with D, A, B and J as its
// attributes. The command c:phh shows it; the window settings page takes its head height.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "common/dialogs/read_only_edit.h"
#include "common/dialogs/zf_dialog.h"
#include "gui/canvas/DeviceContext.h"

class zf_calc_head : public zf_dialog {
 public:
  static constexpr int kFrameHeight = 1000, kHeadHeight = 1009, kHeadDepth = 1010, kRevealHeight = 1011,
                       kFasciaGap = 1012, kBattenHeight = 1013, kFasciaHeight = 1014, kToeHeight = 1015,
                       kEaveWidth = 1016, kRoofPitch = 1017, kDiagram = 1041, kInsert = 1043;
  // The edits in the order of the record's fields: A, J, B, H, I, G, F, E, D, C.
  static constexpr std::array<int, 10> kRecordOrder = {kFrameHeight, kHeadHeight,   kHeadDepth,    kRevealHeight,
                                                       kFasciaGap,   kBattenHeight, kFasciaHeight, kToeHeight,
                                                       kEaveWidth,   kRoofPitch};
  static constexpr const char* kDefaultRecord = "2440 2250 190 25 30 40 170 115 600 23.0";

  zf_calc_head();
  // Shows the calculator over the host's window: after "Transfer" the head height in
  // millimetres as text (decimal, the drawing's number of places), otherwise a single blank.
  static std::string run_dialog(int insert_allowed);
  // The command c:phh: the calculator with "Insert" enabled; its result is not used.
  static void run_phh();

  bool OnInitDialog() override;
  void OnOK() override;  // "Transfer": calculates, then ends

  // The diagram onto any canvas of the frame's size (the dialog paints its frame through it).
  void paint_diagram(gui::TCanvas& canvas, const gui::TRect& frame);
  const CReadOnlyEdit& state(int id) const { return edits_[index_of(id)]; }

  std::string record;
  int insert_allowed = 0, lunits = 2, luprec = 0;
  double length_factor = 1;
  // As shown: lengths in the drawing's units, the pitch in degrees as typed.
  std::string frame_height, head_height, head_depth, reveal_height, fascia_gap, batten_height, fascia_height,
      toe_height, eave_width, roof_pitch;

 private:
  static std::size_t index_of(int id);
  std::string& text_of(int id);
  // The field read by the host in the drawing's units; none when it is no length.
  std::optional<double> distance(int id);
  void load_record();
  void show_record();
  void calculate();
  void save_record();
  void on_change_input(int id);
  void on_insert();
  void draw_diagram(gui::TDeviceContext& dc);
  void draw_labels(gui::TDeviceContext& dc);

  std::array<CReadOnlyEdit, 10> edits_;  // in record order
};

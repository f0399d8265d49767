// The panel visibility dialog: one check box per layer the wall module draws on, showing whether
// the layer is shown and freezing or thawing it when clicked; a box for the job lock; and
// buttons that thaw every layer, freeze the working layers of a finished drawing, and purge.
#pragma once

#include <string>

#include "common/dialogs/zf_dialog.h"

class zf_layer : public zf_dialog {
 public:
  static constexpr int kLabels = 1034, kOpenings = 1035, kBracing = 1036, kPosts = 1037, kBeams = 1038, kBaths = 1039,
                       kStuds = 1040, kScale = 1041, kDimensions = 1042, kTemp = 1043, kJobLocked = 1045, kFinal = 1001,
                       kPurge = 1002;

  zf_layer();
  static void run_pvc();  // c:pvc

  bool OnInitDialog() override;
  void OnOK() override { on_thaw_all(); }  // "Thaw All" carries the OK command; Enter closes
  void refresh_boxes();
  // A layer is shown when its flag word is exactly 0 or 64.
  static bool layer_shown(const std::string& layer, bool& shown);

  void on_show_hide(int id);
  void on_job_locked();
  void on_final();
  void on_purge();
  void on_thaw_all();

 private:
  struct box {
    int id;
    const char* caption;
    const char* layers[2];  // the state comes from the last of these that exists
    const char* pattern;    // what the layer command names
    bool value = false;
  };
  box* find_box(int id);
  box boxes_[11];
};

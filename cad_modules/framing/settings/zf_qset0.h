// The settings sheet's first page: the panel drawing options of the job (wall system, frame
// model, widths, lengths, clusters and tolerances), its earthquake settings and its brace
// options. Choosing a system takes that system's defaults, models, design codes and braces.
// Every command reads the job's panel drawing options through read_panel_drawing_options.
#pragma once

#include <string>
#include <vector>

#include "qset_page.h"

class zf_qset0 : public qset_page {
 public:
  enum : int {
    kPlasterStud = 1000,
    kBayLimit = 1001,
    kCodeAsYouGo = 1003,
    kTrussTolerance = 1004,
    kLbClusters = 1005,
    kDraftingWidth = 1006,
    kActualWidth = 1007,
    kStClusters = 1008,
    kNlbClusters = 1009,
    kMaximumLength = 1011,
    kOffset = 1012,
    kJoistTolerance = 1013,
    kStructuralResponse = 1014,
    kGroundAcceleration = 1015,
    kSpectralResponse = 1016,
    kPeriod = 1017,
    kGroundLabel = 1044,
    kSystem = 1050,
    kFoundation = 1051,
    kImportance = 1052,
    kDesignCode = 1053,
    kModel = 1054,
    kBraceType = 1055,
    kSpectralLabel = 1066,
    kBayLimitLabel = 1081,
  };
  static constexpr const char* kBraceOptions = "Brace Options";
  static constexpr const char* kDefaultBraceOptions = "\"Single Strap\" 1 1 EOL";

  zf_qset0();
  // The panel drawing options record: "panel trace" of the drawing, else of the registry; when
  // neither holds a valid one the sheet opens at this page and the record stored then is
  // answered. Field 0 is the wall system.
  static std::string read_panel_drawing_options();

  void load_page() override;
  bool save_page() override;

  // Opens the code frame dialog on the coding defaults when "Code As You Go" is saved ticked. The
  // module sets it: that dialog sits above the settings and opens this sheet itself.
  static inline void (*edit_code_defaults)() = nullptr;

  // Panel drawing options.
  std::string system_name, model, drafting_width, actual_width, maximum_length, offset, plaster_stud, truss_tolerance,
      joist_tolerance;
  bool lb_clusters = false, st_clusters = false, nlb_clusters = false, code_as_you_go = false;
  // Earthquake settings.
  std::string design_code, foundation, importance, structural_response, ground_acceleration, spectral_response, period,
      ground_label = "Ground Acceleration";
  // Brace options.
  std::string brace_type, bay_limit;

  // The "panel trace" record the page's values make.
  std::string trace_record() const;

 protected:
  void build() override;

 private:
  void build_drawing_options();
  void build_earthquake();
  void build_brace();
  void fill_lists();
  // Makes a list again as it drops down, after taking the fields' current values.
  void refill_list(int id);
  // `app` and `where` name the options' record in a refusal (the job's "panel trace" setting, a
  // line of the system's file).
  void show_options(const std::string& trace, bool with_model, const std::string& app = "panel trace",
                    const std::string& where = "the wall settings");
  void load_models();
  bool apply_system_default();
  void apply_design_code_rules();
  void enable_bay_limit(bool only_k_brace = false);
  void choose_system();
  void choose_model();
  void choose_design_code();
  void colour_options(gui::TColor colour);
  void colour_earthquake(gui::TColor colour);
  std::vector<std::string> lines_;   // the current system's file
  std::vector<std::string> models_;  // its MODEL lines
  double factor_ = 1;
  int lunits_ = 2, luprec_ = 0;
};

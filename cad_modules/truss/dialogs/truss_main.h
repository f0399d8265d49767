// "The Truss Builder", dialog 332 of c:ttd: the trusses of the job taken off the roof plan (or
// read back from drawn trusses, or the last truss), listed, each built on demand, shown as its
// fabrication view, its cutting list or an engineering diagram or table, stepped through,
// printed, and drawn into the host drawing ("To Cad").
//
// The dialog owns the one truss record of the job and the objects that work on it. Every build
// runs on the host's thread: the status pass that marks the failed trusses of the list builds one
// truss per tick of its timer while the list and the buttons are disabled, so no build from the
// dialog can meet it.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/dialogs/module_dialog.h"
#include "gui/Timers.h"
#include "gui/canvas/DeviceContext.h"
#include "truss/dialogs/truss_members.h"
#include "truss/dialogs/truss_poptions.h"
#include "truss/dialogs/truss_props.h"
#include "truss/drawing/truss_cad.h"
#include "truss/drawing/truss_cutting.h"
#include "truss/drawing/truss_fabrication.h"
#include "truss/engineering/report/truss_eprint.h"
#include "truss/engineering/report/truss_ereport.h"
#include "truss/engineering/report/truss_print.h"
#include "truss/engineering/truss_engdata.h"
#include "truss/engineering/truss_linedwg.h"
#include "truss/generation/truss_build.h"
#include "truss/model/truss_file.h"
#include "truss/model/truss_find.h"
#include "truss/model/truss_list.h"
#include "truss/model/truss_takeoff.h"
#include "truss/support/hmx_list_box.h"

class truss_main : public module_dialog {
 public:
  static constexpr int kList = 1076, kTrussTab = 1040, kViewTabs = 1042, kView = 1136, kTable = 1090, kDiagram = 1109,
                       kLoadCase = 1110, kFilters = 1003, kSelectAll = 1001, kDeselectAll = 1002, kPrevious = 1031,
                       kNext = 1032, kUnits = 1005, kCheck = 1014, kPrint = 1010, kLocate = 1015, kGroup = 1074;
  static constexpr int kStepInterval = 900, kPassInterval = 20;

  truss_main();
  // The handler of c:ttd (and the branch of the commands that open the dialog): "savetime" 0 while
  // the dialog runs; what "To Cad" chose is drawn once it has closed.
  static void run_ttd();

  bool OnInitDialog() override;
  void OnOK() override;      // "To Cad"
  void OnCancel() override;  // the window size kept, then closed
  // The property window's requests: 0 save its pages into the record, 1 its shape record read
  // again from the system for a new type, 2 rebuild (the list refilled, the current truss built
  // again); answers 1.
  int on_child_message(int wparam);
  // A new client size (from the second one on): the controls laid out for it.
  void layout(int cx, int cy);
  // Draws the selected trusses after an OK: the progress meter, the drawing's preparation, each
  // selected truss built and drawn.
  void draw_selected();
  // The trusses a build refused named together, and the run failed; nothing when every truss built.
  void report_refused() const;

  // The pages a print of the options makes for the selected trusses, laid out on the PDF print's
  // paper (A4): the tables and materials usage as many pages as they run over. Every selected
  // truss is built to count them; the one shown is built again after.
  int count_print_sheets(const std::string& options);

  truss_globals record;
  truss_takeoff takeoff;
  truss_file file;
  truss_find finder;
  truss_list lister;
  truss_build builder;
  truss_cad cad;
  truss_fabrication fabrication;
  truss_cutting cutting;
  truss_linedwg linedwg;
  truss_engdata engdata;
  truss_print printer;
  truss_eprint eprint;
  truss_ereport ereport;
  truss_props props;
  truss_members members;

  // The dialog's state.
  int sized = 0;
  gui::TPoint wheel_point, view_origin;
  double scale = 1, display_factor = 1, zoom = 1;
  int lunits = 2, luprec = 0;
  std::string load_case_text = "Load Case 1", diagram_text = "Summary";
  bool pass_running() const { return pass_pending_ || !pass_.empty(); }
  std::vector<int> chosen;  // the items "To Cad" draws

 private:
  bool load_trusses();
  void fill_truss_list(int select);
  std::string list_entry(int i) const;
  void refresh_list_entry(int i);
  int build(int i);
  bool reuse_build(int i);
  // The truss in the record as its last build left it, or built again when what it stands on, its
  // records or the units have changed since: 1 when it can be drawn.
  int build_once(int i);
  void settle_standing_loads();
  // The print's own builds ask the plan about each truss they build, as the dialog's builds do,
  // so that what is printed is what the trusses keep.
  static void ask_the_plan(truss_engineering& engineering);
  std::string truss_label(int i) const;
  void start_status_pass();
  void begin_status_pass();
  void status_step();
  void enable_controls(bool on);
  void show_case_lists();
  void show_governing_case();
  void refresh_view();
  void draw_view(gui::TCanvas& canvas);
  void build_current(bool reset_zoom);
  void step(int by);
  void select_all(bool on);
  void toggle_stepping();
  void switch_units();
  void locate();
  void print();
  void view_clicked(int x, int y);
  bool wheel(int delta, gui::TPoint at);
  void restore_window_size();
  int caret() const;
  int diagram_item() const;
  int tab() const;

  CHMXListBox list_box_;
  gui::TTimer step_timer_{kStepInterval}, pass_timer_{kPassInterval};
  std::vector<int> pass_;      // the trusses the status pass still builds, the caret one last
  bool pass_pending_ = false;  // the pass starts at the next tick
  bool drawable_ = false;      // the view shows a built truss
  std::vector<int> refused_;   // the trusses a build refused, each named once when it was
  // Of each truss built, the places of its supports and the loads standing on it it was analysed
  // with (and the widths of roof it carried), and what the reactions kept on each of its plan lines
  // were worked from, so that one whose loads have changed since is analysed again; and the record
  // as the build left it, for a later step to take up unless what it was built from has changed
  // (reuse_build).
  struct built_state {
    std::vector<double> supports;
    std::string standing;
    std::shared_ptr<const truss_globals> record;
    bool drawable = false;
    int line = -1;  // the plan line of its label its design was made for
  };
  std::map<int, built_state> built_;
  int builds_ = 0;  // the builds so far: each may change what stands on the others
  // The builds when the settling last found every truss built as it stands now.
  int settled_at_ = -1;
  std::string asked_;             // what the build under way asked of the plan, as text
  bool standing_failed_ = false;  // a truss stood on others in a cycle, or on one it could not place
};

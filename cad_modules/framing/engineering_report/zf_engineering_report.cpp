// The engineering report options dialog and the reports it starts.
#include "zf_engineering_report.h"

#include "framing/dialogs/dialog_units.h"
#include "framing/engineering_report/zf_stud_eng.h"
#include "framing/reports/zf_load_report.h"

using gui::TControlKind;

zf_engineering_report::zf_engineering_report() : zf_dialog("zf_engineering_report") {
  SetCaption("Zelt Series Software");
  SetLayout(gui::TLayoutStyle::lsAbsolute);
  SetClientSize(dlu_x(166), dlu_y(86));
  gui::TControl& group = add_control(TControlKind::GroupBox, -1, "Engineering Report Options");
  group.SetLayout(gui::TLayoutStyle::lsAbsolute);
  place(group, 7, 7, 152, 72);
  place(add_control(TControlKind::Button, kImposedLoads, "Imposed Loads", &group), 10, 14, 62, 14);
  place(add_control(TControlKind::Button, kStudDesign, "Stud Design", &group), 10, 33, 62, 14).SetDefault();
  place(add_control(TControlKind::Button, kOpeningDesigns, "Opening Designs", &group), 10, 52, 62, 14)
      .SetEnabled(false);
  place(add_control(TControlKind::Button, kBracingDesign, "Bracing Design", &group), 80, 14, 62, 14).SetEnabled(false);
  place(add_control(TControlKind::Button, kCertificate, "Certificate", &group), 80, 33, 62, 14).SetEnabled(false);
  place(add_control(TControlKind::Button, kClose, "Close", &group), 80, 52, 62, 14);
  on_user(kImposedLoads, notification::clicked, [this] { on_imposed_loads(); });
}

void zf_engineering_report::run_par() {
  zf_engineering_report holder;
  holder.show_dialog();
}

// The report runs once the options dialog has ended, so the options never come back after it.
void zf_engineering_report::show_dialog() {
  int report = 0;
  {
    auto dialog = gui::CreateForm<zf_engineering_report>();
    dialog->DoModal();
    report = dialog->chosen;
  }
  if (report == kStudDesign) {
    zf_stud_eng holder;
    holder.run_stud_report();
  } else if (report == kImposedLoads) {
    zf_load_report holder;
    holder.run();
  }
}

void zf_engineering_report::OnOK() {
  if (chosen == 0) chosen = kStudDesign;
  zf_dialog::OnOK();
}

void zf_engineering_report::on_imposed_loads() {
  chosen = kImposedLoads;
  zf_dialog::OnOK();
}

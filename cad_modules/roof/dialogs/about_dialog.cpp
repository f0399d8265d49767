#include "about_dialog.h"

#include "common/host_sysvars.h"
#include "common/records/job_data.h"
#include "common/registry_key.h"
#include "gui/DialogUnits.h"
#include "roof/drafting/update_check.h"

namespace zeltroof {

using gui::TControlKind;

zr_about::zr_about() : module_dialog("zr_about") {
  gui::TFont font;
  font.Name = "MS Sans Serif";
  font.SetSize(8);
  const gui::TDialogUnits du(font);
  du.Apply(*this, 260, 190);
  du.Place(add_control(TControlKind::GroupBox, kPicture, "Zelt Roof"), 7, 7, 66, 76);
  du.Place(add_control(TControlKind::Label, kContact), 82, 7, 171, 76).SetWordWrap(true);
  du.Place(add_control(TControlKind::Label, kNotice,
                       "The CAD host and its product names are trademarks of their owners. This module "
                       "works inside the host under its licence and is sold separately."),
           7, 90, 246, 26)
      .SetWordWrap(true);
  du.Place(add_control(TControlKind::Label, -1, "Product Name:"), 7, 122, 70, 10);
  du.Place(add_control(TControlKind::Label, kProduct), 82, 122, 171, 10);
  du.Place(add_control(TControlKind::Label, -1, "CAD Version:"), 7, 135, 70, 10);
  du.Place(add_control(TControlKind::Label, kCadVersion), 82, 135, 171, 10);
  du.Place(add_control(TControlKind::Label, -1, "Framing Version:"), 7, 148, 70, 10);
  du.Place(add_control(TControlKind::Label, kFramingVersion), 82, 148, 171, 10);
  du.Place(add_control(TControlKind::Button, kRelease, "Release"), 140, 168, 50, 14);
  du.Place(add_control(TControlKind::Button, kOk, "OK"), 203, 168, 50, 14);
  on(kRelease, notification::clicked, [] { show_release(); });
}

std::string zr_about::contact_text(const std::string& title) {
  if (title.rfind("Morvanta", 0) == 0) return "Morvanta Pro for Windows\n\nsupport@morvanta.com";
  return "Zelt Series for Windows\n\nPellion Pty Ltd\n12 Forge Street\nWestbury\nwww.pellion.com\n"
         "support@pellion.com";
}

bool zr_about::OnInitDialog() {
  module_dialog::OnInitDialog();
  const std::string title = get_dialog_title();
  SetCaption("About " + title);
  std::string cad_version;
  get_sysvar_string("_vernum", cad_version);
  control(kContact).SetCaption(contact_text(title));
  control(kProduct).SetCaption(title);
  control(kCadVersion).SetCaption(cad_version);
  control(kFramingVersion).SetCaption(read_release_version());
  return true;
}

void show_about_dialog() {
  auto dialog = gui::CreateForm<zr_about>();
  dialog->DoModal();
}

}  // namespace zeltroof

// A library session in which the settings sheet opens under the headless driver: a script plays
// the user at the sheet, and the sheet's pages can be looked at while it is open.
#pragma once

#include <functional>
#include <string>

#include "SettingsTestSupport.h"
#include "common/host_sysvars.h"
#include "framing/settings/zf_qset.h"
#include "gui/Headless.h"

class SheetSession : public LibrarySession {
 protected:
  using user = std::function<void(gui::TFormDriver&, zf_qset&)>;
  void SetUp() override {
    LibrarySession::SetUp();
    set_sysvar_integer("luprec", 0);
  }
  // Opens the sheet at the page; the user acts and must close it.
  void open(int page, user act) {
    driver_.OnModal("zf_qset", [act](gui::TFormDriver& u) { act(u, static_cast<zf_qset&>(u.Form())); });
    zf_qset::show_page(page);
  }
  // The name a script gives a page's control.
  static std::string at(int page, int id) { return "page" + std::to_string(page) + "." + std::to_string(id); }
  std::string said() const { return host::Host::instance().transcript.text(); }
  gui::THeadlessDriver driver_;
};

// The release notes ("What's New"): the window that shows the page shipped beside the program,
// and the test at the main window's first activation that shows it once after an upgrade.
#pragma once

#include <memory>
#include <string>

#include "forms/InternationalForm.h"

class TVersionEx;

// "ReleaseLog/ReleaseLog.html" in the program's folder.
std::string ReleaseLogFileName();

class TdlgWhatsNew : public TInternationalForm {
 public:
  TdlgWhatsNew();
  ~TdlgWhatsNew() override;

  // Shows the release notes modally when the page exists; nothing (and false) when it does not.
  static bool Execute(const std::string& FileName = ReleaseLogFileName());

 protected:
  void FormCreate() override;
};

// After an upgrade (Running newer than [frmMain] "Previously Installed Version", default
// "1.0.0.0") stores the running version and, when Show, shows the release notes. Once stored, the
// same version shows nothing again. True when the notes were shown.
bool ShowWhatsNewAfterUpgrade(const TVersionEx& Running, bool Show);

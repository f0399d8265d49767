// Checking automation statuses on the plug-in side.
#include "PluginInterface.h"

void CheckStatus(IMorvanta& CAD, TStatus Status) {
  if (Status == S_OK_STATUS) return;
  std::string text = CAD.ErrorDescription();
  if (text.empty()) text = "The detailing application reported a failure";
  throw EAutomationFailure(text);
}

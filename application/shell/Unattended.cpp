#include "Unattended.h"

#include <iostream>

#include "gui/Dialogs.h"
#include "gui/SilentBackend.h"

TUnattendedBackend::TUnattendedBackend(gui::IBackend& Over, std::ostream* Log) : FOver(Over), FLog(Log) {}

int TUnattendedBackend::MessageBox(const gui::TMessageRequest& request) {
  std::ostream& log = FLog ? *FLog : std::cerr;
  log << "Morvanta: " << (request.Caption.empty() ? std::string() : request.Caption + ": ") << request.Text
      << std::endl;
  if (request.Type == gui::TMsgDlgType::mtError) FFailed = true;
  return gui::TSilentBackend::DefaultAnswer(request);
}

void TUnattendedBackend::ShowException(const std::exception_ptr& error) {
  std::ostream& log = FLog ? *FLog : std::cerr;
  log << "Morvanta: " << gui::ExceptionMessage(error) << std::endl;
  FFailed = true;
}

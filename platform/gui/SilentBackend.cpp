#include "SilentBackend.h"

#include <iostream>
#include <utility>

#include "Dialogs.h"

namespace gui {

TSilentBackend::TSilentBackend(std::ostream* Log) : FLog(Log) {}

std::ostream& TSilentBackend::Log() const { return FLog ? *FLog : std::cerr; }

int TSilentBackend::DefaultAnswer(const TMessageRequest& r) {
  static constexpr std::pair<TMsgDlgButtons, int> order[] = {
      {mbYes, mrYes},     {mbNo, mrNo},         {mbOK, mrOk},   {mbCancel, mrCancel},   {mbAbort, mrAbort},
      {mbRetry, mrRetry}, {mbIgnore, mrIgnore}, {mbAll, mrAll}, {mbNoToAll, mrNoToAll}, {mbYesToAll, mrYesToAll},
      {mbClose, mrClose}};
  int first = mrNone;
  for (const auto& [bit, result] : order) {
    if (!(r.Buttons & bit)) continue;
    if (result == r.DefaultResult) return result;
    if (first == mrNone) first = result;
  }
  return first == mrNone ? mrOk : first;
}

int TSilentBackend::MessageBox(const TMessageRequest& r) {
  const int answer = DefaultAnswer(r);
  Log() << (r.Caption.empty() ? std::string() : r.Caption + ": ") << r.Text << '\n';
  Record({"message", r.Caption, r.Text, answer});
  return answer;
}

void TSilentBackend::ShowException(const std::exception_ptr& error) {
  const std::string text = ExceptionMessage(error);
  Log() << text << '\n';
  Record({"message", {}, text, mrOk});
}

void TSilentBackend::RunModal(TForm& form) {
  Record({"modal", form.Caption(), form.Name(), mrCancel});
  form.SetModalResult(mrCancel);
}

bool TSilentBackend::TakeAnswer(const std::string&, const std::string&, std::string&) { return false; }

}  // namespace gui

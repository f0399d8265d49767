#pragma once
// A back-end that shows nothing and asks nobody: for a program run by another program (an
// automation client) with no user in front of it. Message boxes are written to standard error
// and take their default answer; modal forms and the common dialogs are cancelled; an exception
// escaping a handler is written to standard error and the program goes on.
#include <iosfwd>

#include "Headless.h"

namespace gui {

class TSilentBackend : public THeadlessBackend {
 public:
  // Reports go to Log (standard error unless told).
  explicit TSilentBackend(std::ostream* Log = nullptr);

  int MessageBox(const TMessageRequest& request) override;
  void ShowException(const std::exception_ptr& error) override;

  // The answer a message box gets: its default button, else the first one it offers (in the
  // order the boxes show them: Yes, No, OK, Cancel, Abort, Retry, Ignore, ...).
  static int DefaultAnswer(const TMessageRequest& request);

 protected:
  void RunModal(TForm& form) override;
  bool TakeAnswer(const std::string& kind, const std::string& text, std::string& answer) override;

 private:
  std::ostream& Log() const;
  std::ostream* FLog;
};

}  // namespace gui

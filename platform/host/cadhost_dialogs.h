// cadhost's side of the modules' dialogs. For a script (or a terminal without a display) the
// GUI back-end answers modal forms, message boxes, open, save and folder dialogs and the print dialog
// from the input ("<dialog NAME id=value;...;button>", "<msgbox Yes>", "<file path>" or "<file>" to
// cancel, "<folder path>" or "<folder>", "<print file.pdf>" (the pages then going to that PDF file
// through a printer whose driver is "pdf"), "<print COPIES>" or "<print>" to cancel); one without an
// answer is cancelled and the run fails. With an image folder, every form and file dialog shown is
// first rendered offscreen to "<folder>/<form or title>-<n>.png", and each other page of a form's tabs
// to "<folder>/<form>-<n>-<tab>.png". At a terminal with a display the forms are shown as Qt windows.
// Modules run on threads of their own, the toolkit on the host's: a form's window lives on the
// host's thread while its module waits.
#pragma once

#include <memory>
#include <string>

namespace cadhost {

class DialogBackend {
 public:
  virtual ~DialogBackend() = default;
};

// Installs the back-end for the life of the object: scripted, or Qt windows for a person.
std::unique_ptr<DialogBackend> install_dialogs(const std::string& image_folder, bool windows);

}  // namespace cadhost

// cadhost's side of the modules' dialogs: the GUI back-end that answers modal forms and
// message boxes from the script ("<dialog NAME id=value;...;button>", "<msgbox Yes>"). A form
// or box without an answer is cancelled and the run fails. With an image folder, every form
// shown is first rendered offscreen to "<folder>/<form>-<n>.png".
#pragma once

#include <memory>
#include <string>

namespace cadhost {

class DialogBackend {
 public:
  virtual ~DialogBackend() = default;
};

// Installs the back-end for the life of the object.
std::unique_ptr<DialogBackend> install_dialogs(const std::string& image_folder);

}  // namespace cadhost

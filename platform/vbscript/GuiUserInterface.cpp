#include "GuiUserInterface.h"

#include <string>

#include "gui/Dialogs.h"
#include "system/CodePage.h"

namespace vbscript {

int GuiUserInterface::messageBox(const std::u16string& prompt, int buttons, const std::u16string& title) {
  return gui::MessageBox(Utf16ToUtf8(prompt), Utf16ToUtf8(title), unsigned(buttons));
}

std::optional<std::u16string> GuiUserInterface::inputBox(const std::u16string& prompt, const std::u16string& title,
                                                         const std::u16string& defaultText) {
  std::string value = Utf16ToUtf8(defaultText);
  if (!gui::InputQuery(Utf16ToUtf8(title), Utf16ToUtf8(prompt), value)) return std::nullopt;
  return Utf8ToUtf16(value);
}

GuiUserInterface& guiUserInterface() {
  static GuiUserInterface ui;
  return ui;
}

}  // namespace vbscript

#include "WindowPosition.h"

#include "gui/Dialogs.h"
#include "gui/Forms.h"
#include "utf8ini/Utf8Ini.h"

using namespace gui;

void SaveWindowToIni(TForm& form, TUtf8Ini& ini, std::string_view section) {
  const int state = ApplicationMinimized() ? 1 : static_cast<int>(form.WindowState());
  ini.WriteInteger(section, "State", state);
  if (state != 0) return;
  const TRect b = form.WindowBounds();
  ini.WriteInteger(section, "Width", b.Width());
  ini.WriteInteger(section, "Height", b.Height());
  ini.WriteInteger(section, "Left", b.Left);
  ini.WriteInteger(section, "Top", b.Top);
}

void RestoreWindowFromIni(TForm& form, TUtf8Ini& ini, std::string_view section) {
  const TRect b = form.WindowBounds();
  const int width = ini.ReadInteger(section, "Width", b.Width());
  const int height = ini.ReadInteger(section, "Height", b.Height());
  const int left = ini.ReadInteger(section, "Left", b.Left);
  const int top = ini.ReadInteger(section, "Top", b.Top);
  const int state = ini.ReadInteger(section, "State", -1);
  form.SetWindowBounds({left, top, left + width, top + height});
  if (state >= 0 && state <= 2) form.SetWindowState(static_cast<TWindowState>(state));
}

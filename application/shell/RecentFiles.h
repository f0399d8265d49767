// The recent-files menu: the files opened or saved last, most recent first, shown as numbered
// items in every menu it is attached to (File > Reopen and the Reopen tool button's drop-down),
// and kept in the settings file's [MRU] section.
#pragma once

#include <functional>
#include <string>
#include <vector>

class TUtf8Ini;
namespace gui {
class TControl;
}

class TRecentFiles {
 public:
  static constexpr std::size_t MaxItems = 20;

  // Fills Menu (a menu item or pop-up menu) with an item per file from now on.
  void Attach(gui::TControl& Menu);
  // Puts the file on top (moving it up when it is listed already); the last one falls off
  // beyond MaxItems.
  void AddOnTop(const std::string& FileName);
  void Remove(const std::string& FileName);
  void Clear();
  const std::vector<std::string>& Items() const { return FItems; }

  // The [MRU] keys "0", "1", ... from the highest number down, each file that exists put on
  // top, so that "0" ends on top. The list is cleared first.
  void Load(const TUtf8Ini& Ini);
  // The list as [MRU] "0", "1", ... in menu order; keys beyond the list are left as they are.
  void Store(TUtf8Ini& Ini) const;

  // A menu item was chosen.
  std::function<void(const std::string& FileName)> OnClick;

 private:
  void Refresh();
  void Fill(gui::TControl& Menu);
  std::vector<std::string> FItems;
  std::vector<gui::TControl*> FMenus;
};

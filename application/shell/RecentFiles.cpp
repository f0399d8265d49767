#include "RecentFiles.h"

#include "gui/Controls.h"
#include "system/Folders.h"
#include "utf8ini/Utf8Ini.h"

#include <algorithm>
#include <charconv>
#include <map>

namespace {
constexpr const char* MRUSection = "MRU";

// "&1 name" ... "&9 name", "1&0 name", then plain numbers.
std::string NumberedCaption(std::size_t Index, const std::string& FileName) {
  const std::string n = std::to_string(Index + 1);
  if (Index < 9) return "&" + n + " " + FileName;
  if (Index == 9) return "1&0 " + FileName;
  return n + " " + FileName;
}
}  // namespace

void TRecentFiles::Attach(gui::TControl& Menu) {
  FMenus.push_back(&Menu);
  Fill(Menu);
}

void TRecentFiles::AddOnTop(const std::string& FileName) {
  if (FileName.empty()) return;
  std::erase(FItems, FileName);
  FItems.insert(FItems.begin(), FileName);
  if (FItems.size() > MaxItems) FItems.resize(MaxItems);
  Refresh();
}

void TRecentFiles::Remove(const std::string& FileName) {
  std::erase(FItems, FileName);
  Refresh();
}

void TRecentFiles::Clear() {
  FItems.clear();
  Refresh();
}

void TRecentFiles::Load(const TUtf8Ini& Ini) {
  FItems.clear();
  std::vector<std::string> keys;
  Ini.ReadSection(MRUSection, keys);
  std::map<int, std::string, std::greater<int>> byNumber;
  for (const std::string& k : keys) {
    int n = 0;
    const auto [end, ec] = std::from_chars(k.data(), k.data() + k.size(), n);
    if (ec == std::errc() && end == k.data() + k.size() && n >= 0) byNumber[n] = Ini.ReadString(MRUSection, k, "");
  }
  for (const auto& [n, file] : byNumber)
    if (!file.empty() && sys::FileExists(file)) {
      std::erase(FItems, file);
      FItems.insert(FItems.begin(), file);
    }
  if (FItems.size() > MaxItems) FItems.resize(MaxItems);
  Refresh();
}

void TRecentFiles::Store(TUtf8Ini& Ini) const {
  for (std::size_t i = 0; i < FItems.size(); ++i) Ini.WriteString(MRUSection, std::to_string(i), FItems[i]);
}

void TRecentFiles::Refresh() {
  for (gui::TControl* m : FMenus) Fill(*m);
}

// Items are kept by position and only their captions change, so that the item being clicked
// (whose choice moves its file to the top) lives on. Their names carry the menu's, as a form's
// control names are unique and one list fills several menus of the main window.
void TRecentFiles::Fill(gui::TControl& Menu) {
  while (Menu.ChildCount() > FItems.size()) Menu.Remove(Menu.Child(Menu.ChildCount() - 1));
  for (std::size_t i = Menu.ChildCount(); i < FItems.size(); ++i)
    Menu.Add(gui::TControlKind::MenuItem, Menu.Name() + "Mru" + std::to_string(i)).OnClick = [this, i](gui::TControl&) {
      if (OnClick && i < FItems.size()) OnClick(std::string(FItems[i]));
    };
  for (std::size_t i = 0; i < FItems.size(); ++i) Menu.Child(i).SetCaption(NumberedCaption(i, FItems[i]));
  Menu.SetEnabled(!FItems.empty());
}

#include "MenuResources.h"

#include <map>
#include <memory>
#include <mutex>
#include <utility>

namespace gui {
namespace {

struct TStore {
  std::mutex Lock;
  std::map<std::pair<std::string, int>, std::vector<TMenuResourceItem>> Menus;
};

TStore& Store() {
  static TStore store;
  return store;
}

void Declare(TControl& parent, const std::vector<TMenuResourceItem>& items, const std::string& prefix,
             const std::shared_ptr<std::function<void(int)>>& onCommand) {
  for (const TMenuResourceItem& item : items) {
    TControl& entry = parent.Add(
        TControlKind::MenuItem,
        item.Caption == "-" || item.Command == 0 ? std::string() : prefix + std::to_string(item.Command), item.Command);
    entry.SetCaption(item.Caption);
    entry.SetEnabled(item.Enabled);
    if (item.Checked) entry.SetChecked(true);
    if (!item.Items.empty()) {
      Declare(entry, item.Items, prefix, onCommand);
      continue;
    }
    if (item.Caption == "-") continue;
    entry.OnClick = [onCommand, command = item.Command](TControl&) {
      if (*onCommand) (*onCommand)(command);
    };
  }
}

// Clicks on the items of a menu declared before go to another handler.
void Rebind(TControl& parent, const std::shared_ptr<std::function<void(int)>>& onCommand) {
  for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
    TControl& entry = parent.Child(i);
    if (entry.ChildCount() != 0) {
      Rebind(entry, onCommand);
      continue;
    }
    if (entry.Caption() == "-" || entry.Id() == 0) continue;
    entry.OnClick = [onCommand, command = entry.Id()](TControl&) {
      if (*onCommand) (*onCommand)(command);
    };
  }
}

}  // namespace

void RegisterMenuResource(std::string_view module, int id, std::vector<TMenuResourceItem> bar) {
  TStore& s = Store();
  std::lock_guard lock(s.Lock);
  s.Menus[{std::string(module), id}] = std::move(bar);
}

const std::vector<TMenuResourceItem>* FindMenuResource(std::string_view module, int id) {
  TStore& s = Store();
  std::lock_guard lock(s.Lock);
  auto it = s.Menus.find({std::string(module), id});
  return it == s.Menus.end() ? nullptr : &it->second;
}

TControl* PopupMenuFromResource(TForm& form, std::string_view module, int id,
                                std::function<void(int command)> onCommand) {
  const std::vector<TMenuResourceItem>* bar = FindMenuResource(module, id);
  if (!bar || bar->empty()) return nullptr;
  const std::string name = std::string(module) + "_menu_" + std::to_string(id);
  if (TControl* existing = form.FindOrNull(name)) {
    if (onCommand) Rebind(*existing, std::make_shared<std::function<void(int)>>(std::move(onCommand)));
    return existing;
  }
  TControl& popup = form.Add(TControlKind::PopupMenu, name);
  Declare(popup, bar->front().Items, std::string(module) + "_" + std::to_string(id) + "_",
          std::make_shared<std::function<void(int)>>(std::move(onCommand)));
  return &popup;
}

}  // namespace gui

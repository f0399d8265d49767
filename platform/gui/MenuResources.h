#pragma once
// Menu resources: a module's menus by numeric id, as its resource file declares them, so that a
// control can show one as its context menu. A resource is a menu bar; a context menu shows its
// first sub-menu. Each module registers its own under its name (ids of two modules may be equal).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "Forms.h"

namespace gui {

struct TMenuResourceItem {
  std::string Caption;  // "-" for a separator
  int Command = 0;      // what a click reports
  std::vector<TMenuResourceItem> Items;
  bool Enabled = true;
  bool Checked = false;
};

void RegisterMenuResource(std::string_view module, int id, std::vector<TMenuResourceItem> bar);
// The menu bar of that id, or null when the module has none.
const std::vector<TMenuResourceItem>* FindMenuResource(std::string_view module, int id);

// Declares on the form the popup menu of the resource's first sub-menu (items named
// "<module>_<id>_<command>"); a click reports the item's command. Null when there is no such
// menu. The same form asking again gets the menu it has; its clicks then go to the handler given
// last (the control that shows it now), unless that is null.
TControl* PopupMenuFromResource(TForm& form, std::string_view module, int id,
                                std::function<void(int command)> onCommand);

}  // namespace gui

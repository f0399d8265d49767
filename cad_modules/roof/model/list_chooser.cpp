#include "list_chooser.h"

namespace zeltroof {

int choose_from_list(const std::vector<std::string>& items, std::string& out, const std::string& preselected) {
  // The last call's items stay with the module while it is loaded, as the choice list.
  static std::vector<std::string> choices;
  choices = items;
  return ::choose_from_list(kRoofOptions, choices, out, preselected);
}

}  // namespace zeltroof

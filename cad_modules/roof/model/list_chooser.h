// The roofing module's list chooser (dialog class "zr_options"): one text out of a list.
#pragma once

#include <string>
#include <vector>

#include "common/dialogs/list_dialog.h"

namespace zeltroof {

inline constexpr list_chooser_form kRoofOptions{"zr_options", 130, "Zelt Roof Available Options", 3};

// 1 with the selected item in out (empty when none was selected) when the user accepted; 0 with
// out unchanged otherwise. Items of two characters or fewer are not listed; the item that begins
// with the preselection is selected.
int choose_from_list(const std::vector<std::string>& items, std::string& out, const std::string& preselected);

}  // namespace zeltroof

#pragma once
// The HTML view control (TControlKind::HtmlView): a read-only page shown from a file, as an
// embedded browser shows release notes. The control keeps the absolute name of the file it was
// sent to as its Text; the Qt back-end shows the page in a rich-text browser, the headless one
// keeps only that name, which tests read back.
#include <string>

namespace gui {

class TControl;

// Sends the view to a local HTML file (an empty name clears it). Throws std::invalid_argument when the control is no
// HTML view.
void Navigate(TControl& View, const std::string& FileName);
// The file the view shows; empty before the first Navigate.
const std::string& LocationName(const TControl& View);

}  // namespace gui

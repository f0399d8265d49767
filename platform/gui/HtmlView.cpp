#include "HtmlView.h"

#include <filesystem>
#include <stdexcept>

#include "Controls.h"

namespace gui {

void Navigate(TControl& View, const std::string& FileName) {
  if (View.Kind() != TControlKind::HtmlView) throw std::invalid_argument(View.Name() + " is no HTML view");
  if (FileName.empty()) {
    View.SetText({});
    return;
  }
  std::error_code ec;
  const std::filesystem::path full = std::filesystem::absolute(FileName, ec);
  View.SetText(ec ? FileName : full.lexically_normal().string());
}

const std::string& LocationName(const TControl& View) { return View.Text(); }

}  // namespace gui

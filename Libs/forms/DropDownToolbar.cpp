#include "DropDownToolbar.h"

#include <algorithm>

#include "gui/Actions.h"
#include "gui/Dialogs.h"

using namespace gui;

TRasterImage WithDropDownMark(const TRasterImage& image) {
  TRasterImage out = image;
  // Right angle at (w-4, h-4), the other corners 4 pixels further left and up.
  const int right = image.Width - 4, bottom = image.Height - 4;
  for (int y = bottom - 4; y <= bottom; ++y)
    for (int x = right - 4; x <= right; ++x)
      if (x >= 0 && y >= 0 && x < out.Width && y < out.Height && (x - (right - 4)) >= (bottom - y))
        out.Set(x, y, 0xFF000000u);
  return out;
}

TDropDownToolbar::TDropDownToolbar(TControl& bar) : FBar(bar) {
  FBar.SetVisible(false);
  FBar.SetColor(clMoneyGreen);
  FBar.SetAlign(TAlign::alNone);
  FBar.SetBounds(0, 0, 10, ButtonHeight);
}

TDropDownToolbar::~TDropDownToolbar() = default;

void TDropDownToolbar::SetOwnerButton(TControl* button) {
  FOwnerButton = button;
  FOwnerImages = button && button->Parent() ? button->Parent()->Images() : nullptr;
}

std::vector<TControl*> TDropDownToolbar::Tools() const {
  std::vector<TControl*> tools;
  for (std::size_t i = 0; i < FBar.ChildCount(); ++i) {
    TControl& c = FBar.Child(i);
    if (c.Kind() == TControlKind::ToolButton && c.ButtonStyle() != TToolButtonStyle::tbsSeparator &&
        c.ButtonStyle() != TToolButtonStyle::tbsDivider)
      tools.push_back(&c);
  }
  return tools;
}

void TDropDownToolbar::Loaded() {
  FBar.SetVisible(false);
  const auto tools = Tools();
  for (std::size_t i = 0; i < tools.size(); ++i)
    tools[i]->SetBounds(static_cast<int>(i) * ButtonWidth, 0, ButtonWidth, ButtonHeight);
  FBar.SetBounds(FBar.Left(), FBar.Top(), std::max<int>(10, static_cast<int>(tools.size()) * ButtonWidth),
                 ButtonHeight);
  if (TImageList* images = FBar.Images()) {
    images->SetBkColor(FBar.Color());
    if (FOwnerImages && images->Count() > 0) {
      OwnerButtonImageIndex = FOwnerImages->Add(images->Get(0));
      if (FOwnerButton) FOwnerButton->SetImageIndex(OwnerButtonImageIndex);
    }
  } else {
    ShowMessage("You need to assign images to TDropDownToolbar: '" + FBar.Name() + " '");
  }
  if (!FOwnerButton) return;
  for (TControl* tool : tools) {
    FToolClicks.emplace_back(tool, tool->OnClick);
    tool->OnClick = [this](TControl& t) { ToolClick(t); };
  }
  FOwnerButton->OnMouseDown = [this](TControl&, TMouseButton b, TShiftState, int x, int y) { OwnerMouseDown(b, x, y); };
  FOwnerButton->OnMouseMove = [this](TControl&, TShiftState s, int x, int y) { OwnerMouseMove(s, x, y); };
  FOwnerButton->OnMouseUp = [this](TControl&, TMouseButton b, TShiftState, int, int) { OwnerMouseUp(b); };
  FLast = tools.empty() ? nullptr : tools.front();
  if (FLast) HookOwner(*FLast);
}

void TDropDownToolbar::HookOwner(TControl& tool) {
  if (!FOwnerButton) return;
  auto own = std::find_if(FToolClicks.begin(), FToolClicks.end(), [&](const auto& p) { return p.first == &tool; });
  FOwnerButton->OnClick = own != FToolClicks.end() ? own->second : tool.OnClick;
  FOwnerButton->SetAction(tool.Action());
  FOwnerButton->SetHint(tool.Hint());
  FOwnerButton->SetTag(tool.Tag());
  TImageList* images = FBar.Images();
  if (FOwnerImages && images && OwnerButtonImageIndex >= 0 && OwnerButtonImageIndex < FOwnerImages->Count() &&
      tool.ImageIndex() >= 0 && tool.ImageIndex() < images->Count()) {
    FOwnerImages->Replace(OwnerButtonImageIndex, WithDropDownMark(images->Get(tool.ImageIndex())));
    FOwnerButton->SetImageIndex(OwnerButtonImageIndex);
  }
}

void TDropDownToolbar::HookOwnerByTag(std::intptr_t tag) {
  for (TControl* tool : Tools())
    if (tool->Tag() == tag) {
      HookOwner(*tool);
      return;
    }
}

void TDropDownToolbar::OwnerButtonRemoved() {
  if (FOwnerImages && OwnerButtonImageIndex >= 0) FOwnerImages->Delete(OwnerButtonImageIndex);
  OwnerButtonImageIndex = -1;
  FOwnerButton = nullptr;
  FOwnerImages = nullptr;
}

TPoint TDropDownToolbar::OwnerToBar(int x, int y) const {
  return FBar.ScreenToClient(FOwnerButton->ClientToScreen({x, y}));
}

TControl* TDropDownToolbar::ToolAt(TPoint p) const {
  for (TControl* tool : Tools())
    if (tool->BoundsRect().Contains(p)) return tool;
  return nullptr;
}

void TDropDownToolbar::OwnerMouseDown(TMouseButton b, int, int) {
  if (b != TMouseButton::mbLeft || !FOwnerButton || !FBar.Parent()) return;
  int height = FOwnerButton->ClientRect().Height();
  if (height <= 0) height = ButtonHeight;
  const TPoint at = FBar.Parent()->ScreenToClient(FOwnerButton->ClientToScreen({0, height - 2}));
  FBar.SetBounds(at.X, at.Y, FBar.Width(), FBar.Height());
  FBar.SetVisible(true);
  FDropped = true;
}

void TDropDownToolbar::OwnerMouseMove(TShiftState s, int x, int y) {
  if (!FDropped || !(s & ssLeft)) return;
  TControl* under = ToolAt(OwnerToBar(x, y));
  for (TControl* tool : Tools()) tool->SetDown(tool == under);
}

void TDropDownToolbar::OwnerMouseUp(TMouseButton b) {
  if (b != TMouseButton::mbLeft || !FDropped) return;
  FDropped = false;
  FBar.SetVisible(false);
  FOwnerButton->SetDown(false);
  for (TControl* tool : Tools())
    if (tool->Down()) {
      tool->SetDown(false);
      tool->InputClick();
    }
}

void TDropDownToolbar::ToolClick(TControl& tool) {
  FLast = &tool;
  HookOwner(tool);
  if (!FOwnerButton) return;
  if (FOwnerButton->OnClick)
    FOwnerButton->OnClick(tool);
  else if (FOwnerButton->Action())
    FOwnerButton->Action()->Execute(&tool);
}

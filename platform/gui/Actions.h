#pragma once
// Actions: a command with caption, hint ("short|long"), shortcut, image,
// checked and enabled state, shared by the menu items and buttons linked to it.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "gui/canvas/Canvas.h"

namespace gui {

class TControl;

// Shortcuts as the desktop platform encodes them: a virtual key plus modifier bits.
inline constexpr int scShift = 0x2000;
inline constexpr int scCtrl = 0x4000;
inline constexpr int scAlt = 0x8000;
int ShortCut(int key, bool shift, bool ctrl, bool alt);
// "Ctrl+S", "Shift+F5", "Del", "Ctrl+Alt+Ins"; 0 for text that is no shortcut.
int TextToShortCut(std::string_view text);
std::string ShortCutToText(int shortCut);

class TAction {
 public:
  explicit TAction(std::string name = {});
  TAction(const TAction&) = delete;
  TAction& operator=(const TAction&) = delete;
  ~TAction();

  const std::string& Name() const { return FName; }
  const std::string& Caption() const { return FCaption; }
  TAction& SetCaption(std::string s);
  const std::string& Hint() const { return FHint; }
  TAction& SetHint(std::string s);
  int ShortCut() const { return FShortCut; }
  TAction& SetShortCut(int sc);
  int ImageIndex() const { return FImageIndex; }
  TAction& SetImageIndex(int i);
  bool Checked() const { return FChecked; }
  TAction& SetChecked(bool b);
  bool Enabled() const { return FEnabled; }
  TAction& SetEnabled(bool b);
  bool Visible() const { return FVisible; }
  TAction& SetVisible(bool b);
  bool AutoCheck() const { return FAutoCheck; }
  TAction& SetAutoCheck(bool b) {
    FAutoCheck = b;
    return *this;
  }
  // Actions with the same non-zero group index are radio items: checking one unchecks the others.
  int GroupIndex() const { return FGroupIndex; }
  TAction& SetGroupIndex(int g) {
    FGroupIndex = g;
    return *this;
  }
  const std::string& Category() const { return FCategory; }
  TAction& SetCategory(std::string c) {
    FCategory = std::move(c);
    return *this;
  }
  std::intptr_t Tag() const { return FTag; }
  TAction& SetTag(std::intptr_t t) {
    FTag = t;
    return *this;
  }

  std::function<void(TAction&)> OnExecute;
  std::function<void(TAction&)> OnUpdate;  // runs when the application is idle

  // Runs OnExecute when enabled (toggling Checked first with AutoCheck); returns whether it ran.
  // The sender is the control that fired it, if any (ActionComponent).
  bool Execute(TControl* sender = nullptr);
  void Update();
  TControl* ActionComponent() const { return FActionComponent; }

  // Controls linked to the action (managed by TControl::SetAction).
  void Link(TControl& c);
  void Unlink(TControl& c);

 private:
  friend class TActionList;
  void Changed();
  std::string FName, FCaption, FHint, FCategory;
  int FShortCut = 0, FImageIndex = -1, FGroupIndex = 0;
  bool FChecked = false, FEnabled = true, FVisible = true, FAutoCheck = false;
  std::intptr_t FTag = 0;
  TControl* FActionComponent = nullptr;
  std::vector<TControl*> FLinks;
  class TActionList* FList = nullptr;
};

class TActionList {
 public:
  TActionList() = default;
  TActionList(const TActionList&) = delete;
  TActionList& operator=(const TActionList&) = delete;
  ~TActionList();
  TAction& Add(std::string name);
  TAction* Find(std::string_view name) const;
  TAction* FindShortCut(int shortCut) const;
  std::size_t Count() const { return FActions.size(); }
  TAction& At(std::size_t i) const { return *FActions.at(i); }
  void UpdateActions();

 private:
  friend class TAction;
  std::vector<std::unique_ptr<TAction>> FActions;
};

// A list of pictures of one size for list views, tree views, tool bars and menus.
class TImageList {
 public:
  TImageList(int width = 16, int height = 16) : FWidth(width), FHeight(height) {}
  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  int Count() const { return static_cast<int>(FImages.size()); }
  int Add(TRasterImage image);
  const TRasterImage& Get(int i) const { return FImages.at(static_cast<std::size_t>(i)); }
  void Replace(int i, TRasterImage image);
  void Delete(int i);
  void Clear() { FImages.clear(); }
  TColor BkColor() const { return FBkColor; }
  void SetBkColor(TColor c) { FBkColor = c; }

 private:
  int FWidth, FHeight;
  TColor FBkColor = clNone;
  std::vector<TRasterImage> FImages;
};

}  // namespace gui

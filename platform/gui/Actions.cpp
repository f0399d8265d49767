#include "Actions.h"
#include "CaseText.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>

#include "Controls.h"

namespace gui {
namespace {

struct KeyName {
  int Key;
  std::string_view Name;
};

constexpr std::array<KeyName, 20> kKeyNames{{
    {VK_BACK, "BkSp"},     {VK_TAB, "Tab"},       {VK_ESCAPE, "Esc"},    {VK_RETURN, "Enter"},  {VK_SPACE, "Space"},
    {VK_PRIOR, "PgUp"},    {VK_NEXT, "PgDn"},     {VK_END, "End"},       {VK_HOME, "Home"},     {VK_LEFT, "Left"},
    {VK_UP, "Up"},         {VK_RIGHT, "Right"},   {VK_DOWN, "Down"},     {VK_INSERT, "Ins"},    {VK_DELETE, "Del"},
    {VK_ESCAPE, "Escape"}, {VK_DELETE, "Delete"}, {VK_INSERT, "Insert"}, {VK_RETURN, "Return"}, {VK_BACK, "Backspace"},
}};

int KeyFromText(std::string_view t) {
  if (t.size() == 1) {
    const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(t[0])));
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return c;
    return 0;
  }
  for (const auto& k : kKeyNames)
    if (SameText(k.Name, t)) return k.Key;
  if (t.size() >= 2 && (t[0] == 'F' || t[0] == 'f')) {
    int n = 0;
    auto [p, ec] = std::from_chars(t.data() + 1, t.data() + t.size(), n);
    if (ec == std::errc() && p == t.data() + t.size() && n >= 1 && n <= 24) return VK_F1 + n - 1;
  }
  return 0;
}

}  // namespace

int ShortCut(int key, bool shift, bool ctrl, bool alt) {
  return key | (shift ? scShift : 0) | (ctrl ? scCtrl : 0) | (alt ? scAlt : 0);
}

int TextToShortCut(std::string_view text) {
  int mods = 0;
  for (;;) {
    const auto plus = text.find('+');
    if (plus == std::string_view::npos || plus + 1 >= text.size()) break;
    const auto mod = text.substr(0, plus);
    if (SameText(mod, "Ctrl"))
      mods |= scCtrl;
    else if (SameText(mod, "Shift"))
      mods |= scShift;
    else if (SameText(mod, "Alt"))
      mods |= scAlt;
    else
      return 0;
    text.remove_prefix(plus + 1);
  }
  const int key = KeyFromText(text);
  return key ? key | mods : 0;
}

std::string ShortCutToText(int sc) {
  const int key = sc & 0xFF;
  std::string name;
  if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9'))
    name = std::string(1, static_cast<char>(key));
  else if (key >= VK_F1 && key <= VK_F1 + 23)
    name = "F" + std::to_string(key - VK_F1 + 1);
  else
    for (const auto& k : kKeyNames)
      if (k.Key == key) {
        name = std::string(k.Name);
        break;
      }
  if (name.empty()) return {};
  std::string out;
  if (sc & scShift) out += "Shift+";
  if (sc & scCtrl) out += "Ctrl+";
  if (sc & scAlt) out += "Alt+";
  return out + name;
}

// ---------------------------------------------------------------- actions

TAction::TAction(std::string name) : FName(std::move(name)) {}

TAction::~TAction() {
  for (TControl* c : FLinks) c->FAction = nullptr;
}

void TAction::Changed() {
  const auto links = FLinks;
  for (TControl* c : links) c->ActionChanged();
}

TAction& TAction::SetCaption(std::string s) {
  FCaption = std::move(s);
  Changed();
  return *this;
}

TAction& TAction::SetHint(std::string s) {
  FHint = std::move(s);
  Changed();
  return *this;
}

TAction& TAction::SetShortCut(int sc) {
  FShortCut = sc;
  Changed();
  return *this;
}

TAction& TAction::SetImageIndex(int i) {
  FImageIndex = i;
  Changed();
  return *this;
}

TAction& TAction::SetChecked(bool b) {
  if (b == FChecked) return *this;
  FChecked = b;
  if (b && FGroupIndex != 0 && FList)
    for (auto& other : FList->FActions)
      if (other.get() != this && other->FGroupIndex == FGroupIndex && other->FChecked) {
        other->FChecked = false;
        other->Changed();
      }
  Changed();
  return *this;
}

TAction& TAction::SetEnabled(bool b) {
  if (b == FEnabled) return *this;
  FEnabled = b;
  Changed();
  return *this;
}

TAction& TAction::SetVisible(bool b) {
  if (b == FVisible) return *this;
  FVisible = b;
  Changed();
  return *this;
}

bool TAction::Execute(TControl* sender) {
  if (!FEnabled) return false;
  if (FAutoCheck) SetChecked(FGroupIndex != 0 ? true : !FChecked);
  FActionComponent = sender;
  if (OnExecute) OnExecute(*this);
  FActionComponent = nullptr;
  return OnExecute != nullptr;
}

void TAction::Update() {
  if (OnUpdate) OnUpdate(*this);
}

void TAction::Link(TControl& c) {
  if (std::find(FLinks.begin(), FLinks.end(), &c) == FLinks.end()) FLinks.push_back(&c);
}

void TAction::Unlink(TControl& c) { FLinks.erase(std::remove(FLinks.begin(), FLinks.end(), &c), FLinks.end()); }

TActionList::~TActionList() = default;

TAction& TActionList::Add(std::string name) {
  FActions.push_back(std::make_unique<TAction>(std::move(name)));
  FActions.back()->FList = this;
  return *FActions.back();
}

TAction* TActionList::Find(std::string_view name) const {
  for (const auto& a : FActions)
    if (SameText(a->Name(), name)) return a.get();
  return nullptr;
}

TAction* TActionList::FindShortCut(int shortCut) const {
  if (shortCut == 0) return nullptr;
  for (const auto& a : FActions)
    if (a->ShortCut() == shortCut) return a.get();
  return nullptr;
}

void TActionList::UpdateActions() {
  for (const auto& a : FActions) a->Update();
}

// ---------------------------------------------------------------- image lists

int TImageList::Add(TRasterImage image) {
  FImages.push_back(std::move(image));
  return Count() - 1;
}

void TImageList::Replace(int i, TRasterImage image) { FImages.at(static_cast<std::size_t>(i)) = std::move(image); }

void TImageList::Delete(int i) {
  if (i >= 0 && i < Count()) FImages.erase(FImages.begin() + i);
}

}  // namespace gui

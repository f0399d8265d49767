#include "ProjectObject.h"

#include "MainWindowServices.h"
#include "Plotwell/Entities.h"
#include "gui/Translation.h"
#include "parser/MorvantaTypes.h"

#include <algorithm>

namespace {
IMainWindowServices*& Services() {
  static IMainWindowServices* P = nullptr;
  return P;
}
}  // namespace

IMainWindowServices* MainWindowServices() { return Services(); }
void SetMainWindowServices(IMainWindowServices* aServices) { Services() = aServices; }

std::string PlanKindToStr(std::uint8_t aKind) {
  switch (aKind) {
    case pkWallExt: return gui::Translate("External Walls");
    case pkWall: return gui::Translate("Internal Walls");
    case pkRoof: return gui::Translate("Trusses");
    case pkSubFloor: return gui::Translate("Sub Floors");
    case pkMisc: return gui::Translate("Miscellaneous");
    case pkPanel: return gui::Translate("Panel");
    case pkCeilingPanel: return gui::Translate("Ceiling Panel");
    case pkRoofPanel: return gui::Translate("Roof Panel");
    case pkFloorPanel: return gui::Translate("Floor Panel");
    default: return FormatText("<%s>", {gui::Translate("Unknown")});
  }
}

TProject_Object::~TProject_Object() {
  Departed();
  DeleteNode();
}

void TProject_Object::Changed() {
  Dirty = true;
  if (IMainWindowServices* s = MainWindowServices()) s->PostMessage(wmEntityChanged, 0, 0);
}

void TProject_Object::AddItem(std::string Name, TProject_Object* Object) {
  auto at = std::upper_bound(FItems.begin(), FItems.end(), Name,
                             [](const std::string& n, const TItem& i) { return n < i.first; });
  FItems.insert(at, {std::move(Name), Object});
}

void TProject_Object::RemoveItem(const TProject_Object* Object) {
  auto it = std::find_if(FItems.begin(), FItems.end(), [&](const TItem& i) { return i.second == Object; });
  if (it == FItems.end()) return;
  FItems.erase(it);
  Departed();
}

void TProject_Object::SortItems() {
  std::stable_sort(FItems.begin(), FItems.end(), [](const TItem& a, const TItem& b) { return a.first < b.first; });
}

void TProject_Object::DeleteNode() {
  if (!FInTree) return;
  FInTree = false;
  if (FTree) FTree->Removed(*this);
}

void TProject_Object::NotifyAdded(TProject_Object* Parent) {
  if (FInTree || !FTree) return;
  FInTree = true;
  FTree->Added(*this, Parent);
}

void TProject_Object::NotifyRenamed() {
  if (FInTree && FTree) FTree->Renamed(*this);
}

void TProject_Object::NotifyStateChanged() {
  if (FInTree && FTree) FTree->StateChanged(*this);
}

void TProject_Object::NotifySelectRequested() {
  if (FInTree && FTree) FTree->SelectRequested(*this);
}

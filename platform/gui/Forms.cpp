#include "Forms.h"
#include "CaseText.h"

#include <algorithm>
#include <cctype>

#include "Actions.h"
#include "Backend.h"
#include "Dialogs.h"

namespace gui {
namespace {

void Collect(const TControl& c, std::vector<TControl*>& out) {
  for (std::size_t i = 0; i < c.ChildCount(); ++i) {
    out.push_back(&c.Child(i));
    Collect(c.Child(i), out);
  }
}
}  // namespace

namespace {
std::vector<TForm*>& Live() {
  static std::vector<TForm*> forms;
  return forms;
}
}  // namespace

const std::vector<TForm*>& TForm::LiveForms() { return Live(); }

namespace {
TForm* Active = nullptr;
}

TForm* TForm::ActiveForm() { return Active; }

void TForm::InputActivate() {
  if (Active == this) return;
  Active = this;
  try {
    Fire(OnActivate);
  } catch (...) {
    HandleException();
  }
}

void TForm::InputDeactivate() {
  if (Active == this) Active = nullptr;
}

TForm::TForm(std::string name, std::string caption) : TControl(TControlKind::Form, std::move(name)) {
  SetCaption(std::move(caption));
  Live().push_back(this);
}

TForm::~TForm() {
  DockInPlaceOf(nullptr);
  for (TForm* guest : std::vector<TForm*>(Live()))
    if (guest->FDockTarget && guest->FDockTarget->Form() == this) guest->DockInPlaceOf(nullptr);
  Live().erase(std::remove(Live().begin(), Live().end(), this), Live().end());
  if (Active == this) Active = nullptr;
  if (OnDestroy) OnDestroy(*this);
  FView.reset();
  ClearChildren();
}

void TForm::Create() {
  if (FCreated) return;
  FCreated = true;
  DoCreate();
}

void TForm::DoCreate() { Fire(OnCreate); }
void TForm::DoShow() { Fire(OnShow); }
void TForm::DoHide() { Fire(OnHide); }

void TForm::DoClose(TCloseAction& action) {
  if (OnClose) OnClose(*this, action);
}

bool TForm::CloseQuery() {
  bool can = true;
  if (OnCloseQuery) OnCloseQuery(*this, can);
  return can;
}

// ---------------------------------------------------------------- lookup

void TForm::Register(TControl& c) {
  if (!c.Name().empty()) {
    const std::string key = Lower(c.Name());
    if (FByName.count(key)) throw std::logic_error("A control named " + c.Name() + " already exists");
    FByName.emplace(key, &c);
  }
  if (c.Id() > 0) FById.emplace(c.Id(), &c);
  for (std::size_t i = 0; i < c.ChildCount(); ++i) Register(c.Child(i));
}

void TForm::Unregister(TControl& c) {
  if (!c.Name().empty()) FByName.erase(Lower(c.Name()));
  for (auto [it, end] = FById.equal_range(c.Id()); it != end; ++it)
    if (it->second == &c) {
      FById.erase(it);
      break;
    }
  if (FActive == &c) FActive = nullptr;
}

TControl* TForm::FindOrNull(std::string_view name) const {
  auto it = FByName.find(Lower(name));
  return it == FByName.end() ? nullptr : it->second;
}

TControl& TForm::Find(std::string_view name) const {
  if (TControl* c = FindOrNull(name)) return *c;
  throw EControlNotFound("Form " + Name() + " has no control " + std::string(name));
}

TControl* TForm::ItemOrNull(int id) const {
  auto it = FById.find(id);
  return it == FById.end() ? nullptr : it->second;
}

TControl& TForm::Item(int id) const {
  if (TControl* c = ItemOrNull(id)) return *c;
  throw EControlNotFound("Form " + Name() + " has no control " + std::to_string(id));
}

std::vector<TControl*> TForm::AllControls() const {
  std::vector<TControl*> out;
  Collect(*this, out);
  return out;
}

TControl* TForm::DefaultButton() const {
  for (TControl* c : AllControls())
    if (c->IsDefault() && c->Kind() == TControlKind::Button) return c;
  return nullptr;
}

TControl* TForm::CancelButton() const {
  for (TControl* c : AllControls())
    if (c->IsCancel() && c->Kind() == TControlKind::Button) return c;
  return nullptr;
}

// ---------------------------------------------------------------- view plumbing

IFormView& TForm::EnsureView() {
  if (!FView) {
    FView = Backend().CreateView(*this);
    if (FDockTarget) FView->Dock(FDockTarget);
  }
  return *FView;
}

void TForm::NotifyView(TControl& c, TProp p) {
  if (FView) FView->Changed(c, p);
}

void TForm::NotifyAdded(TControl& c) {
  if (FView) FView->Added(c);
}

void TForm::FocusChanging(TControl* to) {
  if (to == FActive) return;
  TControl* old = FActive;
  FActive = to;
  if (old && old->OnExit) old->OnExit(*old);
  if (to) {
    if (to->OnEnter) to->OnEnter(*to);
    NotifyView(*to, TProp::Focus);
  }
}

void TForm::SetActiveControl(TControl* c) {
  if (c)
    c->SetFocus();
  else
    FActive = nullptr;
}

// ---------------------------------------------------------------- docking

void TForm::DockInPlaceOf(TControl* Target) {
  if (Target == FDockTarget) return;
  if (Target && (Target == this || Target->Form() == this || !Target->Form()))
    throw std::logic_error("A form docks only in place of a control of another form");
  if (Target && DockedIn(*Target)) throw std::logic_error("Another form is docked in place of " + Target->Name());
  TControl* previous = FDockTarget;
  FDockTarget = Target;
  if (FView) FView->Dock(Target);
  if (previous) previous->SetVisible(FDockTargetVisible);
  if (Target) {
    FDockTargetVisible = Target->Visible();
    Target->SetVisible(false);
  }
}

TForm* TForm::DockedIn(const TControl& Target) {
  for (TForm* f : Live())
    if (f->FDockTarget == &Target) return f;
  return nullptr;
}

// ---------------------------------------------------------------- showing and closing

int TForm::ShowModal() {
  Create();
  if (FModal) throw std::logic_error("Cannot make a visible window modal");
  FModalResult = mrNone;
  FModal = true;
  FShowing = true;
  IFormView& view = EnsureView();
  try {
    BeginInput();
    DoShow();
    view.Shown();
    EndInput();
    if (FModal && FModalResult == mrNone) view.ExecModal();
  } catch (...) {
    FInputDepth = 0;
    FModal = false;
    FShowing = false;
    view.ShowWindow(false);
    throw;
  }
  if (FModalResult == mrNone) FModalResult = mrCancel;
  FModal = false;
  FShowing = false;
  view.ShowWindow(false);
  DoHide();
  return FModalResult;
}

void TForm::Show() {
  Create();
  if (FShowing) return;
  FShowing = true;
  EnsureView().ShowWindow(true);
  DoShow();
  if (FView) FView->Shown();
}

void TForm::Hide() {
  if (!FShowing) return;
  FShowing = false;
  if (FView) FView->ShowWindow(false);
  DoHide();
}

void TForm::Close() {
  if (FModal) {
    SetModalResult(FModalResult == mrNone ? mrCancel : FModalResult);
    return;
  }
  if (!CloseQuery()) return;
  TCloseAction action = TCloseAction::caHide;
  DoClose(action);
  if (action == TCloseAction::caMinimize)
    SetWindowState(TWindowState::wsMinimized);
  else if (action != TCloseAction::caNone)
    Hide();
}

TForm& TForm::SetAcceptFiles(bool b) {
  FAcceptFiles = b;  // the view takes it up when it shows the window
  return *this;
}

void TForm::InputDropFiles(const std::vector<std::string>& files) {
  if (!FAcceptFiles || !OnDropFiles) return;
  try {
    OnDropFiles(*this, files);
  } catch (...) {
    HandleException();
  }
}

void TForm::InputMenuHover(TControl* item) {
  if (!OnMenuHover) return;
  try {
    OnMenuHover(*this, item);
  } catch (...) {
    HandleException();
  }
}

void TForm::InputClose() {
  try {
    Close();
  } catch (...) {
    HandleException();
  }
}

void TForm::SetModalResult(int r) {
  FModalResult = r;
  if (FModal && r != mrNone && FInputDepth == 0) TryClose();
}

void TForm::EndInput() {
  if (FInputDepth > 0) --FInputDepth;
  if (FInputDepth == 0 && FModal && FModalResult != mrNone) TryClose();
}

bool TForm::TryClose() {
  if (FClosing) return false;
  FClosing = true;
  bool closed = false;
  try {
    closed = CloseQuery();
    if (closed) {
      TCloseAction action = TCloseAction::caHide;
      DoClose(action);
      closed = action != TCloseAction::caNone;
    }
  } catch (...) {
    // A close handler that fails keeps the form open.
    FClosing = false;
    FModalResult = mrNone;
    throw;
  }
  FClosing = false;
  if (!closed) {
    FModalResult = mrNone;
    return false;
  }
  if (FView) FView->EndModal();
  return true;
}

// ---------------------------------------------------------------- window

void TForm::SetWindowState(TWindowState s) {
  FWindowState = s;
  NotifyView(*this, TProp::Bounds);
}

void TForm::SetWindowBounds(const TRect& r) {
  FWindowBounds = r;
  NotifyView(*this, TProp::Bounds);
}

TForm& TForm::SetClientSize(int width, int height) {
  // A window already placed keeps its top-left corner and grows or shrinks with its client area.
  if (!FWindowBounds.IsEmpty() && FClientWidth > 0 && FClientHeight > 0) {
    FWindowBounds.Right += width - FClientWidth;
    FWindowBounds.Bottom += height - FClientHeight;
  }
  FClientWidth = width;
  FClientHeight = height;
  NotifyView(*this, TProp::Bounds);
  return *this;
}

void TForm::InputWindowState(TWindowState s, const TRect& normalBounds) {
  if (s != FWindowState && OnWindowStateRequest && OnWindowStateRequest(*this, s)) s = FWindowState;
  FWindowState = s;
  FWindowBounds = normalBounds;
}

TForm& TForm::SetTopMost(bool b) {
  FTopMost = b;
  Notify(TProp::Style);
  return *this;
}

TForm& TForm::SetForeground(bool b) {
  FForeground = b;
  Notify(TProp::Style);
  return *this;
}

void TForm::SetWindowRegion(TWindowRegion region) {
  FRegion = std::move(region);
  Notify(TProp::Style);
}

namespace {

bool InRoundRect(const TWindowRegion::TRoundRect& r, double x, double y) {
  const TRect& b = r.Rect;
  if (x < b.Left || x > b.Right || y < b.Top || y > b.Bottom) return false;
  const double rx = std::min(r.EllipseWidth, b.Width()) / 2.0, ry = std::min(r.EllipseHeight, b.Height()) / 2.0;
  if (rx <= 0 || ry <= 0) return true;
  // Inside a corner's square only the quarter ellipse counts.
  const double cx = x < b.Left + rx ? b.Left + rx : x > b.Right - rx ? b.Right - rx : x;
  const double cy = y < b.Top + ry ? b.Top + ry : y > b.Bottom - ry ? b.Bottom - ry : y;
  const double dx = (x - cx) / rx, dy = (y - cy) / ry;
  return dx * dx + dy * dy <= 1.0;
}

bool InPolygon(const std::vector<TPoint>& p, double x, double y) {
  bool inside = false;
  for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
    const double xi = p[i].X, yi = p[i].Y, xj = p[j].X, yj = p[j].Y;
    if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
  }
  return inside;
}

}  // namespace

bool TWindowRegion::Contains(TPoint pixel) const {
  if (Empty()) return true;
  const double x = pixel.X + 0.5, y = pixel.Y + 0.5;
  for (const auto& r : RoundRects)
    if (InRoundRect(r, x, y)) return true;
  for (const auto& p : Polygons)
    if (p.size() >= 3 && InPolygon(p, x, y)) return true;
  return false;
}

}  // namespace gui

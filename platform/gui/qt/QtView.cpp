#include "QtView.h"
#include "QtText.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QUrl>
#include <QWindow>

#include <QSlider>
#include <QSplitter>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <climits>
#include <optional>
#include <vector>

#include "QtCanvas.h"
#include "QtWidgets.h"
#include "gui/Actions.h"
#include "gui/Dialogs.h"

namespace gui::qt {
namespace {

// A tool button added later takes its place among the bar's buttons (one bar action each).
void InsertToolWidget(QToolBar& bar, const TControl& c, QWidget* w) {
  const QList<QAction*> actions = bar.actions();
  const int at = c.IndexInParent();
  if (at >= 0 && at < actions.size())
    bar.insertWidget(actions[at], w);
  else
    bar.addWidget(w);
}

bool IsContainer(TControlKind k) {
  return k == TControlKind::Form || k == TControlKind::Panel || k == TControlKind::GroupBox ||
         k == TControlKind::TabSheet || k == TControlKind::ButtonRow;
}

bool IsMenuKind(TControlKind k) {
  return k == TControlKind::MainMenu || k == TControlKind::PopupMenu || k == TControlKind::MenuItem;
}

// Controls that take the height they are given.
bool Expands(const TControl& c) {
  switch (c.Kind()) {
    case TControlKind::ListBox:
    case TControlKind::CheckListBox:
    case TControlKind::ListView:
    case TControlKind::TreeView:
    case TControlKind::Grid:
    case TControlKind::Inspector:
    case TControlKind::Memo:
    case TControlKind::HtmlView:
    case TControlKind::PaintBox: return !c.HasFixedHeight();
    case TControlKind::PageControl:
    case TControlKind::Panel:
    case TControlKind::GroupBox:
    case TControlKind::TabSheet:
      if (c.HasFixedHeight()) return false;
      if (c.Align() == TAlign::alClient) return true;
      for (std::size_t i = 0; i < c.ChildCount(); ++i)
        if (c.Child(i).Visible() && Expands(c.Child(i))) return true;
      return false;
    default: return false;
  }
}

}  // namespace

// ---------------------------------------------------------------- window

TQtWindow::TQtWindow(TQtFormView& view, TForm& form) : QDialog(nullptr), FView(view), FForm(form) {
  setObjectName(Q(form.Name()));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setSizeGripEnabled(form.BorderStyle() == TBorderStyle::bsSizeable);
}

void TQtWindow::closeEvent(QCloseEvent* e) {
  if (FFromRuntime) {
    e->accept();
    return;
  }
  FForm.InputClose();
  if (FForm.IsModal() ? FForm.ModalResult() == mrNone : FForm.IsShowing())
    e->ignore();
  else
    e->accept();
}

void TQtWindow::dragEnterEvent(QDragEnterEvent* e) {
  if (FForm.AcceptFiles() && e->mimeData()->hasUrls()) e->acceptProposedAction();
}

void TQtWindow::dropEvent(QDropEvent* e) {
  std::vector<std::string> files;
  for (const QUrl& url : e->mimeData()->urls())
    if (url.isLocalFile()) files.push_back(url.toLocalFile().toStdString());
  e->acceptProposedAction();
  FForm.InputDropFiles(files);
}

void TQtWindow::reject() {
  // Escape is the runtime's (a cancel button); the window's close box comes through closeEvent.
}

void TQtWindow::keyPressEvent(QKeyEvent* e) {
  if (!FView.Updating() && HandleKey(FForm, *e)) return;
  if (e->key() == Qt::Key_Escape || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) return;
  QDialog::keyPressEvent(e);
}

void TQtWindow::changeEvent(QEvent* e) {
  QDialog::changeEvent(e);
  if (e->type() == QEvent::ActivationChange) {
    isActiveWindow() ? FForm.InputActivate() : FForm.InputDeactivate();
    return;
  }
  if (e->type() != QEvent::WindowStateChange) return;
  TWindowState s = TWindowState::wsNormal;
  if (windowState() & Qt::WindowMinimized)
    s = TWindowState::wsMinimized;
  else if (windowState() & Qt::WindowMaximized)
    s = TWindowState::wsMaximized;
  FForm.InputWindowState(s, FForm.WindowBounds());
  // A form that took the command over keeps its state on the screen too.
  if (FForm.WindowState() != s)
    setWindowState(FForm.WindowState() == TWindowState::wsMaximized   ? Qt::WindowMaximized
                   : FForm.WindowState() == TWindowState::wsMinimized ? Qt::WindowMinimized
                                                                      : Qt::WindowNoState);
}

void TQtWindow::RememberBounds() {
  if (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) return;
  const QRect g = frameGeometry();
  FForm.InputWindowState(FForm.WindowState(), {g.left(), g.top(), g.left() + g.width(), g.top() + g.height()});
}

void TQtWindow::resizeEvent(QResizeEvent* e) {
  QDialog::resizeEvent(e);
  RememberBounds();
}

void TQtWindow::moveEvent(QMoveEvent* e) {
  QDialog::moveEvent(e);
  RememberBounds();
}

// ---------------------------------------------------------------- view

TQtFormView::TQtFormView(TForm& form) : FForm(form) {}

TQtFormView::~TQtFormView() {
  FUpdating = true;
  // A window inside another form's widget leaves it before it goes.
  if (FWindow && FWindow->parentWidget()) FWindow->setParent(nullptr);
  FEntries.clear();
  FByObject.clear();
  FWindow.reset();
}

TQtWindow& TQtFormView::Window() {
  EnsureBuilt();
  return *FWindow;
}

void TQtFormView::EnsureBuilt() {
  if (FBuilt) return;
  FBuilt = true;
  FUpdating = true;
  FWindow = std::make_unique<TQtWindow>(*this, FForm);
  FEntries[&FForm].Widget = FWindow.get();
  FByObject[FWindow.get()] = &FForm;
  if (FForm.HintWindow()) {
    // A tool tip's window: never activated, so an open menu does not close when it shows.
    FWindow->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint);
    FWindow->setAttribute(Qt::WA_ShowWithoutActivating);
  } else if (FForm.BorderStyle() == TBorderStyle::bsSizeable || FForm.BorderStyle() == TBorderStyle::bsSingle)
    FWindow->setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                            Qt::WindowCloseButtonHint);
  CreateChildren(FForm, FWindow.get());
  Layout(FForm);
  ApplyTabOrder();
  Apply(FForm, TProp::Caption, true);
  for (TControl* c : FForm.AllControls()) Apply(*c, TProp::Caption, true);
  ApplyWindow();
  FUpdating = false;
  ApplyDock();
}

void TQtFormView::Dock(TControl*) {
  if (FBuilt) ApplyDock();
}

// The window takes the place of the dock target in its parent's layout, or leaves it.
void TQtFormView::ApplyDock() {
  TControl* target = FForm.DockTarget();
  if (FDockedIn) {
    QWidget* host = FDockedIn->parentWidget();
    if (host && host->layout()) delete host->layout()->replaceWidget(FWindow.get(), FDockedIn);
    // Beside a splitter the control comes back in the window's pane: shown only later, it would
    // find the pane's room given to its neighbours.
    auto* splitter = qobject_cast<QSplitter*>(host);
    QList<int> sizes;
    if (splitter && splitter->indexOf(FWindow.get()) >= 0 && splitter->indexOf(FDockedIn) >= 0) {
      sizes = splitter->sizes();
      sizes[splitter->indexOf(FDockedIn)] = sizes[splitter->indexOf(FWindow.get())];
      sizes.removeAt(splitter->indexOf(FWindow.get()));
    }
    FWindow->hide();
    FWindow->setParent(nullptr, Qt::Dialog);
    if (!sizes.isEmpty()) {
      if (FDockedInShown) FDockedIn->show();
      splitter->setSizes(sizes);
    }
    FDockedIn = nullptr;
  }
  TForm* hostForm = target ? target->Form() : nullptr;
  auto* hostView = hostForm ? dynamic_cast<TQtFormView*>(&hostForm->EnsureView()) : nullptr;
  if (!hostView) return;
  hostView->EnsureBuilt();
  QWidget* place = hostView->WidgetOf(*target);
  QWidget* host = place ? place->parentWidget() : nullptr;
  if (!host) return;
  if (auto* splitter = qobject_cast<QSplitter*>(host)) {
    // Beside a splitter the window takes the control's pane with its size and share of growth:
    // added at the end it would get neither, and the other panes would take the room.
    // The other panes keep their controls' widths, the window takes the rest of the row (the
    // control's own pane may be hidden and have none to hand over).
    const int at = splitter->indexOf(place);
    splitter->insertWidget(at, FWindow.get());
    splitter->setStretchFactor(at, place->sizePolicy().horizontalStretch());
    FDockedIn = place;
    FDockedInShown = !place->isHidden();
    place->hide();
    if (FForm.IsShowing()) FWindow->show();
    QList<int> sizes = splitter->sizes();
    int others = 0;
    for (int i = 0; i < splitter->count(); ++i) {
      QWidget* w = splitter->widget(i);
      if (w == FWindow.get()) continue;
      const TControl* c = w->isHidden() ? nullptr : hostView->ControlOf(w);
      if (c && c->Width() > 0) sizes[i] = c->Width();
      if (w->isHidden()) sizes[i] = 0;
      others += sizes[i];
    }
    sizes[at] = std::max(1, splitter->width() - others);
    splitter->setSizes(sizes);
    return;
  } else {
    FWindow->setParent(host, Qt::Widget);
    if (host->layout()) delete host->layout()->replaceWidget(place, FWindow.get());
    FDockedIn = place;
    place->hide();
  }
  if (FForm.IsShowing()) FWindow->show();
}

QWidget* TQtFormView::WidgetOf(const TControl& c) const {
  auto it = FEntries.find(&c);
  return it == FEntries.end() ? nullptr : it->second.Widget.data();
}

TControl* TQtFormView::ControlOf(const QObject* o) const {
  for (; o; o = o->parent()) {
    auto it = FByObject.find(o);
    if (it != FByObject.end()) return it->second;
  }
  return nullptr;
}

void TQtFormView::CreateChildren(TControl& c, QWidget* host) {
  for (std::size_t i = 0; i < c.ChildCount(); ++i) Create(c.Child(i), host);
}

QWidget* TQtFormView::Create(TControl& c, QWidget* parent) {
  if (IsMenuKind(c.Kind())) {
    if (c.Kind() == TControlKind::MainMenu) BuildMenuBar(c);
    if (c.Kind() == TControlKind::PopupMenu) FEntries[&c].Menu = BuildMenu(c, FWindow.get());
    return nullptr;
  }
  QWidget* w = CreateWidget(c, parent);
  if (!w) return nullptr;
  w->setObjectName(Q(c.Name().empty() ? std::string(ControlKindName(c.Kind())) : c.Name()));
  FEntries[&c].Widget = w;
  FByObject[w] = &c;
  if (!c.Label().empty()) {
    auto* label = new QLabel(Q(c.Label()), parent);
    label->setBuddy(w);
    FEntries[&c].Label = label;
  }
  ApplySize(c, w);
  Connect(c, w);
  Watch(c, w);
  if (IsContainer(c.Kind())) {
    CreateChildren(c, w);
    Layout(c);
  } else if (c.Kind() == TControlKind::PageControl) {
    auto* tabs = static_cast<QTabWidget*>(w);
    for (std::size_t i = 0; i < c.ChildCount(); ++i) {
      TControl& page = c.Child(i);
      QWidget* pw = Create(page, tabs);
      if (pw) tabs->addTab(pw, Q(page.Caption()));
    }
  } else if (c.Kind() == TControlKind::ToolBar) {
    auto* bar = static_cast<QToolBar*>(w);
    for (std::size_t i = 0; i < c.ChildCount(); ++i) {
      TControl& b = c.Child(i);
      if (b.ButtonStyle() == TToolButtonStyle::tbsSeparator || b.ButtonStyle() == TToolButtonStyle::tbsDivider) {
        FEntries[&b].Action = bar->addSeparator();
        continue;
      }
      if (QWidget* bw = Create(b, bar)) bar->addWidget(bw);
    }
  } else {
    CreateChildren(c, w);
  }
  return w;
}

void TQtFormView::ApplySize(TControl& c, QWidget* w) {
  const bool stretchy = Expands(c) || IsContainer(c.Kind()) || c.Kind() == TControlKind::PageControl;
  int width = c.Width();
  // A tool bar placed by hand is as wide as its buttons with the bar's own margins and spacing at
  // least: narrower, the last ones would go behind its overflow chevron.
  if (auto* bar = qobject_cast<QToolBar*>(w); bar && c.HasFixedPosition())
    width = std::max(width, bar->sizeHint().width());
  if (c.HasFixedWidth() && width > 0) {
    if (stretchy)
      w->setMinimumWidth(width);
    else
      w->setFixedWidth(width);
  }
  if (c.HasFixedHeight() && c.Height() > 0) {
    if (stretchy && c.Kind() != TControlKind::Panel)
      w->setMinimumHeight(c.Height());
    else
      w->setFixedHeight(c.Height());
  }
  if (auto* label = qobject_cast<QLabel*>(w); label && c.Kind() == TControlKind::Label) FitLabelHeight(c, *label);
  if (c.HasFixedPosition()) {
    w->setGeometry(c.Left(), c.Top(), std::max(1, width), std::max(1, c.Height()));
    if (!c.Parent() || c.Parent()->Layout() != TLayoutStyle::lsAbsolute) w->raise();
  }
}

// ---------------------------------------------------------------- layout

void TQtFormView::Layout(TControl& container) {
  QWidget* host = WidgetOf(container);
  if (!host) return;
  if (container.Kind() == TControlKind::ButtonRow) {
    delete host->layout();
    auto* row = new QHBoxLayout(host);
    row->setContentsMargins(0, 6, 0, 0);
    row->addStretch(1);
    for (std::size_t i = 0; i < container.ChildCount(); ++i)
      if (QWidget* w = WidgetOf(container.Child(i))) row->addWidget(w);
    return;
  }
  if (container.Layout() == TLayoutStyle::lsAbsolute) {
    // The room the controls take. A form that grows and shrinks in place of being maximised and
    // minimised gives a hidden control no room until it shows.
    const TForm* form = container.Form();
    const bool shown_only = form && form->OnWindowStateRequest;
    int right = 0, bottom = 0;
    for (std::size_t i = 0; i < container.ChildCount(); ++i) {
      const TControl& c = container.Child(i);
      if (shown_only && !c.Visible()) continue;
      right = std::max(right, c.Left() + c.Width());
      bottom = std::max(bottom, c.Top() + c.Height());
    }
    host->setMinimumSize(right + 8, bottom + 8);
    return;
  }
  std::vector<TControl*> top, bottom, left, right, flow;
  TControl* client = nullptr;
  bool split = false;  // a splitter between side-docked controls: they share a movable divider
  for (std::size_t i = 0; i < container.ChildCount(); ++i) {
    TControl& c = container.Child(i);
    if (IsMenuKind(c.Kind()) || !WidgetOf(c)) continue;
    if (c.HasFixedPosition()) continue;  // floats over the others at its own place
    if (c.Kind() == TControlKind::Splitter && (c.Align() == TAlign::alLeft || c.Align() == TAlign::alRight)) {
      split = true;
      WidgetOf(c)->hide();
      continue;
    }
    // The status bar is always the lowest, the button rows just above it.
    if (c.Kind() == TControlKind::StatusBar) {
      bottom.insert(bottom.begin(), &c);
      continue;
    }
    if (c.Kind() == TControlKind::ButtonRow) {
      const auto at = std::find_if(bottom.begin(), bottom.end(), [](TControl* b) {
        return b->Kind() != TControlKind::StatusBar && b->Kind() != TControlKind::ButtonRow;
      });
      bottom.insert(at, &c);
      continue;
    }
    if (c.Kind() == TControlKind::ToolBar && c.Align() == TAlign::alNone) {
      top.push_back(&c);
      continue;
    }
    switch (c.Align()) {
      case TAlign::alTop: top.push_back(&c); break;
      case TAlign::alBottom: bottom.push_back(&c); break;
      case TAlign::alLeft: left.push_back(&c); break;
      case TAlign::alRight: right.push_back(&c); break;
      case TAlign::alClient: client = &c; break;
      default: flow.push_back(&c); break;
    }
  }
  // Widgets of an earlier splitter come back to the host before it goes.
  for (QSplitter* old : host->findChildren<QSplitter*>("mvSplit", Qt::FindDirectChildrenOnly)) {
    for (std::size_t i = 0; i < container.ChildCount(); ++i) {
      TEntry& e = FEntries[&container.Child(i)];
      if (e.Widget && e.Widget->parentWidget() != host) e.Widget->setParent(host);
      if (e.Label && e.Label->parentWidget() != host) e.Label->setParent(host);
    }
    delete old;
  }
  delete host->layout();
  auto* outer = new QVBoxLayout(host);
  const bool framed = container.Kind() == TControlKind::Form || container.Kind() == TControlKind::GroupBox ||
                      container.Kind() == TControlKind::TabSheet;
  if (!framed) outer->setContentsMargins(0, 0, 0, 0);
  if (container.Kind() == TControlKind::Form && FMenuBar) outer->setMenuBar(FMenuBar);
  for (TControl* c : top) outer->addWidget(WidgetOf(*c));
  bool middleExpands = client != nullptr;
  for (TControl* c : flow) middleExpands = middleExpands || (c->Visible() && Expands(*c));
  for (TControl* c : left) middleExpands = middleExpands || Expands(*c);
  QWidget* centre = client ? WidgetOf(*client) : nullptr;
  QBoxLayout* flowBox = nullptr;
  if (!client && split) {
    centre = new QWidget(host);
    flowBox = new QVBoxLayout(centre);
    flowBox->setContentsMargins(0, 0, 0, 0);
  } else if (!client) {
    flowBox = new QVBoxLayout();
  }
  if (flowBox) LayoutFlow(container, host, flow, flowBox);
  if (split) {
    auto* splitter = new QSplitter(Qt::Horizontal, host);
    splitter->setObjectName("mvSplit");
    splitter->setChildrenCollapsible(false);
    for (TControl* c : left) splitter->addWidget(WidgetOf(*c));
    splitter->addWidget(centre);
    splitter->setStretchFactor(splitter->indexOf(centre), 1);
    for (auto it = right.rbegin(); it != right.rend(); ++it) splitter->addWidget(WidgetOf(**it));
    // The side panes keep their controls' widths (dragged ones too): left to the size hints, a pane
    // with a wide tool bar would take most of the row.
    QList<int> sizes;
    int sides = 0;
    for (int i = 0; i < splitter->count(); ++i) {
      const TControl* c = splitter->widget(i) == centre ? nullptr : ControlOf(splitter->widget(i));
      const int width = !c ? 0 : c->Width() > 0 ? c->Width() : splitter->widget(i)->sizeHint().width();
      sizes << width;
      sides += width;
    }
    sizes[splitter->indexOf(centre)] = std::max(1, host->width() - sides);
    splitter->setSizes(sizes);
    connect(splitter, &QSplitter::splitterMoved, this, [this, splitter] {
      for (int i = 0; i < splitter->count(); ++i)
        if (TControl* c = ControlOf(splitter->widget(i)))
          c->InputResized(splitter->widget(i)->width(), splitter->widget(i)->height());
    });
    outer->addWidget(splitter, middleExpands ? 1 : 0);
    if (FWindow && FWindow->isVisible()) {  // made after the window was shown
      splitter->show();
      centre->show();
    }
  } else {
    auto* middle = new QHBoxLayout();
    for (TControl* c : left) middle->addWidget(WidgetOf(*c));
    if (centre)
      middle->addWidget(centre, 1);
    else
      middle->addLayout(flowBox, 1);
    for (auto it = right.rbegin(); it != right.rend(); ++it) middle->addWidget(WidgetOf(**it));
    outer->addLayout(middle, middleExpands ? 1 : 0);
  }
  if (!middleExpands) outer->addStretch(1);
  for (auto it = bottom.rbegin(); it != bottom.rend(); ++it) outer->addWidget(WidgetOf(**it));
  // A widget that changed parent is hidden: show again what is visible.
  for (std::size_t i = 0; i < container.ChildCount(); ++i) {
    TControl& c = container.Child(i);
    const TEntry& e = FEntries[&c];
    if (!e.Widget || c.Kind() == TControlKind::Splitter || c.Kind() == TControlKind::TabSheet || c.HasFixedPosition())
      continue;
    if (e.Widget->isHidden() == c.Visible() && FBuilt && FWindow->isVisible()) e.Widget->setVisible(c.Visible());
    if (e.Label && e.Label->isHidden() == c.Visible() && FBuilt && FWindow->isVisible())
      e.Label->setVisible(c.Visible());
  }
}

void TQtFormView::LayoutFlow(TControl& container, QWidget*, const std::vector<TControl*>& flow, QBoxLayout* into) {
  if (flow.empty()) return;
  if (container.Layout() == TLayoutStyle::lsHorizontal) {
    auto* row = new QHBoxLayout();
    for (TControl* c : flow) {
      if (QLabel* l = FEntries[c].Label) row->addWidget(l);
      row->addWidget(WidgetOf(*c), Expands(*c) ? 1 : 0);
    }
    row->addStretch(1);
    into->addLayout(row);
    return;
  }
  auto* grid = new QGridLayout();
  grid->setHorizontalSpacing(8);
  grid->setVerticalSpacing(6);
  if (container.Layout() == TLayoutStyle::lsGrid) {
    const int columns = container.GridColumns();
    int next = 0;
    for (TControl* c : flow) {
      int row = c->GridRow(), col = c->GridCol();
      if (row < 0 || col < 0) {
        row = next / columns;
        col = next % columns;
      }
      next = row * columns + col + 1;
      grid->addWidget(WidgetOf(*c), row, col, Qt::AlignVCenter);
    }
    grid->setColumnStretch(columns - 1, 1);
    into->addLayout(grid);
    return;
  }
  // Rows: a labelled control takes its label on the left; others span the row.
  int row = 0;
  for (TControl* c : flow) {
    QWidget* w = WidgetOf(*c);
    const Qt::Alignment align = c->HasFixedWidth() ? Qt::AlignLeft : Qt::Alignment();
    if (QLabel* l = FEntries[c].Label) {
      grid->addWidget(l, row, 0, Qt::AlignLeft | Qt::AlignVCenter);
      grid->addWidget(w, row, 1, align);
    } else {
      grid->addWidget(w, row, 0, 1, 2, align);
    }
    if (Expands(*c)) grid->setRowStretch(row, 1);
    ++row;
  }
  grid->setColumnStretch(1, 1);
  into->addLayout(grid, 1);
}

// ---------------------------------------------------------------- menus

void TQtFormView::BuildMenuBar(TControl& menu) {
  if (!FMenuBar) FMenuBar = new QMenuBar(FWindow.get());
  FMenuBar->clear();
  FEntries[&menu].Widget = FMenuBar;
  for (std::size_t i = 0; i < menu.ChildCount(); ++i) {
    TControl& item = menu.Child(i);
    if (item.ChildCount() > 0) {
      QMenu* sub = BuildMenu(item, FMenuBar);
      FMenuBar->addMenu(sub);
      FEntries[&item].Action = sub->menuAction();
      WatchHover(item, sub->menuAction());
    } else {
      QAction* a = FMenuBar->addAction(Q(item.Caption()));
      FEntries[&item].Action = a;
      WatchHover(item, a);
      connect(a, &QAction::triggered, this, [this, &item] {
        if (!FUpdating) item.InputClick();
      });
    }
    ApplyMenuItem(item);
  }
  FForm.SetMainMenu(&menu);
}

QMenu* TQtFormView::BuildMenu(TControl& menu, QWidget* parent) {
  auto* m = new QMenu(Q(menu.Caption()), parent);
  FEntries[&menu].Menu = m;
  FillMenu(menu, m);
  // A closing menu ends the browsing; a sub-menu closing inside an open one is hovered on anew.
  connect(m, &QMenu::aboutToHide, this, [this] { FForm.InputMenuHover(nullptr); });
  connect(m, &QMenu::aboutToShow, this, [&menu] {
    try {
      if (menu.OnPopup && menu.Kind() == TControlKind::MenuItem) menu.OnPopup(menu);
    } catch (...) {
      HandleException();
    }
  });
  return m;
}

void TQtFormView::FillMenu(TControl& menu, QMenu* into) {
  into->clear();
  for (std::size_t i = 0; i < menu.ChildCount(); ++i) {
    TControl& item = menu.Child(i);
    if (item.Caption() == "-") {
      FEntries[&item].Action = into->addSeparator();
      continue;
    }
    if (item.ChildCount() > 0) {
      QMenu* sub = BuildMenu(item, into);
      into->addMenu(sub);
      FEntries[&item].Action = sub->menuAction();
      WatchHover(item, sub->menuAction());
    } else {
      QAction* a = into->addAction(Q(item.Caption()));
      FEntries[&item].Action = a;
      WatchHover(item, a);
      connect(a, &QAction::triggered, this, [this, &item] {
        if (!FUpdating) item.InputClick();
      });
    }
    ApplyMenuItem(item);
  }
}

void TQtFormView::WatchHover(TControl& item, QAction* action) {
  connect(action, &QAction::hovered, this, [this, &item] { FForm.InputMenuHover(&item); });
}

void TQtFormView::ApplyMenuItem(TControl& item) {
  QAction* a = FEntries[&item].Action;
  if (!a) return;
  a->setText(Q(item.Caption()));
  a->setEnabled(item.Enabled());
  a->setVisible(item.Visible());
  a->setCheckable(item.Checked() || item.GroupIndex() != 0);
  a->setChecked(item.Checked());
  a->setStatusTip(Q(item.LongHint()));
  if (item.ShortCut() != 0) a->setShortcut(QKeySequence(Q(ShortCutText(item.ShortCut()))));
  a->setIcon(IconOf(item.Parent() ? item.Parent()->Images() : nullptr, item.ImageIndex()));
}

TControl* TQtFormView::MenuOwner(TControl& c) {
  TControl* m = &c;
  while (m->Parent() && m->Kind() == TControlKind::MenuItem) m = m->Parent();
  return m;
}

void TQtFormView::Popup(TControl& menu, TPoint screen) {
  EnsureBuilt();
  QMenu* m = FEntries[&menu].Menu;
  if (!m) return;
  m->popup(QPoint(screen.X, screen.Y));
}

// ---------------------------------------------------------------- runtime → widgets

void TQtFormView::Changed(TControl& c, TProp p) {
  if (!FBuilt || FUpdating) return;
  FUpdating = true;
  Apply(c, p, false);
  FUpdating = false;
}

void TQtFormView::Added(TControl& c) {
  if (!FBuilt) return;
  FUpdating = true;
  TControl* parent = c.Parent();
  if (IsMenuKind(c.Kind()) && c.Kind() != TControlKind::PopupMenu && c.Kind() != TControlKind::MainMenu) {
    TControl* owner = MenuOwner(c);
    if (owner->Kind() == TControlKind::MainMenu)
      BuildMenuBar(*owner);
    else if (QMenu* m = FEntries[parent].Menu)
      FillMenu(*parent, m);
  } else if (parent) {
    QWidget* host = WidgetOf(*parent);
    QWidget* w = host ? Create(c, host) : nullptr;
    if (w && parent->Kind() == TControlKind::PageControl)
      static_cast<QTabWidget*>(host)->addTab(w, Q(c.Caption()));
    else if (w && parent->Kind() == TControlKind::ToolBar)
      InsertToolWidget(*static_cast<QToolBar*>(host), c, w);
    else if (IsContainer(parent->Kind()))
      Layout(*parent);
    Apply(c, TProp::Caption, true);
    for (TControl* d : FForm.AllControls())
      for (const TControl* up = d; up; up = up->Parent())
        if (up == &c && d != &c) {
          Apply(*d, TProp::Caption, true);
          break;
        }
    if (w && parent->Kind() != TControlKind::PageControl) SetWidgetVisible(*w, c.Visible());
  }
  FUpdating = false;
}

void TQtFormView::Forget(TControl& c) {
  for (std::size_t i = 0; i < c.ChildCount(); ++i) Forget(c.Child(i));
  auto it = FEntries.find(&c);
  if (it == FEntries.end()) return;
  if (it->second.Widget) FByObject.erase(it->second.Widget.data());
  FEntries.erase(it);
}

void TQtFormView::Removing(TControl& c) {
  if (!FBuilt) return;
  auto it = FEntries.find(&c);
  if (it == FEntries.end()) return;
  QWidget* w = it->second.Widget;
  QLabel* l = it->second.Label;
  QAction* a = it->second.Action;
  Forget(c);
  FUpdating = true;
  if (w && w != FWindow.get() && w != FMenuBar) delete w;
  delete l;
  if (a && !w) delete a;
  FUpdating = false;
}

// Declared tab orders first (in order), then the rest in declaration order.
void TQtFormView::ApplyTabOrder() {
  std::vector<TControl*> ordered;
  for (TControl* c : FForm.AllControls())
    if (WidgetOf(*c) && !IsContainer(c->Kind())) {
      ordered.push_back(c);
      if (!c->TabStop()) WidgetOf(*c)->setFocusPolicy(Qt::NoFocus);
    }
  std::stable_sort(ordered.begin(), ordered.end(), [](const TControl* a, const TControl* b) {
    const int ka = a->TabOrder() < 0 ? INT_MAX : a->TabOrder(), kb = b->TabOrder() < 0 ? INT_MAX : b->TabOrder();
    return ka < kb;
  });
  for (std::size_t i = 1; i < ordered.size(); ++i)
    QWidget::setTabOrder(WidgetOf(*ordered[i - 1]), WidgetOf(*ordered[i]));
}

void TQtFormView::ApplyWindow() {
  TQtWindow& win = *FWindow;
  win.setWindowTitle(Q(FForm.Caption()));
  win.setFont(ToQFont(FForm.Font()));
  win.setAcceptDrops(FForm.AcceptFiles());
  if (FForm.Layout() == TLayoutStyle::lsAbsolute) Layout(FForm);  // a smaller form may shrink
  if (FForm.ClientWidth() > 0 && FForm.ClientHeight() > 0)
    win.resize(FForm.ClientWidth(), FForm.ClientHeight());
  else
    win.adjustSize();
  const TRect b = FForm.WindowBounds();
  if (!b.IsEmpty()) {
    win.move(b.Left, b.Top);
    win.resize(b.Width(), b.Height());
  } else if (FForm.Position() == TFormPosition::poScreenCenter) {
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
      const QRect area = screen->availableGeometry();
      win.move(area.center() - QPoint(win.width() / 2, win.height() / 2));
    }
  }
  switch (FForm.WindowState()) {
    case TWindowState::wsMaximized: win.setWindowState(Qt::WindowMaximized); break;
    case TWindowState::wsMinimized: win.setWindowState(Qt::WindowMinimized); break;
    default: win.setWindowState(Qt::WindowNoState); break;
  }
  if (FForm.BorderStyle() == TBorderStyle::bsDialog || FForm.BorderStyle() == TBorderStyle::bsSingle)
    win.setSizeGripEnabled(false);
}

void TQtFormView::ApplyWindowStyle() {
  TQtWindow& win = *FWindow;
  if (win.windowFlags().testFlag(Qt::WindowStaysOnTopHint) != FForm.TopMost()) {
    const bool shown = win.isVisible();
    win.setWindowFlag(Qt::WindowStaysOnTopHint, FForm.TopMost());
    if (shown) win.show();  // changing the flags hides the window
  }
  if (FForm.WindowRegion().Empty())
    win.clearMask();
  else
    win.setMask(RegionOf(FForm.WindowRegion()));
}

// ---------------------------------------------------------------- showing

void TQtFormView::ShowWindow(bool visible) {
  EnsureBuilt();
  FWindow->SetClosingFromRuntime(!visible);
  if (visible) {
    FWindow->show();
    FWindow->raise();
    if (FForm.Foreground()) FWindow->activateWindow();
  } else if (FWindow->isVisible() && !FInExec) {
    FWindow->hide();
  } else if (FWindow->isVisible()) {
    // A modal dialog stepping aside while its own work runs: QDialog's hide would end exec(),
    // the widget's own keeps the modal run going until the dialog shows again.
    FWindow->QWidget::setVisible(false);
  }
  FWindow->SetClosingFromRuntime(false);
}

namespace {

// A dialog docked in another window runs modally over that window: the user's input to the rest
// of it (clicks, keys, the wheel, its menus and their shortcuts, dropped files, closing it) goes
// nowhere until the dialog ends. Nothing is disabled: the host's controls keep their own states.
class THostInputBlock final : public QObject {
 public:
  explicit THostInputBlock(QWidget& Dialog) : FDialog(&Dialog), FHost(Dialog.window()) {
    QApplication::instance()->installEventFilter(this);
  }
  ~THostInputBlock() override { QApplication::instance()->removeEventFilter(this); }
  THostInputBlock(const THostInputBlock&) = delete;
  THostInputBlock& operator=(const THostInputBlock&) = delete;

 protected:
  bool eventFilter(QObject* Target, QEvent* Event) override {
    switch (Event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::Wheel:
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
      case QEvent::ShortcutOverride:
      case QEvent::Shortcut:
      case QEvent::ContextMenu:
      case QEvent::DragEnter:
      case QEvent::DragMove:
      case QEvent::Drop:
      case QEvent::Close: break;
      default: return false;
    }
    // The program may still close the window itself; only the user's closing waits.
    if (Event->type() == QEvent::Close && !Event->spontaneous()) return false;
    if (auto* action = qobject_cast<QAction*>(Target)) {
      // A shortcut of an action the host's menus or bars show, and none of the dialog's.
      bool host = false;
      for (QObject* o : action->associatedObjects())
        if (auto* w = qobject_cast<QWidget*>(o)) {
          if (Inside(w, FDialog)) return false;
          host |= Inside(w, FHost);
        }
      return host;
    }
    auto* widget = qobject_cast<QWidget*>(Target);
    return widget && Inside(widget, FHost) && !Inside(widget, FDialog);
  }

 private:
  // Within the widget, following parents (a menu's parent is the bar or menu it drops from).
  static bool Inside(const QWidget* W, const QWidget* Outer) {
    for (; W && Outer; W = W->parentWidget())
      if (W == Outer) return true;
    return false;
  }
  QPointer<QWidget> FDialog, FHost;
};

}  // namespace

void TQtFormView::ExecModal() {
  EnsureBuilt();
  // Stay above the window that opened the dialog.
  if (QWidget* owner = QApplication::activeWindow(); owner && owner != FWindow.get() && !FDockedIn) {
    FWindow->winId();
    if (FWindow->windowHandle() && owner->windowHandle())
      FWindow->windowHandle()->setTransientParent(owner->windowHandle());
  }
  // Docked, the dialog is no window of its own, and Qt's modality would pass it by.
  std::optional<THostInputBlock> block;
  if (FDockedIn) block.emplace(*FWindow);
  FInExec = true;
  FWindow->exec();
  FInExec = false;
}

void TQtFormView::EndModal() {
  if (!FWindow) return;
  FWindow->SetClosingFromRuntime(true);
  FWindow->done(FForm.ModalResult());
  FWindow->SetClosingFromRuntime(false);
}

std::optional<TRect> TQtFormView::ClientRect(const TControl& c) {
  QWidget* w = FBuilt ? WidgetOf(c) : nullptr;
  if (!w) return std::nullopt;
  // A tool bar hides the buttons that do not fit (they wait behind its overflow button).
  if (w->isHidden() && BarActionOf(*w)) return TRect{0, 0, 0, 0};
  QWidget* area = w;
  if (auto* view = qobject_cast<QAbstractScrollArea*>(w)) area = view->viewport();
  return TRect{0, 0, area->width(), area->height()};
}

std::optional<TPoint> TQtFormView::ClientToScreen(const TControl& c, TPoint p) {
  QWidget* w = FBuilt ? WidgetOf(c) : nullptr;
  if (!w) return std::nullopt;
  QWidget* area = w;
  if (auto* view = qobject_cast<QAbstractScrollArea*>(w)) area = view->viewport();
  const QPoint g = area->mapToGlobal(QPoint(p.X, p.Y));
  return TPoint{g.x(), g.y()};
}

}  // namespace gui::qt

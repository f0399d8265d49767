// Widgets for each kind of control: making them, keeping them in step with
// the runtime's state, and passing the user's actions back.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSlider>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <utility>

#include "QtCanvas.h"
#include "QtText.h"
#include "QtView.h"
#include "QtWidgets.h"
#include "gui/Actions.h"

namespace gui::qt {
namespace {

std::string S(const QString& s) { return s.toStdString(); }

Qt::Alignment HorizontalOf(TAlignment a) {
  return a == TAlignment::taRightJustify ? Qt::AlignRight
         : a == TAlignment::taCenter     ? Qt::AlignHCenter
                                         : Qt::AlignLeft;
}

// Every cell and heading of a report list view's column takes the column's alignment.
void AlignColumns(const TControl& c, QTreeWidget& t) {
  const auto& columns = c.ListColumns();
  for (int col = 0; col < static_cast<int>(columns.size()); ++col) {
    const Qt::Alignment align = HorizontalOf(columns[std::size_t(col)].Alignment) | Qt::AlignVCenter;
    t.headerItem()->setTextAlignment(col, align);
    for (int i = 0; i < t.topLevelItemCount(); ++i) t.topLevelItem(i)->setTextAlignment(col, align);
  }
}

// A control's text in its font's colour; the usual window-text colour leaves the style's own. A
// disabled control keeps the style's grey, whatever its font's colour, as the desktop draws it.
void ApplyTextColour(const TControl& c, QWidget& w) {
  const TColor colour = c.Font().Color;
  const bool own = colour != clWindowText && colour != clDefault && colour != clNone;
  if (!own && !w.testAttribute(Qt::WA_SetPalette)) return;
  QPalette pal = w.palette();
  const QPalette standard = QApplication::palette(&w);
  for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText}) {
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
      pal.setColor(group, role, own ? ToQColor(colour) : standard.color(group, role));
    pal.setColor(QPalette::Disabled, role, standard.color(QPalette::Disabled, role));
  }
  w.setPalette(pal);
}

// A list view in report style, or a tree view.
QTreeWidget* MakeTree(bool report, QWidget* parent) {
  auto* t = new QTreeWidget(parent);
  t->setRootIsDecorated(!report);
  t->setItemsExpandable(!report);
  t->setUniformRowHeights(true);
  t->setAllColumnsShowFocus(true);
  t->header()->setStretchLastSection(false);
  t->header()->setSectionsMovable(false);
  if (!report) {
    // A tree's one column is as wide as its longest shown node; the view scrolls instead of
    // cutting names short.
    t->setHeaderHidden(true);
    t->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    t->viewport()->setMouseTracking(true);  // the node under the pointer (OnNodeHover)
  }
  return t;
}

QTableWidget* MakeTable(QWidget* parent, bool inspector) {
  auto* t = new QTableWidget(parent);
  t->verticalHeader()->hide();
  t->horizontalHeader()->hide();
  t->setSelectionMode(QAbstractItemView::SingleSelection);
  if (inspector) {
    t->setColumnCount(2);
    t->horizontalHeader()->setStretchLastSection(true);
    t->setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::SelectedClicked |
                       QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
  }
  return t;
}

// A node's picture: its state image (when it has one) followed by its image.
// A tree with state pictures keeps a column for them left of the node pictures, so that the node
// pictures line up whether or not a node has a state; both show at their own size.
QSize NodeIconSize(const TControl& c) {
  TImageList* images = c.Images();
  TImageList* states = c.StateImages();
  const auto size = [](TImageList* l) {
    return l && l->Count() > 0 ? QSize(l->Get(0).Width, l->Get(0).Height) : QSize();
  };
  const QSize image = size(images), state = size(states);
  if (state.isEmpty()) return image.isEmpty() ? QSize(16, 16) : image;
  return {state.width() + std::max(image.width(), 0), std::max(state.height(), image.height())};
}

QIcon NodeIcon(TControl& c, const TTreeNode& n) {
  const QIcon image = IconOf(c.Images(), n.ImageIndex);
  TImageList* states = c.StateImages();
  if (!states || states->Count() == 0) return image;
  const bool hasState = n.StateIndex >= 0 && n.StateIndex < states->Count();
  if (!hasState && image.isNull()) return {};
  const QImage state = ToQImage(states->Get(hasState ? n.StateIndex : 0));
  const QImage main = image.isNull() ? QImage() : ToQImage(c.Images()->Get(n.ImageIndex));
  const QSize size = NodeIconSize(c);
  QImage both(size, QImage::Format_ARGB32);
  both.fill(Qt::transparent);
  QPainter p(&both);
  if (hasState) p.drawImage(0, 0, state);
  if (!main.isNull()) p.drawImage(state.width(), 0, main);
  p.end();
  return QIcon(QPixmap::fromImage(both));
}

TTreeNode* NodeOf(QTreeWidgetItem* item) {
  return item ? reinterpret_cast<TTreeNode*>(item->data(0, Qt::UserRole).value<quintptr>()) : nullptr;
}

void FillNodes(QTreeWidgetItem* into, QTreeWidget* tree, TTreeNode& node, TControl& c, TTreeNode* selected,
               QTreeWidgetItem*& selectedItem) {
  for (std::size_t i = 0; i < node.Count(); ++i) {
    TTreeNode& n = node.Child(i);
    auto* item = into ? new QTreeWidgetItem(into) : new QTreeWidgetItem(tree);
    item->setText(0, Q(n.Text));
    item->setData(0, Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(&n)));
    item->setIcon(0, NodeIcon(c, n));
    if (n.Highlighted) {
      item->setBackground(0, tree->palette().brush(QPalette::Highlight));
      item->setForeground(0, tree->palette().brush(QPalette::HighlightedText));
    }
    if (&n == selected) selectedItem = item;
    FillNodes(item, tree, n, c, selected, selectedItem);
    item->setExpanded(n.Expanded);
  }
}

}  // namespace

QWidget* TQtFormView::CreateWidget(TControl& c, QWidget* parent) {
  switch (c.Kind()) {
    case TControlKind::Label: return new QLabel(parent);
    case TControlKind::Edit: {
      auto* e = new QLineEdit(parent);
      if (c.NumbersOnly())
        e->setValidator(
            new QRegularExpressionValidator(QRegularExpression("[-+]?[0-9]*[.]?[0-9]*([eE][-+]?[0-9]*)?"), e));
      if (c.PasswordChar()) e->setEchoMode(QLineEdit::Password);
      if (c.MaxLength() > 0) e->setMaxLength(c.MaxLength());
      return e;
    }
    case TControlKind::Memo: return new QPlainTextEdit(parent);
    case TControlKind::SpinEdit: return new QDoubleSpinBox(parent);
    case TControlKind::CheckBox: return new QCheckBox(parent);
    case TControlKind::RadioButton: return new QRadioButton(parent);
    case TControlKind::RadioGroup: return new QGroupBox(parent);
    case TControlKind::ComboBox: {
      QComboBox* cb = c.OwnerDraw() ? new TQtOwnerDrawCombo(c, parent) : new TQtComboBox(c, parent);
      cb->setEditable(c.ComboStyle() != TComboStyle::csDropDownList);
      cb->setInsertPolicy(QComboBox::NoInsert);
      return cb;
    }
    case TControlKind::ListBox:
    case TControlKind::CheckListBox: {
      auto* l = new TQtListBox(c, parent);
      l->setSelectionMode(c.MultiSelect() ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
      return l;
    }
    case TControlKind::ListView: {
      auto* t = MakeTree(true, parent);
      t->setSelectionMode(c.MultiSelect() ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
      t->setItemDelegate(new TQtOwnerDrawDelegate(c, t));
      return t;
    }
    case TControlKind::TreeView: return MakeTree(false, parent);
    case TControlKind::Grid: return MakeTable(parent, false);
    case TControlKind::Inspector: return MakeTable(parent, true);
    case TControlKind::PageControl: return new QTabWidget(parent);
    case TControlKind::TabSheet: return new QWidget(parent);
    case TControlKind::TabControl: return new QTabBar(parent);
    case TControlKind::Button: {
      auto* b = new QPushButton(parent);
      b->setAutoDefault(false);
      return b;
    }
    case TControlKind::SpeedButton:
    case TControlKind::ToolButton: {
      auto* b = new QToolButton(parent);
      b->setAutoRaise(c.Flat() || c.Kind() == TControlKind::ToolButton);
      if (c.ButtonStyle() == TToolButtonStyle::tbsDropDown) b->setPopupMode(QToolButton::MenuButtonPopup);
      return b;
    }
    case TControlKind::GroupBox: return new QGroupBox(parent);
    case TControlKind::Panel: {
      auto* f = new QFrame(parent);
      f->setFrameShape(QFrame::NoFrame);
      return f;
    }
    case TControlKind::ButtonRow: return new QWidget(parent);
    case TControlKind::Splitter: {
      auto* f = new QFrame(parent);
      f->setFrameShape(c.Align() == TAlign::alTop || c.Align() == TAlign::alBottom ? QFrame::HLine : QFrame::VLine);
      f->setFrameShadow(QFrame::Sunken);
      return f;
    }
    case TControlKind::ToolBar: return new QToolBar(parent);
    case TControlKind::StatusBar: return new QStatusBar(parent);
    case TControlKind::ProgressBar: return new QProgressBar(parent);
    case TControlKind::TrackBar: return new QSlider(Qt::Horizontal, parent);
    case TControlKind::PaintBox: return new TQtPaintBox(c, parent);
    case TControlKind::Image: return new QLabel(parent);
    case TControlKind::DateTimePicker: return new QDateEdit(parent);
    case TControlKind::HtmlView: return CreateHtmlView(parent);
    default: return nullptr;
  }
}

// ---------------------------------------------------------------- widgets → runtime

void TQtFormView::Connect(TControl& c, QWidget* w) {
  auto guard = [this](auto f) {
    return [this, f](auto&&... args) {
      if (!FUpdating) f(std::forward<decltype(args)>(args)...);
    };
  };
  if (auto* e = qobject_cast<QLineEdit*>(w)) {
    connect(e, &QLineEdit::textEdited, this, guard([&c](const QString& t) { c.InputText(S(t)); }));
  } else if (auto* m = qobject_cast<QPlainTextEdit*>(w)) {
    connect(m, &QPlainTextEdit::textChanged, this, guard([&c, m] { c.InputText(S(m->toPlainText())); }));
  } else if (auto* sp = qobject_cast<QDoubleSpinBox*>(w)) {
    connect(sp, &QDoubleSpinBox::valueChanged, this, guard([&c](double v) { c.InputValue(v); }));
  } else if (auto* cb = qobject_cast<QComboBox*>(w)) {
    connect(cb, &QComboBox::activated, this, guard([&c](int i) { c.InputItemIndex(i); }));
    if (cb->lineEdit())
      connect(cb->lineEdit(), &QLineEdit::textEdited, this, guard([&c](const QString& t) { c.InputText(S(t)); }));
  } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
    connect(b, &QAbstractButton::clicked, this, guard([&c](bool) { c.InputClick(); }));
  } else if (auto* l = qobject_cast<QListWidget*>(w)) {
    connect(l, &QListWidget::itemSelectionChanged, this, guard([&c, l] {
              std::vector<int> sel;
              for (auto* item : l->selectedItems()) sel.push_back(l->row(item));
              if (c.MultiSelect())
                c.InputSelection(sel, l->currentRow());
              else
                c.InputItemIndex(sel.empty() ? -1 : sel.front());
            }));
    connect(l, &QListWidget::itemChanged, this, guard([&c, l](QListWidgetItem* item) {
              c.InputItemChecked(l->row(item), item->checkState() == Qt::Checked);
            }));
  } else if (auto* t = qobject_cast<QTreeWidget*>(w)) {
    if (c.Kind() == TControlKind::ListView) {
      connect(t, &QTreeWidget::itemSelectionChanged, this, guard([&c, t] {
                std::vector<int> sel;
                for (auto* item : t->selectedItems()) sel.push_back(t->indexOfTopLevelItem(item));
                c.InputSelection(sel, t->indexOfTopLevelItem(t->currentItem()));
              }));
      connect(t->header(), &QHeaderView::sectionClicked, this, guard([&c](int col) { c.InputColumnClick(col); }));
      connect(t, &QTreeWidget::itemChanged, this, guard([&c, t](QTreeWidgetItem* item, int col) {
                const int row = t->indexOfTopLevelItem(item);
                if (col == 0 && c.CheckBoxes() && row >= 0 && row < c.ItemCount())
                  c.InputItemChecked(row, item->checkState(0) == Qt::Checked);
              }));
    } else {
      // A press of the mouse chooses the node; its click comes with the release.
      connect(t, &QTreeWidget::currentItemChanged, this, guard([this, &c](QTreeWidgetItem* item, QTreeWidgetItem*) {
                c.InputNode(NodeOf(item), FPressedTree != &c);
              }));
      // Opened and closed nodes stay so when the tree is filled again.
      for (const bool open : {true, false})
        connect(t, open ? &QTreeWidget::itemExpanded : &QTreeWidget::itemCollapsed, this,
                guard([&c, open](QTreeWidgetItem* item) {
                  if (TTreeNode* n = NodeOf(item)) c.InputNodeExpanded(*n, open);
                }));
    }
  } else if (auto* tb = qobject_cast<QTableWidget*>(w)) {
    connect(tb, &QTableWidget::cellChanged, this, guard([&c, tb](int row, int col) {
              QTableWidgetItem* item = tb->item(row, col);
              if (!item) return;
              std::string text = S(item->text());
              if (item->flags() & Qt::ItemIsUserCheckable) text = item->checkState() == Qt::Checked ? "True" : "False";
              c.InputCell(col, row, std::move(text));
            }));
    connect(tb, &QTableWidget::currentCellChanged, this,
            guard([&c](int row, int col, int, int) { c.InputCurrentCell(col, row); }));
  } else if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
    connect(tabs, &QTabWidget::currentChanged, this, guard([&c](int i) { c.InputActivatePage(i); }));
  } else if (auto* bar = qobject_cast<QTabBar*>(w)) {
    connect(bar, &QTabBar::currentChanged, this, guard([&c](int i) { c.InputItemIndex(i); }));
  } else if (auto* sl = qobject_cast<QSlider*>(w)) {
    connect(sl, &QSlider::valueChanged, this, guard([&c](int v) { c.InputValue(v); }));
  }
}

void TQtFormView::Watch(TControl& c, QWidget* w) {
  if (c.Kind() == TControlKind::PaintBox || c.Kind() == TControlKind::Form) return;
  w->installEventFilter(this);
  if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) {
    area->viewport()->installEventFilter(this);
    FByObject[area->viewport()] = &c;
  }
}

bool TQtFormView::eventFilter(QObject* watched, QEvent* event) {
  if (FUpdating) return false;
  TControl* c = ControlOf(watched);
  if (!c) return false;
  switch (event->type()) {
    case QEvent::FocusIn: c->InputFocus(); return false;
    case QEvent::Enter:
    case QEvent::Leave:
      // The pointer crosses the control's own edge; its viewport's crossings lie inside it.
      if (watched == WidgetOf(*c)) {
        if (event->type() == QEvent::Enter)
          c->InputMouseEnter();
        else
          c->InputMouseLeave();
      }
      return false;
    case QEvent::KeyPress: return HandleKey(*c, *static_cast<QKeyEvent*>(event));
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: break;
    default: return false;
  }
  // Mouse events: the list's own coordinates (its viewport for scrolled views).
  auto* me = static_cast<QMouseEvent*>(event);
  const QPoint p = me->position().toPoint();
  const TShiftState s = ShiftOf(me->modifiers(), me->buttons());
  const TMouseButton b = me->button() == Qt::RightButton    ? TMouseButton::mbRight
                         : me->button() == Qt::MiddleButton ? TMouseButton::mbMiddle
                                                            : TMouseButton::mbLeft;
  auto* tree = qobject_cast<QTreeWidget*>(WidgetOf(*c));
  const bool isViewport = tree && watched == tree->viewport();
  if (event->type() == QEvent::MouseMove) {
    if (isViewport && c->Kind() == TControlKind::TreeView) c->InputNodeHover(NodeOf(tree->itemAt(p)));
    c->InputMouseMove(s, p.x(), p.y());
    return false;
  }
  if (event->type() == QEvent::MouseButtonDblClick) {
    c->InputDblClick();
    return false;
  }
  if (event->type() == QEvent::MouseButtonPress) {
    if (TForm* f = c->Form(); f && f->PreviewMouseDown(*c, b)) {
      FSwallowRelease = true;
      return true;
    }
    FPressedTree = isViewport && c->Kind() == TControlKind::TreeView ? c : nullptr;
    c->InputMouseDown(b, s, p.x(), p.y());
    // Ctrl and Shift clicks of a multi-selection tree are the runtime's (siblings only), not Qt's.
    if (FPressedTree && c->MultiSelect() && b == TMouseButton::mbLeft && (s & (ssCtrl | ssShift)))
      if (TTreeNode* node = NodeOf(tree->itemAt(p))) {
        c->InputNodeClick(node, s, false);
        return true;
      }
    if (isViewport && c->ItemsDraggable() && b == TMouseButton::mbLeft) {
      FDragFrom = tree->indexOfTopLevelItem(tree->itemAt(p));
      FDragStart = p;
    }
    return false;
  }
  if (std::exchange(FSwallowRelease, false)) return true;
  c->InputMouseUp(b, s, p.x(), p.y());
  if (isViewport && FDragFrom >= 0 && (p - FDragStart).manhattanLength() > 4) {
    const int to = tree->indexOfTopLevelItem(tree->itemAt(p));
    const int from = FDragFrom;
    FDragFrom = -1;
    if (to >= 0 && to != from) c->InputDragDrop(from, to);
    return true;
  }
  FDragFrom = -1;
  FPressedTree = nullptr;
  if (b == TMouseButton::mbLeft && (isViewport || qobject_cast<QLabel*>(WidgetOf(*c)))) c->InputClick();
  return false;
}

// ---------------------------------------------------------------- runtime → widgets

void TQtFormView::Apply(TControl& c, TProp p, bool all) {
  if (c.Kind() == TControlKind::Form) {
    if (all || p == TProp::Caption) FWindow->setWindowTitle(Q(c.Caption()));
    if (all || p == TProp::Font) FWindow->setFont(ToQFont(c.Font()));
    if (all || p == TProp::Cursor) ApplyCursor(c, *FWindow);
    if (p == TProp::Bounds) ApplyWindow();
    if (all || p == TProp::Style) ApplyWindowStyle();
    return;
  }
  if (c.Kind() == TControlKind::MenuItem || c.Kind() == TControlKind::MainMenu || c.Kind() == TControlKind::PopupMenu) {
    if (c.Kind() == TControlKind::MenuItem) ApplyMenuItem(c);
    return;
  }
  auto entry = FEntries.find(&c);
  if (entry == FEntries.end()) return;
  if (!entry->second.Widget) {
    if (QAction* a = entry->second.Action) a->setVisible(c.Visible());
    return;
  }
  QWidget* w = entry->second.Widget;
  QLabel* label = entry->second.Label;
  if (p == TProp::TreeHeld) return HoldTree(w);
  if (all || p == TProp::Enabled) {
    SetWidgetEnabled(*w, c.Enabled());
    if (label) label->setEnabled(c.Enabled());
  }
  if (all || p == TProp::Visible) {
    if (c.Kind() == TControlKind::TabSheet) {
      if (auto* tabs = qobject_cast<QTabWidget*>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr))
        tabs->setTabVisible(tabs->indexOf(w), c.TabVisible() && c.Visible());
    } else if (!all || !c.Visible()) {
      SetWidgetVisible(*w, c.Visible());
      if (label) label->setVisible(c.Visible());
    }
    // The room of an absolute layout follows the controls it shows.
    if (!all && c.Parent() && c.Parent()->Layout() == TLayoutStyle::lsAbsolute) Layout(*c.Parent());
  }
  if (all || p == TProp::Hint) w->setToolTip(ToolTipText(c));
  if (all || p == TProp::Font) {
    w->setFont(ToQFont(c.Font()));
    if (label) label->setFont(ToQFont(c.Font()));
    ApplyTextColour(c, *w);
  }
  if ((all || p == TProp::Color) && c.Color() != clDefault && c.Color() != clNone) {
    QPalette pal = w->palette();
    const bool field = qobject_cast<QAbstractScrollArea*>(w) || qobject_cast<QLineEdit*>(w);
    pal.setColor(field ? QPalette::Base : QPalette::Window, ToQColor(c.Color()));
    // A combo box's edit field and drop-down list share its ground.
    if (qobject_cast<QComboBox*>(w)) pal.setColor(QPalette::Base, ToQColor(c.Color()));
    w->setPalette(pal);
    w->setAutoFillBackground(true);
  }
  if (all || p == TProp::Cursor) ApplyCursor(c, *w);
  if (p == TProp::Cursor) return;
  if (p == TProp::Repaint) {
    if (auto* area = qobject_cast<QAbstractScrollArea*>(w))
      area->viewport()->update();
    else
      w->update();
    return;
  }
  if (p == TProp::Focus) {
    w->setFocus();
    return;
  }
  if (p == TProp::Bounds) {
    ApplySize(c, w);
    if (c.Parent() && !c.HasFixedPosition()) Layout(*c.Parent());
    return;
  }
  if (all || (p == TProp::Caption && label)) {
    if (label) label->setText(Q(c.Label()));
  }
  ApplyText(c, w);
  if (all || p == TProp::Items || p == TProp::ItemIndex || p == TProp::Selection || p == TProp::Columns ||
      p == TProp::Image || p == TProp::Checked || p == TProp::Value || p == TProp::Range || p == TProp::ReadOnly ||
      p == TProp::Default || p == TProp::Action || p == TProp::Style)
    ApplyItems(c, w, all || p == TProp::Items || p == TProp::Columns || p == TProp::Image);
  if (all || p == TProp::Tree || (p == TProp::Selection && c.Kind() == TControlKind::TreeView)) ApplyTree(c, w);
  if (all || p == TProp::Cells || p == TProp::Columns || (p == TProp::Selection && c.Kind() == TControlKind::Grid))
    ApplyCells(c, w);
  if (all || p == TProp::ActivePage || p == TProp::Caption) ApplyPages(c, w);
  if (all || p == TProp::Scroll) ApplyScroll(c, w);
}

void TQtFormView::ApplyScroll(TControl& c, QWidget* w) {
  if (auto* t = qobject_cast<QTreeWidget*>(w); t && c.Kind() == TControlKind::ListView) {
    if (QTreeWidgetItem* top = t->topLevelItem(c.TopIndex())) t->scrollToItem(top, QAbstractItemView::PositionAtTop);
    return;
  }
  auto* l = qobject_cast<QListWidget*>(w);
  if (!l) return;
  if (c.OwnerDraw()) {
    // The owner-drawn rows are as wide as the horizontal extent; the range follows once the rows
    // are laid out again, which must not happen inside a paint.
    QTimer::singleShot(0, l, [l] { l->doItemsLayout(); });
  }
  if (c.ItemCount() > 0) l->scrollToItem(l->item(c.TopIndex()), QAbstractItemView::PositionAtTop);
}

void TQtFormView::ApplyText(TControl& c, QWidget* w) {
  const QString caption = Q(c.Caption());
  if (c.Kind() == TControlKind::HtmlView) {
    ShowHtmlFile(*w, c.Text());
  } else if (auto* l = qobject_cast<QLabel*>(w)) {
    if (c.Kind() == TControlKind::Image) {
      l->setPixmap(QPixmap::fromImage(ToQImage(c.Picture())));
      return;
    }
    l->setText(c.Caption().empty() ? Q(c.Text()) : caption);
    FitLabelHeight(c, *l);
    // Wrapped lines start at the top, as a paragraph does.
    const Qt::Alignment vertical = c.WordWrap() ? Qt::AlignTop : Qt::AlignVCenter;
    l->setAlignment(vertical | HorizontalOf(c.Alignment()));
  } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
    if (e->text() != Q(c.Text())) e->setText(Q(c.Text()));
    e->setReadOnly(c.ReadOnly());
    e->setAlignment(Qt::AlignVCenter | HorizontalOf(c.Alignment()));
  } else if (auto* m = qobject_cast<QPlainTextEdit*>(w)) {
    if (m->toPlainText() != Q(c.Text())) m->setPlainText(Q(c.Text()));
    m->setReadOnly(c.ReadOnly());
  } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
    g->setTitle(caption);
  } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
    b->setText(caption);
  } else if (auto* sb = qobject_cast<QStatusBar*>(w)) {
    if (c.ItemCount() == 0) sb->showMessage(c.Text().empty() ? caption : Q(c.Text()));
  }
}

void TQtFormView::ApplyItems(TControl& c, QWidget* w, bool all) {
  if (auto* b = qobject_cast<QAbstractButton*>(w)) {
    const bool checkable = c.Kind() == TControlKind::CheckBox || c.Kind() == TControlKind::RadioButton ||
                           c.ButtonStyle() == TToolButtonStyle::tbsCheck || c.GroupIndex() != 0;
    b->setCheckable(checkable);
    if (auto* box = qobject_cast<QCheckBox*>(b)) {
      box->setTristate(c.AllowGrayed() || c.State() == TCheckBoxState::cbGrayed);
      box->setCheckState(c.State() == TCheckBoxState::cbGrayed ? Qt::PartiallyChecked
                         : c.Checked()                         ? Qt::Checked
                                                               : Qt::Unchecked);
    } else if (checkable) {
      b->setChecked(c.Checked());
    }
    // Pushed in, as while held down (the desktop's pressed look of a box whose value is unknown).
    if (b->isDown() != c.Pushed()) b->setDown(c.Pushed());
    if (auto* pb = qobject_cast<QPushButton*>(w)) pb->setDefault(c.IsDefault());
    if (auto* tb = qobject_cast<QToolButton*>(w)) {
      TImageList* images = c.Parent() ? c.Parent()->Images() : nullptr;
      if (!images) images = c.Images();
      tb->setIcon(IconOf(images, c.ImageIndex()));
      tb->setToolButtonStyle(tb->icon().isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonIconOnly);
      if (c.DropDownMenu()) {
        auto it = FEntries.find(c.DropDownMenu());
        if (it != FEntries.end() && it->second.Menu) tb->setMenu(it->second.Menu);
      }
    }
    return;
  }
  if (auto* sp = qobject_cast<QDoubleSpinBox*>(w)) {
    sp->setDecimals(c.Decimals());
    sp->setRange(c.Max() > c.Min() ? c.Min() : -1e9, c.Max() > c.Min() ? c.Max() : 1e9);
    sp->setSingleStep(c.Increment());
    sp->setValue(c.Value());
    sp->setReadOnly(c.ReadOnly());
    sp->setAlignment(Qt::AlignVCenter | HorizontalOf(c.Alignment()));
    return;
  }
  if (auto* pb = qobject_cast<QProgressBar*>(w)) {
    pb->setRange(static_cast<int>(c.Min()), static_cast<int>(c.Max()));
    pb->setValue(static_cast<int>(c.Value()));
    return;
  }
  if (auto* sl = qobject_cast<QSlider*>(w)) {
    sl->setRange(static_cast<int>(c.Min()), static_cast<int>(c.Max()));
    sl->setValue(static_cast<int>(c.Value()));
    return;
  }
  if (auto* cb = qobject_cast<QComboBox*>(w)) {
    if (all) {
      cb->clear();
      for (const auto& item : c.Items()) cb->addItem(IconOf(c.Images(), item.ImageIndex), Q(item.Caption));
      if (c.Images()) cb->setIconSize(QSize(c.Images()->Width(), c.Images()->Height()));
    }
    cb->setCurrentIndex(c.ItemIndex());
    if (cb->isEditable() && cb->currentText() != Q(c.Text())) cb->setEditText(Q(c.Text()));
    return;
  }
  if (auto* l = qobject_cast<QListWidget*>(w)) {
    if (all || l->count() != c.ItemCount()) {
      l->clear();
      for (const auto& item : c.Items()) {
        auto* li = new QListWidgetItem(Q(item.Caption), l);
        li->setIcon(IconOf(c.Images(), item.ImageIndex));
        if (c.Kind() == TControlKind::CheckListBox) {
          li->setFlags(li->flags() | Qt::ItemIsUserCheckable);
          li->setCheckState(item.Checked ? Qt::Checked : Qt::Unchecked);
        }
      }
    }
    for (int i = 0; i < c.ItemCount(); ++i) {
      l->item(i)->setSelected(c.Item(i).Selected);
      if (c.Kind() == TControlKind::CheckListBox)
        l->item(i)->setCheckState(c.Item(i).Checked ? Qt::Checked : Qt::Unchecked);
    }
    if (c.ItemIndex() >= 0) l->setCurrentRow(c.ItemIndex(), QItemSelectionModel::NoUpdate);
    return;
  }
  if (auto* t = qobject_cast<QTreeWidget*>(w); t && c.Kind() == TControlKind::ListView) {
    if (all || t->topLevelItemCount() != c.ItemCount()) {
      t->clear();
      QStringList headers;
      for (const auto& col : c.ListColumns()) headers << Q(col.Caption);
      t->setColumnCount(std::max<int>(1, static_cast<int>(c.ListColumns().size())));
      t->setHeaderLabels(headers);
      t->setHeaderHidden(!c.ShowColumnHeaders());
      for (int i = 0; i < static_cast<int>(c.ListColumns().size()); ++i) t->setColumnWidth(i, c.ListColumns()[i].Width);
      for (const auto& item : c.Items()) {
        auto* ti = new QTreeWidgetItem(t);
        if (c.CheckBoxes()) ti->setFlags(ti->flags() | Qt::ItemIsUserCheckable);
        ti->setText(0, Q(item.Caption));
        ti->setIcon(0, IconOf(c.Images(), item.ImageIndex));
        for (std::size_t k = 0; k < item.SubItems.size(); ++k)
          ti->setText(static_cast<int>(k) + 1, Q(item.SubItems[k]));
      }
    } else {
      for (int i = 0; i < c.ItemCount(); ++i) {
        QTreeWidgetItem* ti = t->topLevelItem(i);
        const TItem& item = c.Item(i);
        ti->setText(0, Q(item.Caption));
        for (std::size_t k = 0; k < item.SubItems.size(); ++k)
          ti->setText(static_cast<int>(k) + 1, Q(item.SubItems[k]));
      }
    }
    if (c.CheckBoxes())
      for (int i = 0; i < c.ItemCount(); ++i)
        t->topLevelItem(i)->setCheckState(0, c.Item(i).Checked ? Qt::Checked : Qt::Unchecked);
    AlignColumns(c, *t);
    for (int i = 0; i < c.ItemCount(); ++i) t->topLevelItem(i)->setSelected(c.Item(i).Selected);
    if (c.ItemIndex() >= 0) t->setCurrentItem(t->topLevelItem(c.ItemIndex()), 0, QItemSelectionModel::NoUpdate);
    t->viewport()->update();
    return;
  }
  if (auto* g = qobject_cast<QGroupBox*>(w); g && c.Kind() == TControlKind::RadioGroup) {
    if (all) {
      for (auto* old : g->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly)) delete old;
      delete g->layout();
      auto* grid = new QGridLayout(g);
      const int columns = std::max(1, c.Columns());
      const int rows = (c.ItemCount() + columns - 1) / columns;
      for (int i = 0; i < c.ItemCount(); ++i) {
        auto* rb = new QRadioButton(Q(c.Item(i).Caption), g);
        grid->addWidget(rb, i % std::max(1, rows), i / std::max(1, rows));
        connect(rb, &QRadioButton::clicked, this, [this, &c, i] {
          if (!FUpdating) c.InputItemIndex(i);
        });
      }
    }
    const auto buttons = g->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
    for (int i = 0; i < buttons.size(); ++i) buttons[i]->setChecked(i == c.ItemIndex());
    return;
  }
  if (auto* bar = qobject_cast<QTabBar*>(w)) {
    if (all) {
      while (bar->count() > 0) bar->removeTab(0);
      for (const auto& item : c.Items()) bar->addTab(Q(item.Caption));
    }
    bar->setCurrentIndex(c.ActivePageIndex());
    return;
  }
  if (auto* sb = qobject_cast<QStatusBar*>(w); sb && all && c.ItemCount() > 0) {
    for (auto* old : sb->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) delete old;
    for (int i = 0; i < c.ItemCount(); ++i) {
      auto* panel = new QLabel(Q(c.Item(i).Caption), sb);
      if (c.Item(i).Width > 0 && i + 1 < c.ItemCount()) panel->setFixedWidth(c.Item(i).Width);
      sb->addWidget(panel, i + 1 == c.ItemCount() ? 1 : 0);
    }
  }
}

void TQtFormView::ApplyTree(TControl& c, QWidget* w) {
  auto* t = qobject_cast<QTreeWidget*>(w);
  if (!t || c.Kind() != TControlKind::TreeView) return;
  t->clear();
  t->setSelectionMode(c.MultiSelect() ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
  t->setIconSize(NodeIconSize(c));
  QTreeWidgetItem* selected = nullptr;
  FillNodes(nullptr, t, c.Root(), c, c.Selected(), selected);
  if (selected) t->setCurrentItem(selected);
  if (c.MultiSelect())
    for (QTreeWidgetItemIterator it(t); *it; ++it)
      if (TTreeNode* n = NodeOf(*it); n && n->Selected) (*it)->setSelected(true);
}

void TQtFormView::HoldTree(QWidget* w) {
  // Its items point at nodes that may go before the tree is shown again.
  if (auto* t = qobject_cast<QTreeWidget*>(w)) t->clear();
}

void TQtFormView::ApplyCells(TControl& c, QWidget* w) {
  auto* t = qobject_cast<QTableWidget*>(w);
  if (!t) return;
  const bool inspector = c.Kind() == TControlKind::Inspector;
  t->setRowCount(c.RowCount());
  t->setColumnCount(c.ColCount());
  if (c.DefaultRowHeight() > 0) t->verticalHeader()->setDefaultSectionSize(c.DefaultRowHeight());
  for (int col = 0; col < c.ColCount() && !inspector; ++col) t->setColumnWidth(col, c.ColWidth(col));
  if (inspector && c.ColWidth(0) > 0) t->setColumnWidth(0, c.ColWidth(0));
  for (int row = 0; row < c.RowCount(); ++row)
    for (int col = 0; col < c.ColCount(); ++col) {
      auto* item = t->item(row, col);
      if (!item) {
        item = new QTableWidgetItem();
        t->setItem(row, col, item);
      }
      Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
      bool fixed = col < c.FixedCols() || row < c.FixedRows();
      if (inspector) {
        const auto& r = c.InspectorRows()[static_cast<std::size_t>(row)];
        fixed = col == 0;
        if (col == 1 && r.IsCheckBox) {
          flags |= Qt::ItemIsUserCheckable;
          item->setCheckState(c.Cell(1, row) == "True" ? Qt::Checked : Qt::Unchecked);
          item->setFlags(flags);
          item->setText({});
          continue;
        }
        if (col == 1 && !r.ReadOnly && !c.ReadOnly()) flags |= Qt::ItemIsEditable;
        if (col == 1 && r.HasButton) item->setToolTip(QStringLiteral("..."));
      } else if (!fixed && !c.ReadOnly()) {
        flags |= Qt::ItemIsEditable;
      }
      item->setFlags(flags);
      item->setText(Q(c.Cell(col, row)));
      if (fixed) item->setBackground(ToQColor(clBtnFace));
    }
  if (c.Row() < c.RowCount() && c.Col() < c.ColCount()) t->setCurrentCell(c.Row(), c.Col());
}

void TQtFormView::ApplyPages(TControl& c, QWidget* w) {
  // A tab control's chosen tab, when the program chooses it.
  if (auto* bar = qobject_cast<QTabBar*>(w)) {
    if (bar->currentIndex() != c.ActivePageIndex()) bar->setCurrentIndex(c.ActivePageIndex());
    return;
  }
  auto* tabs = qobject_cast<QTabWidget*>(w);
  if (tabs) {
    tabs->tabBar()->setVisible(c.TabsVisible());
    if (!c.TabsVisible()) tabs->setDocumentMode(true);
    for (int i = 0; i < c.PageCount() && i < tabs->count(); ++i) {
      TControl& page = c.Page(i);
      tabs->setTabText(i, Q(page.Caption()));
      tabs->setTabEnabled(i, page.Enabled());
      tabs->setTabVisible(i, page.TabVisible() && page.Visible());
    }
    if (c.ActivePageIndex() >= 0 && c.ActivePageIndex() < tabs->count()) tabs->setCurrentIndex(c.ActivePageIndex());
    return;
  }
  if (c.Kind() == TControlKind::TabSheet && c.Parent())
    if (auto* parentTabs = qobject_cast<QTabWidget*>(WidgetOf(*c.Parent()))) {
      const int i = parentTabs->indexOf(w);
      if (i >= 0) {
        parentTabs->setTabText(i, Q(c.Caption()));
        parentTabs->setTabEnabled(i, c.Enabled());
      }
    }
}

}  // namespace gui::qt

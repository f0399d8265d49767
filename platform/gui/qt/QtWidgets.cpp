#include "QtWidgets.h"

#include <QAction>
#include <QToolBar>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QRegion>
#include <QStylePainter>
#include <QWheelEvent>

#include <algorithm>
#include <array>
#include <utility>

#include "QtCanvas.h"
#include "gui/Actions.h"
#include "gui/Dialogs.h"

namespace gui::qt {
namespace {

constexpr std::array<std::pair<int, int>, 22> kKeys{{
    {Qt::Key_Backspace, VK_BACK}, {Qt::Key_Tab, VK_TAB},       {Qt::Key_Return, VK_RETURN},
    {Qt::Key_Enter, VK_RETURN},   {Qt::Key_Shift, VK_SHIFT},   {Qt::Key_Control, VK_CONTROL},
    {Qt::Key_Alt, VK_MENU},       {Qt::Key_Escape, VK_ESCAPE}, {Qt::Key_Space, VK_SPACE},
    {Qt::Key_PageUp, VK_PRIOR},   {Qt::Key_PageDown, VK_NEXT}, {Qt::Key_End, VK_END},
    {Qt::Key_Home, VK_HOME},      {Qt::Key_Left, VK_LEFT},     {Qt::Key_Up, VK_UP},
    {Qt::Key_Right, VK_RIGHT},    {Qt::Key_Down, VK_DOWN},     {Qt::Key_Insert, VK_INSERT},
    {Qt::Key_Delete, VK_DELETE},  {Qt::Key_Backtab, VK_TAB},   {Qt::Key_Clear, 12},
    {Qt::Key_Pause, 19},
}};

TMouseButton ButtonOf(Qt::MouseButton b) {
  if (b == Qt::RightButton) return TMouseButton::mbRight;
  if (b == Qt::MiddleButton) return TMouseButton::mbMiddle;
  return TMouseButton::mbLeft;
}

}  // namespace

int VirtualKey(int qtKey) {
  if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)) return qtKey;
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return VK_F1 + (qtKey - Qt::Key_F1);
  for (const auto& [q, vk] : kKeys)
    if (q == qtKey) return vk;
  return 0;
}

int QtKey(int vk) {
  if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')) return vk;
  if (vk >= VK_F1 && vk < VK_F1 + 24) return Qt::Key_F1 + (vk - VK_F1);
  for (const auto& [q, v] : kKeys)
    if (v == vk) return q;
  return 0;
}

TShiftState ShiftOf(Qt::KeyboardModifiers m, Qt::MouseButtons b) {
  TShiftState s = 0;
  if (m & Qt::ShiftModifier) s |= ssShift;
  if (m & Qt::ControlModifier) s |= ssCtrl;
  if (m & Qt::AltModifier) s |= ssAlt;
  if (b & Qt::LeftButton) s |= ssLeft;
  if (b & Qt::RightButton) s |= ssRight;
  if (b & Qt::MiddleButton) s |= ssMiddle;
  return s;
}

QKeySequence KeySequenceOf(int sc) {
  const int key = QtKey(sc & 0xFF);
  if (!key) return {};
  int mods = 0;
  if (sc & scShift) mods |= Qt::SHIFT;
  if (sc & scCtrl) mods |= Qt::CTRL;
  if (sc & scAlt) mods |= Qt::ALT;
  return QKeySequence(key | mods);
}

std::string ShortCutText(int sc) { return KeySequenceOf(sc).toString().toStdString(); }

bool HandleKey(TControl& target, QKeyEvent& e) {
  const int vk = VirtualKey(e.key());
  const TShiftState shift = ShiftOf(e.modifiers());
  bool used = false;
  if (vk != 0) used = target.InputKeyDown(vk, shift);
  if (used) return true;
  const QString text = e.text();
  if (!text.isEmpty() && !(e.modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
    char32_t ch = text.toUcs4().value(0);
    target.InputKeyPress(ch);
    if (ch == 0) return true;
  }
  return false;
}

void FitLabelHeight(const TControl& c, QLabel& label) {
  label.setWordWrap(c.WordWrap());
  if (c.HasFixedHeight()) return;
  const bool fit = c.WordWrap() && c.HasFixedWidth() && c.Width() > 0;
  label.setMinimumHeight(fit ? std::max(0, label.heightForWidth(c.Width())) : 0);  // -1 before it has text
}

void HandleExceptionAfterPaint() {
  // One box at a time: the painting that failed is asked for again and again meanwhile.
  static bool pending = false;
  if (pending) return;
  pending = true;
  QMetaObject::invokeMethod(
      QCoreApplication::instance(),
      [error = std::current_exception()] {
        HandleException(error);
        pending = false;
      },
      Qt::QueuedConnection);
}

QCursor ToQCursor(TCursor cursor) {
  switch (cursor) {
    case crNone: return Qt::BlankCursor;
    case crCross: return Qt::CrossCursor;
    case crIBeam: return Qt::IBeamCursor;
    case crHourGlass: return Qt::WaitCursor;
    case crHandPoint: return Qt::PointingHandCursor;
    case crSizeAll: return Qt::SizeAllCursor;
    case crOpenHand: return Qt::OpenHandCursor;
    default: break;
  }
  const TCursorShape* shape = CustomCursor(cursor);
  if (!shape) return Qt::ArrowCursor;
  QImage image = ToQImage(shape->Color);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if ((shape->Mask.At(x, y) & 0xFFFFFF) == 0xFFFFFF) image.setPixel(x, y, 0);
  return QCursor(QPixmap::fromImage(image), shape->HotSpot.X, shape->HotSpot.Y);
}

void ApplyCursor(const TControl& c, QWidget& w) {
  if (c.Cursor() == crDefault)
    w.unsetCursor();
  else
    w.setCursor(ToQCursor(c.Cursor()));
}

// ---------------------------------------------------------------- paint box

TQtPaintBox::TQtPaintBox(TControl& control, QWidget* parent) : QWidget(parent), FControl(control) {
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_OpaquePaintEvent, false);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void TQtPaintBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  TQtCanvas canvas(p, {0, 0, width(), height()});
  canvas.Font = FControl.Font();
  try {
    FControl.PaintTo(canvas);
  } catch (...) {
    HandleExceptionAfterPaint();
  }
}

void TQtPaintBox::mousePressEvent(QMouseEvent* e) {
  if (TForm* f = FControl.Form(); f && f->PreviewMouseDown(FControl, ButtonOf(e->button()))) {
    FSwallowRelease = true;
    return;
  }
  setFocus();
  const QPoint p = e->position().toPoint();
  FControl.InputMouseDown(ButtonOf(e->button()), ShiftOf(e->modifiers(), e->buttons()), p.x(), p.y());
}

void TQtPaintBox::mouseReleaseEvent(QMouseEvent* e) {
  if (std::exchange(FSwallowRelease, false)) return;
  const QPoint p = e->position().toPoint();
  FControl.InputMouseUp(ButtonOf(e->button()), ShiftOf(e->modifiers(), e->buttons()), p.x(), p.y());
  if (e->button() == Qt::LeftButton && rect().contains(p)) FControl.InputClick();
}

// Qt reports the second press of a double click as this event (after the
// first press and release): it is a press marked ssDouble, and for the left
// button the control's double click too.
void TQtPaintBox::mouseDoubleClickEvent(QMouseEvent* e) {
  setFocus();
  const QPoint p = e->position().toPoint();
  FControl.InputMouseDown(ButtonOf(e->button()), ShiftOf(e->modifiers(), e->buttons()) | ssDouble, p.x(), p.y());
  if (e->button() == Qt::LeftButton) FControl.InputDblClick();
}

void TQtPaintBox::mouseMoveEvent(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  FControl.InputMouseMove(ShiftOf(e->modifiers(), e->buttons()), p.x(), p.y());
}

void TQtPaintBox::enterEvent(QEnterEvent*) { FControl.InputMouseEnter(); }

void TQtPaintBox::leaveEvent(QEvent*) { FControl.InputMouseLeave(); }

void TQtPaintBox::wheelEvent(QWheelEvent* e) {
  const QPoint p = e->position().toPoint();
  if (FControl.InputMouseWheel(ShiftOf(e->modifiers(), e->buttons()), e->angleDelta().y(), {p.x(), p.y()}))
    e->accept();
  else
    e->ignore();
}

void TQtPaintBox::keyPressEvent(QKeyEvent* e) {
  // The key is the runtime's once handed over (the form's preview included) and stays accepted:
  // passed up, the panels and the window around the area would hand it to the form again.
  HandleKey(FControl, *e);
  e->accept();
}

void TQtPaintBox::keyReleaseEvent(QKeyEvent* e) {
  if (const int vk = VirtualKey(e->key())) FControl.InputKeyUp(vk, ShiftOf(e->modifiers()));
}

void TQtPaintBox::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  FControl.InputResized(width(), height());
}

// ---------------------------------------------------------------- owner drawing

void TQtComboBox::showPopup() {
  // The control's handler may fill the list; the view takes the new items over at once.
  FControl.InputDropDown();
  QComboBox::showPopup();
}

QString ToolTipText(const TControl& c) {
  const QString text = QString::fromStdString(c.ShortHint());
  if (c.HintTitle().empty() || text.isEmpty()) return text;
  QString body = text.toHtmlEscaped();
  body.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
  return QStringLiteral("<b>%1</b><br>%2").arg(QString::fromStdString(c.HintTitle()).toHtmlEscaped(), body);
}

QRegion RegionOf(const TWindowRegion& region) {
  QRegion out;
  for (const auto& r : region.RoundRects) {
    QPainterPath path;
    path.addRoundedRect(QRectF(r.Rect.Left, r.Rect.Top, r.Rect.Width(), r.Rect.Height()), r.EllipseWidth / 2.0,
                        r.EllipseHeight / 2.0);
    out += QRegion(path.toFillPolygon().toPolygon());
  }
  for (const auto& points : region.Polygons) {
    QPolygon polygon;
    for (const TPoint& p : points) polygon << QPoint(p.X, p.Y);
    out += QRegion(polygon);
  }
  return out;
}

TQtOwnerDrawCombo::TQtOwnerDrawCombo(TControl& control, QWidget* parent) : TQtComboBox(control, parent) {
  setItemDelegate(new TQtOwnerDrawDelegate(control, this));
}

void TQtOwnerDrawCombo::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionComboBox option;
  initStyleOption(&option);
  option.currentText.clear();
  option.currentIcon = QIcon();
  painter.drawComplexControl(QStyle::CC_ComboBox, option);
  const int index = FControl.ItemIndex();
  if (!FControl.OnDrawItem || index < 0 || index >= FControl.ItemCount()) return;
  const QRect r = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
  const TRect rect{r.left(), r.top(), r.right() + 1, r.bottom() + 1};
  TQtCanvas canvas(painter, rect);
  canvas.Font = FControl.Font();
  canvas.Brush.Color = clWindow;
  canvas.Font.Color = clWindowText;
  try {
    FControl.OnDrawItem(FControl, index, canvas, rect, false);
  } catch (...) {
    HandleExceptionAfterPaint();
  }
}

namespace {

bool IsListBox(const TControl& c) {
  return c.Kind() == TControlKind::ListBox || c.Kind() == TControlKind::CheckListBox;
}

// The focus rectangle inside an item, in the colour of the item's text.
void DrawItemFocus(QPainter& painter, const QRect& r, bool selected) {
  painter.save();
  TQtCanvas canvas(painter, {r.left(), r.top(), r.right() + 1, r.bottom() + 1});
  canvas.Font.Color = selected ? clHighlightText : clWindowText;
  canvas.DrawFocusRect({r.left(), r.top(), r.right() + 1, r.bottom() + 1});
  painter.restore();
}

}  // namespace

TQtListBox::TQtListBox(TControl& control, QWidget* parent) : QListWidget(parent), FControl(control) {
  setItemDelegate(new TQtOwnerDrawDelegate(control, this));
}

void TQtListBox::paintEvent(QPaintEvent* e) {
  QListWidget::paintEvent(e);
  if (count() != 0 || !hasFocus()) return;
  QPainter painter(viewport());
  const int height = FControl.ItemHeight() > 0 ? FControl.ItemHeight() : fontMetrics().height() + 2;
  DrawItemFocus(painter, QRect(0, 0, viewport()->width(), height), false);
}

TQtOwnerDrawDelegate::TQtOwnerDrawDelegate(TControl& control, QObject* parent)
    : QStyledItemDelegate(parent), FControl(control) {}

void TQtOwnerDrawDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
  const bool cell = FControl.Kind() == TControlKind::ListView;
  const bool owner =
      cell ? static_cast<bool>(FControl.OnDrawCell) && index.column() > 0 : static_cast<bool>(FControl.OnDrawItem);
  const bool selected = option.state & QStyle::State_Selected;
  const bool listBox = IsListBox(FControl);
  const bool focus = listBox && (option.state & QStyle::State_HasFocus);
  if (!owner) {
    // The style's own focus frame shows only after keyboard moves, if at all: a list box draws its own.
    QStyleOptionViewItem plain(option);
    if (listBox) plain.state &= ~QStyle::State_HasFocus;
    QStyledItemDelegate::paint(painter, plain, index);
    if (focus) DrawItemFocus(*painter, option.rect, selected);
    return;
  }
  const QRect r = option.rect;
  painter->save();
  TQtCanvas canvas(*painter, {r.left(), r.top(), r.right() + 1, r.bottom() + 1});
  canvas.Font = FControl.Font();
  canvas.Brush.Color = selected && !cell ? clHighlight : clWindow;
  canvas.Font.Color = selected && !cell ? clHighlightText : clWindowText;
  const TRect rect{r.left(), r.top(), r.right() + 1, r.bottom() + 1};
  try {
    if (cell)
      FControl.OnDrawCell(FControl, index.column(), index.row(), canvas, rect, selected);
    else
      FControl.OnDrawItem(FControl, index.row(), canvas, rect, selected);
  } catch (...) {
    HandleExceptionAfterPaint();
  }
  painter->restore();
  if (focus) DrawItemFocus(*painter, r, selected);
}

QSize TQtOwnerDrawDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QSize s = QStyledItemDelegate::sizeHint(option, index);
  if (FControl.ItemHeight() > 0) s.setHeight(FControl.ItemHeight());
  if (FControl.HorizontalExtent() > s.width()) s.setWidth(FControl.HorizontalExtent());
  return s;
}

QAction* BarActionOf(QWidget& w) {
  if (auto* bar = qobject_cast<QToolBar*>(w.parentWidget()))
    for (QAction* a : bar->actions())
      if (bar->widgetForAction(a) == &w) return a;
  return nullptr;
}

void SetWidgetVisible(QWidget& w, bool visible) {
  if (QAction* a = BarActionOf(w))
    a->setVisible(visible);
  else
    w.setVisible(visible);
}

void SetWidgetEnabled(QWidget& w, bool enabled) {
  // The bar's action passes its own state on to the widget whenever it changes.
  if (QAction* a = BarActionOf(w)) a->setEnabled(enabled);
  w.setEnabled(enabled);
}

}  // namespace gui::qt

#pragma once
// Widgets and helpers of the Qt back-end that the view builds on.
#include <QComboBox>
#include <QCursor>
#include <QKeySequence>
#include <QListWidget>
#include <QStyledItemDelegate>
#include <QWidget>

#include "gui/Forms.h"

class QAction;
class QKeyEvent;
class QLabel;

namespace gui::qt {

// Virtual key of a Qt key (0 when it has none) and the reverse.
int VirtualKey(int qtKey);
int QtKey(int virtualKey);
TShiftState ShiftOf(Qt::KeyboardModifiers m, Qt::MouseButtons b = Qt::NoButton);
QKeySequence KeySequenceOf(int shortCut);
// The Qt pointer of a shape; a custom shape not registered is the arrow.
QCursor ToQCursor(TCursor cursor);
// A widget shows the pointer shape of its control.
void ApplyCursor(const TControl& c, QWidget& w);
std::string ShortCutText(int shortCut);
// Gives a key press to the control (or the form) as key down and key press;
// true when the runtime used it and Qt must not.
bool HandleKey(TControl& target, QKeyEvent& e);
// Word wrap of a label; a wrapped label of a given width is made as high as
// its lines (a layout would give it only the height of its usual size).
void FitLabelHeight(const TControl& c, QLabel& label);
// Shows or hides, enables or disables a widget; one on a tool bar also through the bar's action
// for it, as the bar decides which of its widgets show and gives them the action's state.
void SetWidgetVisible(QWidget& w, bool visible);
// The tool bar's action of a widget on a tool bar, else null.
QAction* BarActionOf(QWidget& w);
void SetWidgetEnabled(QWidget& w, bool enabled);
// The HTML view: a read-only rich-text browser that follows links inside local pages only;
// ShowHtmlFile loads a file into it (an empty name clears it).
QWidget* CreateHtmlView(QWidget* parent);
void ShowHtmlFile(QWidget& view, const std::string& fileName);
// Painting cannot stop for a message box: what a paint handler threw is shown
// once the painting is over (call it in a catch block).
void HandleExceptionAfterPaint();

// The canvas control: paints through the control's OnPaint and reports mouse,
// wheel and key events.
class TQtPaintBox : public QWidget {
 public:
  TQtPaintBox(TControl& control, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void enterEvent(QEnterEvent* e) override;
  void leaveEvent(QEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  QSize sizeHint() const override { return {200, 150}; }

 private:
  TControl& FControl;
  bool FSwallowRelease = false;  // the form's preview took the press: the release goes too
};

// A combo box that tells its control before its list drops down (the control may fill it then).
class TQtComboBox : public QComboBox {
 public:
  TQtComboBox(TControl& control, QWidget* parent) : QComboBox(parent), FControl(control) {}
  void showPopup() override;

 protected:
  TControl& FControl;
};

// A combo box whose items the control draws through OnDrawItem, in the drop-down list and in
// the box itself.
class TQtOwnerDrawCombo : public TQtComboBox {
 public:
  TQtOwnerDrawCombo(TControl& control, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* e) override;
};

// A tool tip's text as the tip shows it: the title in bold above the text when there is one.
QString ToolTipText(const TControl& c);
// The Qt shape of a window region (empty when the window is rectangular).
QRegion RegionOf(const TWindowRegion& region);

// A list box. The item with the focus shows the focus rectangle whenever the list has the focus (the
// item delegate draws it, as lists usually show it); an empty list shows it where its first item
// would be.
class TQtListBox : public QListWidget {
 public:
  TQtListBox(TControl& control, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  TControl& FControl;
};

// Owner drawing of list-box and combo-box items and list-view cells through OnDrawItem and OnDrawCell;
// in list boxes also the focus rectangle of the item with the focus.
class TQtOwnerDrawDelegate : public QStyledItemDelegate {
 public:
  TQtOwnerDrawDelegate(TControl& control, QObject* parent);
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  TControl& FControl;
};

}  // namespace gui::qt

#pragma once
// The Qt view of a form (internal to the Qt back-end): one widget per control,
// laid out from the declaration, kept in step with the runtime's state, and
// reporting what the user does through the controls' Input* operations.
#include <QDialog>
#include <QPointer>

#include <memory>
#include <optional>
#include <unordered_map>

#include "gui/Backend.h"
#include "gui/Forms.h"

class QAction;
class QBoxLayout;
class QLabel;
class QMenu;
class QMenuBar;

namespace gui::qt {

class TQtFormView;

// The top-level window of a form.
class TQtWindow : public QDialog {
 public:
  TQtWindow(TQtFormView& view, TForm& form);
  void SetClosingFromRuntime(bool b) { FFromRuntime = b; }

 protected:
  void closeEvent(QCloseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void changeEvent(QEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void moveEvent(QMoveEvent* e) override;
  void reject() override;
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dropEvent(QDropEvent* e) override;

 private:
  void RememberBounds();
  TQtFormView& FView;
  TForm& FForm;
  bool FFromRuntime = false;
};

class TQtFormView final : public IFormView, public QObject {
 public:
  explicit TQtFormView(TForm& form);
  ~TQtFormView() override;

  void Changed(TControl& c, TProp p) override;
  void Added(TControl& c) override;
  void Removing(TControl& c) override;
  void ShowWindow(bool visible) override;
  void ExecModal() override;
  void EndModal() override;
  std::optional<TRect> ClientRect(const TControl& c) override;
  std::optional<TPoint> ClientToScreen(const TControl& c, TPoint p) override;
  void Popup(TControl& menu, TPoint screen) override;
  void Dock(TControl* target) override;

  TQtWindow& Window();
  void EnsureBuilt();
  QWidget* WidgetOf(const TControl& c) const;
  TControl* ControlOf(const QObject* o) const;
  bool Updating() const { return FUpdating; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct TEntry {
    QPointer<QWidget> Widget;
    QPointer<QLabel> Label;    // the label of a row, made from TControl::Label
    QPointer<QAction> Action;  // menu items and tool-bar separators
    QPointer<QMenu> Menu;      // menu items with children, popup menus
  };

  QWidget* Create(TControl& c, QWidget* parent);
  QWidget* CreateWidget(TControl& c, QWidget* parent);
  void CreateChildren(TControl& c, QWidget* host);
  void Connect(TControl& c, QWidget* w);
  void Watch(TControl& c, QWidget* w);
  void Layout(TControl& container);
  void LayoutFlow(TControl& container, QWidget* host, const std::vector<TControl*>& flow, QBoxLayout* into);
  void ApplySize(TControl& c, QWidget* w);
  void Apply(TControl& c, TProp p, bool all);
  void ApplyText(TControl& c, QWidget* w);
  void ApplyItems(TControl& c, QWidget* w, bool all);
  void ApplyTree(TControl& c, QWidget* w);
  static void HoldTree(QWidget* w);
  void ApplyCells(TControl& c, QWidget* w);
  void ApplyPages(TControl& c, QWidget* w);
  void ApplyScroll(TControl& c, QWidget* w);
  void ApplyWindow();
  // Stay-on-top and the window's shape.
  void ApplyWindowStyle();
  void ApplyTabOrder();
  void BuildMenuBar(TControl& menu);
  QMenu* BuildMenu(TControl& menu, QWidget* parent);
  void FillMenu(TControl& menu, QMenu* into);
  void ApplyMenuItem(TControl& item);
  void WatchHover(TControl& item, QAction* action);
  void Forget(TControl& c);
  void ApplyDock();
  TControl* MenuOwner(TControl& c);

  TForm& FForm;
  std::unique_ptr<TQtWindow> FWindow;
  std::unordered_map<const TControl*, TEntry> FEntries;
  std::unordered_map<const QObject*, TControl*> FByObject;
  QMenuBar* FMenuBar = nullptr;
  QPointer<QWidget> FDockedIn;  // the host's widget the window stands in for
  bool FDockedInShown = false;  // beside a splitter: shown before the window took its place
  bool FBuilt = false;
  bool FUpdating = false;
  bool FInExec = false;
  TControl* FPressedTree = nullptr;  // a tree view under a pressed mouse button
  bool FSwallowRelease = false;      // the form's preview took the press: the release goes too
  int FDragFrom = -1;
  QPoint FDragStart;
};

}  // namespace gui::qt

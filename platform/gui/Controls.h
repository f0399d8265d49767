#pragma once
// The form runtime's controls. A form is a tree of controls that form logic
// declares in its constructor (kind, name or numeric id, caption, label, the few
// fixed sizes it gives) and then talks to only through this interface: values,
// items, check and enable state, visibility, focus and events. The runtime holds
// all state; a back-end view (Qt widgets, or nothing in the headless driver)
// mirrors it and reports what the user did through the Input* operations, which
// act exactly as the user's action would.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "Cursors.h"
#include "gui/canvas/Canvas.h"

namespace gui {

class TForm;
class TControl;
class TAction;
class TImageList;

enum class TControlKind : std::uint8_t {
  Form,
  Label,     // static text
  Edit,      // one-line edit; ReadOnly, NumbersOnly (real numbers) and PasswordChar variants
  Memo,      // multi-line edit
  SpinEdit,  // integer or real value with Min, Max, Increment
  CheckBox,
  RadioButton,
  RadioGroup,  // a group box of radio buttons made from Items
  ComboBox,    // Style: drop-down list or drop-down with edit
  ListBox,     // MultiSelect, OwnerDraw
  CheckListBox,
  ListView,  // report style: Columns, Items with SubItems and images
  TreeView,
  Grid,         // ColCount x RowCount cells, fixed rows and columns
  Inspector,    // two-column property grid: name, value (check boxes and buttons per row)
  PageControl,  // children are TabSheets
  TabSheet,
  TabControl,  // tabs from Items, no pages
  Button,
  SpeedButton,  // flat button; GroupIndex makes it stay down
  GroupBox,
  Panel,
  ButtonRow,  // a row of buttons at the bottom right of its parent
  Splitter,
  ToolBar,     // children are ToolButtons
  ToolButton,  // Style: button, check, drop-down, separator
  MainMenu,    // children are MenuItems
  PopupMenu,
  MenuItem,
  StatusBar,  // Items are the panels; SimpleText when there are none
  ProgressBar,
  TrackBar,
  PaintBox,  // the canvas control: OnPaint, mouse, wheel and key events
  Image,
  DateTimePicker,
  HtmlView,  // a read-only HTML page shown from a file (HtmlView.h); Text holds the file's name
};

std::string_view ControlKindName(TControlKind k);

enum class TAlign : std::uint8_t { alNone, alTop, alBottom, alLeft, alRight, alClient };
enum class TAlignment : std::uint8_t { taLeftJustify, taRightJustify, taCenter };
enum class TComboStyle : std::uint8_t { csDropDown, csDropDownList, csSimple };
enum class TToolButtonStyle : std::uint8_t { tbsButton, tbsCheck, tbsDropDown, tbsSeparator, tbsDivider };
enum class TViewStyle : std::uint8_t { vsReport, vsList, vsIcon, vsSmallIcon };
enum class TSortType : std::uint8_t { stNone, stText, stData, stBoth };
// A check box's state; cbGrayed is the third ("indeterminate") state of a box that allows it.
enum class TCheckBoxState : std::uint8_t { cbUnchecked, cbChecked, cbGrayed };
// How a form arranges children that have no fixed position.
enum class TLayoutStyle : std::uint8_t {
  lsRows,        // one control per row; a control with a Label gets it on its left
  lsHorizontal,  // side by side
  lsGrid,        // GridColumns columns, filled row by row
  lsAbsolute,    // every child at its Left/Top/Width/Height
};

// Modal results (also the answers of message boxes).
inline constexpr int mrNone = 0;
inline constexpr int mrOk = 1;
inline constexpr int mrCancel = 2;
inline constexpr int mrAbort = 3;
inline constexpr int mrRetry = 4;
inline constexpr int mrIgnore = 5;
inline constexpr int mrYes = 6;
inline constexpr int mrNo = 7;
inline constexpr int mrClose = 8;
inline constexpr int mrHelp = 9;
inline constexpr int mrTryAgain = 10;
inline constexpr int mrContinue = 11;
inline constexpr int mrAll = 12;
inline constexpr int mrNoToAll = 13;
inline constexpr int mrYesToAll = 14;

// Shift state bits of key and mouse events.
using TShiftState = std::uint16_t;
inline constexpr TShiftState ssShift = 1;
inline constexpr TShiftState ssAlt = 2;
inline constexpr TShiftState ssCtrl = 4;
inline constexpr TShiftState ssLeft = 8;
inline constexpr TShiftState ssRight = 16;
inline constexpr TShiftState ssMiddle = 32;
inline constexpr TShiftState ssDouble = 64;
enum class TMouseButton : std::uint8_t { mbLeft, mbRight, mbMiddle };

// Virtual key codes as the desktop platform numbers them.
inline constexpr int VK_BACK = 8;
inline constexpr int VK_TAB = 9;
inline constexpr int VK_RETURN = 13;
inline constexpr int VK_SHIFT = 16;
inline constexpr int VK_CONTROL = 17;
inline constexpr int VK_MENU = 18;
inline constexpr int VK_ESCAPE = 27;
inline constexpr int VK_SPACE = 32;
inline constexpr int VK_PRIOR = 33;
inline constexpr int VK_NEXT = 34;
inline constexpr int VK_END = 35;
inline constexpr int VK_HOME = 36;
inline constexpr int VK_LEFT = 37;
inline constexpr int VK_UP = 38;
inline constexpr int VK_RIGHT = 39;
inline constexpr int VK_DOWN = 40;
inline constexpr int VK_INSERT = 45;
inline constexpr int VK_DELETE = 46;
inline constexpr int VK_F1 = 112;
inline constexpr int VK_F2 = 113;
inline constexpr int VK_F3 = 114;
inline constexpr int VK_F4 = 115;
inline constexpr int VK_F5 = 116;
inline constexpr int VK_F6 = 117;
inline constexpr int VK_F7 = 118;
inline constexpr int VK_F8 = 119;
inline constexpr int VK_F9 = 120;
inline constexpr int VK_F10 = 121;
inline constexpr int VK_F11 = 122;
inline constexpr int VK_F12 = 123;

// Raised when form logic asks for a control that the form does not have.
class EControlNotFound : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One entry of a list-like control (list box, combo box, check list, radio
// group, tabs, status bar panels, list view rows).
struct TItem {
  std::string Caption;
  std::vector<std::string> SubItems;  // list view columns 1..n
  void* Data = nullptr;               // the object the form logic keeps with the entry
  int ImageIndex = -1;
  int StateIndex = -1;
  int Width = 0;  // status bar panel width
  bool Checked = false;
  bool Selected = false;
  bool Enabled = true;
};

struct TListColumn {
  std::string Caption;
  int Width = 50;
  TAlignment Alignment = TAlignment::taLeftJustify;
};

class TTreeNode {
 public:
  TTreeNode() = default;
  TTreeNode(const TTreeNode&) = delete;
  TTreeNode& operator=(const TTreeNode&) = delete;
  std::string Text;
  void* Data = nullptr;
  int ImageIndex = -1;
  int SelectedIndex = -1;
  int StateIndex = -1;
  bool Expanded = false;
  bool Selected = false;  // one of the selected nodes (the tree's Selected() is the focused one)
  // Drawn in the highlight colours (background and text) as a selected node is.
  bool Highlighted = false;

  TTreeNode* Parent() const { return FParent; }
  std::size_t Count() const { return FChildren.size(); }
  TTreeNode& Child(std::size_t i) const { return *FChildren.at(i); }
  TTreeNode& Add(std::string text, void* data = nullptr);
  // A child at position i (the end when i is past it).
  TTreeNode& Insert(std::size_t i, std::string text, void* data = nullptr);
  void Delete(std::size_t i);
  void Clear() { FChildren.clear(); }
  int Index() const;         // position among its siblings
  int Level() const;         // 0 for a top node
  std::string Path() const;  // texts from the top, joined by "\"

 private:
  friend class TControl;
  TTreeNode* FParent = nullptr;
  std::vector<std::unique_ptr<TTreeNode>> FChildren;
};

// Sort callback of tree views: < 0, 0 or > 0 like a comparison.
using TTreeCompare = std::function<int(const TTreeNode&, const TTreeNode&)>;

struct TInspectorRow {
  std::string Name;
  std::string Value;
  bool IsCheckBox = false;  // the value cell is a check box ("True"/"False")
  bool HasButton = false;   // the value cell has an ellipsis button
  bool ReadOnly = false;
  void* Data = nullptr;
};

// What the view is told when state changes.
enum class TProp : std::uint8_t {
  Caption,
  Text,
  Hint,
  Enabled,
  Visible,
  ReadOnly,
  Checked,
  Items,
  ItemIndex,
  Selection,
  Value,
  Range,
  Bounds,
  Font,
  Color,
  Columns,
  Tree,
  Cells,
  ActivePage,
  Image,
  Default,
  Repaint,
  Focus,
  Style,
  Action,
  Cursor,
  Scroll,   // a list's top entry or horizontal scroll range
  TreeHeld  // a tree's nodes change until EndTreeUpdate: the view lets go of them meanwhile
};

using TNotifyEvent = std::function<void(TControl& sender)>;
using TKeyEvent = std::function<void(TControl& sender, int& key, TShiftState shift)>;
using TKeyPressEvent = std::function<void(TControl& sender, char32_t& key)>;
using TMouseEvent = std::function<void(TControl& sender, TMouseButton button, TShiftState shift, int x, int y)>;
using TMouseMoveEvent = std::function<void(TControl& sender, TShiftState shift, int x, int y)>;
using TMouseWheelEvent = std::function<bool(TControl& sender, TShiftState shift, int delta, TPoint pos)>;
using TPaintEvent = std::function<void(TControl& sender, TCanvas& canvas)>;
// Owner drawing of list items and list-view cells (column 0 = caption).
using TDrawItemEvent =
    std::function<void(TControl& sender, int index, TCanvas& canvas, const TRect& rect, bool selected)>;
using TDrawCellEvent =
    std::function<void(TControl& sender, int column, int row, TCanvas& canvas, const TRect& rect, bool selected)>;
using TIndexEvent = std::function<void(TControl& sender, int index)>;
using TCellEvent = std::function<void(TControl& sender, int column, int row)>;
using TMoveEvent = std::function<void(TControl& sender, int from, int to)>;

class TControl {
 public:
  TControl(TControlKind kind, std::string name, int id = 0);
  TControl(const TControl&) = delete;
  TControl& operator=(const TControl&) = delete;
  virtual ~TControl();

  // ---- identity and tree
  TControlKind Kind() const { return FKind; }
  const std::string& Name() const { return FName; }
  int Id() const { return FId; }
  TControl* Parent() const { return FParent; }
  TForm* Form() const;
  std::size_t ChildCount() const { return FChildren.size(); }
  TControl& Child(std::size_t i) const { return *FChildren.at(i); }
  int IndexInParent() const;

  // Declares a child control; the form finds it by name (when not empty) and id (when not 0).
  TControl& Add(TControlKind kind, std::string name = {}, int id = 0);
  // The same, as the child at position index (the end when index is past it): a tool button
  // placed among those a tool bar has already.
  TControl& Insert(std::size_t index, TControlKind kind, std::string name = {}, int id = 0);
  // Removes and frees a child (and its children).
  void Remove(TControl& child);
  void ClearChildren();

  // ---- declaration helpers (each returns *this so declarations read as one statement)
  TControl& SetCaption(std::string text);
  TControl& SetLabel(std::string text);  // a label shown on the control's left in row layouts
  TControl& SetHint(std::string text);   // "short|long": the tooltip shows the short part
  // A title shown in bold above the tooltip's text (empty: none).
  TControl& SetHintTitle(std::string title);
  TControl& SetBounds(int left, int top, int width, int height);
  TControl& SetWidth(int w);
  TControl& SetHeight(int h);
  TControl& SetAlign(TAlign a);
  TControl& SetLayout(TLayoutStyle s, int gridColumns = 2);
  // The cell of a child in a parent laid out as lsGrid; -1 places it after the previous one.
  TControl& SetGridPosition(int row, int col);
  TControl& SetModalResult(int r) {
    FModalResult = r;
    return *this;
  }
  TControl& SetDefault(bool d = true);
  TControl& SetCancel(bool c = true) {
    FCancel = c;
    return *this;
  }
  TControl& SetTabOrder(int order) {
    FTabOrder = order;
    return *this;
  }
  TControl& SetTabStop(bool b) {
    FTabStop = b;
    return *this;
  }
  TControl& SetTag(std::intptr_t tag) {
    FTag = tag;
    return *this;
  }
  TControl& SetData(void* data) {
    FData = data;
    return *this;
  }

  const std::string& Caption() const { return FCaption; }
  const std::string& Label() const { return FLabel; }
  const std::string& Hint() const { return FHint; }
  const std::string& HintTitle() const { return FHintTitle; }
  std::string ShortHint() const;  // the part before "|"
  std::string LongHint() const;   // the part after "|", or the whole hint
  int Left() const { return FBounds.Left; }
  int Top() const { return FBounds.Top; }
  int Width() const { return FBounds.Width(); }
  int Height() const { return FBounds.Height(); }
  TRect BoundsRect() const { return FBounds; }
  bool HasFixedWidth() const { return FFixedWidth; }
  bool HasFixedHeight() const { return FFixedHeight; }
  bool HasFixedPosition() const { return FFixedPos; }
  TAlign Align() const { return FAlign; }
  TLayoutStyle Layout() const { return FLayout; }
  int GridColumns() const { return FGridColumns; }
  int GridRow() const { return FGridRow; }
  int GridCol() const { return FGridCol; }
  int ModalResult() const { return FModalResult; }
  bool IsDefault() const { return FDefault; }
  bool IsCancel() const { return FCancel; }
  int TabOrder() const { return FTabOrder; }
  bool TabStop() const { return FTabStop; }
  std::intptr_t Tag() const { return FTag; }
  void* Data() const { return FData; }

  // ---- common state
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool b);
  bool Visible() const { return FVisible; }
  void SetVisible(bool b);
  // Visible and enabled here and in every parent: what a user can reach.
  bool Showing() const;
  bool Usable() const;
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool b);
  TFont& Font() { return FFont; }
  const TFont& Font() const { return FFont; }
  void SetFont(const TFont& f);
  // Grid, list-view and inspector headings.
  TFont& HeadingFont() { return FHeadingFont; }
  TColor Color() const { return FColor; }
  void SetColor(TColor c);
  TAlignment Alignment() const { return FAlignment; }
  TControl& SetAlignment(TAlignment a);
  // Labels: a caption too long for the label's width breaks between words onto
  // more lines (dialog-based modules set it on every static text: theirs always wrap).
  bool WordWrap() const { return FWordWrap; }
  TControl& SetWordWrap(bool b);
  void SetFocus();
  bool Focused() const;
  // The pointer's shape while it is over the control (crNone hides it there).
  TCursor Cursor() const { return FCursor; }
  TControl& SetCursor(TCursor c);
  // The view answers the real on-screen place after layout; before that the declared bounds.
  TRect ClientRect() const;
  TPoint ClientToScreen(TPoint p) const;
  TPoint ScreenToClient(TPoint p) const;

  // ---- text and values
  // Edits, memos, combo boxes with an edit: the text. Setting a different text fires OnChange.
  const std::string& Text() const { return FText; }
  void SetText(std::string text);
  bool NumbersOnly() const { return FNumbersOnly; }
  TControl& SetNumbersOnly(bool b) {
    FNumbersOnly = b;
    return *this;
  }
  char PasswordChar() const { return FPasswordChar; }
  TControl& SetPasswordChar(char c) {
    FPasswordChar = c;
    return *this;
  }
  int MaxLength() const { return FMaxLength; }
  TControl& SetMaxLength(int n) {
    FMaxLength = n;
    return *this;
  }
  bool Modified() const { return FModified; }  // typed by the user since last cleared
  void SetModified(bool b) { FModified = b; }
  // Check boxes, radio buttons, tool and speed buttons, menu items. Setting a
  // different state of a check box or radio button fires OnClick.
  bool Checked() const { return FChecked; }
  void SetChecked(bool b);
  // Check boxes: the three states. A box that allows the grayed state goes on from checked to
  // grayed when clicked (unchecked, checked, grayed, unchecked ...); any box may be put in it by
  // code, and a click then checks it. Setting a different state fires OnClick.
  TCheckBoxState State() const;
  void SetState(TCheckBoxState s);
  bool AllowGrayed() const { return FAllowGrayed; }
  TControl& SetAllowGrayed(bool b) {
    FAllowGrayed = b;
    return *this;
  }
  // Buttons and check boxes shown pressed in, as while the mouse holds them down; the value
  // stays as it is (a box whose setting cannot be read).
  bool Pushed() const { return FPushed; }
  void SetPushed(bool b);
  int GroupIndex() const { return FGroupIndex; }
  TControl& SetGroupIndex(int g) {
    FGroupIndex = g;
    return *this;
  }
  bool AllowAllUp() const { return FAllowAllUp; }
  TControl& SetAllowAllUp(bool b) {
    FAllowAllUp = b;
    return *this;
  }
  // Spin edits, track and progress bars.
  double Value() const { return FValue; }
  void SetValue(double v);  // kept inside Min..Max; fires OnChange when it changes
  double Min() const { return FMin; }
  double Max() const { return FMax; }
  double Increment() const { return FIncrement; }
  int Decimals() const { return FDecimals; }
  TControl& SetRange(double min, double max, double increment = 1, int decimals = 0);

  // ---- items (list box, combo box, check list, radio group, tab control, status bar, list view)
  const std::vector<TItem>& Items() const { return FItems; }
  int ItemCount() const { return static_cast<int>(FItems.size()); }
  TItem& Item(int i);
  const TItem& Item(int i) const;
  int AddItem(std::string caption, void* data = nullptr);
  TItem& AddListItem(std::string caption, std::vector<std::string> subItems = {});
  void InsertItem(int index, TItem item);
  void DeleteItem(int index);
  void MoveItem(int from, int to);
  void SetItems(std::vector<std::string> captions);
  void ClearItems();
  void ItemChanged(int index);  // tell the view that an item was changed in place
  int IndexOfItem(std::string_view caption) const;
  int IndexOfData(const void* data) const;
  // The focused (or only) selected entry, -1 for none. Setting it selects that entry alone.
  int ItemIndex() const { return FItemIndex; }
  void SetItemIndex(int i);
  // A list's first visible entry (0 when empty), and the width in pixels its horizontal scroll range
  // covers (0: as wide as the list).
  int TopIndex() const { return FTopIndex < ItemCount() ? FTopIndex : ItemCount() > 0 ? ItemCount() - 1 : 0; }
  void SetTopIndex(int i);
  int HorizontalExtent() const { return FHorizontalExtent; }
  void SetHorizontalExtent(int pixels);
  bool MultiSelect() const { return FMultiSelect; }
  TControl& SetMultiSelect(bool b) {
    FMultiSelect = b;
    return *this;
  }
  int SelCount() const;
  bool ItemSelected(int i) const { return Item(i).Selected; }
  void SetItemSelected(int i, bool b);
  bool ItemChecked(int i) const { return Item(i).Checked; }
  void SetItemChecked(int i, bool b);
  bool OwnerDraw() const { return FOwnerDraw; }
  TControl& SetOwnerDraw(bool b) {
    FOwnerDraw = b;
    return *this;
  }
  int ItemHeight() const { return FItemHeight; }
  TControl& SetItemHeight(int h) {
    FItemHeight = h;
    return *this;
  }
  TComboStyle ComboStyle() const { return FComboStyle; }
  TControl& SetComboStyle(TComboStyle s) {
    FComboStyle = s;
    return *this;
  }
  int Columns() const { return FColumnsInGroup; }  // radio group columns
  TControl& SetColumnsInGroup(int n) {
    FColumnsInGroup = n;
    return *this;
  }

  // ---- list views
  const std::vector<TListColumn>& ListColumns() const { return FColumns; }
  TControl& AddColumn(std::string caption, int width = 50, TAlignment a = TAlignment::taLeftJustify);
  void SetColumnWidth(int column, int width);
  // Removes a column and its cells' texts from the rows; nothing when there is no such column.
  void DeleteColumn(int column);
  TListColumn& Column(int i) { return FColumns.at(static_cast<std::size_t>(i)); }
  TViewStyle ViewStyle() const { return FViewStyle; }
  TControl& SetViewStyle(TViewStyle s) {
    FViewStyle = s;
    return *this;
  }
  bool RowSelect() const { return FRowSelect; }
  TControl& SetRowSelect(bool b) {
    FRowSelect = b;
    return *this;
  }
  // A check box in front of every row of a report list view (the rows' Checked; OnItemChecked).
  bool CheckBoxes() const { return FCheckBoxes; }
  TControl& SetCheckBoxes(bool b) {
    FCheckBoxes = b;
    return *this;
  }
  bool ShowColumnHeaders() const { return FShowHeaders; }
  TControl& SetShowColumnHeaders(bool b) {
    FShowHeaders = b;
    return *this;
  }
  bool ItemsDraggable() const { return FDragItems; }
  TControl& SetItemsDraggable(bool b) {
    FDragItems = b;
    return *this;
  }
  // The column under an x in client coordinates: the column whose span strictly
  // contains x; -1 for none (x on a border, before the first or after the last).
  int ColumnAt(int x) const;
  // Images of list views, tree views, tool bars and menus (not owned).
  TImageList* Images() const { return FImages; }
  TControl& SetImages(TImageList* list);
  TImageList* StateImages() const { return FStateImages; }
  TControl& SetStateImages(TImageList* list);

  // ---- tree views
  TTreeNode& Root() { return *FRoot; }  // its children are the top nodes
  TTreeNode* Selected() const { return FSelectedNode; }
  // Selects the node alone (none with null) and makes it the focused one.
  void SetSelected(TTreeNode* node);
  // The selected nodes in tree order. With MultiSelect a tree selects several nodes, all
  // children of one parent: Ctrl adds or removes a node, Shift takes the run of siblings from
  // the last node chosen without Shift (InputNodeClick).
  std::vector<TTreeNode*> SelectedNodes() const;
  void TreeChanged();  // tell the view that nodes were added, removed or changed
  // Tells the view that nodes' texts, images or selection changed, or nodes went, but no node's
  // place in the order: nothing is sorted again.
  void NodesChanged();
  // Moves the node among its siblings, which are in order, to where sorting them would put it
  // (with OnCompare, text order when none; equal nodes keep their order), and tells the view: a
  // node added or renamed goes into place without the whole tree being sorted again.
  void SortIntoPlace(TTreeNode& node);
  // Between these (pairs may nest) the tree's changes reach the view once, at the end: a view
  // that shows the tree anew for each change of a thousand made reading a project slow.
  void BeginTreeUpdate();
  void EndTreeUpdate();
  TSortType SortType() const { return FSortType; }
  void SetSortType(TSortType s);
  void AlphaSort();  // sorts every level with OnCompare (text order when none)

  // ---- grids and inspectors (an inspector's cells are its rows' names and values)
  int ColCount() const { return FKind == TControlKind::Inspector ? 2 : FColCount; }
  int RowCount() const { return FKind == TControlKind::Inspector ? static_cast<int>(FInspector.size()) : FRowCount; }
  void SetGridSize(int cols, int rows);
  int FixedCols() const { return FFixedCols; }
  int FixedRows() const { return FFixedRows; }
  TControl& SetFixed(int cols, int rows) {
    FFixedCols = cols;
    FFixedRows = rows;
    return *this;
  }
  const std::string& Cell(int col, int row) const;
  void SetCell(int col, int row, std::string text);
  int ColWidth(int col) const;
  void SetColWidth(int col, int width);
  int DefaultRowHeight() const { return FRowHeight; }
  TControl& SetDefaultRowHeight(int h) {
    FRowHeight = h;
    return *this;
  }
  int Col() const { return FCol; }
  int Row() const { return FRow; }
  void SetCurrentCell(int col, int row);
  std::vector<TInspectorRow>& InspectorRows() { return FInspector; }
  void InspectorChanged();

  // ---- pages
  int ActivePageIndex() const { return FActivePage; }
  void SetActivePageIndex(int i);  // fires OnChange of the page or tab control when it changes
  TControl* ActivePage() const;
  int PageCount() const;
  TControl& Page(int i) const;
  bool TabVisible() const { return FTabVisible; }  // tab sheets
  void SetTabVisible(bool b);
  bool TabsVisible() const { return FTabsVisible; }  // page controls: false hides the tab row
  TControl& SetTabsVisible(bool b) {
    FTabsVisible = b;
    return *this;
  }

  // ---- buttons, tool buttons, menus
  TToolButtonStyle ButtonStyle() const { return FButtonStyle; }
  TControl& SetButtonStyle(TToolButtonStyle s) {
    FButtonStyle = s;
    return *this;
  }
  int ImageIndex() const { return FImageIndex; }
  void SetImageIndex(int i);
  bool Down() const { return FChecked; }  // tool and speed buttons
  void SetDown(bool b) { SetChecked(b); }
  bool Flat() const { return FFlat; }
  TControl& SetFlat(bool b) {
    FFlat = b;
    return *this;
  }
  // Keyboard shortcut of menu items and actions, e.g. "Ctrl+S"; 0 for none.
  int ShortCut() const { return FShortCut; }
  TControl& SetShortCut(int sc) {
    FShortCut = sc;
    return *this;
  }
  TControl* DropDownMenu() const { return FDropDownMenu; }
  TControl& SetDropDownMenu(TControl* menu) {
    FDropDownMenu = menu;
    return *this;
  }
  TControl* PopupMenu() const { return FPopupMenu; }
  TControl& SetPopupMenu(TControl* menu) {
    FPopupMenu = menu;
    return *this;
  }
  // Shows a popup menu at a screen point.
  void Popup(TPoint screen);
  // The action that gives this control its caption, hint, image, check and
  // enabled state and runs on click (not owned).
  TAction* Action() const { return FAction; }
  TControl& SetAction(TAction* action);
  void ActionChanged();  // the linked action changed: take over its state

  // ---- pictures and painting
  const TRasterImage& Picture() const { return FPicture; }
  void SetPicture(TRasterImage image);
  void Invalidate();  // paint boxes, owner-drawn lists: paint again soon
  // Paints a paint box or an owner-drawn control now onto any canvas (also used by views).
  void PaintTo(TCanvas& canvas);

  // ---- events
  // OnSelect also comes when the user chooses another tab of a tab control (after OnChange, which
  // comes for a change by code as well).
  TNotifyEvent OnClick, OnDblClick, OnChange, OnEnter, OnExit, OnSelect, OnResize, OnPopup;
  // A combo box's list is about to drop down: the handler may fill it first.
  TNotifyEvent OnDropDown;
  // The pointer came over the control, or left it.
  TNotifyEvent OnMouseEnter, OnMouseLeave;
  TKeyEvent OnKeyDown, OnKeyUp;
  TKeyPressEvent OnKeyPress;
  TMouseEvent OnMouseDown, OnMouseUp;
  TMouseMoveEvent OnMouseMove;
  TMouseWheelEvent OnMouseWheel;
  TPaintEvent OnPaint;
  TDrawItemEvent OnDrawItem;
  TDrawCellEvent OnDrawCell;
  TIndexEvent OnColumnClick, OnItemChecked;
  TCellEvent OnCellButtonClick, OnCellChanged;
  // A row was dragged onto another row of the same list; the handler moves what it wants moved.
  TMoveEvent OnDragDrop;
  TTreeCompare OnCompare;
  std::function<void(TControl& sender, TTreeNode& node)> OnNodeChanged;  // tree selection
  // The pointer moved onto another node of a tree, or off the nodes (null).
  std::function<void(TControl& sender, TTreeNode* node)> OnNodeHover;

  // ---- what the user did (called by views and by the headless driver). An
  // exception escaping a handler is shown to the user (HandleException) and
  // goes no further: the program goes on, as after any failed action.
  void InputClick();
  void InputDblClick();
  void InputText(std::string text);  // typing into an edit; marks Modified
  void InputChecked(bool b);
  void InputValue(double v);
  void InputItemIndex(int i);  // choosing one entry (combo, list, radio group, tabs)
  // The user opens a combo box's list (OnDropDown fires before it shows).
  void InputDropDown();
  void InputSelection(const std::vector<int>& selected, int focused);
  void InputItemChecked(int i, bool b);
  void InputActivatePage(int i);
  // Choosing a tree node: by a click (the press of a mouse button chooses it,
  // the click comes with the release) or with the keyboard.
  void InputNode(TTreeNode* node, bool click = true);
  // A click on a node with the keys held: Ctrl and Shift extend the selection of a MultiSelect
  // tree among the node's siblings; otherwise as InputNode.
  void InputNodeClick(TTreeNode* node, TShiftState shift, bool click = true);
  // The pointer is over a node of a tree (null: over none); OnNodeHover fires when that changes.
  void InputNodeHover(TTreeNode* node);
  // The user opened or closed a node.
  void InputNodeExpanded(TTreeNode& node, bool expanded);
  void InputCell(int col, int row, std::string text);
  void InputCurrentCell(int col, int row);
  void InputCellButton(int col, int row);
  void InputDragDrop(int from, int to);  // drag and drop of a row onto another
  void InputColumnClick(int column);
  void InputFocus();  // the user moved the focus here
  void InputMouseDown(TMouseButton b, TShiftState s, int x, int y);
  void InputMouseUp(TMouseButton b, TShiftState s, int x, int y);
  void InputMouseMove(TShiftState s, int x, int y);
  void InputMouseEnter();
  void InputMouseLeave();
  bool InputMouseWheel(TShiftState s, int delta, TPoint pos);
  // Returns true when the key was used (by the form's default or cancel button, or a handler).
  bool InputKeyDown(int key, TShiftState shift);
  void InputKeyPress(char32_t key);
  void InputKeyUp(int key, TShiftState shift);
  void InputResized(int width, int height);  // the view's real size after layout or a resize

 protected:
  void Notify(TProp p);
  void NotifyAdded(TControl& c);
  void Fire(const TNotifyEvent& e) {
    if (e) e(*this);
  }

 private:
  friend class TForm;
  friend class TAction;
  void UncheckRadioSiblings();
  void ReleaseGroupSiblings();
  void SelectOnly(int i);
  bool KeyDown(int key, TShiftState shift);
  void AfterInput();
  void SortNodes(TTreeNode& n);
  bool NodeLess(const TTreeNode& a, const TTreeNode& b) const;
  void NotifyTree();
  void NotifyTreeSelection();
  int FTreeUpdates = 0;
  bool FTreeHeld = false;
  void ExtendNodeSelection(TTreeNode& node, TShiftState shift);
  void Forget(TControl& c);

  TControlKind FKind;
  std::string FName;
  int FId;
  TControl* FParent = nullptr;
  std::vector<std::unique_ptr<TControl>> FChildren;

  std::string FCaption, FLabel, FHint, FHintTitle, FText;
  TRect FBounds{0, 0, 0, 0};
  bool FFixedWidth = false, FFixedHeight = false, FFixedPos = false;
  TAlign FAlign = TAlign::alNone;
  TLayoutStyle FLayout = TLayoutStyle::lsRows;
  int FGridColumns = 2;
  int FGridRow = -1, FGridCol = -1;
  int FModalResult = mrNone;
  bool FDefault = false, FCancel = false;
  int FTabOrder = -1;
  bool FTabStop = true;
  std::intptr_t FTag = 0;
  void* FData = nullptr;

  bool FEnabled = true, FVisible = true, FReadOnly = false;
  TFont FFont, FHeadingFont;
  TColor FColor = clDefault;
  TAlignment FAlignment = TAlignment::taLeftJustify;
  bool FWordWrap = false;
  TCursor FCursor = crDefault;
  bool FNumbersOnly = false;
  char FPasswordChar = 0;
  int FMaxLength = 0;
  bool FModified = false;
  bool FChecked = false;
  bool FGrayed = false, FAllowGrayed = false, FPushed = false;
  int FGroupIndex = 0;
  bool FAllowAllUp = false;
  double FValue = 0, FMin = 0, FMax = 100, FIncrement = 1;
  int FDecimals = 0;

  std::vector<TItem> FItems;
  int FItemIndex = -1;
  int FTopIndex = 0, FHorizontalExtent = 0;
  bool FMultiSelect = false, FOwnerDraw = false;
  int FItemHeight = 0;
  TComboStyle FComboStyle = TComboStyle::csDropDown;
  int FColumnsInGroup = 1;

  std::vector<TListColumn> FColumns;
  TViewStyle FViewStyle = TViewStyle::vsReport;
  bool FRowSelect = true, FShowHeaders = true, FDragItems = false, FCheckBoxes = false;
  TImageList* FImages = nullptr;
  TImageList* FStateImages = nullptr;

  std::unique_ptr<TTreeNode> FRoot;
  TTreeNode* FSelectedNode = nullptr;
  TTreeNode* FAnchorNode = nullptr;  // where a Shift run starts; compared, never followed
  TTreeNode* FHoverNode = nullptr;   // under the pointer; compared, never followed
  TSortType FSortType = TSortType::stNone;

  int FColCount = 0, FRowCount = 0, FFixedCols = 0, FFixedRows = 0, FRowHeight = 0;
  int FCol = 0, FRow = 0;
  std::vector<std::vector<std::string>> FCells;
  std::vector<int> FColWidths;
  std::vector<TInspectorRow> FInspector;

  int FActivePage = -1;
  bool FTabVisible = true, FTabsVisible = true;

  TToolButtonStyle FButtonStyle = TToolButtonStyle::tbsButton;
  int FImageIndex = -1;
  bool FFlat = false;
  int FShortCut = 0;
  TControl* FDropDownMenu = nullptr;
  TControl* FPopupMenu = nullptr;
  TAction* FAction = nullptr;

  TRasterImage FPicture;
};

}  // namespace gui

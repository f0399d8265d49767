/*
 * Keeps a set of tree nodes and the flat rows of an owner-drawn list in step. When the set of
 * nodes changes, RebuildRows creates the rows anew with a pointer to the node in each, so that
 * RowOf and NodeAt can translate both ways. A click on a row runs TreeClick, which makes the node
 * active, closes the tree and then calls the callbacks. An opened viewer enters itself in a
 * process-wide slot that the key and outside-click handlers consult; closing or destroying it
 * empties the slot. The active and selected pointers own nothing, so they are cleared before their
 * nodes are deleted.
 */
#include "ConfigTreeView.h"

#include "gui/Actions.h"
#include "gui/Forms.h"
#include "gui/Translation.h"
#include "gui/canvas/Canvas.h"

using namespace gui;

namespace {

// Returns the pointer by reference, so callers both read the slot and assign to it.
TMachineConfigViewer*& OpenOne() {
  static TMachineConfigViewer* Open = nullptr;
  return Open;
}

const char* const UnassignedText = "Unassigned";
const char* const SavedExt = ".mcfgx";

// The size test comes first because the subtraction would wrap around for a text shorter than the
// tail. Letter case counts.
bool EndsWith(const std::string& Text, const std::string& Tail) {
  return Text.size() >= Tail.size() && Text.compare(Text.size() - Tail.size(), Tail.size(), Tail) == 0;
}

// Both corners are included: 2, 1 to 12, 14 fills 11 by 14 pixels.
void Fill(TRasterImage& Image, int X1, int Y1, int X2, int Y2, std::uint32_t Argb) {
  for (int Y = Y1; Y <= Y2; ++Y)
    for (int X = X1; X <= X2; ++X) Image.Set(X, Y, Argb);
}

// A sheet with a folded corner and lines of text: a configuration kept in the project.
TRasterImage ProjectPicture() {
  TRasterImage Image(16, 16, 0);
  Fill(Image, 2, 1, 12, 14, 0xFF1F4E8C);
  Fill(Image, 3, 2, 11, 13, 0xFFE8F0FB);
  // Colour 0 cuts the corner back to transparent; the next two fills then draw the fold. Later
  // fills overwrite earlier ones, so the order matters.
  Fill(Image, 10, 1, 12, 3, 0);
  Fill(Image, 9, 2, 9, 4, 0xFF1F4E8C);
  Fill(Image, 9, 4, 11, 4, 0xFF1F4E8C);
  for (int Y : {6, 8, 10, 12}) Fill(Image, 5, Y, 9, Y, 0xFF1F4E8C);
  return Image;
}

// A disk: a configuration saved as a file.
TRasterImage SavedPicture() {
  TRasterImage Image(16, 16, 0);
  Fill(Image, 1, 1, 14, 14, 0xFF1E6B33);
  Fill(Image, 4, 2, 11, 6, 0xFFF2F2F2);
  Fill(Image, 8, 3, 9, 5, 0xFF1E6B33);
  Fill(Image, 3, 9, 12, 14, 0xFFDDE8DF);
  Fill(Image, 4, 11, 11, 11, 0xFF1E6B33);
  return Image;
}

}  // namespace

TMachineConfigViewer* TMachineConfigViewer::OpenViewer() { return OpenOne(); }

// Runs from the constructor's initializer list before the other controls exist, so it must use
// only its parameters and constants.
TControl& TMachineConfigViewer::DeclareFrame(TControl& Parent, const std::string& Name, int Left, int Top, int Width) {
  TControl& F = Parent.Add(TControlKind::Panel, Name);
  F.SetLayout(TLayoutStyle::lsAbsolute).SetBounds(Left, Top, Width, ListHeight);
  return F;
}

// The list, button and tree are children of FFrame, so the frame has to be declared and
// initialized before them.
TMachineConfigViewer::TMachineConfigViewer(TControl& Parent, const std::string& Name, int Left, int Top, int Width,
                                           int Height)
    : FFrame(DeclareFrame(Parent, Name, Left, Top, Width)),
      FList(FFrame.Add(TControlKind::ListBox, Name + "_lbCurrentConfig")),
      FButton(FFrame.Add(TControlKind::Button, Name + "_btnDropDown")),
      FTree(FFrame.Add(TControlKind::ListBox, Name + "_tvMachineConfigTreeView")),
      FImages(std::make_unique<TImageList>(16, 16)) {
  LastHeight = Height;
  // The order of these two calls gives the pictures the indexes ProjectImage (0) and SavedImage
  // (1), which nodes store and SelectedConfigType reads back.
  FImages->Add(ProjectPicture());
  FImages->Add(SavedPicture());
  FDefaultTreeNode = std::make_unique<TTreeNode>();
  FDefaultTreeNode->Text = UnassignedText;
  FProjectNode = MakeGroup("Project Configurations", ProjectImage);
  FSavedNode = MakeGroup("Saved Configurations", SavedImage);

  FList.SetOwnerDraw(true).SetItemHeight(ListHeight - 4);
  FList.AddItem(UnassignedText, FDefaultTreeNode.get());
  FButton.SetCaption("\u25BC").SetTabStop(false);
  FTree.SetOwnerDraw(true).SetItemHeight(18);
  FTree.SetVisible(false);
  FTree.SetImages(FImages.get());

  FList.OnDrawItem = [this](TControl&, int, TCanvas& C, const TRect& R, bool) { DrawCurrent(C, R); };
  FTree.OnDrawItem = [this](TControl&, int Row, TCanvas& C, const TRect& R, bool Sel) { DrawTreeRow(Row, C, R, Sel); };
  FList.OnClick = [this](TControl&) { Toggle(); };
  FButton.OnClick = [this](TControl&) { Toggle(); };
  FTree.OnClick = [this](TControl&) { TreeClick(); };
  // A press clears the flag and TreeClick sets it, so the release handler can tell whether the
  // press led to a reported click.
  FTree.OnMouseDown = [this](TControl&, TMouseButton, TShiftState, int, int) { FClickSeen = false; };
  // A click on the row that is already selected changes nothing in the list and reports no
  // choice: it closes the tree on the chosen configuration.
  FTree.OnMouseUp = [this](TControl&, TMouseButton B, TShiftState, int, int) {
    if (B == TMouseButton::mbLeft && !FClickSeen && FTreeViewVisible && !TreeViewAlwaysVisible && FTreeSelected)
      SetTreeViewVisible(false);
  };
  // Focus may sit in any of the three controls, so Escape and loss of focus are handled alike for
  // each.
  for (TControl* C : {&FList, &FButton, &FTree}) {
    C->OnKeyDown = [this](TControl&, int& Key, TShiftState) { KeyDown(Key); };
    C->OnExit = [this](TControl&) { FocusLeft(); };
  }
  RebuildRows();
  Arrange();
}

// The controls belong to the form and can live on after the viewer, so handlers that captured this
// and the pointer to FImages are taken out of them. Handlers placed on outside controls stay, but
// they reach a viewer only through the slot emptied here.
TMachineConfigViewer::~TMachineConfigViewer() {
  if (OpenOne() == this) OpenOne() = nullptr;
  for (TControl* C : {&FList, &FButton, &FTree}) {
    C->OnDrawItem = nullptr;
    C->OnClick = nullptr;
    C->OnKeyDown = nullptr;
    C->OnExit = nullptr;
    C->OnMouseDown = nullptr;
    C->OnMouseUp = nullptr;
    C->SetImages(nullptr);
  }
}

// Child nodes copy their picture from the group, so Image also decides how the configurations
// below it are drawn and typed.
std::unique_ptr<TTreeNode> TMachineConfigViewer::MakeGroup(const char* Caption, int Image) const {
  auto Group = std::make_unique<TTreeNode>();
  Group->Text = Translate(Caption);
  Group->ImageIndex = Image;
  Group->SelectedIndex = Image;
  Group->Expanded = true;  // groups cannot be collapsed
  return Group;
}

// ---- nodes -------------------------------------------------------------------------------------

bool TMachineConfigViewer::IsGroup(const TTreeNode* Node) const {
  return Node && (Node == FProjectNode.get() || Node == FSavedNode.get());
}

// Call before the group is emptied or deleted: the comparison needs the children to exist still,
// and afterwards the pointers would dangle.
void TMachineConfigViewer::ForgetNodesOf(TTreeNode& Group) {
  for (std::size_t I = 0; I < Group.Count(); ++I) {
    if (&Group.Child(I) == FActiveNode) FActiveNode = nullptr;
    if (&Group.Child(I) == FTreeSelected) FTreeSelected = nullptr;
  }
  if (&Group == FTreeSelected) FTreeSelected = nullptr;
}

// The one-line list is not touched here, so after a refill the caller still has to choose a node
// with SetActiveNode.
void TMachineConfigViewer::AddNodes(const std::vector<std::string>& ConfigNames, bool ClearList) {
  if (ClearList) {
    for (TTreeNode* Group : {FProjectNode.get(), FSavedNode.get()})
      if (Group) {
        ForgetNodesOf(*Group);
        Group->Clear();
      }
    FDefaultTreeNode->Text = UnassignedText;
  }
  // Names already present are skipped by AddNode. The rebuild that follows is needed even when no
  // name is added, to drop the cleared rows and show the default node's text.
  for (const std::string& Name : ConfigNames) AddNode(Name);
  RebuildRows();
}

// The ending decides the group and is cut off: "Shed.mcfgx" becomes the saved node "Shed", while
// "Shed" becomes a project node.
TTreeNode* TMachineConfigViewer::AddNode(const std::string& ConfigName) {
  if (EndsWith(ConfigName, SavedExt))
    return AddNode(TConfigType::ctSaved, ConfigName.substr(0, ConfigName.size() - std::string(SavedExt).size()));
  return AddNode(TConfigType::ctProject, ConfigName);
}

TTreeNode* TMachineConfigViewer::AddNode(TConfigType ParentNodeType, const std::string& NodeText) {
  TTreeNode* Group = ParentNodeType == TConfigType::ctProject ? FProjectNode.get()
                     : ParentNodeType == TConfigType::ctSaved ? FSavedNode.get()
                                                              : nullptr;
  if (!Group || FindNode(ParentNodeType, NodeText)) return nullptr;
  TTreeNode& Node = Group->Add(NodeText);
  Node.ImageIndex = Group->ImageIndex;
  Node.SelectedIndex = Group->ImageIndex;
  Group->Expanded = true;
  RebuildRows();
  return &Node;
}

TTreeNode* TMachineConfigViewer::FindNode(TConfigType ParentNodeType, const std::string& NodeText) const {
  if (ParentNodeType == TConfigType::ctDefault) return FDefaultTreeNode.get();
  const TTreeNode* Group = ParentNodeType == TConfigType::ctProject ? FProjectNode.get()
                           : ParentNodeType == TConfigType::ctSaved ? FSavedNode.get()
                                                                    : nullptr;
  if (!Group) return nullptr;
  for (std::size_t I = 0; I < Group->Count(); ++I)
    if (Group->Child(I).Text == NodeText) return &Group->Child(I);
  return nullptr;
}

// A project node hides a saved node of the same name here; use the overload with a type to reach
// the saved one.
TTreeNode* TMachineConfigViewer::FindNode(const std::string& NodeText) const {
  if (NodeText == UnassignedText) return FDefaultTreeNode.get();
  if (TTreeNode* Node = FindNode(TConfigType::ctProject, NodeText)) return Node;
  return FindNode(TConfigType::ctSaved, NodeText);
}

// The first project node is taken untested because AllowedToSelect refuses only saved nodes.
// Without a usable node the default node is returned, so there is a result in every case.
TTreeNode& TMachineConfigViewer::FirstValidNode() const {
  if (FProjectNode && FProjectNode->Count() > 0) return FProjectNode->Child(0);
  if (FSavedNode)
    for (std::size_t I = 0; I < FSavedNode->Count(); ++I)
      if (AllowedToSelect(FSavedNode->Child(I))) return FSavedNode->Child(I);
  return *FDefaultTreeNode;
}

// With UniqueNodeNames on, a saved configuration cannot be picked while the project group holds
// one of the same name. Without a project group nothing is refused.
bool TMachineConfigViewer::AllowedToSelect(const TTreeNode& Node) const {
  return !(UniqueNodeNames && FProjectNode && Node.Parent() == FSavedNode.get() &&
           FindNode(TConfigType::ctProject, Node.Text));
}

// Switching on creates an empty group; its names have to be added again with AddNodes. Switching
// off deletes the group and its children, after the pointers to them are cleared.
void TMachineConfigViewer::SetDisplayProjectNodes(bool Value) {
  if (Value == FDisplayProjectNodes) return;
  FDisplayProjectNodes = Value;
  if (Value) {
    FProjectNode = MakeGroup("Project Configurations", ProjectImage);
  } else if (FProjectNode) {
    ForgetNodesOf(*FProjectNode);
    FProjectNode.reset();
  }
  RebuildRows();
}

void TMachineConfigViewer::SetShowDefaultNode(bool Value) {
  if (Value == FShowDefaultNode) return;
  FShowDefaultNode = Value;
  if (!Value && FTreeSelected == FDefaultTreeNode.get()) FTreeSelected = nullptr;
  RebuildRows();
}

// Calls neither OnSelectionChange nor OnConfigChange, so code that chooses a node itself must also
// run whatever should follow from the choice.
void TMachineConfigViewer::SetActiveNode(TTreeNode* Node) {
  if (!Node) Node = FDefaultTreeNode.get();
  FActiveNode = Node;
  // The default node's text may have changed (a configuration whose file is missing).
  if (const int Row = RowOf(FDefaultTreeNode.get()); Row >= 0 && FTree.Item(Row).Caption != FDefaultTreeNode->Text) {
    FTree.Item(Row).Caption = FDefaultTreeNode->Text;
    FTree.ItemChanged(Row);
  }
  FList.ClearItems();
  FList.AddItem(Node->Text, Node);
  // Only children of a group have a parent, so the default node gives -1 and counts as ctDefault.
  SelectedImageIndex = Node->Parent() ? Node->ImageIndex : -1;
  FList.Invalidate();
  SelectInTree(Node);
}

std::string TMachineConfigViewer::SelectedText() const {
  return FList.ItemCount() > 0 ? FList.Item(0).Caption : std::string();
}

// Derived from the picture index and not from a node pointer, so the answer outlives a refill that
// deleted the node, until the next SetActiveNode.
TConfigType TMachineConfigViewer::SelectedConfigType() const {
  if (SelectedImageIndex == ProjectImage) return TConfigType::ctProject;
  if (SelectedImageIndex == SavedImage) return TConfigType::ctSaved;
  return TConfigType::ctDefault;
}

// ---- the tree's rows ----------------------------------------------------------------------------

void TMachineConfigViewer::RebuildRows() {
  // With the default node shown, a project group of two and a saved group of one, the rows are: 0
  // default, 1 project heading, 2 and 3 its children, 4 saved heading, 5 its child.
  FTree.ClearItems();
  if (FShowDefaultNode) FTree.AddItem(FDefaultTreeNode->Text, FDefaultTreeNode.get());
  for (TTreeNode* Group : {FProjectNode.get(), FSavedNode.get()}) {
    if (!Group) continue;
    FTree.AddItem(Group->Text, Group);
    for (std::size_t I = 0; I < Group->Count(); ++I) FTree.AddItem(Group->Child(I).Text, &Group->Child(I));
  }
  // Row numbers may have shifted, so the selection is looked up again by node; a null selection
  // gives -1 and selects nothing.
  FTree.SetItemIndex(RowOf(FTreeSelected));
}

int TMachineConfigViewer::RowOf(const TTreeNode* Node) const { return Node ? FTree.IndexOfData(Node) : -1; }

TTreeNode* TMachineConfigViewer::NodeAt(int Row) const {
  return Row >= 0 && Row < FTree.ItemCount() ? static_cast<TTreeNode*>(FTree.Item(Row).Data) : nullptr;
}

// A node without a row, such as the default node while ShowDefaultNode is off, leaves the tree
// with no selection.
void TMachineConfigViewer::SelectInTree(TTreeNode* Node) {
  FTreeSelected = RowOf(Node) >= 0 ? Node : nullptr;
  FTree.SetItemIndex(RowOf(FTreeSelected));
}

// The tree is closed before the callbacks run, so they find the viewer in its final state.
void TMachineConfigViewer::TreeClick() {
  FClickSeen = true;
  TTreeNode* Node = NodeAt(FTree.ItemIndex());
  if (Node && !IsGroup(Node) && AllowedToSelect(*Node)) {
    SetActiveNode(Node);
    if (!TreeViewAlwaysVisible) SetTreeViewVisible(false);
    if (OnSelectionChange) OnSelectionChange(*this);
    if (OnConfigChange) OnConfigChange(*this);
    return;
  }
  // A click on a heading or on a refused configuration removes the selection only; the active node
  // and the text in the list stay, and OnConfigChange is not called.
  SelectInTree(nullptr);
  if (OnSelectionChange) OnSelectionChange(*this);
}

// ---- opening and closing ------------------------------------------------------------------------

void TMachineConfigViewer::Arrange() {
  // With a LastHeight of 282 and the list visible, the tree starts at 21 and is 261 high; the
  // closed frame is 21 high. With the list hidden the tree starts at 0 and takes the full height.
  const int Width = FFrame.Width();
  const int TreeTop = FListVisible ? ListHeight : 0;
  FList.SetBounds(0, 0, Width - ButtonWidth, ListHeight);
  FButton.SetBounds(Width - ButtonWidth, 0, ButtonWidth, ListHeight);
  FTree.SetBounds(0, TreeTop, Width, std::max(ListHeight, LastHeight - TreeTop));
  FFrame.SetHeight(FTreeViewVisible ? LastHeight : TreeTop);
}

// While TreeViewAlwaysVisible is set, a request to close leaves the tree open.
void TMachineConfigViewer::SetTreeViewVisible(bool Value) {
  FTreeViewVisible = TreeViewAlwaysVisible || Value;
  FTree.SetVisible(FTreeViewVisible);
  Arrange();
  if (FTreeViewVisible) {
    OpenOne() = this;
    WatchOutsideClicks();
    const TControl* Host = FFrame.Parent();
    // The tree takes the focus so that Escape reaches KeyDown and leaving it reaches FocusLeft.
    // That is done only when the parent is showing.
    if (Host && Host->Showing() && !TreeViewAlwaysVisible) FTree.SetFocus();
  } else {
    if (OpenOne() == this) OpenOne() = nullptr;
    FList.SetItemIndex(-1);
  }
}

void TMachineConfigViewer::Toggle() {
  FList.SetItemIndex(-1);  // the list only shows; a click on it must register every time
  SetTreeViewVisible(!FTreeViewVisible);
}

// Any other key clears the Escape report. With an always visible tree Escape is reported but the
// key is passed on, as there is nothing to close.
void TMachineConfigViewer::KeyDown(int& Key) {
  if (OpenOne() != this) return;
  EscapeKeyJustPressed = false;
  if (Key != VK_ESCAPE) return;
  EscapeKeyJustPressed = true;
  if (TreeViewAlwaysVisible) return;
  SetTreeViewVisible(false);
  Key = 0;  // closing the tree is all that Escape does here: the dialog stays open
}

bool TMachineConfigViewer::Inside(const TControl& C) const {
  for (const TControl* P = &C; P; P = P->Parent())
    if (P == &FFrame) return true;
  return false;
}

// Focus moving between the list, the button and the tree also raises OnExit, so the tree closes
// only when the new control lies outside the frame.
void TMachineConfigViewer::FocusLeft() {
  if (!FTreeViewVisible || TreeViewAlwaysVisible) return;
  const TForm* Form = FFrame.Form();
  const TControl* Now = Form ? Form->ActiveControl() : nullptr;
  if (!Now || !Inside(*Now)) SetTreeViewVisible(false);
}

// A press of the left button on any other control of the form closes the open tree. Each
// control of the form gets a handler in front of its own once; it acts only while a viewer is
// open, so it never needs to be taken away again.
void TMachineConfigViewer::WatchOutsideClicks() {
  TForm* Form = FFrame.Form();
  if (!Form) return;
  for (TControl* C : Form->AllControls()) {
    // The insert both tests and records the control, so opening the tree again does not wrap it
    // twice. Controls added to the form since then are picked up at the next opening.
    if (Inside(*C) || !FWatched.insert(C).second) continue;
    TMouseEvent Previous = C->OnMouseDown;
    // The control's own handler is captured by value and runs after the tree has closed.
    C->OnMouseDown = [Previous](TControl& Sender, TMouseButton B, TShiftState S, int X, int Y) {
      if (TMachineConfigViewer* Open = OpenViewer()) Open->OutsideMouseDown(Sender, B);
      if (Previous) Previous(Sender, B, S, X, Y);
    };
  }
}

void TMachineConfigViewer::OutsideMouseDown(const TControl& Sender, TMouseButton Button) {
  if (Button != TMouseButton::mbLeft || Inside(Sender) || TreeViewAlwaysVisible) return;
  SetTreeViewVisible(false);
}

// ---- sizes and state ------------------------------------------------------------------------------

void TMachineConfigViewer::SetEnabled(bool Value) {
  FList.SetEnabled(Value);
  FTree.SetEnabled(Value);
  FButton.SetEnabled(Value);
  FFrame.SetEnabled(Value);
  FList.Invalidate();
}

// Sets the open height only; a closed frame keeps the height of its list.
void TMachineConfigViewer::SetHeight(int Value) {
  LastHeight = Value;
  Arrange();
}

void TMachineConfigViewer::SetListVisible(bool Value) {
  FListVisible = Value;
  FList.SetVisible(Value);
  FButton.SetVisible(Value);
  Arrange();
}

// ---- drawing -------------------------------------------------------------------------------------

void TMachineConfigViewer::DrawTreeRow(int Row, TCanvas& Canvas, const TRect& Rect, bool Selected) {
  const TTreeNode* Node = NodeAt(Row);
  if (!Node) return;
  Canvas.FillRect(Rect);
  const bool Group = IsGroup(Node);
  if (!FTree.Usable() || (!Group && !AllowedToSelect(*Node))) Canvas.Font.Color = clGrayText;
  if (Group) {
    Canvas.Font.Style |= fsBold;
    // Comes after the grey choice above, so an unselected heading keeps the normal text colour
    // even in a disabled tree.
    if (!Selected) Canvas.Font.Color = clWindowText;
  }
  const bool Top = Group || Node == FDefaultTreeNode.get();
  // Children are shifted by Indent: their picture starts at Left + 21 and, with pictures 16 wide,
  // their text at Left + 41. The default node has no picture but leaves its room, so its text
  // lines up with the headings.
  const int X = Rect.Left + 2 + (Top ? 0 : Indent);
  const int ImageTop = Rect.Top + (Rect.Height() - FImages->Height()) / 2;
  if (Node->ImageIndex >= 0 && Node->ImageIndex < FImages->Count())
    Canvas.Draw(X, ImageTop, FImages->Get(Node->ImageIndex));
  Canvas.Brush.Style = TBrushStyle::bsClear;
  const int TextTop = Rect.Top + (Rect.Height() - Canvas.TextHeight(Node->Text)) / 2;
  Canvas.TextRect(Rect, X + FImages->Width() + 4, TextTop, Node->Text);
}

// Draws from SelectedText and SelectedImageIndex, not from the node, so it does not depend on the
// node still existing.
void TMachineConfigViewer::DrawCurrent(TCanvas& Canvas, const TRect& Rect) {
  Canvas.Brush.Color = clWindow;
  Canvas.FillRect(Rect);
  Canvas.Font.Color = FList.Usable() ? clWindowText : clGrayText;
  Canvas.Brush.Style = TBrushStyle::bsClear;
  const std::string Text = SelectedText();
  const int TextTop = Rect.Top + (Rect.Height() - Canvas.TextHeight(Text)) / 2;
  if (SelectedImageIndex < 0 || SelectedImageIndex >= FImages->Count()) {
    Canvas.TextRect(Rect, Rect.Left + 2, TextTop, Text);
    return;
  }
  Canvas.Draw(Rect.Left + 5, Rect.Top + (Rect.Height() - FImages->Height()) / 2, FImages->Get(SelectedImageIndex));
  Canvas.TextRect(Rect, Rect.Left + FImages->Width() + 10, TextTop, Text);
}

// The drawing viewer window.
#include "DXFViewer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "FindTextDlg.h"
#include "FontOptions.h"
#include "ObjectSnap.h"
#include "ShowPoint.h"
#include "TextSearch.h"
#include "cadfiles/DxfWriter.h"
#include "dlgAxisMap.h"
#include "fmFonts.h"
#include "fmLayers.h"
#include "forms/WindowPosition.h"
#include "gui/Actions.h"
#include "gui/Dialogs.h"
#include "gui/Timers.h"
#include "gui/Translation.h"
#include "parser/MorvantaTypes.h"
#include "utf8ini/Utf8Ini.h"

using gui::TControl;
using gui::TControlKind;

namespace {

constexpr int Aperture = 8;  // pixels around the mouse in which snap points and entities are found
constexpr int VK_MULTIPLY = 106, VK_ADD = 107, VK_SUBTRACT = 109;
// The same numbers as the initial CircleParts and SplineParts of TDXFDrawOptions. The two spinners
// start with them, and PartsChanged goes back to them when a spinner holds no finite number.
constexpr int DefaultCircleParts = 47, DefaultSplineParts = 24;
// Percentages. Each one also forms the name of its menu item, "miZoom25" for 25, by which
// EnableDrawingCommands and UpdateScaleCommands find the items again, so a new step is added here
// alone.
constexpr int ZoomTags[] = {10, 25, 50, 100, 200, 400, 800};
// The order must match TDXFView, since the index in this list is cast straight to the enum when a
// view is chosen: "SW" stands at 6, and vSW is 6.
constexpr const char* ViewNames[] = {"Top", "Bottom", "Left", "Right", "Front", "Back", "SW", "SE", "NW", "NE"};

// Held in a function so that it exists before its first use, whatever the order of static
// construction. After FreeDXFViewer the pointer is null, and the next Instance call builds a new
// window with no drawing in it.
std::unique_ptr<TDXFViewer>& TheViewer() {
  static std::unique_ptr<TDXFViewer> viewer;
  return viewer;
}

// Works byte by byte. The cast is needed because std::tolower is undefined for negative values,
// which a plain char can hold for bytes above 127.
std::string Lower(std::string S) {
  for (char& c : S) c = char(std::tolower(static_cast<unsigned char>(c)));
  return S;
}

// Only S is lowered, so Tail has to be given in lower case: "PLAN.DXF" ends with ".dxf", but
// nothing ends with ".DXF". The size test comes first because the subtraction would wrap round for
// a name shorter than Tail.
bool EndsWith(const std::string& S, const std::string& Tail) {
  return S.size() >= Tail.size() && Lower(S.substr(S.size() - Tail.size())) == Tail;
}

void ShowError(const std::string& Text) { gui::MessageDlg(Text, gui::TMsgDlgType::mtError, gui::mbOK); }

// Null when the host supplies no settings. The callers test for that and go on with what they
// have, so the viewer also runs without an ini.
TUtf8Ini* ViewerSettings() { return DXFViewerHost().Settings ? DXFViewerHost().Settings() : nullptr; }

}  // namespace

// The button does not stop anything itself. It only sets Broken, which the callback in
// TDXFViewer::Open returns to the reader at the next record, so the load ends there and not inside
// the click.
TfmLoading::TfmLoading() : TInternationalForm("fmLoading", "Loading...") {
  SetBorderStyle(gui::TBorderStyle::bsDialog);
  SetPosition(gui::TFormPosition::poOwnerFormCenter);
  SetLayout(gui::TLayoutStyle::lsAbsolute);
  SetBounds(0, 0, 151, 76);
  Add(TControlKind::Button, "btnBreak").SetCaption("Break loading").SetBounds(8, 8, 125, 23).OnClick =
      [this](TControl&) { Broken = true; };
}

TDXFViewerHost& DXFViewerHost() {
  static TDXFViewerHost host;
  return host;
}

TDXFViewer& TDXFViewer::Instance() {
  if (!TheViewer()) TheViewer() = gui::CreateForm<TDXFViewer>();
  return *TheViewer();
}

void TDXFViewer::FreeDXFViewer() { TheViewer().reset(); }

// The controls are declared first because EnableDrawingCommands finds them by name. It comes last
// and leaves the window in the state of having no drawing, until Open turns the commands on.
TDXFViewer::TDXFViewer() : TInternationalForm("DXFViewer", "DXF Viewer") {
  SetKeyPreview(true);
  SetClientSize(900, 640);
  DeclareMenu();
  DeclareToolBar();
  DeclarePanels();
  DeclareImage();
  OnShow = [this](TControl&) { FormShow(); };
  OnClose = [this](gui::TForm&, gui::TCloseAction&) { FormClose(); };
  OnKeyDown = [this](TControl&, int& Key, gui::TShiftState Shift) {
    if (ImageKey(Key, Shift)) Key = 0;
  };
  if (TUtf8Ini* ini = ViewerSettings()) LoadOptions(*ini, DXFViewerHost().ProgramOptions);
  EnableDrawingCommands(false);
}

TDXFViewer::~TDXFViewer() = default;

// ---------------------------------------------------------------- declaration

void TDXFViewer::DeclareMenu() {
  TControl& menu = Add(TControlKind::MainMenu, "mmViewer");
  SetMainMenu(&menu);
  // Without a Run the item gets no click handler, as for the submenus and the separator. Snap and
  // OEM Charset also pass none and set their own OnClick, because they need the item itself to
  // flip its check mark.
  auto item = [](TControl& Parent, const std::string& Name, const char* Caption,
                 std::function<void()> Run) -> TControl& {
    TControl& i = Parent.Add(TControlKind::MenuItem, Name).SetCaption(Caption);
    if (Run) i.OnClick = [Run = std::move(Run)](TControl&) { Run(); };
    return i;
  };
  TControl& file = item(menu, "miFile", "File", nullptr);
  item(file, "miOpen", "Open...", [this] { OpenClicked(); }).SetShortCut(gui::TextToShortCut("Ctrl+O"));
  item(file, "miClose", "Close", [this] { CloseDrawing(); });
  item(file, "miSaveAs", "Save As...", [this] { SaveAsClicked(); });
  item(file, "miPrint", "Print...", [this] { Print(pkFit); });
  item(file, "miPrintOneToOne", "Print 1:1", [this] { Print(pkOneToOne); });
  item(file, "miPrintViewArea", "Print view area", [this] { Print(pkViewArea); });
  item(file, "miSep1", "-", nullptr);
  item(file, "miExit", "Exit", [this] {
    SetModalResult(gui::mrCancel);
    Close();
  });
  TControl& view = item(menu, "miView", "View", nullptr);
  item(view, "miAuto", "Auto", [this] {
    FPicture.Fit();
    Changed();
  }).SetShortCut(gui::TextToShortCut("Ctrl+A"));
  item(view, "miPrevious", "Previous", [this] {
    FPicture.Previous();
    Changed();
  }).SetShortCut(gui::TextToShortCut("Ctrl+P"));
  for (int tag : ZoomTags)
    item(view, "miZoom" + std::to_string(tag), "",
         [this, tag] {
           // Divided by 100.0 and not by 100: in whole numbers the 25% step would give a scale of
           // 0 instead of 0.25.
           FPicture.SetScale(tag / 100.0, FPicture.Centre());
           Changed();
         })
        .SetCaption(std::to_string(tag) + "%")
        .SetTag(tag);
  TControl& colors = item(view, "miImageColors", "ImageColors", nullptr);
  const std::pair<const char*, TDXFDrawMode> modes[] = {{"Disabled", dmGray}, {"Black", dmBlack}, {"Normal", dmNormal}};
  // The callback takes its own copy of the mode, written as mode = mode because a structured
  // binding cannot be captured by its bare name before C++20.
  for (const auto& [caption, mode] : modes)
    item(colors, std::string("mi") + caption, caption, [this, mode = mode] {
      FPicture.Options.DrawMode = mode;
      Changed();
    });
  TControl& views = item(view, "miViews", "Views", nullptr);
  for (int tag = 0; tag < 10; ++tag)
    item(views, std::string("miView") + ViewNames[tag], ViewNames[tag], [this, tag] {
      FPicture.SetView(TDXFView(tag));
      Changed();
    }).SetTag(tag);
  TControl& snap = item(view, "miSnap", "Snap", nullptr);
  // The marker is made at the first use. It has to exist before the mode is set, since
  // GetMouseCoord shows a snap point only through FSnapMarkers.
  snap.OnClick = [this](TControl& Item) {
    if (!FSnapMarkers) FSnapMarkers = std::make_unique<TSnapMarker>(&FPicture);
    Item.SetChecked(!Item.Checked());
    SetSnapMode(Item.Checked() ? osAll : osNone);
  };
  // The check mark is flipped before ApplyCharset runs, because ApplyCharset reads the wanted
  // character set from this item and takes no argument.
  item(view, "miOEMCharset", "OEM Charset", nullptr).OnClick = [this](TControl& Item) {
    Item.SetChecked(!Item.Checked());
    ApplyCharset();
  };
  TControl& tools = item(menu, "miTools", "Tools", nullptr);
  item(tools, "miLayers", "Layers...", [this] {
    // The dialog works on the picture's own layer list, and the callback lets it repaint the image
    // while it is still open.
    LayersDialogExecute(&FPicture.Layers(), [this] { Changed(); });
    Changed();
  });
  item(tools, "miFonts", "Fonts...", [this] {
    if (TUtf8Ini* ini = ViewerSettings(); ini && TfmFonts::FontsOptionsExecute(*ini) && Loaded())
      Open(std::string(FFileName));
  });
  item(tools, "miShowPoint", "Show point...", [this] {
    if (TForm2::Execute(FPicture)) Changed();
  });
  item(tools, "miFindText", "Find text...", [this] { FindTextClicked(); });
}

void TDXFViewer::DeclareToolBar() {
  TControl& bar = Add(TControlKind::ToolBar, "tbViewer").SetAlign(gui::TAlign::alTop);
  auto button = [&](const char* Name, const char* Caption, const char* Hint, std::function<void()> Run,
                    int Group = 0) -> TControl& {
    TControl& b = bar.Add(TControlKind::SpeedButton, Name).SetCaption(Caption).SetHint(Hint).SetGroupIndex(Group);
    b.OnClick = [Run = std::move(Run)](TControl&) { Run(); };
    return b;
  };
  button("sbOpen", "Open", "Open a drawing", [this] { OpenClicked(); });
  button("sbPrint", "Print", "Print the drawing", [this] { Print(pkFit); });
  button("sbFit", "Fit", "Fit to screen", [this] {
    FPicture.Fit();
    Changed();
  });
  button("sbPrevious", "Previous", "Previous scale", [this] {
    FPicture.Previous();
    Changed();
  });
  button("sbOneToOne", "1:1", "Scale 1:1", [this] {
    FPicture.SetScale(1, FPicture.Centre());
    Changed();
  });
  button("sbZoomIn", "+", "Zoom in", [this] {
    FPicture.ZoomBy(2, FPicture.Centre());
    Changed();
  });
  button("sbZoomOut", "-", "Zoom out", [this] {
    FPicture.ZoomBy(0.5, FPicture.Centre());
    Changed();
  });
  // The display toggles, usable only on a drawing (tag 1).
  auto toggle = [&](const char* Name, const char* Caption, const char* Hint, int Group, std::function<void()> Run) {
    // EnableDrawingCommands switches the toolbar's children with tag 1 together, so a new toggle
    // needs no entry in its list of names.
    button(Name, Caption, Hint, std::move(Run), Group).SetTag(1);
  };
  toggle("sbAllColors", "Colours", "All colours", 1, [this] {
    FPicture.Options.DrawMode = dmNormal;
    Changed();
  });
  toggle("sbBlackWhite", "B/W", "Black and white", 1, [this] {
    FPicture.Options.DrawMode = dmBlack;
    Changed();
  });
  toggle("sbWhiteBack", "White", "White background", 2, [this] {
    FPicture.Options.BlackBackground = false;
    Changed();
  });
  toggle("sbBlackBack", "Black", "Black background", 2, [this] {
    FPicture.Options.BlackBackground = true;
    Changed();
  });
  toggle("sbShowLineWeight", "LW", "Show line weights", 3, [this] {
    FPicture.Options.LineWeights = true;
    Changed();
  });
  toggle("sbHideLineWeight", "No LW", "Hide line weights", 3, [this] {
    FPicture.Options.LineWeights = false;
    Changed();
  });
  toggle("sbSplitArc", "Split arcs", "Arcs drawn by segments", 4, [this] {
    FPicture.Options.SplitArcs = true;
    Changed();
  });
  toggle("sbNormalArc", "Arcs", "Arcs drawn as ellipses", 4, [this] {
    FPicture.Options.SplitArcs = false;
    Changed();
  });
  toggle("sb3DOrbit", "Orbit", "Turn the drawing by dragging", 6, [this] {
    // A drag begun before the switch is dropped; otherwise a half-drawn rectangle would go on as a
    // turn of the drawing, or a turn as a rectangle.
    FDragging = false;
    Changed();
  });
  // The button is alone in its group, so it must be allowed to come up again by itself. The same
  // holds for the axes, border and box buttons below.
  Find("sb3DOrbit").SetAllowAllUp(true);
  toggle("sb3DAxes", "Axes", "Show 3D axes", 5, [this] {
    FAxes = Find("sb3DAxes").Down();
    Changed();
  });
  Find("sb3DAxes").SetAllowAllUp(true);
  toggle("sbWithoutBorder", "No border", "Drawing without border", 7, [this] {
    // The margin belongs to a fitted drawing, so the new setting shows only after fitting again.
    FPicture.Options.Border = !Find("sbWithoutBorder").Down();
    FPicture.Fit();
    Changed();
  });
  Find("sbWithoutBorder").SetAllowAllUp(true);
  toggle("sbDrawingBox", "Box", "Drawing box", 8, [this] { SetDrawingBox(Find("sbDrawingBox").Down()); });
  Find("sbDrawingBox").SetAllowAllUp(true);
  // These four agree with the initial values of TDXFDrawOptions: normal colours, white background,
  // line weights shown and arcs split. A changed default there needs the matching button here.
  for (const char* down : {"sbAllColors", "sbWhiteBack", "sbShowLineWeight", "sbSplitArc"}) Find(down).SetDown(true);
  button("sbLayers", "Layers", "Layers of the drawing", [this] {
    LayersDialogExecute(&FPicture.Layers(), [this] { Changed(); });
    Changed();
  });
}

void TDXFViewer::DeclarePanels() {
  TControl& layouts = Add(TControlKind::Panel, "pnlLayouts").SetAlign(gui::TAlign::alTop);
  layouts.SetLayout(gui::TLayoutStyle::lsHorizontal);
  layouts.Add(TControlKind::ComboBox, "cbLayouts")
      .SetLabel("Layouts:")
      .SetComboStyle(gui::TComboStyle::csDropDownList)
      .SetWidth(140)
      .OnChange = [this](TControl& L) { SetLayout(L.ItemIndex()); };
  auto& circles = layouts.Add(TControlKind::SpinEdit, "seCircleParts").SetLabel("Circle parsing parts:").SetWidth(70);
  circles.SetRange(0, 10000);
  // The value is set before the handler is attached. Setting it can fire OnChange, and
  // PartsChanged looks for pbImage by way of Changed, which DeclareImage adds only later.
  circles.SetValue(DefaultCircleParts);
  circles.OnChange = [this](TControl& S) { PartsChanged(S, DefaultCircleParts); };
  auto& splines = layouts.Add(TControlKind::SpinEdit, "seSplineParts").SetLabel("Spline parsing parts:").SetWidth(70);
  splines.SetRange(0, 10000);
  splines.SetValue(DefaultSplineParts);
  splines.OnChange = [this](TControl& S) { PartsChanged(S, DefaultSplineParts); };
  layouts.SetVisible(false);

  // The items are addressed by position elsewhere: GetMouseCoord writes item 0,
  // UpdateScaleCommands item 1 and Open item 2, so their order must stay.
  TControl& status = Add(TControlKind::StatusBar, "sbStatus");
  status.Item(status.AddItem("")).Width = 260;  // coordinates
  status.Item(status.AddItem("")).Width = 120;  // scale
  status.AddItem("");                           // file name

  TControl& flat = Add(TControlKind::Panel, "pnl2DImport").SetAlign(gui::TAlign::alRight).SetWidth(170);
  auto& axes = flat.Add(TControlKind::GroupBox, "gbAxisMap").SetCaption("Axis mapping");
  axes.Add(TControlKind::PaintBox, "pbAxisMap").SetHeight(90).OnPaint = [this](TControl&, gui::TCanvas& C) {
    PaintAxisMap(C);
  };
  axes.Add(TControlKind::Button, "btnSet").SetCaption("Set").OnClick = [this](TControl&) { SetAxisMapping(); };
  flat.Add(TControlKind::Button, "btnImport").SetCaption("Import").OnClick = [this](TControl&) { ImportSelection(); };
  // The button does two things that Execute needs together: the modal result ends the run with
  // mrOk, and Done sets FUseData from the user's answer. With only one of them nothing is
  // imported.
  flat.Add(TControlKind::Button, "btnDone2D").SetCaption("Done").SetModalResult(gui::mrOk).OnClick = [this](TControl&) {
    Done();
  };
  auto& method = flat.Add(TControlKind::GroupBox, "gbSelectMethod").SetCaption("Select method");
  method.SetLayout(gui::TLayoutStyle::lsHorizontal);
  method.Add(TControlKind::SpeedButton, "sbPick").SetCaption("Pick").SetGroupIndex(10).OnClick = [this](TControl&) {
    SetSelectMode(0);
  };
  method.Add(TControlKind::SpeedButton, "sbFence").SetCaption("Fence").SetGroupIndex(10).OnClick = [this](TControl&) {
    SetSelectMode(1);
  };

  TControl& solid = Add(TControlKind::Panel, "pnl3DImport").SetAlign(gui::TAlign::alRight).SetWidth(170);
  solid.Add(TControlKind::Button, "btnDone3D").SetCaption("Done").SetModalResult(gui::mrOk).OnClick =
      [this](TControl&) { Done(); };
  solid.Add(TControlKind::Button, "btnNewFrame").SetCaption("New Frame").OnClick = [this](TControl&) { NewFrame(); };
}

void TDXFViewer::DeclareImage() {
  TControl& pages = Add(TControlKind::PageControl, "pcViewer").SetAlign(gui::TAlign::alClient);
  TControl& image = pages.Add(TControlKind::TabSheet, "tsImage").SetCaption("Image");
  TControl& box = image.Add(TControlKind::PaintBox, "pbImage").SetAlign(gui::TAlign::alClient);
  box.SetCursor(gui::crCross);
  box.OnPaint = [this](TControl&, gui::TCanvas& C) { PaintImage(C); };
  box.OnMouseDown = [this](TControl&, gui::TMouseButton B, gui::TShiftState, int X, int Y) { ImageMouseDown(B, X, Y); };
  box.OnMouseMove = [this](TControl&, gui::TShiftState, int X, int Y) { ImageMouseMove(X, Y); };
  box.OnMouseUp = [this](TControl&, gui::TMouseButton B, gui::TShiftState, int X, int Y) { ImageMouseUp(B, X, Y); };
  box.OnMouseWheel = [this](TControl&, gui::TShiftState, int Delta, gui::TPoint Pos) {
    if (!Loaded() || Find("pcViewer").ActivePageIndex() != 0) return false;
    // Zooms about the mouse and not about the centre, so the drawing point under the pointer stays
    // where it is.
    FPicture.ZoomBy(Delta > 0 ? 1.2 : 0.8, Pos);
    Changed();
    return true;
  };
  box.OnResize = [this](TControl& B) {
    const gui::TRect r = B.ClientRect();
    // An empty rectangle, as when the box has no room yet, is passed over and the picture keeps
    // its last size.
    if (!r.IsEmpty()) FPicture.SetClientSize(r.Width(), r.Height());
  };
  TControl& structure = pages.Add(TControlKind::TabSheet, "tsStructure").SetCaption("Structure");
  structure.SetLayout(gui::TLayoutStyle::lsHorizontal);
  structure.Add(TControlKind::TreeView, "tvStructure").SetWidth(300).OnNodeChanged =
      [this](TControl&, gui::TTreeNode&) { ShowEntityData(); };
  TControl& data = structure.Add(TControlKind::ListView, "lvData").SetAlign(gui::TAlign::alClient);
  data.AddColumn("Name", 120);
  data.AddColumn("Value", 300);
  structure.SetVisible(false);
  pages.OnChange = [this](TControl& P) {
    // The tree is filled only when its page is first looked at. FillStructure returns at once if
    // it is already up to date.
    if (P.ActivePageIndex() == 1) FillStructure();
  };
}

// ---------------------------------------------------------------- runs

void TDXFViewer::Execute(const TEnvelopePlan& Dest, TViewerMode Mode) {
  TDXFViewer& v = Instance();
  v.FDestination = Dest;
  v.FViewMode = Mode;
  // The window outlives a run, so the answer given in the last one must be wiped before this one
  // starts.
  v.FUseData = false;
  v.Arrange();
  const int result = v.ShowModal();
  if (Mode == vm3DPolygons) {
    if (result == gui::mrOk && v.FPicker.FGettingPoints) {
      // An open outline spoils the run: the closed ones are dropped with it.
      v.FPicker.DiscardIncomplete();
    } else if (result == gui::mrOk && v.FUseData) {
      v.BuildFrame();
    }
    v.FPicker.FPolygons.clear();
    return;
  }
  if (result != gui::mrOk || !v.FUseData) return;
  v.ImportSelection();
}

// Shows the side panel of the mode and drops what was chosen in an earlier run. The picker's
// fields are reset together: the outline in progress, its index and the flag that points are being
// collected.
void TDXFViewer::Arrange() {
  const bool polygons = FViewMode == vm3DPolygons;
  Find("pnl2DImport").SetVisible(!polygons);
  Find("pnl3DImport").SetVisible(polygons);
  FSelection.clear();
  if (polygons) {
    FPicker.FPolygons.clear();
    FPicker.FPolygon.clear();
    FPicker.FPolygonIndex = 0;
    FPicker.FGettingPoints = false;
  }
}

void TDXFViewer::FormShow() {
  TUtf8Ini* ini = ViewerSettings();
  if (ini) RestoreWindowFromIni(*this, *ini, "Window DXFViewer");
  FSelectionAttached = false;
  // The host's last drawing is loaded only when none is open, so showing the window again keeps
  // the current one. The select mode set here lasts only if there are no settings; the stored
  // value replaces it below.
  if (!Loaded() && DXFViewerHost().LastDrawing && Open(*DXFViewerHost().LastDrawing)) FSelectMode = 1;
  if (Loaded()) {
    // Polygon mode needs snap points, so the marker is made and snapping turned on. In the entity
    // modes clicks and fences select entities instead, which is what FSelectionAttached stands
    // for; it stays false until a drawing is there.
    if (FViewMode == vm3DPolygons) {
      if (!FSnapMarkers) FSnapMarkers = std::make_unique<TSnapMarker>(&FPicture);
      SetSnapMode(osAll);
      Find("miSnap").SetChecked(true);
    } else {
      SetSnapMode(osNone);
      FSelectionAttached = true;
    }
  }
  if (ini) {
    // A stored 0 means pick and every other number fence, so a damaged entry still gives one of
    // the two modes.
    FSelectMode = ini->ReadInteger("DXFViewer", "SelectMode", 1) == 0 ? 0 : 1;
    FAxisMapping = AxisMappingOf(ini->ReadInteger("DXFViewer", "AxisMapping", 0));
  }
  Find(FSelectMode == 0 ? "sbPick" : "sbFence").SetDown(true);
  SetSelectMode(FSelectMode);
  Find("pbAxisMap").Invalidate();
}

void TDXFViewer::FormClose() {
  TUtf8Ini* ini = ViewerSettings();
  if (!ini) return;
  SaveWindowToIni(*this, *ini, "Window DXFViewer");
  ini->WriteInteger("DXFViewer", "SelectMode", FSelectMode);
  ini->WriteInteger("DXFViewer", "AxisMapping", int(FAxisMapping));
}

void TDXFViewer::Done() {
  const bool polygons = FViewMode == vm3DPolygons;
  // With nothing chosen the question is skipped and FUseData becomes false, because the && stops
  // at any. Done itself imports nothing; that is left to Execute once the window has closed.
  const bool any = polygons ? !FPicker.FPolygons.empty() : !FSelection.empty();
  FUseData = any && gui::MessageDlg(gui::Translate(polygons ? "Use selected polygons?" : "Use selected entities?"),
                                    gui::TMsgDlgType::mtConfirmation, gui::mbYesNo) == gui::mrYes;
}

// Called from the Import button while the window is open and from Execute after it has closed. The
// entities go to the plan or to the frame by view mode. The selection is emptied afterwards, also
// after an error, and the repaint takes away its dashes.
void TDXFViewer::ImportSelection() {
  if (FViewMode == vm3DPolygons) return;
  try {
    if (FViewMode == vmPlanEntities)
      DXFConverter().ProcessIntoPlan(FDestination.Handle, &FSelection, FAxisMapping);
    else
      DXFConverter().ProcessIntoFrame(FDestination.Handle, &FSelection, FAxisMapping);
  } catch (const std::exception& e) {
    ShowError(e.what());
  }
  FSelection.clear();
  Find("pbImage").Invalidate();
}

// Returns nothing: success is seen from FPolygons being empty afterwards, and NewFrame relies on
// that. Each failing path must therefore return before the clear at the end.
void TDXFViewer::BuildFrame() {
  try {
    EnvelopeConverter().Process(FDestination, &FPicker.FPolygons);
  } catch (const EMorvantaException&) {
    return;  // a polygon that spans no plane: the converter has told the user; the polygons stay
  } catch (const std::exception& e) {
    // The polygons stay, so that the user may try again.
    ShowError(e.what());
    return;
  }
  FPicker.FPolygons.clear();
}

void TDXFViewer::NewFrame() {
  FPicker.DiscardIncomplete();
  BuildFrame();
  // Polygons still in the list mean the frame was not built, so the picker is left as it is.
  // Otherwise it starts afresh for the next frame while the window stays open.
  if (!FPicker.FPolygons.empty()) return;
  FPicker.FPolygon.clear();
  FPicker.FPolygonIndex = 0;
  FPicker.FGettingPoints = false;
}

void TDXFViewer::SetAxisMapping() {
  FAxisMapping = TdlgAxisMap::Execute(FAxisMapping);
  Find("pbAxisMap").Invalidate();
}

// Source labels X, Y, Z on the left, destination labels X, Y on the right, a line from the
// drawing axis that feeds each CAD axis to that axis.
void TDXFViewer::PaintAxisMap(gui::TCanvas& C) {
  const gui::TRect r = Find("pbAxisMap").ClientRect();
  C.Brush.Color = gui::clBtnFace;
  C.FillRect({0, 0, r.Width(), r.Height()});
  C.Brush.Style = gui::TBrushStyle::bsClear;
  C.Font.Color = gui::clWindowText;
  // At a height of 90 a row is 18 pixels: the headings take row 0 and the axis names rows 1 to 3.
  // The minimums keep the labels apart in a very small box.
  const int row = std::max(14, r.Height() / 5), right = std::max(r.Width() - 36, 60);
  C.TextOut(4, 0, gui::Translate("Src"));
  C.TextOut(right, 0, gui::Translate("Dest"));
  const char* names[] = {"X", "Y", "Z"};
  for (int i = 0; i < 3; ++i) C.TextOut(8, row * (i + 1), names[i]);
  for (int i = 0; i < 2; ++i) C.TextOut(right + 8, row * (i + 1), names[i]);
  // The six mappings are the ordered pairs of two different source axes. Half the number, rounded
  // down, is the axis feeding X, and the table gives the one feeding Y. Mapping 3 gives 3 / 2 = 1,
  // so Y feeds X, and SourceOfY[3] = 2, so Z feeds Y. The mapping must lie in 0 to 5, or the table
  // is read past its end.
  constexpr int SourceOfY[6] = {1, 2, 0, 2, 1, 0};
  const int source[2] = {int(FAxisMapping) / 2, SourceOfY[FAxisMapping]};
  C.Pen.Color = gui::clBlack;
  C.Pen.Style = gui::TPenStyle::psSolid;
  C.Pen.Width = 1;
  for (int i = 0; i < 2; ++i) {
    // Half a row is added so that the line meets the middle of a label. With rows of 18 and
    // mapping 3, the line to X runs from height 18 * 2 + 9 = 45 down the left side to 18 + 9 = 27
    // on the right.
    C.MoveTo(24, row * (source[i] + 1) + row / 2);
    C.LineTo(right, row * (i + 1) + row / 2);
  }
}

// Mode 0 picks single entities and 1 selects by fence. A drag in pick mode is free to zoom, while
// in fence mode it draws the fence, hence FZoomRect. When no selection is attached, ImageMouseDown
// decides FZoomRect anew at each press.
void TDXFViewer::SetSelectMode(int Mode) {
  FSelectMode = Mode;
  FZoomRect = Mode == 0;
  Find("pbImage").SetCursor(Mode == 0 ? gui::crArrow : gui::crCross);
}

// ---------------------------------------------------------------- drawing

bool TDXFViewer::Open(const std::string& FileName) {
  std::error_code ec;
  // The overload with an error code reports a path that cannot be examined as a result, where the
  // other would throw out of this method.
  if (FileName.empty() || !std::filesystem::is_regular_file(FileName, ec)) return false;
  if (!EndsWith(FileName, ".dxf") && !EndsWith(FileName, ".dwg")) {
    ShowError(gui::Translate("Only DXF and DWG drawings (*.dxf, *.dwg) can be opened here; this file is not one:") +
              " " + FileName);
    return false;
  }
  gui::TScreenCursorScope busy(gui::crHourGlass);
  auto loading = gui::CreateForm<TfmLoading>();
  loading->Show();
  std::vector<TDXFEntity> entities;
  cadfiles::DxfFile file;
  bool ok = false;
  try {
    // The window's button is seen between records as the load goes on, and while a DWG is
    // converted before that.
    std::chrono::steady_clock::time_point seen{};  // the first record is a moment to look
    entities = ReadDXFDrawingFile(
        FileName,
        [&] {
          const auto now = std::chrono::steady_clock::now();
          // Handling events at every record would slow the load, so it happens at most once in 20
          // milliseconds. At one record a millisecond that is one look in about twenty. The steady
          // clock is used because a change of the system time cannot disturb it.
          if (now - seen >= std::chrono::milliseconds(20)) {
            gui::WaitForEvents(0);
            seen = now;
          }
          return loading->Broken;
        },
        &file);
    ok = true;
  } catch (const EDXFLoadBroken&) {
    Find("sbStatus").Item(2).Caption = gui::Translate("Loading was broken off");
    Find("sbStatus").ItemChanged(2);
  } catch (const std::exception& e) {
    ShowError(e.what());
  }
  loading.reset();
  if (!ok) return false;  // the drawing shown before stays
  // Must come before the assignments below, since it clears the same members. It also drops the
  // pointers that the tree, the selection and the marker hold into the old entities.
  CloseDrawing();
  FFileName = FileName;
  FFile = std::move(file);
  FDrawing = std::move(entities);
  FLayouts = ReadDXFLayouts(FFile);
  FCharset = DrawingCharset(FFile);
  // Set before SetLayout runs, which converts the texts if this item is checked.
  Find("miOEMCharset").SetChecked(FCharset.OemOwn);
  // Only the layers go in here, with no entities. SetLayout takes the layers back out of the
  // picture and puts them in again together with the entities of the layout.
  FPicture.SetDrawing({}, ReadDXFLayers(FFile));
  FPicture.Options.CircleParts = int(Find("seCircleParts").Value());
  FPicture.Options.SplineParts = int(Find("seSplineParts").Value());
  Find("tsStructure").SetVisible(true);
  Find("pnlLayouts").SetVisible(true);
  TControl& layouts = Find("cbLayouts");
  std::vector<std::string> names;
  // Stays at 0, the first layout, if none has the model's block. The names are added in the order
  // of FLayouts, so an index in the list box is also an index in FLayouts.
  int model = 0;
  for (const TDXFLayout& l : FLayouts) {
    if (Lower(l.Block) == "*model_space") model = int(names.size());
    names.push_back(l.Name);
  }
  layouts.SetItems(names);
  // Comes before SetLayout, because ApplyCharset, called from there, takes the layout from the
  // list box and not from an argument.
  layouts.SetItemIndex(model);  // the model is shown first
  SetLayout(model);
  TControl& status = Find("sbStatus");
  // The capitals are for display only. FFileName keeps the name as given, which is needed to open
  // the file again where case matters.
  std::string upper = FileName;
  for (char& c : upper) c = char(std::toupper(static_cast<unsigned char>(c)));
  status.Item(2).Caption = upper;
  status.ItemChanged(2);
  EnableDrawingCommands(true);
  if (FSnapMarkers) FSnapMarkers->SetDXFImage(&FPicture);
  if (DXFViewerHost().LastDrawing) *DXFViewerHost().LastDrawing = FileName;
  Changed();
  return true;
}

// What points into the picture's entities goes before they change.
void TDXFViewer::ForgetEntities() {
  Find("tvStructure").SetSelected(nullptr);  // the tree keeps its selected node, which is going
  Find("tvStructure").Root().Clear();
  Find("tvStructure").TreeChanged();
  Find("lvData").ClearItems();
  FStructureFilled = false;
  FSelection.clear();
  FSnappedEntity = nullptr;
  if (FSnapMarkers) FSnapMarkers->SetDXFImage(&FPicture);
}

// The layout's entities become the picture, fitted to the window.
void TDXFViewer::SetLayout(int Index) {
  // A list box without a choice gives -1, which leaves the picture unchanged.
  if (Index < 0 || std::size_t(Index) >= FLayouts.size()) return;
  ForgetEntities();
  // A copy is needed, because Layers() refers to the very list that SetDrawing is about to
  // replace.
  std::vector<TDXFLayer> layers = FPicture.Layers();  // keeps what the layers dialog changed
  FPicture.SetDrawing(LayoutEntities(FFile, FDrawing, FLayouts[std::size_t(Index)]), std::move(layers));
  if (Find("miOEMCharset").Checked()) ApplyCharset();
  SetDrawingBox(false);  // the new layout's extents differ
  if (Find("pcViewer").ActivePageIndex() == 1) FillStructure();
  Changed();
}

// The shown layout's texts read in the drawing's OEM or its own (ANSI) character set. The texts
// change in place, so the selection and the structure keep pointing at the same entities.
void TDXFViewer::ApplyCharset() {
  const int index = Find("cbLayouts").ItemIndex();
  if (index < 0 || std::size_t(index) >= FLayouts.size()) return;
  // The texts are read afresh from the file's records each time. Converting the shown texts would
  // convert twice when the item is switched on again, and could not bring back the originals when
  // it is switched off.
  const std::vector<TDXFEntity> read = LayoutEntities(FFile, FDrawing, FLayouts[std::size_t(index)]);
  std::vector<TDXFEntity>& shown = FPicture.Entities();
  // The two lists are paired by index below, which makes sense only while they have the same
  // length.
  if (read.size() != shown.size()) return;
  const bool oem = Find("miOEMCharset").Checked();
  auto text = [&](const std::string& T) { return oem ? OemText(T, FCharset) : T; };
  for (std::size_t i = 0; i < shown.size(); ++i) {
    shown[i].Text = text(read[i].Text);
    for (std::size_t a = 0; a < shown[i].Attributes.size() && a < read[i].Attributes.size(); ++a)
      shown[i].Attributes[a].second = text(read[i].Attributes[a].second);
  }
  ShowEntityData();
  Changed();
}

// The box is fixed to the extents of the layout it was made on; turning the drawing about it is
// not offered while it stands.
void TDXFViewer::SetDrawingBox(bool On) {
  Find("sbDrawingBox").SetDown(On);
  if (On) {
    FDragging = false;
    Find("sb3DOrbit").SetDown(false);
  }
  Find("sb3DOrbit").SetEnabled(Loaded() && !On);
  FPicture.SetBox(On);
  Changed();
}

void TDXFViewer::CloseDrawing() {
  // First, while the entities still exist: what points at them has to go before Clear destroys
  // them.
  ForgetEntities();
  FPicture.Clear();
  FFileName.clear();
  FFile = {};
  FDrawing.clear();
  FLayouts.clear();
  Find("cbLayouts").ClearItems();
  TControl& status = Find("sbStatus");
  for (int i = 0; i < status.ItemCount(); ++i) {
    status.Item(i).Caption.clear();
    status.ItemChanged(i);
  }
  // The image page is brought to the front before the structure page is hidden, so that the hidden
  // page is not the active one.
  Find("pcViewer").SetActivePageIndex(0);
  Find("tsStructure").SetVisible(false);
  FSelectionAttached = false;
  Find("sbDrawingBox").SetDown(false);
  EnableDrawingCommands(false);
  Find("pbImage").Invalidate();
}

void TDXFViewer::EnableDrawingCommands(bool On) {
  for (const char* n : {"miClose",       "miSaveAs",  "miPrint",  "miPrintOneToOne", "miPrintViewArea", "miAuto",
                        "miPrevious",    "miLayers",  "miFonts",  "miOEMCharset",    "miShowPoint",     "miFindText",
                        "miImageColors", "miViews",   "sbPrint",  "sbFit",           "sbPrevious",      "sbOneToOne",
                        "sbZoomIn",      "sbZoomOut", "sbLayers", "btnImport"})
    Find(n).SetEnabled(On);
  for (int tag : ZoomTags) Find("miZoom" + std::to_string(tag)).SetEnabled(On);
  TControl& bar = Find("tbViewer");
  for (std::size_t i = 0; i < bar.ChildCount(); ++i)
    if (bar.Child(i).Tag() == 1) bar.Child(i).SetEnabled(On);
  // The loop above has just enabled the orbit button along with the other toggles; with a drawing
  // box set it has to go off again.
  if (On && FPicture.Boxed()) Find("sb3DOrbit").SetEnabled(false);
  // Has to come last. It corrects the buttons enabled wholesale above, such as Previous when there
  // is no earlier scale to return to.
  if (On) UpdateScaleCommands();
}

void TDXFViewer::UpdateScaleCommands() {
  if (!Loaded()) return;
  Find("miAuto").SetEnabled(!FPicture.Fitted());
  Find("sbFit").SetEnabled(!FPicture.Fitted());
  Find("miPrevious").SetEnabled(FPicture.HasPrevious());
  Find("sbPrevious").SetEnabled(FPicture.HasPrevious());
  const double percent = FPicture.Scale() * 100;
  // Compared with a tolerance because the scale is a product of doubles. A scale of 0.5 gives 50
  // and checks that step; one turn of the wheel makes it 0.6, and no step is checked.
  for (int tag : ZoomTags) Find("miZoom" + std::to_string(tag)).SetChecked(std::fabs(percent - tag) < 1e-6);
  Find("sbOneToOne").SetEnabled(std::fabs(percent - 100) >= 1e-6);
  char scale[32];
  std::snprintf(scale, sizeof scale, "%.1f%%", percent);
  Find("sbStatus").Item(1).Caption = scale;
  Find("sbStatus").ItemChanged(1);
}

// Any change of what the image shows: the scale commands follow and the image is painted again.
void TDXFViewer::Changed() {
  UpdateScaleCommands();
  Find("pbImage").Invalidate();
}

// Serves both spinners. A value that is not finite is replaced by the fallback and work goes on
// with that; 0 or 1 is raised to 2, where the nested call does the rest and this one must stop.
void TDXFViewer::PartsChanged(gui::TControl& Spin, int Fallback) {
  const double v = Spin.Value();
  if (!std::isfinite(v)) {
    Spin.SetValue(Fallback);
  } else if (v < 2) {
    Spin.SetValue(2);  // fires this again with 2
    return;
  }
  if (&Spin == &Find("seCircleParts")) {
    FPicture.Options.CircleParts = int(Spin.Value());
    Changed();
  } else if (&Spin == &Find("seSplineParts")) {
    FPicture.Options.SplineParts = int(Spin.Value());
    Changed();
  }
}

// Also used by SaveAs to draw into an image file, so it must draw on the given canvas and not on
// the paint box. The size still comes from the paint box.
void TDXFViewer::PaintImage(gui::TCanvas& Canvas) {
  const gui::TRect r = Find("pbImage").ClientRect();
  if (!r.IsEmpty()) FPicture.SetClientSize(r.Width(), r.Height());
  if (!Loaded()) {
    Canvas.Brush.Color = gui::clWhite;
    Canvas.FillRect({0, 0, FPicture.ClientWidth(), FPicture.ClientHeight()});
    return;
  }
  FPicture.Paint(Canvas, FSelection);
  if (FAxes) {
    const gui::TPoint o = FPicture.ToScreen({});
    // Drawing units for 60 pixels, so the axes keep their length at every zoom: at a scale of 2
    // this is 30 units. An axis slanting away from the view looks shorter, and in the top view Z
    // shrinks to a point.
    const double len = 60 / FPicture.Scale();
    const std::pair<TDXFPoint, gui::TColor> axes[] = {
        {{len, 0, 0}, gui::clRed}, {{0, len, 0}, gui::clGreen}, {{0, 0, len}, gui::clBlue}};
    for (const auto& [end, color] : axes) {
      Canvas.Pen.Color = color;
      Canvas.Pen.Style = gui::TPenStyle::psSolid;
      const gui::TPoint e = FPicture.ToScreen(end);
      Canvas.MoveTo(o.X, o.Y);
      Canvas.LineTo(e.X, e.Y);
    }
  }
  if (FDragging) {
    Canvas.Pen.Color = gui::clGray;
    Canvas.Pen.Style = gui::TPenStyle::psDot;
    Canvas.Brush.Style = gui::TBrushStyle::bsClear;
    Canvas.Rectangle(FDragFrom.X, FDragFrom.Y, FDragTo.X, FDragTo.Y);
  }
  // Must stand between Paint and EndPaint. Only then does the picture's Canvas() lead to the
  // canvas being painted; afterwards the marker's strokes would be lost.
  if (FSnapMarkers) FSnapMarkers->Repaint();
  FPicture.EndPaint();
}

// ---------------------------------------------------------------- mouse and keys

void TDXFViewer::SetSnapMode(TObjectSnapMode Mode) {
  FSnapMode = Mode;
  if (Mode == osAll) FSnappedEntity = nullptr;
  if (Mode == osNone && FSnapMarkers) FSnapMarkers->ClearSnap();
}

// Does more than its name says: it also moves or clears the snap marker, remembers the snapped
// entity, writes the status bar and asks for a repaint. A snapped point carries its own depth,
// while a free one lies in the view plane through the origin. Without a drawing it returns the
// default point and touches nothing.
TDXFPoint TDXFViewer::GetMouseCoord(int X, int Y) {
  if (!Loaded()) return {};
  TDXFPoint p;
  // The points are compared on the screen and not in the drawing, so the aperture of 8 pixels
  // means the same at every zoom and in every view.
  const TSnapResult snap = FSnapMode == osNone ? TSnapResult{}
                                               : FindSnap(FPicture.Entities(), FSnapMode, {X, Y}, Aperture,
                                                          [this](const TDXFPoint& P) { return FPicture.ToScreen(P); });
  FSnappedEntity = snap.Entity;
  if (snap.Kind != osNone) {
    p = snap.Point;
    if (FSnapMarkers) FSnapMarkers->Snap(p, snap.Kind);
  } else {
    p = FPicture.ToDrawing({X, Y});
    if (FSnapMarkers) FSnapMarkers->ClearSnap();
  }
  char text[128];
  std::snprintf(text, sizeof text, "(%.3f; %.3f;%.3f)", p.X, p.Y, p.Z);
  Find("sbStatus").Item(0).Caption = text;
  Find("sbStatus").ItemChanged(0);
  Find("pbImage").Invalidate();
  return p;
}

void TDXFViewer::ImageMouseDown(gui::TMouseButton B, int X, int Y) {
  if (B != gui::TMouseButton::mbLeft || !Loaded()) return;
  // A click on a marked snap point must not start a zoom rectangle.
  if (!FSelectionAttached) FZoomRect = !(FSnapMarkers && FSnapMarkers->Snapped());
  FDragging = true;
  // Both corners start at the same spot, so a press without a move leaves a rectangle of no size
  // instead of one reaching back to the last drag.
  FDragFrom = FDragTo = {X, Y};
}

void TDXFViewer::ImageMouseMove(int X, int Y) {
  if (FDragging && Find("sb3DOrbit").Down()) {
    // Half a degree per pixel: across, round the vertical; up, the eye rises.
    FPicture.Orbit(-(X - FDragTo.X) * 0.5, -(Y - FDragTo.Y) * 0.5);
    FDragTo = {X, Y};
    Changed();
    return;
  }
  if (FDragging) FDragTo = {X, Y};
  GetMouseCoord(X, Y);
}

// The order of the cases matters. A fence comes first, whatever its size; then a drag that may
// zoom; what is left counts as a click, which picks an entity or, in polygon mode, goes to the
// picker.
void TDXFViewer::ImageMouseUp(gui::TMouseButton B, int X, int Y) {
  if (B != gui::TMouseButton::mbLeft || !FDragging) return;
  FDragging = false;
  if (Find("sb3DOrbit").Down()) return;  // the drag turned the drawing
  FDragTo = {X, Y};
  // A hand moves a little while clicking, so up to 3 pixels either way still count as a click.
  const bool dragged = std::abs(X - FDragFrom.X) > 3 || std::abs(Y - FDragFrom.Y) > 3;
  const gui::TRect box{FDragFrom.X, FDragFrom.Y, X, Y};
  if (FSelectionAttached && FSelectMode == 1) {
    for (const TDXFEntity* e : FPicture.EntitiesInside(box))
      if (std::find(FSelection.begin(), FSelection.end(), e) == FSelection.end()) FSelection.push_back(e);
  } else if (dragged && FZoomRect) {
    const int w = std::abs(box.Width()), h = std::abs(box.Height());
    const gui::TPoint mid{(box.Left + box.Right) / 2, (box.Top + box.Bottom) / 2};
    // The smaller ratio lets the whole rectangle fit: 100 by 50 in a window of 800 by 600 gives
    // min(8, 12) = 8. A drag straight down has a width of 0; the division is in doubles and gives
    // infinity, so the height decides. Both sides cannot be 0, as the drag was longer than 3
    // pixels.
    const double factor = std::min(double(FPicture.ClientWidth()) / w, double(FPicture.ClientHeight()) / h);
    FPicture.ZoomBy(factor, mid);
    // Zooming kept the middle of the rectangle where it was on the screen; this brings it to the
    // centre. With the middle at 300 in a window 800 wide, the scroll is -100, which moves the
    // drawing 100 pixels to the right.
    FPicture.ScrollBy(mid.X - FPicture.ClientWidth() / 2, mid.Y - FPicture.ClientHeight() / 2);
  } else if (FSelectionAttached) {
    if (const TDXFEntity* e = FPicture.EntityAt({X, Y}, Aperture))
      if (std::find(FSelection.begin(), FSelection.end(), e) == FSelection.end()) FSelection.push_back(e);
  } else if (FViewMode == vm3DPolygons) {
    FPicker.Click(FSnapMarkers.get(), Find("miSnap").Checked(), FZoomRect);
  }
  Changed();
}

// Returns true only for a key it has acted on. For the others the caller leaves the key as it is,
// so that it can still have its usual effect.
bool TDXFViewer::ImageKey(int Key, gui::TShiftState Shift) {
  if (!Loaded() || Find("pcViewer").ActivePageIndex() != 0 || (Shift & (gui::ssShift | gui::ssAlt))) return false;
  // Keys typed into an edit (the parts spinners, the layouts list) stay there.
  const TControl* focus = ActiveControl();
  if (focus && focus->Kind() != TControlKind::PaintBox && focus->Kind() != TControlKind::PageControl &&
      focus->Kind() != TControlKind::SpeedButton && focus->Kind() != TControlKind::Button)
    return false;
  FDragging = false;
  const bool ctrl = Shift & gui::ssCtrl;
  const int w = FPicture.ClientWidth(), h = FPicture.ClientHeight(), line = 16;
  // Ctrl with Page Up or Page Down, and Home and End, scroll by the distance of the drawing's edge
  // from that of the window. With the bottom at 900 and a window 600 high, scrolling by 300 puts
  // the bottom edge exactly at the window's lower edge.
  const gui::TRect box = FPicture.ScreenBox();
  switch (Key) {
    case gui::VK_ESCAPE: FSelection.clear(); break;
    case gui::VK_LEFT: FPicture.ScrollBy(-(ctrl ? w : line), 0); break;
    case gui::VK_RIGHT: FPicture.ScrollBy(ctrl ? w : line, 0); break;
    case gui::VK_UP: FPicture.ScrollBy(0, -(ctrl ? h : line)); break;
    case gui::VK_DOWN: FPicture.ScrollBy(0, ctrl ? h : line); break;
    case gui::VK_PRIOR: FPicture.ScrollBy(0, ctrl ? box.Top : -h); break;
    case gui::VK_NEXT: FPicture.ScrollBy(0, ctrl ? box.Bottom - h : h); break;
    case gui::VK_HOME: FPicture.ScrollBy(box.Left, ctrl ? box.Top : 0); break;
    case gui::VK_END: FPicture.ScrollBy(box.Right - w, ctrl ? box.Bottom - h : 0); break;
    case VK_ADD: FPicture.ZoomBy(2, FPicture.Centre()); break;
    case VK_SUBTRACT: FPicture.ZoomBy(0.5, FPicture.Centre()); break;
    case VK_MULTIPLY: FPicture.SetScale(1, FPicture.Centre()); break;
    default: return false;
  }
  Changed();
  return true;
}

// ---------------------------------------------------------------- files and printing

void TDXFViewer::OpenClicked() {
  gui::TFileRequest r;
  r.Title = gui::Translate("Open drawing");
  r.Filter = gui::Translate("Drawings") + " (*.dxf, *.dwg)|*.dxf;*.DXF;*.dwg;*.DWG|" + gui::Translate("DXF drawings") +
             " (*.dxf)|*.dxf;*.DXF|" + gui::Translate("DWG drawings") + " (*.dwg)|*.dwg;*.DWG|" +
             gui::Translate("All files") + "|*";
  if (DXFViewerHost().LastDrawing)
    r.InitialDir = std::filesystem::path(*DXFViewerHost().LastDrawing).parent_path().string();
  if (!gui::ExecuteFileDialog(r)) return;
  FSelection.clear();
  CloseDrawing();
  if (!Open(r.FileName)) return;
  // CloseDrawing has switched selecting off, so it is switched on again for the new drawing,
  // except in polygon mode, where clicks go to the picker.
  FSelectionAttached = FViewMode != vm3DPolygons;
  SetSelectMode(Find("sbPick").Down() ? 0 : 1);
  if (!FSnapMarkers) FSnapMarkers = std::make_unique<TSnapMarker>(&FPicture);
  SetSnapMode(Find("miSnap").Checked() ? osAll : osNone);
}

void TDXFViewer::SaveAsClicked() {
  gui::TFileRequest r;
  r.Save = true;
  r.Title = gui::Translate("Save drawing as");
  // The order of the formats fixes their numbers, counted from 1, and must match the extensions in
  // SaveAs. Number 3, PNG, is offered first.
  r.Filter = "Bitmap (*.bmp)|*.bmp|JPEG (*.jpg)|*.jpg|PNG (*.png)|*.png|DXF (*.dxf)|*.dxf";
  r.FilterIndex = 3;
  if (!gui::ExecuteFileDialog(r)) return;
  SaveAs(r.FileName, r.FilterIndex);
}

bool TDXFViewer::SaveAs(std::string Path, int FilterIndex) {
  if (!Loaded()) return false;
  static const char* const extensions[] = {".bmp", ".jpg", ".png", ".dxf"};
  if (FilterIndex < 1 || FilterIndex > 4) FilterIndex = 3;
  const std::string ext = extensions[FilterIndex - 1];
  // The chosen format wins over the typed name: "plan" as a bitmap becomes "plan.bmp", and
  // "plan.v2" as PNG becomes "plan.v2.png". With JPEG chosen, a name in ".jpeg" is also left
  // alone.
  if (!EndsWith(Path, ext) && !(FilterIndex == 2 && EndsWith(Path, ".jpeg"))) Path += ext;
  try {
    if (FilterIndex == 4) {
      // Writes the file's records and not the picture, so the view, the background and layers
      // changed in the dialog do not go into it.
      cadfiles::write_dxf(FFile, Path);
      return true;
    }
    const auto& save = DXFViewerHost().SaveImage;
    const int w = FPicture.ClientWidth(), h = FPicture.ClientHeight();
    // The image has the size of the window and is drawn by PaintImage, so the axes and the
    // selection's dashes appear in it as on the screen.
    if (save && save(
                    w, h, [this](gui::TCanvas& C) { PaintImage(C); }, Path))
      return true;
    ShowError(gui::Translate("The picture could not be saved:") + " " + Path);
  } catch (const std::exception& e) {
    ShowError(e.what());
  }
  return false;
}

// The whole drawing fitted and centred on the page; or at half its size in inches (millimetres
// for a drawing in millimetres) from the top left; or the area the window shows, fitted and centred.
// Lines without a width of their own print 3 pixels wide.
void TDXFViewer::Print(TPrintKind Kind) {
  if (!Loaded() || !DXFViewerHost().NewPrintJob) return;
  const int w = FPicture.ClientWidth(), h = FPicture.ClientHeight();
  gui::TPrintRequest request;
  // The page follows the window's proportions when the visible area is printed, and the drawing's
  // own extents otherwise.
  request.Landscape =
      Kind == pkViewArea ? w > h : FPicture.Right() - FPicture.Left() > FPicture.Top() - FPicture.Bottom();
  if (!gui::ExecutePrintDialog(request)) return;
  std::unique_ptr<IDXFPrintJob> job = DXFViewerHost().NewPrintJob(
      Kind == pkOneToOne ? "DXF Viewer printing 1:1" : "DXF Viewer printing", request.Landscape);
  if (!job || !job->Active()) {
    ShowError(gui::Translate("There is no printer to print on."));
    return;
  }
  gui::TCanvas& c = job->Canvas();
  const gui::TRect page = c.Bounds();
  // Taken before the picture is bent to the page and given back at the end. The null width belongs
  // to the options and not to the view state, so it is kept separately.
  const TDXFPicture::TViewState saved = FPicture.SaveView();
  const int storedNullWidth = FPicture.Options.NullWidth;
  FPicture.Options.NullWidth = 3;
  FPicture.SetScale(FPicture.Scale(), {0, 0});  // no longer fitted: a new size keeps the view
  FPicture.SetClientSize(page.Width(), page.Height());
  if (Kind == pkOneToOne) {
    const cadfiles::DxfPair* units = FFile.header_value("$INSUNITS");
    const bool mm = units && units->value == "4";
    // Printer pixels per drawing unit, at half size. At 600 pixels to the inch this is 600 / 25.4
    // / 2, about 11.8, for millimetres, and 300 for other units.
    const double perUnit = job->PixelsPerInch() / (mm ? 25.4 : 1.0) / 2;
    FPicture.SetScale(perUnit, {0, 0});
    // Only now, at the new scale, does the screen box tell how far the drawing's top left is from
    // the corner of the page.
    FPicture.ScrollBy(FPicture.ScreenBox().Left, FPicture.ScreenBox().Top);
  } else if (Kind == pkViewArea) {
    // A window of 800 by 600 on a page of 4800 by 6400 gives k = min(6, 10.67) = 6, left 0 and top
    // (6400 - 3600) / 2 = 1400. The scale is set about the corner and the view then moved down by
    // 1400. Without the clipping, parts of the drawing outside the window would print on the spare
    // strips.
    const double k = std::min(double(page.Width()) / w, double(page.Height()) / h);
    const int left = int((page.Width() - w * k) / 2), top = int((page.Height() - h * k) / 2);
    FPicture.SetScale(FPicture.Scale() * k, {0, 0});
    FPicture.ScrollBy(-left, -top);
    c.SetClipRect({left, top, left + int(w * k), top + int(h * k)});
  } else {
    FPicture.Fit();
  }
  // No selection is passed, so nothing is printed dashed.
  FPicture.Paint(c, {});
  FPicture.EndPaint();
  FPicture.Options.NullWidth = storedNullWidth;
  FPicture.RestoreView(saved);
}

// ---------------------------------------------------------------- side dialogs and structure

void TDXFViewer::FindTextClicked() {
  // The dialog calls this for each search and learns from the result whether the text was found.
  // ShowPoint is given the present scale as a percentage, so the view moves to the text without
  // zooming; a search for all leaves the view alone.
  TForm3::Execute([this](const std::string& S, TSelectionMode Selection, bool FindAll) {
    const TTextFound found = FindText(FPicture.Entities(), S, Selection, FindAll);
    if (found.Found && !FindAll) FPicture.ShowPoint(found.Position, FPicture.Scale() * 100);
    // The drawing's list may have grown: what pointed into it is stale.
    ForgetEntities();
    if (Find("pcViewer").ActivePageIndex() == 1) FillStructure();
    Changed();
    return found.Found;
  });
}

void TDXFViewer::FillStructure() {
  if (FStructureFilled) return;
  FStructureFilled = true;
  TControl& tree = Find("tvStructure");
  tree.SetSelected(nullptr);
  tree.Root().Clear();
  std::vector<gui::TTreeNode*> nodes;
  auto& entities = FPicture.Entities();
  // Each entity adds exactly one node, so nodes[i] belongs to entities[i] and Owner can be used as
  // an index. An entity without an owner, or whose owner has not come up yet, goes under the root.
  // The nodes keep addresses into the entity list, which is why ForgetEntities has to clear them
  // when that list changes.
  for (std::size_t i = 0; i < entities.size(); ++i) {
    const TDXFEntity& e = entities[i];
    gui::TTreeNode& parent =
        e.Owner >= 0 && std::size_t(e.Owner) < nodes.size() ? *nodes[std::size_t(e.Owner)] : tree.Root();
    nodes.push_back(&parent.Add(e.EntName, &entities[i]));
  }
  tree.TreeChanged();
}

// Runs on a change of node and again from ApplyCharset, so that the texts shown follow the
// character set. With no node selected the list is just left empty.
void TDXFViewer::ShowEntityData() {
  TControl& list = Find("lvData");
  list.ClearItems();
  const gui::TTreeNode* node = Find("tvStructure").Selected();
  if (!node || !node->Data) return;
  const auto& e = *static_cast<const TDXFEntity*>(node->Data);
  auto row = [&](const char* Name, std::string Value) { list.AddListItem(Name, {std::move(Value)}); };
  auto number = [](double V) {
    char s[32];
    // Four significant digits: 1234.56 is shown as 1235, and 12345.6 as 1.235e+04.
    std::snprintf(s, sizeof s, "%.4g", V);
    return std::string(s);
  };
  row("Entity", e.EntName);
  row("Layer", e.Layer);
  for (std::size_t i = 0; i < e.Points.size(); ++i)
    row(i == 0 ? "Point" : "",
        "(" + number(e.Points[i].X) + "; " + number(e.Points[i].Y) + "; " + number(e.Points[i].Z) + ")");
  // A radius of 0 and empty strings stand for values the entity does not have, and get no row.
  if (e.Radius != 0) row("Radius", number(e.Radius));
  if (!e.Text.empty()) row("Text", e.Text);
  if (!e.BlockName.empty()) row("Block", e.BlockName);
}

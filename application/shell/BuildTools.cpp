// The framing tools of the build window.
#include "BuildTools.h"

#include <algorithm>

#include "Plotwell/Commands/CADAddOns.h"
#include "Plotwell/Commands/CmdCADView.h"
#include "Plotwell/Commands/CmdToolList.h"
#include "ToolPictures.h"
#include "config/Configuration.h"
#include "config/ToolActions.h"
#include "forms/DropDownToolbar.h"
#include "gui/Actions.h"
#include "gui/Translation.h"
#include "utf8ini/Utf8Ini.h"

using namespace gui;

namespace {}  // namespace

// One shared, writable table, so a maker can be put into its row from outside before the build
// window registers it. Row positions matter: TfrmBuild::DoShow registers rows 0 to 4 first and the
// others after filling the explicit-tool list, so a row inserted near the top moves that boundary.
std::vector<RBuildTool>& BuildToolTable() {
  using M = TBuildMenu;
  // To add a framing command, give its row a maker, e.g. `FlippedCommand<TPlacePlateCommand>`.
  static std::vector<RBuildTool> table{
      {false,
       "acFrameIn",
       "Import Frame Lines",
       "IMPORT_FRAME_LINES",
       "IMPORT_FRAME_LINES||Import another Frame as a template",
       M::bmTools,
       {}},
      {true, "acDrag", "", "DRAG", "DRAG", M::bmNone, {}},
      {true, "acMove", "", "MOVE", "MOVE", M::bmNone, {}},
      {true, "acTrimExtend", "", "TRIM_EXTEND", "TRIM/EXTEND|TE|Trims or extends entities", M::bmNone, {}},
      {true, "acOffset", "", "OFFSET", "OFFSET|O|Offset", M::bmNone, {}},
      {false, "acAutoExtend", "Auto Extend", "AUTO_EXTEND", "AUTO_EXTEND|AE|Toggles Auto Extend", M::bmSnaps, {}},
      {false, "acPlate", "Plate", "PLATE", "PLATE|P|Place Plate section", M::bmDraw, {}},
      {false, "acStud", "Stud", "STUD", "STUD|S|Place Stud section", M::bmDraw, {}},
      {false,
       "acExplicitTool",
       "Explicit Tool",
       "EXPLICIT_TOOL",
       "EXPLICIT|EX|Place explicit operation",
       M::bmDraw,
       {}},
      {false, "acSeviceRoute", "Sevice Route", "SERVICE_ROUTE", "SERVICE_ROUTE|SR|Place service route", M::bmDraw, {}},
      {false, "acLine2Plate", "Convert to Plate", "LINE_2_PLATE", "LINE_TO_PLATE|L2P|Convert to Plate", M::bmTools, {}},
      {false, "acLine2Stud", "Convert to Stud", "LINE_2_STUD", "LINE_TO_STUD|L2S|Convert to Stud", M::bmTools, {}},
      {false, "acBrace", "Bracing", "BRACING", "BRACING|B|Place Bracing", M::bmDraw, {}},
      {false,
       "acFace2Face",
       "Convert to face to face",
       "FACE_2_FACE",
       "FACE_TO_FACE|F2F|Convert to face to face",
       M::bmTools,
       {}},
      {false,
       "acBack2Back",
       "Convert to back to back",
       "BACK_2_BACK",
       "BACK_TO_BACK|B2B|Convert to back to back",
       M::bmTools,
       {}},
      {false, "acFlipStick", "Flip Stick", "FLIP_STICK", "FLIP_STICK|FS|Flip Stick", M::bmTools, {}},
      {false,
       "acAutoDimension",
       "Auto Dimension",
       "AUTO_DIMENSION",
       "AUTO_DIMENSION|AD|Automatically create dimensions",
       M::bmTools,
       {}},
      {false, "acPropertiesShortCut", "Properties", "PROPERTIES", "PROPERTIES||View / Edit properties", M::bmNone, {}},
  };
  return table;
}

// Actions come first because DeclareControls looks them up by name to attach them to the buttons.
TBuildTools::TBuildTools(TCmdCADView& View, TControl& Form, const TUtf8Ini& Ini) : FView(View) {
  DeclareActions();
  DeclareControls(Form, Ini);
}

// Defined here, where the types behind the unique_ptr members are complete; the header only
// declares them forward, and deleting them needs the full types.
TBuildTools::~TBuildTools() = default;

// Searches the window's own actions and then asks the view. That is how replacement rows such as
// acDrag reach the view's action, as DeclareActions makes none for them.
TAction& TBuildTools::Action(const std::string& Name) const {
  if (TAction* a = FActions->Find(Name)) return *a;
  return FView.ToolAction(Name);
}

void TBuildTools::DeclareActions() {
  FActions = std::make_unique<TActionList>();
  for (const RBuildTool& row : BuildToolTable()) {
    if (row.Replace) continue;
    TAction& a = FActions->Add(row.Action);
    a.SetCaption(Translate(row.Caption));
    a.SetCategory(row.Menu == TBuildMenu::bmDraw ? "Draw" : "Build");
    // Offered once its command is registered.
    a.SetEnabled(false);
  }
  // Has to follow the loop, which creates this action.
  Action("acAutoExtend").SetAutoCheck(true);
}

// Adds a button to the draw tool bar and records it for RaiseButtons. An empty ActionName gives a
// divider 10 wide instead; null is not allowed, since the first character is read.
TControl& TBuildTools::ToolButton(const char* Name, const char* ActionName) {
  TControl& b = FView.DrawToolBar().Add(TControlKind::ToolButton, Name);
  if (*ActionName) {
    b.SetAction(&Action(ActionName));
    Action(ActionName).SetVisible(true);
    if (TImageList* images = FView.DrawToolBar().Images()) b.SetImageIndex(AddToolPicture(*images, ActionName));
  } else {
    b.SetButtonStyle(TToolButtonStyle::tbsDivider).SetWidth(10);
  }
  FButtons.push_back(&b);
  return b;
}

std::unique_ptr<TDropDownToolbar> TBuildTools::Group(TControl& Form, const char* Name, const char* Owner,
                                                     std::initializer_list<const char*> Members, int Tag) {
  TControl& owner = ToolButton(Owner, "");
  // ToolButton made a divider because the action name is empty; it is turned into a plain button
  // of width 0 that serves the drop-down group as its owner.
  owner.SetButtonStyle(TToolButtonStyle::tbsButton).SetWidth(0);
  TControl& bar = Form.Add(TControlKind::ToolBar, Name);
  // The number of members picks the image list: two for the line conversions, otherwise the one
  // for the section conversions. A class member holds the list because the bar gets only a plain
  // pointer to it.
  auto& images = (Members.size() == 2 ? FLineConvertImages : FConvertImages);
  images = std::make_unique<TImageList>();
  int tag = 0;
  for (const char* member : Members) {
    TControl& tool = bar.Add(TControlKind::ToolButton, std::string(member) + "Tool");
    // Tags count from 0 in member order, so in the tbConvert group 2 is acFlipStick. The settings
    // remember a tag and not a name: another order changes which tool a saved value stands for.
    tool.SetAction(&Action(member)).SetTag(tag++);
    tool.SetImageIndex(AddToolPicture(*images, member));
  }
  bar.SetImages(images.get());
  auto group = std::make_unique<TDropDownToolbar>(bar);
  group->SetOwnerButton(&owner);
  group->Loaded();
  group->HookOwnerByTag(Tag);
  return group;
}

void TBuildTools::DeclareControls(TControl& Form, const TUtf8Ini& Ini) {
  ToolButton("PlateTool", "acPlate");
  ToolButton("StudTool", "acStud");
  cmbExplicitTools = &FView.DrawToolBar().Add(TControlKind::ComboBox, "cmbExplicitTools");
  cmbExplicitTools->SetComboStyle(TComboStyle::csDropDownList).SetWidth(120);
  // Gives the focus back to the drawing after a choice, so that further keys do not land in the
  // list.
  cmbExplicitTools->OnClick = [this](TControl&) { FView.DrawAreaControl().SetFocus(); };
  ToolButton("ExplicitTool", "acExplicitTool");
  ToolButton("ServiceHoleTool", "acSeviceRoute");
  FLineConvert = Group(Form, "tbLineConvert", "tbLineConvertOwner", {"acLine2Plate", "acLine2Stud"},
                       Ini.ReadInteger(kBuildWindowSection, "ddLineConvertTag", 0));
  ToolButton("tbDiv3", "");
  ToolButton("BraceTool", "acBrace");
  FConvert = Group(Form, "tbConvert", "tbConvertOwner", {"acFace2Face", "acBack2Back", "acFlipStick"},
                   Ini.ReadInteger(kBuildWindowSection, "ddConvertTag", 0));
  ToolButton("tbDiv1", "");
  cbFlipped = &FView.DrawToolBar().Add(TControlKind::CheckBox, "cbFlipped");
  cbFlipped->SetCaption("Flipped").SetHint("Check for flipped sections").SetWidth(80);
  cbFlipped->OnClick = [this](TControl&) { FView.DrawAreaControl().SetFocus(); };
  ToolButton("tbDiv2", "");
  // The check style also makes RaiseButtons pass over this button, so cancelling a command leaves
  // its state alone.
  ToolButton("tbAutoExtend", "acAutoExtend").SetButtonStyle(TToolButtonStyle::tbsCheck);
}

// Last may lie past the end of the table, as the loop stops at its size; First must not be
// negative. Needs the controls from the constructor, because makers are handed the "Flipped" box
// and the explicit-tool list.
void TBuildTools::Register(int First, int Last, std::function<void(TObject2D&)> Properties) {
  auto& table = BuildToolTable();
  for (int i = First; i <= Last && i < int(table.size()); ++i) {
    const RBuildTool& row = table[std::size_t(i)];
    if (!row.Make) continue;
    TAction& a = Action(row.Action);
    ICADCommandRef command = row.Make({a, FView, *cbFlipped, *cmbExplicitTools, Properties});
    if (row.Replace) {
      // The view's own command may sit among the commands that cannot be typed.
      FView.Tools().Delete(row.Key);
      FView.Tools().Replace(command.Get());
    } else
      FView.Tools().Add(command.Get());
    a.SetEnabled(true);
  }
}

void TBuildTools::AddPluginCommands() {
  TImageList* images = FView.DrawToolBar().Images();
  for (const auto& [command, image] : CADAddOns().BuildFormPluginCmds) {
    FView.Tools().Add(command.Get());
    TControl& b = FView.DrawToolBar().Add(TControlKind::ToolButton, "PluginTool" + command->GetKey());
    if (images) b.SetImageIndex(images->Add(image));
    if (TAction* a = command->GetAction()) {
      b.SetAction(a);
      a->SetVisible(true);
    }
    command->AsObject().CmdCAD = &FView;
    // The keys are kept so that RemovePluginCommands can take out these same commands without
    // going through the plug-in list again.
    FPluginKeys.push_back(command->GetKey());
  }
}

void TBuildTools::RemovePluginCommands() {
  for (const std::string& key : FPluginKeys) FView.Tools().Delete(key);
  // With the keys forgotten, a second call does nothing.
  FPluginKeys.clear();
}

void TBuildTools::SaveGroups(TUtf8Ini& Ini) const {
  for (auto [key, group] :
       {std::pair{"ddLineConvertTag", FLineConvert.get()}, std::pair{"ddConvertTag", FConvert.get()}})
    if (group->OwnerButton()) Ini.WriteInteger(kBuildWindowSection, key, int(group->OwnerButton()->Tag()));
}

// Each item carries a plain pointer to a tool of the configuration, so the list has to be filled
// again when another configuration applies, as SetFrame does. A null Config just empties it.
void TBuildTools::ResetExplicitTools(const TConfiguration* Config) {
  cmbExplicitTools->ClearItems();
  if (!Config) return;
  for (const TToolList::TEntry& e : Config->ToolList_Active) {
    if (!e.Tool || !e.Tool->ShouldDisplay()) continue;
    const auto mapped = Config->ExplicitToolMapping.find(e.Name);
    if (mapped != Config->ExplicitToolMapping.end() && mapped->second != "Unmapped") continue;
    cmbExplicitTools->AddListItem(e.Tool->DisplayName()).Data = e.Tool.get();
  }
  if (cmbExplicitTools->ItemCount() > 0) cmbExplicitTools->SetItemIndex(0);
}

void TBuildTools::EnableFlatTools(bool OnFlat) {
  // The tick is cleared before the box is disabled; otherwise it would stay set where the user
  // cannot change it.
  if (!OnFlat) cbFlipped->SetChecked(false);
  cbFlipped->SetEnabled(OnFlat);
  // Register enables these actions whatever the section is, so this call has to come after it. The
  // lookup by key keeps a tool disabled when its command is not in the view's list.
  for (auto [name, key] : {std::pair{"acFlipStick", "FLIP_STICK"}, std::pair{"acBack2Back", "BACK_2_BACK"},
                           std::pair{"acFace2Face", "FACE_2_FACE"}})
    Action(name).SetEnabled(OnFlat && FView.Tools().GetItem(key));
}

// Dividers, check buttons and buttons without an action are passed over.
void TBuildTools::RaiseButtons() {
  for (TControl* b : FButtons)
    if (b->ButtonStyle() == TToolButtonStyle::tbsButton && b->Action()) b->SetDown(false);
}

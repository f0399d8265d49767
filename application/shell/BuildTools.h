// The framing tools of the build window: the commands registered in the command list of the
// window's CAD view (the framing-aware drag, move, trim/extend and offset replace the view's own),
// their actions and menus, the tool buttons, the "Flipped" box, the explicit-tool list and the two
// drop-down tool groups on the view's draw tool bar, and the commands plug-ins add.
//
// A command joins the window by giving its row of `BuildToolTable()` a maker: a row without one
// leaves its action disabled (and, for a replacement, the view's own command in place).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Plotwell/Commands/CADCommand.h"

class TCmdCADView;
class TConfiguration;
class TDropDownToolbar;
class TObject2D;
class TUtf8Ini;

namespace gui {
class TAction;
class TActionList;
class TControl;
class TImageList;
}  // namespace gui

// The settings section of the build window and its tool bars.
inline constexpr const char* kBuildWindowSection = "frmBuild";

// Where a tool's action shows in the build window's menu.
enum class TBuildMenu : std::uint8_t { bmNone, bmDraw, bmTools, bmSnaps };

// What a command maker is given.
struct RBuildToolContext {
  gui::TAction& Action;
  TCmdCADView& View;
  gui::TControl& Flipped;                      // the "Flipped" check box
  gui::TControl& ExplicitTools;                // the explicit-tool list (items carry the tool data)
  std::function<void(TObject2D&)> Properties;  // the window's stick properties
};
using TBuildToolMaker = std::function<ICADCommandRef(const RBuildToolContext&)>;

// Makers for the usual constructor forms of the framing commands.
template <class C>
ICADCommandRef ViewCommand(const RBuildToolContext& X) {
  return ICADCommandRef(MakeCommand<C>(X.Action, X.View).Get());
}
template <class C>
ICADCommandRef FlippedCommand(const RBuildToolContext& X) {
  return ICADCommandRef(MakeCommand<C>(X.Action, X.Flipped, X.View).Get());
}

struct RBuildTool {
  bool Replace;         // puts the command in place of the view's one of the same key
  const char* Action;   // the window's action, or for a replacement the view's
  const char* Caption;  // of the window's own action
  const char* Key;
  const char* Spec;  // "NAME|ALIAS|hint"
  TBuildMenu Menu;
  TBuildToolMaker Make;  // empty until the command exists
};

// The command table in the order of registration: the first five rows when the tools are made,
// the rest when the window shows.
std::vector<RBuildTool>& BuildToolTable();

// Makes the run-time controls of the build window on its view and registers its commands.
class TBuildTools {
 public:
  // Declares the actions, the controls on the view's tool bars and the two drop-down groups;
  // `Ini` gives the remembered members of the groups ([frmBuild] "ddLineConvertTag",
  // "ddConvertTag").
  TBuildTools(TCmdCADView& View, gui::TControl& Form, const TUtf8Ini& Ini);
  ~TBuildTools();
  TBuildTools(const TBuildTools&) = delete;
  TBuildTools& operator=(const TBuildTools&) = delete;

  // Registers the rows that have a command, in table order (`First` to `Last`, 0-based).
  void Register(int First, int Last, std::function<void(TObject2D&)> Properties);
  // Adds the build-window commands of the plug-ins, each with a tool button on the draw tool bar.
  void AddPluginCommands();
  // Takes the plug-in commands out of the view's command list.
  void RemovePluginCommands();
  // The remembered members of the groups, for the settings.
  void SaveGroups(TUtf8Ini& Ini) const;

  // Fills the explicit-tool list from the configuration: displayable tools, unmapped or mapped to
  // "Unmapped", in the order of the active tool list; the first is selected.
  void ResetExplicitTools(const TConfiguration* Config);
  // "Flipped" and the three flat-section conversions are only offered for sections on the flat.
  void EnableFlatTools(bool OnFlat);
  // Every framing tool button shows raised (a command was cancelled).
  void RaiseButtons();

  gui::TActionList& Actions() const { return *FActions; }
  gui::TAction& Action(const std::string& Name) const;
  gui::TControl& Flipped() const { return *cbFlipped; }
  gui::TControl& ExplicitTools() const { return *cmbExplicitTools; }
  TDropDownToolbar& LineConvertGroup() const { return *FLineConvert; }
  TDropDownToolbar& ConvertGroup() const { return *FConvert; }

 private:
  void DeclareActions();
  void DeclareControls(gui::TControl& Form, const TUtf8Ini& Ini);
  gui::TControl& ToolButton(const char* Name, const char* Action);
  std::unique_ptr<TDropDownToolbar> Group(gui::TControl& Form, const char* Name, const char* Owner,
                                          std::initializer_list<const char*> Members, int Tag);

  TCmdCADView& FView;
  std::unique_ptr<gui::TActionList> FActions;
  std::unique_ptr<gui::TImageList> FLineConvertImages, FConvertImages;
  std::unique_ptr<TDropDownToolbar> FLineConvert, FConvert;
  gui::TControl* cmbExplicitTools = nullptr;
  gui::TControl* cbFlipped = nullptr;
  std::vector<gui::TControl*> FButtons;
  std::vector<std::string> FPluginKeys;
};

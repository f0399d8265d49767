// Commands on their own: names and captions from the command text, typed
// parameters and their prompts, and the command registry.
#include "Plotwell/Commands/CADCommand.h"
#include "Plotwell/Commands/CmdToolList.h"
#include "gui/Actions.h"
#include "gui/Headless.h"

#include <gtest/gtest.h>

using namespace gui;

namespace {

class TNamedCommand : public TCADCommand {
 public:
  TNamedCommand(std::string_view Text, TAction* anAction, std::string aKey = "NAMED", bool Typeable = true)
      : TCADCommand(Text, nullptr, anAction, false), FKey(std::move(aKey)), FTypeable(Typeable) {}
  std::string GetKey() override { return FKey; }
  bool GetUsableFromCommandLine() override { return FTypeable; }

 private:
  std::string FKey;
  bool FTypeable;
};

ICADCommandRef Named(std::string_view Text, TAction* anAction = nullptr, std::string Key = "NAMED",
                     bool Typeable = true) {
  return MakeCommand<TNamedCommand>(Text, anAction, std::move(Key), Typeable);
}

}  // namespace

TEST(CommandText, GivesNamesShortcutAndTheActionsHint) {
  struct TCase {
    const char* Text;
    const char* Long;
    const char* Short;
    const char* Hint;
  };
  const TCase cases[] = {
      {"ZOOM_ALL|ZA|Zooms to extents of entities", "ZOOM_ALL", "ZA", "Zooms to extents of entities (ZA)"},
      {"ZOOM_WINDOW|ZW", "ZOOM_WINDOW", "ZW", "ZOOM WINDOW (ZW)"},
      {"LAYER_CLEAR", "LAYER_CLEAR", "", "LAYER CLEAR"},
      {"LAYER_CLEAR|", "LAYER_CLEAR", "", "LAYER CLEAR"},
      {"UNDO||Undoes the last action", "UNDO", "", "Undoes the last action"},
      {"", "", "", ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Text);
    TAction action;
    auto command = Named(c.Text, &action);
    EXPECT_EQ(command->GetName(), c.Long);
    EXPECT_EQ(command->GetShortName(), c.Short);
    EXPECT_EQ(action.Hint(), c.Hint);
  }
}

TEST(CommandText, ActionStartsTheCommandOnlyWhileTheCommandLives) {
  TAction action;
  int started = 0;
  {
    class TCounting : public TNamedCommand {
     public:
      TCounting(TAction& a, int& n) : TNamedCommand("C|C", &a), FStarted(n) {}
      void ActionExecute(TObject*) override { ++FStarted; }
      int& FStarted;
    };
    auto command = MakeCommand<TCounting>(action, started);
    action.Execute();
    EXPECT_EQ(started, 1);
  }
  EXPECT_TRUE(action.Execute());  // nobody is bound any more: nothing happens
  EXPECT_EQ(started, 1);
}

TEST(CommandText, MatchesExactNamesWhileTheActionIsVisible) {
  TAction action;
  auto command = Named("LINE|L|Draw Line", &action);
  EXPECT_TRUE(command->Matches("LINE"));
  EXPECT_TRUE(command->Matches("L"));
  EXPECT_FALSE(command->Matches("line"));  // callers upper-case first
  EXPECT_FALSE(command->Matches("LIN"));
  EXPECT_FALSE(command->Matches(""));
  action.SetVisible(false);
  EXPECT_FALSE(command->Matches("LINE"));
  EXPECT_FALSE(command->Matches("L"));
}

TEST(CommandParameters, CheckOptionsByKindWithOptionShortcutsWinning) {
  auto ref = Named("TEXT|TX");
  TCADCommand& c = ref->AsObject();
  c.AddParameter("Size|S");
  c.AddParameter("Count|C");
  c.AddParameter("Label|L");
  c.AddParameter("Style|ST", "Linear|L;Aligned|A;Zero|0");
  c.Parameters[0].NeedFloat = true;
  c.Parameters[0].ParamData = "200";
  c.Parameters[1].NeedInt = true;
  c.Parameters[1].ParamData = "3";
  c.Parameters[2].NeedString = true;
  struct TCase {
    const char* Param;
    const char* Text;
    int Result;
    const char* Data;
  };
  const TCase cases[] = {
      {"s", "250.5", -4, "250.5"}, {"S", "abc", -1, "250.5"}, {"S", "1e3", -4, "1000"},  {"c", "4.5", -1, "3"},
      {"C", " 7 ", -3, "7"},       {"C", "+8", -3, "8"},      {"C", "x", -1, "8"},       {"L", "a b", -2, "a b"},
      {"st", "a", 1, "Aligned"},   {"ST", "L", 0, "Linear"},  {"ST", "q", -1, "Linear"}, {"ST", "0", 2, "Zero"},
  };
  for (const TCase& t : cases) {
    SCOPED_TRACE(std::string(t.Param) + " " + t.Text);
    ASSERT_TRUE(c.SetCurrentParam(t.Param));
    EXPECT_EQ(c.CheckOptions(t.Text), t.Result);
    EXPECT_EQ(c.CurrentParameter()->ParamData, t.Data);
  }
  EXPECT_FALSE(c.SetCurrentParam("Q"));
  // An option shortcut that is also a number: the option wins.
  c.Parameters[3].NeedInt = true;
  ASSERT_TRUE(c.SetCurrentParam("ST"));
  EXPECT_EQ(c.CheckOptions("0"), 2);
  EXPECT_EQ(c.CurrentParameter()->ParamData, "Zero");
}

TEST(CommandParameters, PromptsListParametersAndOptions) {
  auto ref = Named("TEXT|TX");
  TCADCommand& c = ref->AsObject();
  c.AddParameter("Size|S");
  c.AddParameter("Angle in degrees|A");
  c.Parameters[0].ParamData = "200";
  c.Parameters[1].ParamData = "0";
  c.Parameters[0].NeedFloat = true;
  EXPECT_EQ(c.ParametersString(), "Parameters: Size (S) = 200 / Angle in degrees (A) = 0: <Accept>:");
  ASSERT_TRUE(c.SetCurrentParam("S"));
  EXPECT_EQ(c.ParameterOptionsString(), "Size = 200: <Accept>:");
  c.AddParameter("Style|ST", "Linear|L;Aligned|A");
  ASSERT_TRUE(c.SetCurrentParam("ST"));
  EXPECT_EQ(c.CurrentParameter()->ParamData, "Linear");
  EXPECT_EQ(c.ParameterOptionsString(), "Style = Linear - Linear (L) / Aligned (A): <Accept>:");
  auto none = Named("NONE");
  EXPECT_EQ(none->ParametersString(), "Parameters:  <Accept>:");
}

// ---- the registry -----------------------------------------------------------------------------

TEST(CommandRegistry, AClashingShortcutIsReportedOnceAndBothAreRegistered) {
  THeadlessDriver driver;
  TCmdToolList list;
  TAction a1, a2;
  auto line = Named("LINE|L|Draw Line", &a1, "LINE");
  auto other = Named("LEVEL|LINE|Level", &a2, "LEVEL");
  list.Add(line.Get());
  driver.AnswerMessage(
      "Command: LEVEL is trying to be added but Command: LINE which has already been inserted "
      "has the same shortcut",
      mrOk);
  list.Add(other.Get());
  EXPECT_EQ(list.GetItem("LINE"), line.Get());
  EXPECT_EQ(list.GetItem("LEVEL"), other.Get());
  ICADCommand* found = list.ValidCommand("LINE");
  EXPECT_TRUE(found == line.Get() || found == other.Get());
  EXPECT_EQ(list.ValidCommand("L"), line.Get());
  EXPECT_THROW(list.Add(Named("LINE2|L2", nullptr, "LINE").Get()), EDuplicateCommandKey);
  EXPECT_EQ(driver.Report(), "");
}

TEST(CommandRegistry, KeysFindWhatTypingCannot) {
  THeadlessDriver driver;
  TCmdToolList list;
  TAction hidden;
  hidden.SetVisible(false);
  auto drag = Named("DRAG", nullptr, "DRAG", false);
  auto fence = Named("FENCE|F", &hidden, "FENCE");
  list.Add(drag.Get());
  list.Add(fence.Get());
  EXPECT_EQ(list.GetItem("DRAG"), drag.Get());
  EXPECT_EQ(list.ValidCommand("DRAG"), nullptr);  // not typeable
  EXPECT_EQ(list.GetItem("FENCE"), fence.Get());
  EXPECT_EQ(list.ValidCommand("F"), nullptr);  // its action is hidden
  EXPECT_EQ(list.GetItem("drag"), nullptr);    // keys compare exactly
  // The same key in both dictionaries: the not-typeable one is found.
  auto typed = Named("MOVE|MV", nullptr, "DRAG");
  list.Add(typed.Get());
  EXPECT_EQ(list.GetItem("DRAG"), drag.Get());
  list.Delete("DRAG");  // the typeable one goes first
  EXPECT_EQ(list.GetItem("DRAG"), drag.Get());
  EXPECT_EQ(list.ValidCommand("MV"), nullptr);
  list.Delete("DRAG");
  list.Delete("DRAG");
  EXPECT_EQ(list.GetItem("DRAG"), nullptr);
  // Replace puts a command in place of another without asking.
  auto replacement = Named("FENCE2|F2", nullptr, "FENCE");
  list.Replace(replacement.Get());
  EXPECT_EQ(list.GetItem("FENCE"), replacement.Get());
  EXPECT_EQ(fence->AsObject().RefCount(), 1);  // only the test holds it now
  EXPECT_EQ(driver.Report(), "");
}

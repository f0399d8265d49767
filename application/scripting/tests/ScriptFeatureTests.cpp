// The features of the frame's script record as a builder script edits them through
// "CADInterface" (add, change, delete, the feature a stick lies over, list indexes), the open
// array values dialog it feeds, and the template manager it reaches.
#include "ScriptHostFixture.h"
#include "automation/VariantConvert.h"
#include "framing/Frame.h"
#include "framing/Script.h"
#include "framing/WallObject.h"
#include "project/Plan.h"
#include "scripting/ArrayValueList.h"
#include "scripting/ScriptInterface.h"
#include "tests/TestProject.h"

namespace {

using automation::Variant;

// Doors report their box as top, left, bottom, right; a door of width 0 answers nothing and a
// door of width -1 answers texts that are not numbers.
const char* kFeatureScript = R"('[WALL]
Class TB
  Public Kinds, Sizes
  Private Sub Class_Initialize
    Kinds = Array("Timber", "Steel") : Sizes = Array(1, 2)
  End Sub
End Class
Class TDoor
  Public Width, Left, Kinds
  Private Sub Class_Initialize
    Width = 800 : Left = 0 : Kinds = Array("Hinged", "Sliding")
  End Sub
  Public Function Extents
    If Width = 0 Then Exit Function
    If Width = -1 Then Extents = Array("top", "l", "b", "r") : Exit Function
    Extents = Array(2100, Left, 0, Left + Width)
  End Function
End Class
Dim Builder, Removed, R
Function Main
  Set Builder = New TB
  Set Main = Builder
End Function
Function GetFeatures
  GetFeatures = Array("TDoor")
End Function
Function MakeFeature(C, N)
  Set MakeFeature = New TDoor
End Function
Sub RemoveFeature(N)
  Removed = Removed & N & ";"
End Sub
Sub AddDoor(N)
  CADInterface.AddFeature N, "TDoor"
End Sub
Sub Change(N, T, A, V)
  CADInterface.ChangeAttribute N, T, A, V
End Sub
Sub DeleteDoor(N, T)
  CADInterface.DeleteFeature N, T
End Sub
Function Over(S, E)
  Over = CADInterface.StickOverFeature(S, E)
End Function
Function IndexIn(Obj, A)
  IndexIn = CADInterface.GetListIndex(Obj, A)
End Function
Function BuilderIndex(A)
  BuilderIndex = CADInterface.GetListIndex(Builder, A)
End Function
Sub FeedList
  CADInterface.AddStringToArrayList "10"
  CADInterface.AddStringToArrayList "2400.5"
End Sub
Sub EmptyList
  CADInterface.DeleteAllArrayValues
End Sub
Function Greeting
  Greeting = CADInterface.TemplateManager.TestString
End Function
)";

// A list standing in for the open array values dialog.
class TFakeArrayList : public IArrayValueList {
 public:
  std::vector<std::string> Lines;
  int Removes = 0;
  bool Stuck = false;
  void AddItem(const std::string& Text) override { Lines.push_back(Text); }
  int ItemCount() const override { return int(Lines.size()); }
  void RemoveItem(int Index) override {
    ++Removes;
    if (!Stuck) Lines.erase(Lines.begin() + Index);
  }
};

}  // namespace

class ScriptFeatureTest : public ScriptHostTest {
 protected:
  void SetUp() override {
    ScriptHostTest::SetUp();
    Project.Config = Config.get();
    Plan = std::make_unique<TPlan>(&Project, 1);
    Wall = static_cast<TWallObject*>(
        InsertEntity(Plan->Drawing(),
                     std::make_unique<TWallObject>("W", 1, Config.get(), nullptr, RPoint2D{3000, 0}, RPoint2D{0, 0})));
    Ctx.ActivePlan = Plan.get();
    Ctx.CurrentFrameDisplay = Wall;
    Ctx.ScriptEntities = &Wall->GetFrame()->Drawing();
    RegisterNamedItem("CADInterface",
                      [this] { return automation::Ref<automation::Dispatch>(new TScriptInterface(Ctx)); });
    Write(UserDir / "Feat.vbs", kFeatureScript);
    Manager();
    Wall->GetFrame()->Script = std::make_unique<TScript>("Feat");
    ASSERT_TRUE(Script().Open());
  }
  void TearDown() override {
    OpenArrayDialog() = nullptr;
    RegisterNamedItem("CADInterface", nullptr);
    Plan.reset();
    ScriptHostTest::TearDown();
  }
  TScript& Script() { return *Wall->GetFrame()->Script; }
  // Calls a routine of the open script with text or object arguments.
  Variant Call(std::string_view Routine, std::vector<Variant> Args = {}) {
    return AppState().ScriptManager->Call(*Script().FDispatch, Routine, Args);
  }
  static Variant T(const char* Text) { return Variant::fromUtf8(Text); }
  std::string Removed() {
    return automation::toString(AppState().ScriptManager->Get(*Script().FDispatch, "Removed")).toUtf8();
  }

  TScriptInterfaceContext Ctx;
  TTestProject Project;
  std::unique_ptr<TPlan> Plan;
  TWallObject* Wall = nullptr;
};

TEST_F(ScriptFeatureTest, FeaturesAreAddedChangedAndDeletedByName) {
  Call("AddDoor", {T("Front")});
  Call("AddDoor", {T("Back")});
  Call("AddDoor", {T("Front")});  // a second door of the same name
  ASSERT_EQ(Script().Features->Count(), 3);
  TVBClass* Front = Script().Feature(0);
  ASSERT_TRUE(Front->FDispatch);
  // The first feature of that class and name takes the value, and the script object sees it.
  Call("Change", {T("Front"), T("TDoor"), T("Width"), T("900")});
  EXPECT_EQ(Front->Attribute("Width")->Value, "900");
  EXPECT_EQ(automation::toLong(AppState().ScriptManager->Get(*Front->FDispatch, "Width")), 900);
  EXPECT_EQ(Script().Feature(2)->Attribute("Width")->Value, "800");
  // An enumerated list takes the value as its index.
  Call("Change", {T("Back"), T("TDoor"), T("Kinds"), T("1")});
  EXPECT_EQ(Script().Feature(1)->Attribute("Kinds")->ListIndex, 1);
  // No feature of that class and name: nothing changes, nothing is raised.
  Call("Change", {T("Back"), T("TWindow"), T("Width"), T("5")});
  Call("Change", {T("Side"), T("TDoor"), T("Width"), T("5")});
  EXPECT_EQ(Script().Feature(1)->Attribute("Width")->Value, "800");

  Call("DeleteDoor", {T("Back"), T("TDoor")});
  Call("DeleteDoor", {T("Back"), T("TDoor")});     // gone already
  Call("DeleteDoor", {T("Front"), T("TWindow")});  // a class the script does not offer
  ASSERT_EQ(Script().Features->Count(), 2);
  EXPECT_EQ(Removed(), "Back;");
  // Without a frame nothing happens.
  Ctx.CurrentFrameDisplay = nullptr;
  Call("AddDoor", {T("Late")});
  EXPECT_EQ(Script().Features->Count(), 2);
}

TEST_F(ScriptFeatureTest, StickOverFeatureNamesTheFirstFeatureItsStudOverlaps) {
  Call("AddDoor", {T("Closed")});
  Call("AddDoor", {T("Left")});
  Call("AddDoor", {T("Right")});
  Call("Change", {T("Closed"), T("TDoor"), T("Width"), T("0")});  // answers no extents
  Call("Change", {T("Right"), T("TDoor"), T("Left"), T("2000")});
  const int Before = Ctx.ScriptEntities->Count();
  EXPECT_EQ(automation::toLong(Call("Over", {T("400,0"), T("@0,2400")})), 1);
  EXPECT_EQ(automation::toLong(Call("Over", {T("2400,0"), T("2400,2400")})), 2);
  EXPECT_EQ(automation::toLong(Call("Over", {T("1400,0"), T("1400,2400")})), -1);
  // Only the stud's rectangle counts, not its label beside it.
  EXPECT_EQ(automation::toLong(Call("Over", {T("870,0"), T("870,2400")})), -1);
  EXPECT_EQ(automation::toLong(Call("Over", {T("810,0"), T("810,2400")})), 1);
  EXPECT_EQ(automation::toLong(Call("Over", {T("1400,x"), T("1400,2400")})), -1);
  EXPECT_EQ(Ctx.ScriptEntities->Count(), Before);  // the trial stud is never placed
  Call("Change", {T("Left"), T("TDoor"), T("Width"), T("-1")});
  services.Expect("Bad extent data");
  EXPECT_THROW(Call("Over", {T("2400,0"), T("2400,2400")}), std::exception);
}

TEST_F(ScriptFeatureTest, ListIndexesOfTheBuilderAndFeaturesByTheirObjects) {
  Call("AddDoor", {T("Front")});
  Script().Builder->Attribute("Kinds")->ListIndex = 1;
  Script().Feature(0)->Attribute("Kinds")->ListIndex = 1;
  EXPECT_EQ(automation::toLong(Call("BuilderIndex", {T("Kinds")})), 1);
  EXPECT_EQ(automation::toLong(Call("BuilderIndex", {T("Sizes")})), -1);  // a plain array
  EXPECT_EQ(automation::toLong(Call("BuilderIndex", {T("Nothing here")})), -1);
  EXPECT_EQ(automation::toLong(Call("IndexIn", {Variant(Script().Feature(0)->FDispatch.get()), T("Kinds")})), 1);
  EXPECT_EQ(automation::toLong(Call("IndexIn", {T("not an object"), T("Kinds")})), -1);
  TScript* Saved = CurrentScript();
  CurrentScript() = nullptr;
  EXPECT_EQ(automation::toLong(Call("BuilderIndex", {T("Kinds")})), -1);
  CurrentScript() = Saved;
}

TEST_F(ScriptFeatureTest, ArrayListMembersFeedTheOpenDialog) {
  Call("FeedList");  // no dialog open: nothing happens
  TFakeArrayList List;
  OpenArrayDialog() = &List;
  Call("FeedList");
  EXPECT_EQ(List.Lines, (std::vector<std::string>{"10", "2400.5"}));
  Call("EmptyList");
  EXPECT_TRUE(List.Lines.empty());
  EXPECT_EQ(List.Removes, 2);
  // A list that will not shrink does not hold the script.
  List.Lines = {"a", "b"};
  List.Stuck = true;
  List.Removes = 0;
  Call("EmptyList");
  EXPECT_EQ(List.Removes, 1);
}

TEST_F(ScriptFeatureTest, TemplateManagerIsReachedThroughTheObject) {
  EXPECT_EQ(automation::toString(Call("Greeting")).toUtf8(), "Hello from template manager");
}

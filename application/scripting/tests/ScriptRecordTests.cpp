#include "ScriptHostFixture.h"
#include "automation/AutomationError.h"
#include "automation/NativeObject.h"
#include "automation/VariantConvert.h"
#include "config/EnvironmentOptions.h"
#include "framing/Frame.h"
#include "framing/PlatesStuds.h"
#include "framing/Script.h"
#include "imperial/Imperial.h"
#include "project/FileVersion.h"
#include "system/ByteStream.h"
#include "utf8ini/Utf8Ini.h"
#include "version/Version.h"

#include <charconv>

namespace {

using automation::Variant;

class TScriptPlan : public IFrameOwner {
 public:
  TConfiguration* Config = nullptr;
  TConfiguration* PlanConfiguration() override { return Config; }
  TConfiguration* PlanExtConfiguration() override { return Config; }
  std::string PlanName() override { return "Ground"; }
  std::string ProjectName() override { return "Job"; }
  bool PlanLoaded() override { return true; }
  std::vector<TFrame*> PlanFrames() override { return {}; }
  std::string ReadDefaultScript(const std::string&) override { return DefaultScript; }
  std::string DefaultScript = "Fx";
};

// A builder script keeping the host's contract, with settings of each kind.
const char* kFixture = R"('[MVTA2000-0]
'[WALL]
Class TB
  Public Height, Spacing, Kinds, Blank, Prepared
  Private Sub Class_Initialize
    Height = 2400.27 : Spacing = 1000 : Kinds = Array("Timber", "Steel;Light") : Blank = Array() : Prepared = False
  End Sub
  Public Function NoDefaults
    NoDefaults = Array("Spacing")
  End Function
  Public Sub PreBuild
    Prepared = True
  End Sub
End Class
Class TDoor
  Public Width
End Class
Dim Builder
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
Dim Calls
Sub RenameFeature(NewName, OldName)
  Calls = Calls & "rename " & OldName & ">" & NewName & ";"
End Sub
Sub RemoveFeature(N)
  Calls = Calls & "remove " & N & ";"
End Sub
Sub Build
  Dim L, X
  CADInterface.ToggleAutoExtend
  If Builder.Height = 13 Then Err.Raise 1000, "Fixture", "Too tall"
  L = CADInterface.FrameLength()
  CADInterface.PlacePlate "P", "0,0", L & ",0"
  For X = 0 To L Step Builder.Spacing
    CADInterface.PlaceStud "S", X & ",0", X & "," & Builder.Height
  Next
End Sub
)";

RPoint2D ParsePoint(const Variant& V) {
  const std::string t = automation::toString(V).toUtf8();
  const auto comma = t.find(',');
  RPoint2D p{0, 0};
  std::from_chars(t.data(), t.data() + comma, p.X);
  std::from_chars(t.data() + comma + 1, t.data() + t.size(), p.Y);
  return p;
}

class ScriptRecordTest : public ScriptHostTest {
 protected:
  void SetUp() override {
    ScriptHostTest::SetUp();
    RegisterFrameTypes();
    Layers().AddLayer("Construction", gui::clBlack, gui::TPenStyle::psSolid, gui::clWhite, gui::TBrushStyle::bsClear,
                      false, true);
    Plan.Config = Config.get();
    F = std::make_unique<TFrame>(nullptr, 1);
    F->SetOwner(&Plan);
    InstallFrameScriptRunner();
    // The builds here place through a test placer in place of the builder object.
    RegisterNamedItem("CADInterface", [this] { return PlacerObject(); });
    Write(UserDir / "Fx.vbs", kFixture);
  }
  void TearDown() override {
    SetScriptRunner(nullptr);
    RegisterNamedItem("CADInterface", nullptr);
    F.reset();
    ScriptHostTest::TearDown();
  }

  // The placing members a builder script needs, on the frame being built.
  automation::Ref<automation::Dispatch> PlacerObject() {
    auto cls = std::make_shared<automation::NativeClass>(u"TestPlacer");
    using H = automation::NativeClass::Handler;
    auto place = [this](bool Stud) -> H {
      return [this, Stud](automation::Dispatch&, std::span<Variant> a, Variant& r) {
        SeenCopyMode = SeenCopyMode || AppState().CopyMode || StickyDragRef() != TDragRef::drMid;
        const RPoint2D s = ParsePoint(a[1]), e = ParsePoint(a[2]);
        std::unique_ptr<TObject2D> o;
        if (Stud)
          o = std::make_unique<TStud>("S", s, e, nullptr, Config.get());
        else
          o = std::make_unique<TPlate>("P", s, e, nullptr, Config.get());
        o->SetAutoPlaced(true);
        InsertEntity(*BuildingFrameEntities(), std::move(o));
        r = 0;
      };
    };
    cls->method(u"PlacePlate", automation::kDispIdUnknown, 3, 3, place(false));
    cls->method(u"PlaceStud", automation::kDispIdUnknown, 3, 3, place(true));
    cls->method(u"FrameLength", automation::kDispIdUnknown, 0, 1,
                [this](automation::Dispatch&, std::span<Variant>, Variant& r) { r = FrameLength; });
    cls->method(u"StudElevationWidth", automation::kDispIdUnknown, 0, 0,
                [](automation::Dispatch&, std::span<Variant>, Variant& r) { r = 41.0; });
    cls->setter(u"ClipRef", automation::kDispIdUnknown, 0, 0,
                [](automation::Dispatch&, std::span<Variant>, Variant&) {});
    cls->method(
        u"ToggleAutoExtend", automation::kDispIdUnknown, 0, 0,
        [](automation::Dispatch&, std::span<Variant>, Variant&) { SetAutoExtendEnabled(!AutoExtendEnabled()); });
    return automation::makeRef<automation::NativeObject>(cls);
  }

  std::vector<TObject2D*> Placed() {
    std::vector<TObject2D*> r;
    for (int i = 0; i < F->Drawing().Count(); ++i) r.push_back(F->Drawing().Entity(i));
    return r;
  }

  TScriptPlan Plan;
  std::unique_ptr<TFrame> F;
  double FrameLength = 3000;
  bool SeenCopyMode = false;
};

TEST_F(ScriptRecordTest, FrameBuildRunsTheBuilderScript) {
  Manager();
  // The stored record: a value the script keeps (NoDefaults), a feature whose class is gone.
  F->Script = std::make_unique<TScript>("Fx");
  F->Script->Builder->Attributes.emplace_back("Spacing", std::make_unique<TVBAttribute>("Spacing", 5, "500"));
  F->Script->Builder->Attributes.emplace_back("Gone", std::make_unique<TVBAttribute>("Gone", 5, "1"));
  auto blank = std::make_unique<TVBAttribute>("Blank", 0x200C, "");
  blank->Elements = {"a", "b"};
  F->Script->Builder->Attributes.emplace_back("Blank", std::move(blank));
  for (auto [name, cls] : {std::pair{"Door1", "TDoor"}, {"Win", "TWindow"}, {"Door2", "TDoor"}})
    F->Script->Features->Insert(std::make_unique<TVBClass>(name, cls));
  AppState().CopyMode = true;
  StickyDragRef() = TDragRef::drRight;
  const bool extend = AutoExtendEnabled();

  F->Build();

  EXPECT_EQ(F->Status(), TBuildStatus::bsBuilt);
  const auto placed = Placed();
  ASSERT_EQ(placed.size(), 5u);  // a plate and studs at 0, 1000, 2000, 3000: the stored 500 is ignored
  for (TObject2D* o : placed) EXPECT_TRUE(o->AutoPlaced());
  EXPECT_FALSE(SeenCopyMode);
  EXPECT_EQ(AutoExtendEnabled(), extend);

  const TScript& s = *F->Script;
  EXPECT_EQ(CurrentScript(), F->Script.get());
  EXPECT_EQ(s.Builder->FName, "Main");
  EXPECT_EQ(s.Builder->Attribute("Prepared")->ValueAsString(), "-1");  // read back after PreBuild
  EXPECT_EQ(s.Builder->Attribute("Gone"), nullptr);
  // The stored array went into the script and was read back from it.
  EXPECT_EQ(s.Builder->Attribute("Blank")->Elements, (std::vector<std::string>{"a", "b"}));
  ASSERT_EQ(s.Features->Count(), 2);
  EXPECT_EQ(s.Feature(0)->FName, "Door1");
  EXPECT_EQ(s.Feature(1)->FName, "Door2");
  EXPECT_TRUE(s.Feature(1)->FDispatch);
  EXPECT_EQ(s.GetFeature("TDoor", "Door2"), s.Feature(1));
  EXPECT_EQ(s.GetFeature("TWindow", "Door2"), nullptr);

  // Features made, renamed and removed through the script's routines.
  TScript& live = *F->Script;
  EXPECT_EQ(live.AddFeature("TWindow", "W"), nullptr);  // a class the script does not offer
  TVBClass* added = live.AddFeature("TDoor", "Door3");
  ASSERT_TRUE(added && added->Attribute("Width"));
  live.RenameFeature(*added, "Back door");
  live.DeleteFeature(*live.Feature(0));
  ASSERT_EQ(live.Features->Count(), 2);
  EXPECT_EQ(live.Feature(1)->FName, "Back door");
  EXPECT_EQ(automation::toString(automation::getProperty(*live.FDispatch, u"Calls")).toUtf8(),
            "rename Door3>Back door;remove Door1;");
}

TEST_F(ScriptRecordTest, AttributesShowTheirKinds) {
  Manager();
  F->Script = std::make_unique<TScript>("Fx");
  F->Build();
  const TVBClass& b = *F->Script->Builder;
  const TVBAttribute& height = *b.Attribute("Height");
  EXPECT_EQ(height.ValueAsString(), "2400.3");
  SetUseImperial(true);
  EXPECT_EQ(height.ValueAsString(), MMToImpStr(2400.27));
  SetUseImperial(false);

  const TVBAttribute& blank = *b.Attribute("Blank");
  EXPECT_EQ(blank.ValueAsString(), "<array>");
  EXPECT_FALSE(blank.FIsEnumeratedList);
  EXPECT_EQ(blank.FArrayType, 8);

  TVBAttribute kinds(*b.Attribute("Kinds"));
  EXPECT_TRUE(kinds.FIsEnumeratedList);
  EXPECT_EQ(kinds.ValueAsString(), "Timber");
  // One entry per element: a text holding ";" does not shift the elements after it.
  EXPECT_EQ(kinds.FTranslations, (std::vector<std::string>{"Timber", "Steel;Light"}));
  kinds.ListIndex = 1;
  EXPECT_EQ(kinds.ValueAsString(), "Steel;Light");
  kinds.ListIndex = -1;
  EXPECT_EQ(kinds.ValueAsString(), "<array>");
}

TEST_F(ScriptRecordTest, ARoutineErrorIsReportedLoggedAndUndone) {
  Manager();
  F->Script = std::make_unique<TScript>("Fx");
  F->Script->Builder->Attributes.emplace_back("Height", std::make_unique<TVBAttribute>("Height", 5, "13"));
  const bool extend = AutoExtendEnabled();
  services.Expect("Error: Fixture Description: Too tall");
  try {
    F->Build();
    ADD_FAILURE() << "the build succeeded";
  } catch (const EMorvantaException& e) {
    EXPECT_EQ(std::string(e.what()),
              WrapText("Error while running script \"Fx\". Please check the script properties before re-running the "
                       "script."));
  }
  EXPECT_EQ(AutoExtendEnabled(), extend);  // the script switched it before failing
  EXPECT_EQ(F->Status(), TBuildStatus::bsUnbuilt);
  EXPECT_TRUE(Placed().empty());
  const std::vector<std::string>& log = LogFile().Lines();
  ASSERT_GE(log.size(), 4u);
  EXPECT_EQ(log[0].rfind("DateTime=", 0), 0u);
  EXPECT_EQ(log[1], "Script Name=Fx");
  EXPECT_NE(std::find(log.begin(), log.end(), "Height=13.0"), log.end());
  EXPECT_NE(std::find(log.begin(), log.end(), "Kinds=Timber"), log.end());
}

TEST_F(ScriptRecordTest, ANewFrameTakesThePlanScriptAndItsSavedDefaults) {
  Manager();
  {
    std::filesystem::create_directories(ScriptDefaultsDir());
    TUtf8Ini ini(ScriptDefaultsDir() + "Fx.dflt");
    ini.WriteFloat("Main", "Height", 2000);
    ini.WriteInteger("Main", "Spacing", 250);  // kept by the script
  }
  F->Build();
  EXPECT_EQ(F->Script->Name, "Fx");
  EXPECT_EQ(F->Script->Builder->Attribute("Height")->ValueAsString(), "2000.0");
  EXPECT_EQ(Placed().size(), 5u);

  // A script that cannot be parsed fails the build after the engine's report.
  Write(UserDir / "Fx.vbs", "If Then\n");
  Manager();
  services.Expect("Line: 0");
  F->Script = std::make_unique<TScript>("Fx");
  EXPECT_THROW(F->Build(), EDoNotReportException);
  // The sticks of the first build are kept, made for the script before: to be rebuilt.
  EXPECT_EQ(F->Status(), TBuildStatus::bsRebuild);
  EXPECT_EQ(Placed().size(), 5u);
}

TEST_F(ScriptRecordTest, TheShippedWallScriptBuildsAWall) {
  AppState().ScriptManager = std::make_unique<TScriptManager>(TScriptManager::DefaultProgramFolder(), UserDir.string());
  ASSERT_TRUE(FrameScriptManager()->HasScript("Wall")) << TScriptManager::DefaultProgramFolder();
  ASSERT_TRUE(FrameScriptManager()->HasScript("Manual"));
  F->Script = std::make_unique<TScript>("Wall");
  F->Build();
  std::vector<double> studs;
  int plates = 0;
  for (TObject2D* o : Placed()) {
    if (dynamic_cast<TStud*>(o))
      studs.push_back(static_cast<TStud*>(o)->CenterPoint().X);
    else if (dynamic_cast<TPlate*>(o))
      ++plates;
  }
  EXPECT_EQ(plates, 2);
  ASSERT_EQ(studs.size(), 6u);  // at 0, 600, ..., 2400 and at the end, 3000
  std::sort(studs.begin(), studs.end());
  const double gaps[] = {600, 600, 600, 600, 600};
  for (std::size_t i = 0; i < 5; ++i) EXPECT_NEAR(studs[i + 1] - studs[i], gaps[i], 1e-6);
}

TEST_F(ScriptRecordTest, DefaultsFilesAndArrayEditing) {
  TUtf8Ini ini((Scratch.Dir() / "x.dflt").string());
  ini.WriteInteger("Main", "Refs", 1000000);  // a high bound far beyond the elements present
  ini.WriteString("Main", "Refs0", "W1");
  ini.WriteString("Main", "Refs1", "W2");
  TVBAttribute refs("Refs", 0x200C, "");
  refs.GetDefault(ini, "Main");
  EXPECT_EQ(refs.Elements, (std::vector<std::string>{"W1", "W2"}));
  TVBAttribute missing("Other", 0x200C, "");
  missing.Elements = {"kept"};
  missing.GetDefault(ini, "Main");
  EXPECT_EQ(missing.Elements, std::vector<std::string>{"kept"});

  struct TCase {
    int Index;
    std::optional<std::string> Value;
    std::vector<std::string> Expected;
  } cases[] = {
      {2, "W3", {"W1", "W2", "W3"}},  // one past the end grows the array
      {0, std::nullopt, {"W2", "W3"}},
      {1, std::nullopt, {"W2"}},  // the last element
      {5, std::nullopt, {"W2"}},  // an empty value beyond the end changes nothing
  };
  for (const TCase& c : cases) {
    refs.SetListValue(c.Index, c.Value);
    EXPECT_EQ(refs.Elements, c.Expected) << c.Index;
  }
  EXPECT_THROW(refs.SetListValue(3, "X"), automation::AutomationError);

  TVBAttribute readOnly("Refs", 0x200C, "");
  readOnly.ReadOnly = true;
  readOnly.GetDefault(ini, "Main");
  EXPECT_TRUE(readOnly.Elements.empty());
}

TEST(ScriptRecordStream, TextArraysOfOldProjectsAreEnumeratedLists) {
  TVBAttribute a("Kinds", 0x200C, "");
  a.FArrayType = 8;
  a.FIsCoordArray = true;
  a.Elements = {"0", "0", "100", "50"};
  struct TCase {
    TVersionEx Version;
    bool Enumerated;
  } cases[] = {{TVersionEx(4, 1, 0, 0), true}, {TVersionEx(4, 2, 2, 0), false}};
  for (const TCase& c : cases) {
    TDStream out(std::make_unique<TMemoryStream>(), false);
    a.Store(out);
    TDStream in(std::make_unique<TMemoryStream>(static_cast<TMemoryStream&>(out.Stream()).Bytes()), false);
    SetFileVersion(c.Version);
    const TVBAttribute b(in);
    ResetFileVersion();
    EXPECT_EQ(b.FIsEnumeratedList, c.Enumerated);
    EXPECT_TRUE(b.FIsCoordArray);
    EXPECT_EQ(b.Elements, a.Elements);
  }
  const TVBAttribute flag("B", 11, "True");
  EXPECT_EQ(flag.ValueAsString(), "-1");
  EXPECT_EQ(TVBAttribute("B", 11, "0").ValueAsString(), "0");
}

TEST(ScriptRecordErrors, ContractErrorsCarryThePrefix) {
  EXPECT_EQ(std::string(EVBScriptException::CreateFmt("Missing object \"%s\"", {"Builder"}).what()),
            "VB script - Missing object \"Builder\"");
  auto auto_ = TScript("Auto").Clone();
  EXPECT_EQ(auto_->Name, "Auto");
}

}  // namespace

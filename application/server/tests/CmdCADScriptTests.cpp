// The command script object on a CAD view, in process: points picked with the pick form (the
// user's typed points replayed into the form's view, as the form's own tests do) and lines drawn
// between two points given as text.
#include <memory>
#include <string>
#include <vector>

#include "Plotwell/Commands/CmdCADView.h"
#include "Plotwell/Commands/CommandLine.h"
#include "Plotwell/Line2D.h"
#include "automation/AutomationError.h"
#include "automation/SafeArray.h"
#include "automation/VString.h"
#include "automation/VariantConvert.h"
#include "config/AppSettings.h"
#include "dialogs/PickDistance.h"
#include "scripting/ApplicationState.h"
#include "server/CmdCADInterface.h"
#include "tests/FramingFixture.h"
#include "tests/ScratchSettings.h"
#include "utf8ini/Utf8Ini.h"

using automation::Variant;

// Each test gets its own settings, a form with a CAD view over the fixture's Drawing, and a new
// script object. Members are called by name, as a script would call them.
class CmdCADScriptTest : public FramingTest {
 protected:
  void SetUp() override {
    // Made before the base SetUp and released after the base TearDown, so that the scratch
    // settings cover everything the base fixture does.
    Scratch = std::make_unique<TScratchSettings>("cmdcadscript");
    FramingTest::SetUp();
    for (const char* Name : {"Construction", "SnapMarker", "Highlighted", "ZoomWindow"})
      Layers().AddLayer(Name, gui::clBlack, gui::TPenStyle::psSolid, gui::clWhite, gui::TBrushStyle::bsClear, false,
                        true);
    Form = std::make_unique<gui::TForm>("frmMain", "Morvanta");
    View = std::make_unique<TCmdCADView>(Form->Add(gui::TControlKind::Panel, "pnlCAD"));
    View->Initialise([]() -> TUtf8Ini& { return SystemIni(); });
    View->SetEntities(Drawing.get());
    // The script object works on this shared pointer and is not handed the view; the last test
    // clears it to show the behaviour without a view.
    AppState().ActiveCADView = View.get();
    Object = NewCmdCADScriptObject();
  }
  void TearDown() override {
    // Taken down in reverse order: the object first, then the shared pointer before the view it
    // points to, and the view before the form that hosts its panel.
    Object = nullptr;
    AppState().ActiveCADView = nullptr;
    View.reset();
    Form.reset();
    FramingTest::TearDown();
    Scratch.reset();
  }

  // Takes the newest live form to be the pick form without checking, so it may be used only while
  // that form is open.
  static TfrmPickDistance& Open() { return static_cast<TfrmPickDistance&>(*gui::TForm::LiveForms().back()); }
  // The user types each text into the pick form's view when it waits for a point ("ESC" cancels);
  // the prompt shown at each point is kept in Prompts.
  void TypePoints(const std::vector<std::string>& Texts) {
    // Nothing is typed yet: this only registers handlers that run once the form opens. TypePoints
    // therefore has to come before the Call that picks.
    gui.OnModal("frmPickDistance", [this](gui::TFormDriver&) {
      gui::TControl& Area = Open().CAD->DrawAreaControl();
      Area.InputResized(800, 600);
      Area.InputKeyUp(gui::VK_F12, 0);
      gui.AdvanceTime(200);
    });
    // T is captured by value because the handler runs after this loop, when the caller's temporary
    // list is already gone.
    for (const std::string& T : Texts)
      gui.OnWait([this, T] {
        Prompts.push_back(Open().CAD->CommandLine().FixedText());
        gui::TControl& Area = Open().CAD->DrawAreaControl();
        if (T == "ESC") {
          Area.InputKeyDown(gui::VK_ESCAPE, 0);
          Area.InputKeyPress(U'\x1b');
          Area.InputKeyUp(gui::VK_ESCAPE, 0);
          return;
        }
        // Going through unsigned char keeps bytes above 127 from turning into huge char32_t values
        // where char is signed.
        for (char C : T) Area.InputKeyPress(char32_t(static_cast<unsigned char>(C)));
      });
  }
  Variant Call(std::u16string_view Member, std::vector<Variant> Args) {
    Variant r;
    automation::invokeByName(*Object, Member, automation::kInvokeMethod, Args, &r);
    return r;
  }
  static std::vector<double> Numbers(const Variant& V) {
    std::vector<double> Out;
    // A result that is not an array gives an empty list, so a cancelled pick shows up as a failed
    // comparison.
    if (!V.isArray()) return Out;
    automation::SafeArray* A = V.arrayValue();
    for (std::size_t I = 0; I < A->size(); ++I) Out.push_back(automation::toDouble(A->data()[I]));
    return Out;
  }
  static Variant Texts(std::initializer_list<const char*> List) {
    std::vector<Variant> Values;
    for (const char* T : List) Values.push_back(Variant::fromUtf8(T));
    return Variant::array(automation::SafeArray::fromValues(Values));
  }

  std::unique_ptr<TScratchSettings> Scratch;
  std::unique_ptr<gui::TForm> Form;
  std::unique_ptr<TCmdCADView> View;
  automation::Ref<automation::Dispatch> Object;
  std::vector<std::string> Prompts;
};

TEST_F(CmdCADScriptTest, PickPointsPromptsEveryPointWithOneTextOrOneEntryEach) {
  // The "\r" enters the point, as the Enter key would. One text is queued for each point asked
  // for.
  TypePoints({"1,2\r", "3,4\r"});
  EXPECT_EQ(Numbers(Call(u"PickPoints", {Variant::fromUtf8("Corner"), Variant(2)})), (std::vector<double>{1, 2, 3, 4}));
  EXPECT_EQ(Prompts, (std::vector<std::string>{"Corner: ", "Corner: "}));

  // Prompts keeps growing over several picks, so it is emptied before the second comparison.
  Prompts.clear();
  TypePoints({"5,6\r", "7,8\r"});
  EXPECT_EQ(Numbers(Call(u"PickPoints", {Texts({"From", "To"}), Variant(2)})), (std::vector<double>{5, 6, 7, 8}));
  EXPECT_EQ(Prompts, (std::vector<std::string>{"From: ", "To: "}));

  // A cancelled pick answers nothing; fewer than one point is refused before the form opens.
  TypePoints({"1,2\r", "ESC"});
  EXPECT_TRUE(Call(u"PickPoints", {Variant::fromUtf8("Corner"), Variant(2)}).isEmpty());
  EXPECT_THROW(Call(u"PickPoints", {Variant::fromUtf8("Corner"), Variant(0)}), std::exception);
}

TEST_F(CmdCADScriptTest, PickPointFillsBothOutsOrLeavesThemEmpty) {
  // Starting at 99 shows that both values really come from the call.
  Variant x = Variant(99), y = Variant(99);
  TypePoints({"250,-40\r"});
  Call(u"PickPoint", {Variant::fromUtf8("Where"), Variant::byRef(&x), Variant::byRef(&y)});
  EXPECT_EQ(automation::toDouble(x), 250);
  EXPECT_EQ(automation::toDouble(y), -40);
  // x and y still hold 250 and -40 here, so finding them empty proves that the cancelled pick
  // cleared them.
  TypePoints({"ESC"});
  Call(u"PickPoint", {Variant::fromUtf8("Where"), Variant::byRef(&x), Variant::byRef(&y)});
  EXPECT_TRUE(x.isEmpty());
  EXPECT_TRUE(y.isEmpty());
}

TEST_F(CmdCADScriptTest, PlaceLineDrawsBetweenParsedPointsAndAnswersTheLine) {
  const int Before = Drawing->Count();
  const Variant Id =
      Call(u"PlaceLine", {Variant::fromUtf8("0,0"), Variant::fromUtf8("100,50"), Variant::fromUtf8("Construction")});
  ASSERT_EQ(Drawing->Count(), Before + 1);
  // Relies on a new entity being added at the end of the drawing.
  auto* Line = dynamic_cast<TLine2D*>(Drawing->Entity(Drawing->Count() - 1));
  ASSERT_NE(Line, nullptr);
  EXPECT_EQ(automation::toLong(Id), Line->ID());
  EXPECT_GT(Line->ID(), 0);
  EXPECT_EQ(Line->Layer()->GetName(), "Construction");
  ExpectPoint(Line->Grip(0)->CoordToPoint(), 0, 0);
  ExpectPoint(Line->Grip(1)->CoordToPoint(), 100, 50);

  // An end that does not parse draws nothing; a layer that does not exist is refused.
  EXPECT_EQ(automation::toLong(Call(
                u"PlaceLine", {Variant::fromUtf8("0,0"), Variant::fromUtf8("x,y"), Variant::fromUtf8("Construction")})),
            -1);
  EXPECT_THROW(Call(u"PlaceLine", {Variant::fromUtf8("0,0"), Variant::fromUtf8("1,1"), Variant::fromUtf8("Nowhere")}),
               std::exception);
  // Still one more than at the start: neither of the two refused lines was added.
  EXPECT_EQ(Drawing->Count(), Before + 1);

  // Without an active view nothing is picked or drawn.
  AppState().ActiveCADView = nullptr;
  EXPECT_TRUE(Call(u"PickPoints", {Variant::fromUtf8("Corner"), Variant(2)}).isEmpty());
  EXPECT_EQ(automation::toLong(Call(
                u"PlaceLine", {Variant::fromUtf8("0,0"), Variant::fromUtf8("1,1"), Variant::fromUtf8("Construction")})),
            -1);
}

// The model's questions and messages shown by the GUI layer: the box of each kind of message and
// the Yes/No answer of a question.

#include "Plotwell/Object2D.h"
#include "dialogs/GuiModelServices.h"
#include "gui/Dialogs.h"
#include "gui/Headless.h"

#include <gtest/gtest.h>

TEST(GuiModelServices, MessagesInTheirBoxAndQuestionsAnsweredYesOrNo) {
  gui::THeadlessDriver gui;
  InstallGuiModelServices();
  const struct {
    TMessageKind Kind;
    const char* Caption;
  } cases[] = {
      {TMessageKind::Information, "Information"}, {TMessageKind::Warning, "Warning"}, {TMessageKind::Error, "Error"}};
  for (const auto& c : cases) {
    gui.AnswerMessage(c.Caption, gui::mrOk);
    ShowUserMessage(c.Caption, c.Kind);
    EXPECT_EQ(gui.Shown().back().Caption, c.Caption);
  }
  gui.AnswerMessage("Keep?", gui::mrYes).AnswerMessage("Keep?", gui::mrNo);
  EXPECT_TRUE(ConfirmWithUser("Keep?", false));
  EXPECT_FALSE(ConfirmWithUser("Keep?", true));
  EXPECT_EQ(gui.Report(), "");
  ModelServices() = TModelServices{};
  // Without services the caller's default answer stands and nothing is shown.
  EXPECT_TRUE(ConfirmWithUser("Keep?", true));
  ShowUserMessage("Nobody sees this", TMessageKind::Error);
  EXPECT_EQ(gui.Shown().size(), 5u);
}

TEST(GuiModelServices, TextQuestionsAndEntityPropertiesAreShownToTheUser) {
  gui::THeadlessDriver gui;
  InstallGuiModelServices();
  std::string value = "old";
  gui.AnswerInput("new text");
  EXPECT_TRUE(ModelServices().InputQuery("Edit Text", "Text", value));
  EXPECT_EQ(value, "new text");
  gui.AnswerInput(std::nullopt);
  EXPECT_FALSE(ModelServices().InputQuery("Edit Text", "Text", value));
  EXPECT_EQ(value, "new text");

  TObject2D line(2, 2);
  line.AddPoint(0, 0);
  line.AddPoint(1000, 0);
  bool shown = false;
  gui.OnModal("dlgObjectProperties", [&](gui::TFormDriver& u) {
    shown = true;
    u.Click("btnCancel");
  });
  line.DisplayObjectProperties();
  EXPECT_TRUE(shown);
  EXPECT_EQ(gui.Report(), "");
  ModelServices() = TModelServices{};
}

/*
 * Drives the prefix dialog through a headless driver: each test queues a script for the modal
 * form, calls Choose, then compares the prefix and the driver's report.
 */
#include <gtest/gtest.h>

#include "example/dialogs/label_dialog.h"
#include "gui/Headless.h"

using namespace gui;

TEST(LabelPrefixDialog, OkTakesTheNewPrefixAndCancelKeepsTheOld) {
  THeadlessDriver d;
  d.OnModal("dlgLabelPrefix", [](TFormDriver& u) { u.Type("ebPrefix", "EW").Click("btnOK"); });
  std::string prefix = "W";
  EXPECT_TRUE(example::TdlgLabelPrefix::Choose(prefix));
  EXPECT_EQ(prefix, "EW");

  // The prefix is "EW" by now, so finding it unchanged shows that Cancel dropped the typed "IW".
  d.OnModal("dlgLabelPrefix", [](TFormDriver& u) { u.Type("ebPrefix", "IW").Click("btnCancel"); });
  EXPECT_FALSE(example::TdlgLabelPrefix::Choose(prefix));
  EXPECT_EQ(prefix, "EW");
  EXPECT_EQ(d.Report(), "");
}

TEST(LabelPrefixDialog, RefusesAPrefixWithOtherCharactersAndStaysOpen) {
  THeadlessDriver d;
  d.OnModal("dlgLabelPrefix", [](TFormDriver& u) {
    u.Type("ebPrefix", "E W").Click("btnOK");
    // The refused OK leaves the form showing, so the same script can go on to type a valid prefix.
    EXPECT_TRUE(u.Form().IsShowing());
    u.Type("ebPrefix", "EW").Click("btnOK");
  });
  // Has to be set before Choose, since the message comes up while the dialog runs.
  d.AnswerMessage("letters and digits only", mrOk);
  std::string prefix = "W";
  EXPECT_TRUE(example::TdlgLabelPrefix::Choose(prefix));
  EXPECT_EQ(prefix, "EW");
  EXPECT_EQ(d.Report(), "");
}

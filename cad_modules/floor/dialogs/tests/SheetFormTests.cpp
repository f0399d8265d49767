// The sheet and edge settings form as the designer drives it: the edge former offered for a
// formwork deck only, the boxes in the drawing's units, a sheet chosen from the opened list.
#include <gtest/gtest.h>

#include "common/controls/tests/TestColours.h"
#include "common/host_sysvars.h"
#include "common/registry_key.h"
#include "common/tests/HelperTestSupport.h"
#include "floor/dialogs/zj_sheet_set.h"
#include "floor/library/tests/FloorLibrarySession.h"
#include "gui/Headless.h"

using gui::TFormDriver;

namespace {

class SheetForm : public FloorLibrary {
 protected:
  void SetUp() override {
    FloorLibrary::SetUp();
    write_file("Generic",
               "FSHEET FSHEET2 2400 1200 7 5 40 40 \"Ply\" 60 1 x x x x x x x x x x x x x x x x ENDFS\r\n"
               "FSHEET LINE 3600 900 7 5 40 40 \"Deck\" 30 2 x x x x x x x x x x x x x x x x ENDFS\r\n"
               "EDGE \"EF90\" NA 6000 150 90 50 ENDEF\r\n");
  }
  void TearDown() override {
    EXPECT_EQ(driver_.Report(), "");
    FloorLibrary::TearDown();
  }
  gui::THeadlessDriver driver_;
};

}  // namespace

// In inches (architectural, whole inches) the built-in 3600 x 900 sheet and the 8000 former show
// as feet and inches, the edge former closed to a kind "1" sheet; choosing the deck from the list
// opens it, and the size turns red on grey; Cancel stores nothing in the registry.
TEST_F(SheetForm, TheEdgeFormerIsOfferedForADeckOnly) {
  set_sysvar_integer("LUNITS", 4);
  set_sysvar_integer("LUPREC", 0);
  driver_.OnModal("zj_sheet_set", [](TFormDriver& u) {
    auto& form = static_cast<zj_sheet_set&>(u.Form());
    EXPECT_EQ(u["1001"].Text(), "11'-10\"  x  2'-11\"");
    EXPECT_EQ(u["1010"].Text(), "26'-3\"");
    EXPECT_FALSE(u["1044"].Enabled());
    EXPECT_EQ(form.picture, 226);
    u.DropDown("1043");
    u.Choose("1043", "Deck");
    EXPECT_TRUE(u["1044"].Enabled());
    EXPECT_EQ(form.picture, 224);
    EXPECT_EQ(form.size_box.text_colour(), kRed);
    u.Type("1044", "EF90");
    EXPECT_EQ(u["1010"].Text(), "19'-8\"");
    u.Click(2);
  });
  zj_sheet_set::run_fjset();
  std::string stored;
  EXPECT_EQ(read_setting("Zeltfloor", "floor_sheet", stored), 0);
  EXPECT_EQ(layer_zero_text("floor_edge"), "EDGE \"Zedizuvuz 1.20mm\" NA 8000 200 125 100 ENDEF");
}

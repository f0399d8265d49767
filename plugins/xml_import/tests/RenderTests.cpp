// The import and setup dialogs rendered by the Qt back-end offscreen, saved as PNG files in the
// build folder for people to look at.
#include <gtest/gtest.h>

#include "gui/qt/QtBackend.h"
#include "xml_import/Main_XML_Meridian.h"
#include "xml_import/SetupDlg.h"
#include "xml_import/dlgImport.h"

TEST(Render, ImportAndSetupDialogs) {
  gui::qt::Initialise();
  THandler handler;
  TImporter importer;
  auto import = gui::CreateForm<TdlgImport>(handler, importer);
  import->Find("clbPlans").AddItem("PLAN - Floor Layout");
  import->Find("leProjectName").SetText("House");
  auto setup = gui::CreateForm<TSetupDlg>();
  setup->Find("rgUnits").SetItemIndex(0);
  setup->Find("ebDTDName").SetText("Morvanta%20Import.dtd");
  for (auto [form, name] :
       {std::pair<gui::TForm*, const char*>{import.get(), "xml_import_dialog"}, {setup.get(), "xml_import_setup"}}) {
    const std::string path = std::string(MV_BINARY_DIR) + "/" + name + ".png";
    ASSERT_TRUE(gui::qt::SaveFormImage(*form, path)) << path;
    const gui::TRasterImage img = gui::qt::GrabForm(*form);
    EXPECT_GT(img.Width, 150) << name;
    EXPECT_GT(img.Height, 100) << name;
  }
}

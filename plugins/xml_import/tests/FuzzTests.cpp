// Damaged XML import files: each is read (its objects built into a recording application) or
// refused with a message, never a crash, a hang or memory trouble.
#include <gtest/gtest.h>

#include <sstream>

#include "TestFiles.h"
#include "gui/SilentBackend.h"
#include "interface/tests/StandIns.h"
#include "testing/Fuzz.h"

using namespace testfiles;
namespace ts = testing_support;

namespace {

TEST(XmlImportFuzz, DamagedFilesAreReadOrRefused) {
  std::ostringstream shown;
  gui::TSilentBackend desk(&shown);
  gui::IBackend* previous = gui::SetBackend(&desk);
  ts::FuzzPlan plan;
  plan.Reader = "xml_import";
  plan.Text = true;
  plan.Words = {"<STICK Name=\"X\" Type=\"Stud\">",
                "</STICK>",
                "<FRAME Name=\"F\" Type=\"ExternalWall\">",
                "</FRAME>",
                "<PLAN Name=\"P\" Type=\"Floor\">",
                "</PLAN>",
                "<VERTEX>",
                "</VERTEX>",
                "<ENVELOPE>",
                "</ENVELOPE>",
                "<TOOL Type=\"Service\">",
                "<DRAWING_INFO>",
                "<!DOCTYPE",
                "<!ENTITY x SYSTEM \"/etc/passwd\">",
                "&x;"};
  plan.Seeds = {{"House-W.xml", ts::ReadFuzzFile(DataFile("House-W.xml"))},
                {"wall.plan-W.xml", ts::ReadFuzzFile(std::string(MV_SOURCE_DIR) +
                                                     "/cad_modules/framing/output/tests/data/wall.plan-W.xml")}};
  plan.Kept = ts::FuzzFilesOf(std::string(MV_TEST_DATA_DIR) + "/fuzz");
  plan.Cases = 1500;
  std::filesystem::copy_file(BinDir() + "Morvanta Import.dtd", ScratchDir() + "Morvanta Import.dtd",
                             std::filesystem::copy_options::overwrite_existing);
  ts::RunFuzz(plan, [&](const std::string&, const ts::FuzzBytes& bytes, bool) {
    const std::string file = Write("fuzz-case.xml", bytes);
    TImporter imp;
    imp.PluginDir = BinDir();
    standin::TStandInPlugin app(ScratchDir());
    try {
      // A file that stops at a node it does not know is refused by the dialog, which says so.
      if (!imp.ImportFile(file)) return ts::FuzzOutcome::Refused;
      for (auto& e : imp.ImportList) e.Object->Build(app, *app.CAD);
    } catch (const std::exception& e) {
      EXPECT_STRNE(e.what(), "");
      return ts::FuzzOutcome::Refused;
    }
    return ts::FuzzOutcome::Read;
  });
  gui::SetBackend(previous);
}

}  // namespace

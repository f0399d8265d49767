// "Export as 3D" and "View 3D": the folder asked for (and the fallback when the stored one is
// gone), the selection dialog shown again after an empty selection, the file written for the
// chosen nodes, and the viewer started on a picked file.
#include "ShellFixture.h"

#include "config/AppSettings.h"
#include "parser/MorvantaTypes.h"
#include "project/Project.h"
#include "shell/Export3D.h"
#include "system/Process.h"

#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

class TRecordingLauncher : public sys::ProcessLauncher {
 public:
  std::vector<sys::ProcessRequest> Started;
  sys::ProcessResult Start(const sys::ProcessRequest& R) override {
    Started.push_back(R);
    return {};
  }
};

std::string ReadText(const fs::path& P) {
  std::stringstream s;
  s << std::ifstream(P, std::ios::binary).rdbuf();
  return s.str();
}

}  // namespace

class Export3DTest : public ShellTest {};

TEST_F(Export3DTest, MissingFolderWarnsAndCancelledBrowserWritesNothing) {
  Files->FirstShow();
  Populate();
  ProgramSettings().VRMLDir = (Dir / "gone").string();
  // The box wraps its text at 45 columns, also inside a long folder name.
  gui.AnswerMessage(
         WrapText("Directory \"" + (Dir / "gone").string() + "\" does not exist. Please select another folder."),
         gui::mrOk)
      .AnswerFolder(std::nullopt);
  Export3D(Job(), *Tree);
  EXPECT_EQ(ProgramSettings().VRMLDir, (Dir / "gone").string());
  EXPECT_FALSE(fs::exists(Dir / "gone"));
}

// A saved project's folder choice starts beside it, whatever folder the last export kept.
TEST_F(Export3DTest, TheFolderChoiceStartsInTheProjectsFolder) {
  Files->FirstShow();
  Populate();
  ProgramSettings().VRMLDir = "/";
  gui.AnswerFolder(std::nullopt);
  Export3D(Job(), *Tree, Dir.string());
  std::vector<std::string> starts;
  for (const auto& s : gui.Shown())
    if (s.Kind == "folder") starts.push_back(s.Text);
  EXPECT_EQ(starts, (std::vector<std::string>{Dir.string()}));
  EXPECT_EQ(ProgramSettings().VRMLDir, "/");
}

TEST_F(Export3DTest, ChosenPlanWrittenAfterAnEmptyTryAndFolderKept) {
  Files->FirstShow();
  Populate();
  ProgramSettings().VRMLDir = Dir.string();
  const fs::path out = Dir / "out";
  fs::create_directory(out);
  gui.AnswerFolder(out.string())
      .OnModal("SelectDlg", [](gui::TFormDriver& u) { u.Click("btnExport"); })
      .AnswerMessage("No items are selected, please try again", gui::mrOk)
      .OnModal("SelectDlg",
               [](gui::TFormDriver& u) { u.SelectNode("tvSelectionTree", "new\\Ground\\EW1").Click("btnExport"); });
  Export3D(Job(), *Tree);
  EXPECT_EQ(ProgramSettings().VRMLDir, out.string());
  const std::string text = ReadText(out / "new.wrl");
  EXPECT_EQ(text.rfind("#VRML V2.0 utf8\r\n", 0), 0u) << text;
  // EW1 alone: its plan is not selected, so it goes into the block named after its plan.
  EXPECT_NE(text.find("DEF Ground\r\nTransform{"), std::string::npos) << text;
  EXPECT_NE(text.find("#  Frame - EW1\r\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("#  Frame - EW2"), std::string::npos) << text;
}

TEST_F(Export3DTest, ViewOpensThePickedFileInItsFolder) {
  TRecordingLauncher launcher;
  sys::SetLauncher(&launcher);
  ProgramSettings().VRMLViewDir = "/";
  gui.AnswerFile(std::nullopt);
  View3D();
  EXPECT_TRUE(launcher.Started.empty());
  EXPECT_EQ(ProgramSettings().VRMLViewDir, "/");
  const std::string file = (Dir / "models" / "a b.wrl").string();
  gui.AnswerFile(file);
  View3D();
  sys::SetLauncher(nullptr);
  ASSERT_EQ(launcher.Started.size(), 1u);
  EXPECT_EQ(launcher.Started[0].Program, "xdg-open");
  EXPECT_EQ(launcher.Started[0].Arguments, std::vector<std::string>{file});
  EXPECT_EQ(launcher.Started[0].WorkingDir, (Dir / "models").string());
  EXPECT_EQ(ProgramSettings().VRMLViewDir, (Dir / "models").string());
}

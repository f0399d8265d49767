#include "shell/SpreadsheetExport.h"

#include <filesystem>

#include "config/AppSettings.h"
#include "gui/Cursors.h"
#include "gui/Dialogs.h"
#include "gui/Translation.h"
#include "output/ExcelExport.h"
#include "utf8ini/Utf8Ini.h"

namespace fs = std::filesystem;

void ExcelExport(TProject& Project, const std::string& ProjectFolder) {
  gui::TFileRequest request;
  request.Save = true;
  request.Title = gui::Translate("Export to:");
  request.Filter = "Excel file|*.xlsx";
  request.DefaultExt = "xlsx";
  // A saved project's files go beside it; an untitled one's where the last export went.
  std::error_code ec;
  request.InitialDir =
      !ProjectFolder.empty() && fs::is_directory(ProjectFolder, ec) ? ProjectFolder : ProgramSettings().ExcelExportDir;
  if (!gui::ExecuteFileDialog(request)) return;
  gui::ProcessMessages();
  {
    gui::TScreenCursorScope hourglass(gui::crHourGlass);
    try {
      TdmExcelExport::Execute(Project, request.FileName, ProgramSettings().ExcelTemplate);
    } catch (const EExcelTemplate& e) {
      gui::ShowMessage(e.what());
    }
  }
  ProgramSettings().ExcelExportDir = fs::path(request.FileName).parent_path().string();
}

void SelectExcelTemplate() {
  gui::TFileRequest request;
  request.Filter = "Excel templates|*.xlsx";
  request.FileName = ProgramSettings().ExcelTemplate;
  request.InitialDir = fs::path(request.FileName).parent_path().string();
  if (!gui::ExecuteFileDialog(request)) return;
  ProgramSettings().ExcelTemplate = request.FileName;
  // The options dialog's key, read at the next start, takes the choice too.
  SystemIni().WriteString("Directories", "Excel Template", request.FileName);
  CloseSystemIni();
}

void LoadExcelTemplateSetting(TUtf8Ini& Ini) {
  if (Ini.ValueExists("Directories", "Excel Template"))
    ProgramSettings().ExcelTemplate = Ini.ReadString("Directories", "Excel Template", "");
}

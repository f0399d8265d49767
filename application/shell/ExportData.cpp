#include "ExportData.h"

#include "gui/Cursors.h"
#include "gui/Dialogs.h"
#include "gui/Translation.h"
#include "parser/MorvantaTypes.h"
#include "project/Project.h"

namespace {

std::string Summary(const RExportReport& Report, const std::string& Folder) {
  std::string text = FormatText(gui::Translate("%s frame files were written to \"%s\"."),
                                {std::to_string(Report.Files.size()), Folder});
  if (Report.NotBuilt.empty()) return text;
  text += "\r\n\r\n" + gui::Translate("These frames are not built and were not exported:");
  for (const std::string& f : Report.NotBuilt) text += "\r\n   " + f;
  return text;
}

}  // namespace

void ExportData(TProject& Project, const std::string& StartFolder) {
  std::string message;
  if (!Project.ValidExport(message)) {
    gui::MessageDlg(message, gui::TMsgDlgType::mtWarning, gui::mbOK);
    return;
  }
  std::string folder = StartFolder;
  if (!gui::SelectFolder(gui::Translate("Export data to:"), folder)) return;
  RExportReport report;
  try {
    const gui::TScreenCursorScope hourGlass(gui::crHourGlass);
    if (!Project.Export(folder, report, message)) {
      gui::MessageDlg(message, gui::TMsgDlgType::mtError, gui::mbOK);
      return;
    }
  } catch (...) {
    gui::HandleException();
    return;
  }
  gui::MessageDlg(Summary(report, folder), gui::TMsgDlgType::mtInformation, gui::mbOK);
}

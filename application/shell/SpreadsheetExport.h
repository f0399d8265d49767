// The main window's "Excel Export" and "Select excel template": the file choices around the
// spreadsheet export of output/ExcelExport.h.
#pragma once

#include <string>

class TProject;
class TUtf8Ini;

// Asks for the file to write (starting in the project's folder, the export folder for a project
// not saved yet), writes the project into it from the program-wide template with the hourglass
// pointer showing, and keeps the chosen folder as the export folder. A missing template is told
// in a message; other failures reach the caller.
void ExcelExport(TProject& Project, const std::string& ProjectFolder = {});
// Lets the user choose the template workbook, starting from the current one; the choice becomes
// the program-wide template, kept in the settings so that the next start finds it.
void SelectExcelTemplate();
// At the main window's creation: the template the options dialog stored ([Directories] "Excel
// Template"), when it stored one, replaces the one read at start.
void LoadExcelTemplateSetting(TUtf8Ini& Ini);

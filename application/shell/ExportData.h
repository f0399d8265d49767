// "Export Data": the open project's machine output, one file per built frame, written into a
// folder the user chooses (the layout is in application/README.md).
#pragma once

#include <string>

class TProject;

// Refuses with the reasons when the project uses a default machine configuration or tool
// actions; otherwise asks for the folder (starting in StartFolder), writes, and tells what was
// written and which frames were left out because they are not built. A failure to write is shown.
void ExportData(TProject& Project, const std::string& StartFolder);

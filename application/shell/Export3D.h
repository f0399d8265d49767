// "Export as 3D" and "View 3D" of the main window: the chosen plans and frames of the project go
// into one VRML file in a folder the user picks; the viewer the desktop associates with ".wrl"
// files opens a file the user picks.
#pragma once

#include <string>
#include <vector>

namespace gui {
class TControl;
class TTreeNode;
}  // namespace gui
class TProject;

// Asks for the output folder (starting in the project's folder; for a project not saved yet in
// the "VRML" folder, the current folder when that one is gone), keeps the choice and shows the
// selection dialog over ProjectTree until it closes without asking to be shown again. Cancelling
// the folder choice writes nothing.
void Export3D(TProject& Project, gui::TControl& ProjectTree, const std::string& ProjectFolder = {});
// Writes the selected plans and frames of the selection tree's nodes to the project's file in
// the "VRML" folder.
void Iterate3DSelection(TProject& Project, const std::vector<gui::TTreeNode*>& Nodes);
// Asks for a ".wrl" file (starting in the "VRMLView" folder, which then becomes the file's
// folder) and opens it with the desktop's default program, in the file's folder.
void View3D();

// The drawing viewer wired into the program: "DXF to Lines" and "DXF to Frame" of the main window,
// "Import DXF" of the build window, the converters' automation objects on the main window, and the
// refresh of the drawing that received the import.
#pragma once

class TfrmMain;

// Hands the viewer to both windows and the main window's automation object to the converters.
void InstallDrawingImport(TfrmMain& Main);
// Takes it all back and frees the viewer (before the GUI back-end goes).
void RemoveDrawingImport();

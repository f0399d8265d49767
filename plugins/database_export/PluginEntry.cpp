// The roll-former export plug-in library's exports.
#include "Main_Firebird.h"
#include "gui/Dialogs.h"

extern "C" __attribute__((visibility("default"))) void InitPlugin(const PPluginInterface& Plugin) {
  try {
    InitStrataExport(Plugin);
  } catch (...) {
    gui::HandleException();
  }
}

// Runs the export; Data, when given, is the folder of a blind export (a C string).
extern "C" __attribute__((visibility("default"))) bool Function_1(void* Data) {
  try {
    return Handler().ExportAll(Data);
  } catch (...) {
    gui::HandleException();
    return false;
  }
}

namespace {
// The library's finalisation frees the handler and the data module.
struct TFinalisation {
  ~TFinalisation() { FreeStrataExport(); }
} GFinalisation;
}  // namespace

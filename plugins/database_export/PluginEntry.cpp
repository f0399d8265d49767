// The roll-former export plug-in library's exports.
#include "Main_Firebird.h"
#include "gui/Dialogs.h"

namespace {
// The library's finalisation frees the handler and the data module. It is made at the first call
// into the library, after every global of the library exists, so that it runs before any of them
// goes (globals of several files are destroyed in no order one may rely on).
struct TFinalisation {
  ~TFinalisation() { FreeStrataExport(); }
};
void EnsureFinalisation() { static TFinalisation finalisation; }
}  // namespace

extern "C" __attribute__((visibility("default"))) void InitPlugin(const PPluginInterface& Plugin) {
  EnsureFinalisation();
  try {
    InitStrataExport(Plugin);
  } catch (...) {
    gui::HandleException();
  }
}

// Runs the export; Data, when given, is the folder of a blind export (a C string).
extern "C" __attribute__((visibility("default"))) bool Function_1(void* Data) {
  EnsureFinalisation();
  try {
    return Handler().ExportAll(Data);
  } catch (...) {
    gui::HandleException();
    return false;
  }
}

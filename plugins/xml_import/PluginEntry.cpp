// The XML import plug-in library's export.
#include "Main_XML_Meridian.h"
#include "gui/Dialogs.h"

namespace {
// The library's finalisation frees the handler and the importer. It is made at the first call into
// the library, after every global of the library exists, so that it runs before any of them goes
// (globals of several files are destroyed in no order one may rely on).
struct TFinalisation {
  ~TFinalisation() { FreeXmlMeridian(); }
};
void EnsureFinalisation() { static TFinalisation finalisation; }
}  // namespace

extern "C" __attribute__((visibility("default"))) void InitPlugin(const PPluginInterface& Plugin) {
  EnsureFinalisation();
  try {
    InitXmlMeridian(Plugin);
  } catch (...) {
    gui::HandleException();
  }
}

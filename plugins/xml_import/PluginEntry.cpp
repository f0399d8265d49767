// The XML import plug-in library's export.
#include "Main_XML_Meridian.h"
#include "gui/Dialogs.h"

extern "C" __attribute__((visibility("default"))) void InitPlugin(const PPluginInterface& Plugin) {
  try {
    InitXmlMeridian(Plugin);
  } catch (...) {
    gui::HandleException();
  }
}

namespace {
// The library's finalisation frees the handler and the importer.
struct TFinalisation {
  ~TFinalisation() { FreeXmlMeridian(); }
} GFinalisation;
}  // namespace

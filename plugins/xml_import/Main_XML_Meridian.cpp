// The XML import plug-in's handler and settings.
#include "Main_XML_Meridian.h"

#include <algorithm>

#include "dlgImport.h"
#include "gui/Translation.h"

namespace {
constexpr const char* Section = "XML Meridian Import";
std::unique_ptr<THandler> GHandler;
std::unique_ptr<TImporter> GImporter;
}  // namespace

THandler& Handler() {
  if (!GHandler) GHandler = std::make_unique<THandler>();
  return *GHandler;
}

TImporter& Importer() {
  if (!GImporter) GImporter = std::make_unique<TImporter>();
  return *GImporter;
}

void FreeXmlMeridian() {
  GImporter.reset();
  GHandler.reset();
}

void InitXmlMeridian(const PPluginInterface& Plugin) {
  gui::SetLanguage(Plugin->GetCurrentLanguage(), gui::DefaultLocaleFolder());
  THandler& h = Handler();
  h.PluginInterface = Plugin;
  h.CADInterface = Plugin->GetCADInterface();
  TAddMenuData R;
  R.Text = "Meridian XML file";
  R.Where = "File,Import";
  R.Hint = "Import meridian XML file";
  R.Handler = [](void* Sender) { Handler().Execute(Sender); };
  R.CanSave = false;
  Plugin->AddToMenu(R);
}

// A failure while loading or saving skips the keys that remain in that pass.
void THandler::LoadSettings() {
  IPluginInterface& p = *PluginInterface;
  try {
    Units = TUnits(std::clamp(p.ReadIniInt(Section, "Units", 0), 0, 1));
    StickReference = TStickReference(std::clamp(p.ReadIniInt(Section, "StickReference", 0), 0, 4));
    EnvelopeReference = TEnvelopeReference(std::clamp(p.ReadIniInt(Section, "EnvelopeReference", 1), 0, 2));
    AutoExtend = p.ReadIniBool(Section, "AutoExtend", true);
    LastFile = p.ReadIniString(Section, "LastFile", "");
    DTDName = p.ReadIniString(Section, "DTD Name", "Morvanta%20Import.dtd");
  } catch (const std::exception&) {
  }
}

void THandler::SaveSettings() {
  IPluginInterface& p = *PluginInterface;
  try {
    p.WriteIniInt(Section, "Units", Units);
    p.WriteIniInt(Section, "StickReference", StickReference);
    p.WriteIniInt(Section, "EnvelopeReference", EnvelopeReference);
    p.WriteIniBool(Section, "AutoExtend", AutoExtend);
    p.WriteIniString(Section, "LastFile", LastFile);
    p.WriteIniString(Section, "DTD Name", DTDName);
  } catch (const std::exception&) {
  }
}

void THandler::ApplyTo(TImporter& I) const {
  I.Units = Units;
  I.StickReference = StickReference;
  I.EnvelopeReference = EnvelopeReference;
  I.DTDName = DTDName;
  I.PluginDir = PluginFolder();
}

void THandler::Execute(void*) {
  LoadSettings();
  try {
    TdlgImport::Execute(*this, Importer());
  } catch (...) {
    SaveSettings();
    throw;
  }
  SaveSettings();
}

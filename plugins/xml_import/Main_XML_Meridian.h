// The XML import plug-in's command handler: its settings (section "XML Meridian Import" of the
// application's settings file), its menu item and the import dialog it runs.
#pragma once

#include <memory>
#include <string>

#include "Import.h"
#include "ImportTypes.h"
#include "interface/PluginHelpers.h"
#include "interface/PluginInterface.h"

class THandler {
 public:
  std::shared_ptr<IMorvanta> CADInterface;
  PPluginInterface PluginInterface;
  std::string LastFile;
  TEnvelopeReference EnvelopeReference = erFront;
  TStickReference StickReference = srCentre;
  bool AutoExtend = true;
  TUnits Units = unMetric;
  std::string DTDName = "Morvanta%20Import.dtd";

  // The menu item's handler: loads the settings, runs the import dialog, saves the settings.
  void Execute(void* Sender);
  void LoadSettings();
  void SaveSettings();
  // Hands the settings that apply to files without DRAWING_INFO to the reader.
  void ApplyTo(TImporter& Importer) const;
};

// The library's handler and importer, made on first use.
THandler& Handler();
TImporter& Importer();
// Frees both (the library's finalisation; tests start afresh with it).
void FreeXmlMeridian();

// What InitPlugin does for every project: language, interfaces, the menu item.
void InitXmlMeridian(const PPluginInterface& Plugin);

#pragma once
// The layer dialogs: "Layers" edits the drawing's layers on a copy, "Default
// layers" edits the user's default layers of the settings file, and "Delete
// objects on layer" picks a layer.
#include <functional>
#include <memory>
#include <string>

#include "Plotwell/Layer.h"
#include "forms/InternationalForm.h"

class TUtf8Ini;

// The list views of both editing dialogs: one row per layer, the cells drawn
// with the layer's state icons and edited by clicking them.
class TLayerListEditor {
 public:
  // columns: the icon of each column after the name.
  TLayerListEditor(gui::TControl& list, std::vector<TDrawLayerStateIcon> columns, bool dblClickActs);
  void Fill(TLayers& layers);
  void AddRow(TLayer& layer);
  TLayer* SelectedLayer() const;
  // The click of the selected row at client x (the cell under it).
  void ClickAt(int x);
  std::function<void(TLayer&)> OnCurrentClicked;  // the Current column

 private:
  gui::TControl& FList;
  std::vector<TDrawLayerStateIcon> FColumns;
  TLayers* FLayers = nullptr;
  int FLastX = -1;
};

class TLayerOptions : public TInternationalForm {
 public:
  explicit TLayerOptions(TLayers::TSettingsAccessor settings);
  ~TLayerOptions() override;

  // Shows the dialog on the drawing's layers; OK makes them equal to the edited copy.
  static int Execute(TLayers::TSettingsAccessor settings);

  TLayers& LayersTemp() const { return *FLayersTemp; }

 private:
  void AddClick();
  void DeleteClick();
  void UpdateButtons();
  std::unique_ptr<TLayers> FLayersTemp;
  TLayers::TSettingsAccessor FSettings;
  std::unique_ptr<TLayerListEditor> FEditor;
};

class TfrmLayerDefaults : public TInternationalForm {
 public:
  TfrmLayerDefaults(TLayers::TSettingsAccessor settings, TLayers& currentLayers);
  ~TfrmLayerDefaults() override;

  // Shows the dialog; OK replaces section "Layers" of the settings file with the defaults.
  static int Execute(TLayers::TSettingsAccessor settings, TLayers& currentLayers);

  TLayers& DefaultLayers() const { return *FDefaultLayers; }

 protected:
  void DoClose(gui::TCloseAction& action) override;

 private:
  void AddClick();
  void DeleteClick();
  void AddToDefaultsClick();
  void UpdateButtons();
  TLayers& FCurrentLayers;
  std::unique_ptr<TLayers> FDefaultLayers;
  TLayers::TSettingsAccessor FLayersIni;
  std::unique_ptr<TLayerListEditor> FEditor;
};

class TfrmLayerDeletion : public TInternationalForm {
 public:
  using TOkHandler = std::function<void(TfrmLayerDeletion& dialog)>;
  TfrmLayerDeletion();

  // Lists the selectable layers; returns the chosen name after the user
  // confirmed the deletion, or "" (always "" when an OK handler is given: it
  // is called with the dialog instead).
  static std::string Execute(TLayers& layers, const std::string& caption, TOkHandler onOk);

  // The display name of the chosen entry, "" for none.
  std::string ChosenName() const;
};

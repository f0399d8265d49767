// The printer set-up dialog of the print actions: the system's printer set-up with a title and,
// for drawings, a panel on its right with the paper tiling choice, which is stored when the
// dialog goes whether it ended with OK or Cancel.
#pragma once

#include <memory>
#include <string>

#include "forms/InternationalForm.h"
#include "output/PrintManager.h"

// The tiling panel: a borderless form holding the radio group "rgTileOptions".
class TTileOptionsPanel : public TInternationalForm {
 public:
  TTileOptionsPanel();
};

class TPrinterSettings {
 public:
  // With ShowTileOptions the panel is built and starts at the stored tiling choice.
  explicit TPrinterSettings(bool ShowTileOptions);
  // Stores the tiling choice when the panel was shown.
  ~TPrinterSettings();
  TPrinterSettings(const TPrinterSettings&) = delete;
  TPrinterSettings& operator=(const TPrinterSettings&) = delete;

  std::string Title;
  bool UseTileOptions = false;
  // The panel; null without tiling options.
  TTileOptionsPanel* RightForm() const { return FRightForm.get(); }
  // The radio group's choice; toNone without the panel.
  TTileOption TileOption() const;
  void SetTileOption(TTileOption Option);
  // Shows the dialog on the current printer; true on OK.
  bool Execute();

 private:
  std::unique_ptr<TTileOptionsPanel> FRightForm;
};

/*
 * Wraps the system's printer set-up and adds the tiling panel when asked. TPrintManager::Setup
 * drives it: it picks the printer file by kind, loads it, shows the dialog and takes over the
 * result. The tiling choice is read from the settings when the object is built and written back by
 * its destructor.
 */
#include "dialogs/PrinterSettings.h"

#include "config/AppSettings.h"
#include "gui/PrintDialogs.h"
#include "gui/Translation.h"

using namespace gui;

TTileOptionsPanel::TTileOptionsPanel() : TInternationalForm("TileOptionsPanel", "") {
  SetBorderStyle(TBorderStyle::bsNone).SetClientSize(116, 289).SetLayout(TLayoutStyle::lsAbsolute);
  TControl& group = Add(TControlKind::RadioGroup, "rgTileOptions").SetCaption("Paper tile options");
  group.SetBounds(0, 8, 113, 137).SetTabStop(true);
  // The order must follow the values of TTileOption, since the item index is cast straight to it.
  group.SetItems({"Not tiled", "Tiled 1 x 2", "Tiled 2 x 1", "Tiled 2 x 2"});
  group.SetItemIndex(0);
}

TPrinterSettings::TPrinterSettings(bool ShowTileOptions) : UseTileOptions(ShowTileOptions) {
  if (!ShowTileOptions) return;
  FRightForm = CreateForm<TTileOptionsPanel>();
  SetTileOption(StoredTileOption());
  CloseSystemIni();
}

TPrinterSettings::~TPrinterSettings() {
  if (!UseTileOptions) return;
  try {
    StoreTileOption(TileOption());
    CloseSystemIni();
  } catch (...) {
    // A settings file that cannot be written keeps its old choice; a destructor cannot report.
  }
}

TTileOption TPrinterSettings::TileOption() const {
  if (!FRightForm) return toNone;
  // An index outside toNone to to2x2, such as -1 for no item selected, falls back to toNone.
  const int i = FRightForm->Find("rgTileOptions").ItemIndex();
  return i >= toNone && i <= to2x2 ? static_cast<TTileOption>(i) : toNone;
}

void TPrinterSettings::SetTileOption(TTileOption Option) {
  if (FRightForm) FRightForm->Find("rgTileOptions").SetItemIndex(Option);
}

// The panel is lent to the dialog as a plain pointer; this object still owns it.
bool TPrinterSettings::Execute() { return ExecutePrinterSetup({Title, FRightForm.get()}); }

// The print manager's set-up lives beside its dialog: the model's printing code shows no dialog.
void TPrintManager::Setup(TPrintSetup PrintSetup) {
  const bool drawings = PrintSetup == psDrawings;
  const std::string file = drawings ? DrawingsPrinterFile() : ReportsPrinterFile();
  TPrinterSettings settings(drawings);
  // Loaded before the dialog shows, so that it opens on this kind's own printer; the file is
  // rewritten only after OK.
  LoadPrinterFile(file);
  settings.Title = Translate(drawings ? "Drawing Printer Settings" : "Report Printer Settings");
  if (settings.Execute()) SavePrinterFile(file);
  // Taken over after Cancel too, in line with the stored choice; for reports it is toNone.
  TileOption = settings.TileOption();
}

// The program's first and last code: the settings read into process-wide values at start and
// written back at stop, the language, the branding, the main window, and the choice between an
// automation start (main window made but never shown) and an interactive one (splash, then the
// main window). main() makes a TStartup and runs the message loop; tests do the same headless.
#pragma once

#include <functional>
#include <memory>

#include "CommandLine.h"

namespace gui {
class TForm;
}
class TSplash;

// Reads the settings into their process-wide values (application name, folders, program
// settings, environment options, panel name prefixes, default configurations, units, the layer
// list, whose defaults are written to the file at once, and the machine series lists). The layer
// list's OnLoadingDefaults, set before, adds the standard layers.
void InitialiseSettings();
// Writes back what InitialiseSettings read (never "Boxed_End_Length"), the layer defaults, then
// frees the layer list and the machine series lists and closes the settings file, also when a
// write fails; false when one failed.
bool FinaliseSettings();

// The command line the program was started with (empty until a TStartup exists).
const TProgramArguments& StartupCommandLine();

class TStartup {
 public:
  using TMainWindowFactory = std::function<std::unique_ptr<gui::TForm>()>;

  // Initialises the settings.
  explicit TStartup(TProgramArguments CommandLine);
  // Stop, unless it ran.
  ~TStartup();
  // Frees the main window, then finalises the settings; false when they were not all written.
  bool Stop();
  TStartup(const TStartup&) = delete;
  TStartup& operator=(const TStartup&) = delete;

  // The language from "Internationalisation"/"LanguageCode", the branding, the main window (made
  // by the factory, created), the labels switch; then either the automation start (the main
  // window gets its view and stays hidden, no splash) or the splash (3000 ms unless "NoSplash")
  // followed by showing the main window. With "CloseWhenIdle" the main window is closed as soon
  // as the application is first idle.
  gui::TForm& Start(const TMainWindowFactory& CreateMainWindow);

  gui::TForm* MainWindow() const { return FMainWindow.get(); }
  const TProgramArguments& CommandLine() const;

  // Called with the splash while it is shown (tests look at it).
  std::function<void(TSplash&)> OnSplash;
  // How long the splash stays, in milliseconds.
  static constexpr int SplashTime = 3000;

 private:
  void ShowSplash();
  std::unique_ptr<gui::TForm> FMainWindow;
  int FIdleHandler = 0;
  bool FStopped = false;
};

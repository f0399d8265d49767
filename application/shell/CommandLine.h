// The program's command line: its switches and the project file to open.
//
// A switch is a known name after "-" or "/" (letter case ignored), or any argument beginning with
// "-". Every other argument is a project file; paths begin with "/", so "/NoSplash" is the switch
// but "/home/x.mvp" a file: an argument is a switch or a file, never both.
#pragma once

#include <string>
#include <vector>

struct TProgramArguments {
  bool NoLabels = false;       // no identification labels on faces and sticks
  bool NoSplash = false;       // no splash window
  bool NoWhatsNew = false;     // no release notes after an upgrade
  bool Offscreen = false;      // draw on Qt's offscreen platform, show nothing
  bool CloseWhenIdle = false;  // cancel start-up dialogs, close once started, ask nothing
  bool Automation = false;     // started for automation: the main window stays hidden
  bool RegServer = false;      // register the automation server, then end
  bool UnregServer = false;    // unregister the automation server, then end
  bool Help = false;
  std::vector<std::string> Files;    // project files in order; the last one is opened
  std::vector<std::string> Unknown;  // switches nobody knows, as given

  // The project file to open, or "".
  std::string ProjectFile() const { return Files.empty() ? std::string() : Files.back(); }
};

// Arguments without the program name.
TProgramArguments ParseCommandLine(const std::vector<std::string>& Args);
TProgramArguments ParseCommandLine(int argc, const char* const* argv);

// The usage text that "-help" prints.
std::string CommandLineHelp();

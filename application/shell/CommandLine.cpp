#include "CommandLine.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace {

struct TSwitch {
  const char* Name;
  bool TProgramArguments::*Flag;
  const char* Help;
};

constexpr TSwitch Switches[] = {
    {"NoLabels", &TProgramArguments::NoLabels, "draw faces and sticks without their identification labels"},
    {"NoSplash", &TProgramArguments::NoSplash, "start without the splash window"},
    {"NoWhatsNew", &TProgramArguments::NoWhatsNew, "show no release notes after an upgrade"},
    {"Offscreen", &TProgramArguments::Offscreen, "show nothing: draw on Qt's offscreen platform"},
    {"CloseWhenIdle", &TProgramArguments::CloseWhenIdle,
     "cancel start-up dialogs and close without questions once started (tests, screenshots); message "
     "boxes go to standard error, and after an error the run ends with status 1"},
    {"Automation", &TProgramArguments::Automation, "started for automation: the main window stays hidden"},
    {"Embedding", &TProgramArguments::Automation, "the same as -Automation"},
    {"RegServer", &TProgramArguments::RegServer, "register the automation server and end (nothing to do here)"},
    {"UnregServer", &TProgramArguments::UnregServer, "unregister the automation server and end (nothing to do here)"},
    {"help", &TProgramArguments::Help, "print this text and end"},
};

bool SameText(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

const TSwitch* FindSwitch(std::string_view Name) {
  for (const TSwitch& s : Switches)
    if (SameText(s.Name, Name)) return &s;
  if (SameText(Name, "h") || SameText(Name, "-help") || SameText(Name, "?")) return &Switches[std::size(Switches) - 1];
  return nullptr;
}

}  // namespace

TProgramArguments ParseCommandLine(const std::vector<std::string>& Args) {
  TProgramArguments c;
  for (const std::string& a : Args) {
    if (a.empty()) continue;
    const TSwitch* s =
        a.size() > 1 && (a[0] == '-' || a[0] == '/') ? FindSwitch(std::string_view(a).substr(1)) : nullptr;
    if (s)
      c.*s->Flag = true;
    else if (a[0] == '-')
      c.Unknown.push_back(a);
    else
      c.Files.push_back(a);
  }
  return c;
}

TProgramArguments ParseCommandLine(int argc, const char* const* argv) {
  return ParseCommandLine(std::vector<std::string>(argv + std::min(argc, 1), argv + std::max(argc, 0)));
}

std::string CommandLineHelp() {
  std::string t =
      "Usage: Morvanta [switches] [project.mvp]\n\nA project file opens at start (the last one given).\n"
      "Switches (\"-\" or \"/\" before the name, letter case ignored):\n";
  for (const TSwitch& s : Switches) {
    std::string n = std::string("  -") + s.Name;
    n.resize(std::max<std::size_t>(n.size() + 2, 18), ' ');
    t += n + s.Help + "\n";
  }
  return t;
}

// Commands of the session itself: help, and quit/exit, which offers to save a changed drawing.
#include "Commands.h"
#include "Host.h"
#include "Input.h"
#include "Modules.h"
#include "Names.h"
#include "SysVars.h"

namespace host {
namespace {

void help_cmd(CommandContext& c) {
  std::string text = "\nCommands of this host:\n";
  std::size_t column = 0;
  auto list = [&](const std::vector<std::string>& names) {
    for (const std::string& n : names) {
      std::string item = lower(n);
      if (column + item.size() + 2 > 78) {
        text += "\n";
        column = 0;
      }
      text += "  " + item;
      column += item.size() + 2;
    }
    text += "\n";
    column = 0;
  };
  list(c.h.commands().names());
  std::vector<std::string> module_commands;
  for (const std::string& f : c.h.modules().function_names())
    if (istarts_with(f, "c:")) module_commands.push_back(f.substr(2));
  if (!module_commands.empty()) {
    text += "Commands of the loaded modules:\n";
    list(module_commands);
  }
  text += "A blank or Return ends an answer; \"quit\" or \"exit\" ends the session.\n";
  c.h.transcript.print(text);
}

void quit_cmd(CommandContext& c) {
  if (content_state(c.d) != c.d.saved_state) {
    std::string name = c.h.sysvars().text("DWGNAME");
    for (;;) {
      std::string answer = lower(*c.text("\nSave changes to " + name + "? [Yes/No] <Yes>: ", true));
      if (answer == "n" || answer == "no") break;
      if (!answer.empty() && answer != "y" && answer != "yes") {
        if (!c.h.input().reject("Answer Yes or No.")) throw CommandCancelled{};
        continue;
      }
      // The save command asks for a name (Return keeps the drawing's own); when it fails, the
      // session goes on and nothing is lost.
      c.h.commands().find(".save")(c);
      break;
    }
  }
  c.h.quit_requested = true;
}

}  // namespace

void add_session_commands(CommandTable& t) {
  t.add("help", help_cmd);
  t.alias("?", "help");
  t.add("quit", quit_cmd);
  t.alias("exit", "quit");
}

}  // namespace host

// What the settings pages use of the openings: the window head calculator, the opening library
// browser and the opening library file ("<library path><name>.da2"). The two dialogs belong to
// the openings, above the settings: the module hands them over when it loads.
#pragma once

#include <string>
#include <vector>

struct opening_dialogs {
  // The head calculator with inserting disabled: the head height in millimetres as text, or a
  // single blank when the user cancelled.
  static inline std::string (*calculate_head)(int insert_allowed) = nullptr;
  // The library browser on the library's openings of a kind ("AW"), starting on `code`; the code
  // selected last comes back in `code`.
  static inline void (*browse_library)(const std::string& library, const std::string& kind,
                                       std::string& code) = nullptr;
};

// The head calculator as the settings pages open it; a single blank when it is not there.
std::string calculate_window_head();
// The library browser as the settings pages open it; `code` is kept when it is not there.
void browse_opening_library(const std::string& library, const std::string& kind, std::string& code);

// The library's recommended window settings: its first line whose first seven characters are
// "DEFAULT" (letter case counts). False when the name is refused, the file cannot be read or has
// no such line before one longer than a record may be, and when it has two (told on the command
// line, naming the file and both lines; `line` is then no recommendation).
bool opening_library_default(const std::string& library, std::string& line);
// The opening libraries of the library folder: the "*.da2" files without their extension.
std::vector<std::string> list_opening_libraries();

// The opening settings records kept as extended data on the drawing's layer "0" record: "window
// settings", "padoor settings", "rbdoor settings" and "brick settings". A drawing without its own
// copy takes the registry's (section "Zeltwall") or the built-in default and keeps it from then on.
#pragma once

#include <string>

namespace opening_settings {

constexpr const char* kWindowApp = "window settings";
constexpr const char* kWindowDefault = "WINDOW BORAL 2160 25 25 25 25 0 25 2160 5 5 5 5 5 5 0";
constexpr const char* kDoorApp = "padoor settings";
constexpr const char* kDoorDefault = "PADOOR 2135 70 60 435 2100 50 60 2150 10 -30 2100 2080 0 0 100";
constexpr const char* kRobeApp = "rbdoor settings";
constexpr const char* kRobeDefault = "RBDOOR 2100 50 60 90 2120 20 -20 -40 2100 100";
constexpr const char* kBrickApp = "brick settings";
// The window page of the settings sheet.
constexpr int kWindowPage = 1;
constexpr const char* kBrickDefault = "BRICK 230 110 76 10 40 2";

// The record of the drawing, else of the registry, else the default. `missing_tail`, when given,
// is appended when field `tail_field` is empty (" 66" for the window auto insert offset); it is
// written with the record only when the record came from the registry or the default.
std::string load(const std::string& app, const std::string& fallback, int tail_field = -1,
                 const std::string& missing_tail = "");
// As above, but the tail is appended in memory only; the drawing's copy stays as it was.
std::string load_with_tail_in_memory(const std::string& app, const std::string& fallback, int tail_field,
                                     const std::string& missing_tail);

double field(const std::string& record, int n);  // field n read whole; missing or "X" reads as 0

}  // namespace opening_settings

// Small helpers that both plug-ins use.
#pragma once

#include <string>
#include <string_view>

// The folder of the plug-in library this code is linked into, ending in "/".
std::string PluginFolder();

// Replaces the first "%s" of a (translated) message with the argument.
std::string FormatText(std::string_view pattern, std::string_view arg);

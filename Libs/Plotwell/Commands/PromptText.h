// The prompts of the drawing commands: a translated format with its "%s" filled in.
#pragma once

#include <string>
#include <string_view>

#include "gui/Translation.h"
#include "parser/MorvantaTypes.h"

inline std::string FilledPrompt(const char* Format, std::string_view Arg) {
  return FormatText(gui::Translate(Format), {Arg});
}

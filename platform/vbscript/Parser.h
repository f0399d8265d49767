// Reads tokens into the parsed form of a script. Errors throw CompileError
// with the position of the token at fault.
#pragma once

#include <string_view>

#include "Ast.h"

namespace vbscript {

// A whole script text: global code, procedures and classes.
// executed: the text given to Execute or ExecuteGlobal.
ScriptAst parseScript(std::u16string_view text, bool executed = false);
// One expression and nothing else (the text of Eval).
ExprPtr parseExpression(std::u16string_view text);

}  // namespace vbscript

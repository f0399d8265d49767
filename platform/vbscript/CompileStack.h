// Parsing and compiling recurse once per level of nesting in a script text.
// Texts long enough to nest deeply are handled on a thread of their own whose
// stack is sized for the deepest nesting the parser accepts, so generated
// scripts nest thousands of levels deep and runaway nesting ends with "Out of
// stack space" instead of overflowing the stack of the thread running them.
#pragma once

#include <cstddef>
#include <functional>

namespace vbscript {

// Levels of blocks, parentheses, calls, unary operators and member or index
// links one text may nest.
inline constexpr int kMaxCompileNesting = 10000;

// Runs work (parse, compile and release of the parsed form of a text of
// textLength characters) on a stack deep enough for kMaxCompileNesting levels;
// its exceptions pass to the caller.
void onCompileStack(std::size_t textLength, const std::function<void()>& work);

}  // namespace vbscript

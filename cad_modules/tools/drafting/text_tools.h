// The text tools: "c:ctxt" replaces a piece of text (or, with the old text "*", the whole value)
// in the selected texts or every text of the drawing, remembering the pair of texts; "c:ftxt"
// marks the texts that hold a search string, letter case ignored; "c:de" edits one text's value.
#pragma once

#include <string>

namespace text_tools {

void run_ctxt();
void run_ftxt();
void run_de();

// The value after the replacement: every occurrence of old_text (letter case kept), left to right
// and not overlapping; the whole value for "*". Unchanged when a text needed is empty.
std::string replaced(const std::string& value, const std::string& old_text, const std::string& new_text);

}  // namespace text_tools

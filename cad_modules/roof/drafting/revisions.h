// Revisions: the next revision number on every border and in the job record, and a column of
// revision texts to the left of the first sheet.
#pragma once

#include <string>

namespace zeltroof {

// The whole Add: heading "Rev.<n> <date>" and one text per note line (blanks trimmed), each
// carrying the entry's start point; every border's vd_revision and "REV..." attributes and the
// job record's vd_revision become n. Answers the new revision number.
std::string add_revision(const std::string& note, double height);

}  // namespace zeltroof

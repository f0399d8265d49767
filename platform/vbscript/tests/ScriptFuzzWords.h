// The script words the mutating tests insert into scripts: block ends, calls, objects and error
// handling, the places where a half-made construct tests the parser and the runtime.
#pragma once

#include <string>
#include <vector>

inline const std::vector<std::string>& ScriptFuzzWords() {
  static const std::vector<std::string> kWords = {"End If\n",
                                                  "Next\n",
                                                  "Loop\n",
                                                  "Set ",
                                                  "ReDim Preserve ",
                                                  "Me.",
                                                  "Execute \"",
                                                  "Eval(",
                                                  "(",
                                                  ")",
                                                  ",",
                                                  "Nothing",
                                                  "Null",
                                                  "On Error Resume Next\n",
                                                  "Class X\n",
                                                  "End Class\n",
                                                  "Sub Q\n",
                                                  "End Sub\n",
                                                  "Exit For\n",
                                                  "For Each q In ",
                                                  "Default ",
                                                  "Erase "};
  return kWords;
}

// The order of plans and frames in the project tree and in frame lists, and the job header of a
// frame's machine output.
#pragma once

#include "collections/Collections.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The job header that opens a frame's machine output collection.
class TJobInfo : public TObject {
 public:
  std::string JobName;
  explicit TJobInfo(std::string_view aName) : JobName(aName) {}
  // JobName as a short string (at most 255 bytes of the ANSI code page).
  void Store(TDStream& S) const;
};

// What a frame shows of itself to the sorting: its text, its entity's reference number and
// whether its drawing suppresses reference numbers.
struct RFrameSortKey {
  std::string Text;
  int RefNum = 0;
  bool SuppressID = false;
};

// Splits a text into the part before its trailing decimal digits and the number they form; the
// number is -1 when the text does not end in a digit.
void SplitNameRefNum(std::string_view Text, std::string& Name, long long& RefNum);

class TFrame;

// The order of frames in the project tree and in frame lists; the views sort with it.
class TFrameSorter {
 public:
  // Frames in CompareFrames order; frames that compare equal keep their order.
  static void Sort(std::vector<TFrame*>& Frames);
  static int CompareFrames(TFrame& lhs, TFrame& rhs);
  static RFrameSortKey KeyOf(TFrame& aFrame, bool SuppressID);
  // Frames by name, then by reference number (so number 2 comes before 10); with suppressed
  // reference numbers the name and number come from the frame's text. -1, 0 or 1.
  static int CompareFrames(const RFrameSortKey& lhs, const RFrameSortKey& rhs);
  // Plan nodes of the project tree: by image index (which follows the plan kind), then by text.
  static int ComparePlanNodes(int Image1, std::string_view Text1, int Image2, std::string_view Text2);
};

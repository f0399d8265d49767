// The diagnostic window of the stick dialog: one page per other stick of the frame that the stick
// meets, each listing the intersection kinds of the pair as check boxes (checked where the
// intersection exists) with their coordinates. Its image can be printed.
#pragma once

#include <string>

#include "forms/InternationalForm.h"

struct RClassification;
struct RIntersection;

class TdlgSelectedIntersections : public TInternationalForm {
 public:
  TdlgSelectedIntersections();

  // A page "<name> - Intersection type = <nn>" with a check box per intersection kind.
  void AddPage(const std::string& PageName, const RClassification& Data, int TypeNumber);
  // "<kind name> - Coordinate = <x>, <y>".
  static std::string CalcCaption(const RIntersection& Item, int Type);

 private:
  void PrintClick();
  int FPages = 0;
};

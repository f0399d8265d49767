// The template choice dialogs: a frame (of one plan or of the whole project) or a plan out of a
// list, taken as the template of an import or a clone.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "forms/InternationalForm.h"

class TFrame;
class TPlan;

class TdlgSelectFrame : public TInternationalForm {
 public:
  TdlgSelectFrame();

  // The chosen frame after OK; none after Cancel or when there is no frame to offer. Without a
  // plan every plan of the active project offers its frames.
  static TFrame* Execute(TPlan* aPlan, const TFrame* aFrameToLeaveOut);

  TPlan* Plan = nullptr;
  // On entry the frame to leave out, on exit the chosen one.
  const TFrame* Frame = nullptr;

 private:
  void Fill();
  std::vector<std::pair<std::string, TFrame*>> FLines;
};

class TdlgSelectPlan : public TInternationalForm {
 public:
  TdlgSelectPlan();

  // The chosen plan after OK; none otherwise.
  static TPlan* Execute(const std::vector<TPlan*>& aPlans);

  std::vector<TPlan*> FPlans;
  TPlan* FPlan = nullptr;
};

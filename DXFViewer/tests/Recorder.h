// The recording automation object with the numbers of the calls whose values are worked out by
// trigonometry, kept as numbers for comparisons within rounding.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "interface/tests/StandIns.h"

// Keeps the numbers of label, face and frame calls as values, next to the text log of the base
// recorder, so that tests can compare them within a tolerance. Each override stores first and then
// forwards, returning the base's status. A call that the base makes fail therefore still leaves an
// entry here.
struct TRecorder : standin::TRecordingMorvanta {
  struct TLabel {
    std::string Text;
    double X, Y, Size, Angle;
    bool InPlan;
  };
  struct TFrameCall {
    double X1, Y1, X2, Y2, Pitch, Elevation;
    int Kind;
  };
  std::vector<TLabel> Labels;
  std::vector<TPointArray> Faces;
  std::vector<TFrameCall> Frames;

  TStatus PlaceLabelEx(const std::string& T, double X, double Y, double S, double A, const std::string& L,
                       bool InPlan) override {
    Labels.push_back({T, X, Y, S, A, InPlan});
    return TRecordingMorvanta::PlaceLabelEx(T, X, Y, S, A, L, InPlan);
  }
  TStatus PlaceFaceEx(const std::string& N, const std::string& L, const TPointArray& P, bool InPlan,
                      bool Closed) override {
    Faces.push_back(P);
    return TRecordingMorvanta::PlaceFaceEx(N, L, P, InPlan, Closed);
  }
  TStatus NewFrame(const std::string& N, std::uint8_t K, double X1, double Y1, double X2, double Y2, double P, double E,
                   std::uint32_t& F) override {
    // The kind goes last to match the field order of TFrameCall, not the order of the parameters.
    Frames.push_back({X1, Y1, X2, Y2, P, E, K});
    return TRecordingMorvanta::NewFrame(N, K, X1, Y1, X2, Y2, P, E, F);
  }
};

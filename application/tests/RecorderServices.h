// The model's questions and messages answered by a recorder: a test queues the
// messages it expects, in order, with the answer to each question; every
// message shown is kept. A message nobody expected, or an expected one never
// shown, fails the test.
#pragma once

#include "Plotwell/Object2D.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

class TRecorderServices {
 public:
  struct RShown {
    std::string Text;
    TMessageKind Kind;
    bool Question;
  };

  TRecorderServices() {
    TModelServices& s = ModelServices();
    s.ShowMessage = [this](std::string_view Text, TMessageKind Kind) { Take(Text, Kind, false, true); };
    s.Confirm = [this](std::string_view Question, bool Default) {
      return Take(Question, TMessageKind::Plain, true, Default);
    };
  }
  ~TRecorderServices() {
    ModelServices().ShowMessage = nullptr;
    ModelServices().Confirm = nullptr;
    for (const RExpected& e : FExpected) ADD_FAILURE() << "Expected message not shown: " << e.TextContains;
  }
  TRecorderServices(const TRecorderServices&) = delete;
  TRecorderServices& operator=(const TRecorderServices&) = delete;

  // The next message must contain TextContains; a question is answered Yes or No.
  TRecorderServices& Expect(std::string TextContains, bool Yes = true) {
    FExpected.push_back({std::move(TextContains), Yes});
    return *this;
  }
  // The texts shown, in order.
  std::vector<std::string> Messages() const {
    std::vector<std::string> r;
    for (const RShown& s : Shown) r.push_back(s.Text);
    return r;
  }

  std::vector<RShown> Shown;
  // Set: every message is taken and every question gets the caller's default answer.
  bool AcceptAll = false;

 private:
  struct RExpected {
    std::string TextContains;
    bool Yes;
  };
  bool Take(std::string_view Text, TMessageKind Kind, bool Question, bool Default) {
    Shown.push_back({std::string(Text), Kind, Question});
    if (AcceptAll) return Default;
    if (FExpected.empty() || Text.find(FExpected.front().TextContains) == std::string_view::npos) {
      ADD_FAILURE() << "Unexpected message: " << Text;
      return false;
    }
    const bool yes = FExpected.front().Yes;
    FExpected.pop_front();
    return yes;
  }
  std::deque<RExpected> FExpected;
};

// A borderless pop-up that shows a multi-line text in a rounded balloon whose stem points at a
// screen position, after a short delay, and hides itself as soon as the mouse moves off that
// position. The panel detailing dialog shows the figures of the panel under the cursor in it.
#pragma once

#include <optional>
#include <string>

#include "gui/Forms.h"
#include "gui/Timers.h"

class CXInfoTip : public gui::TForm {
 public:
  static constexpr int kShowTimer = 100, kHideTimer = 101;
  static constexpr int kWatchInterval = 500;

  // The balloon around a measured text: body w by h, stem below it, window w by h + 25.
  struct balloon {
    int w = 0, h = 0;
    gui::TSize window() const { return {w, h + 25}; }
    gui::TPoint stem_point() const { return {w - 12, h + 15}; }  // 12 left of the right edge, 10 above the bottom
  };
  static balloon balloon_for(gui::TSize text);

  CXInfoTip();
  ~CXInfoTip() override;  // the running timer stops with the window

  // The window, owned by the parent (none for a tip of its own). Hidden until a tip is shown.
  bool create_tip(gui::TForm* parent);
  // Shows the text after the delay, its stem on the point (the cursor's place now when none).
  void show_tip(const std::string& text, std::optional<gui::TPoint> point = std::nullopt);
  void set_delay(int ms) { delay_ = ms; }

  int delay() const { return delay_; }
  gui::TPoint point() const { return point_; }
  const std::string& text() const { return text_; }
  int running_timer() const { return running_; }
  // The text's size as the tip's font draws it: the widest line by the lines' height.
  gui::TSize measure_text() const;
  // Sizes the window to the balloon of the text and places it with the stem on the point.
  balloon layout_balloon();
  void paint(gui::TCanvas& canvas) const;

 private:
  void start_timer(int id, int ms);
  void kill_timer();
  void on_show_timer();
  void on_watch_timer();
  int delay_ = 500;
  gui::TPoint point_;
  std::string text_;
  int running_ = 0;
  gui::TForm* owner_ = nullptr;
  gui::TTimer timer_;
};

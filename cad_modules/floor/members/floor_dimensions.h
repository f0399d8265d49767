// Dimensions of floor member positions along one axis from a picked location point: chains of
// linear dimensions between members (c:djh, c:djv) and running ordinates from the first member
// written as short texts (c:doh, c:dov). One object per command.
#pragma once

class zj_dims {
 public:
  static void run_djh();
  static void run_djv();
  static void run_doh();
  static void run_dov();

 private:
  enum class kind { chain, ordinates };
  zj_dims(bool horizontal, kind what) : horizontal_(horizontal), what_(what) {}
  void run();

  bool horizontal_;
  kind what_;
};

// c:jeg: erases the selected entities that carry none of the floor's marking applications.
class zj_erase {
 public:
  static void run_jeg();
};

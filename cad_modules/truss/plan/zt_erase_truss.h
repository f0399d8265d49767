// c:etg: truss lines, labels and markers erased; Return with nothing picked erases every one of the
// drawing, Escape none.
#pragma once

class zt_erase_truss {
 public:
  void run();
};

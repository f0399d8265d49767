// The module's application object: one static instance that lives while the library is loaded
// and does no work of its own.
#pragma once

class CZelttrussApp {
 public:
  CZelttrussApp() = default;
  ~CZelttrussApp();
  CZelttrussApp(const CZelttrussApp&) = delete;
  CZelttrussApp& operator=(const CZelttrussApp&) = delete;
};

extern CZelttrussApp theApp;

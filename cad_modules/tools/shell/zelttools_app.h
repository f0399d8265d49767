// The module's application object: one static instance that lives while the library is loaded
// and serves the GUI layer's dialogs; nothing in the module reads it.
#pragma once

class CZelttoolsApp {
 public:
  CZelttoolsApp() = default;
  ~CZelttoolsApp();
  CZelttoolsApp(const CZelttoolsApp&) = delete;
  CZelttoolsApp& operator=(const CZelttoolsApp&) = delete;
};

extern CZelttoolsApp theApp;

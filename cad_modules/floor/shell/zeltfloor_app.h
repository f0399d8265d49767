// The floor module's application object: one static instance that lives while the library is
// loaded and does no work of its own.
#pragma once

class CZeltfloorApp {
 public:
  CZeltfloorApp() = default;
  ~CZeltfloorApp();
  CZeltfloorApp(const CZeltfloorApp&) = delete;
  CZeltfloorApp& operator=(const CZeltfloorApp&) = delete;
};

extern CZeltfloorApp theApp;

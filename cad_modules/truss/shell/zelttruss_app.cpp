#include "zelttruss_app.h"

CZelttrussApp::~CZelttrussApp() = default;

CZelttrussApp theApp;

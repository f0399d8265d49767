#include "zelttools_app.h"

CZelttoolsApp::~CZelttoolsApp() = default;

CZelttoolsApp theApp;

#include "zeltfloor_app.h"

CZeltfloorApp::~CZeltfloorApp() = default;

CZeltfloorApp theApp;

// A library in the plug-in folder that lacks InitPlugin.
extern "C" __attribute__((visibility("default"))) int NotAPlugin() { return 1; }

// A library for the loader's test: one export.
extern "C" __attribute__((visibility("default"))) int TestLibraryAnswer() { return 42; }

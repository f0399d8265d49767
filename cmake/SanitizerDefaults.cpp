// Defaults of the address sanitizer, linked into every program of the sanitizer build. ASAN_OPTIONS
// still overrides them.
//
// intercept_tls_get_addr=0: GCC 12's runtime records the thread-local block of a dlopen'ed library
// (Qt plug-ins, the database engine, CAD modules) from __tls_get_addr; a block that happens to start
// 16 bytes into a page is taken for an old glibc layout, and the 16 bytes before it (the allocator's
// own header) for its bounds. The leak check at exit then scans that garbage range and its tracer
// dies ("Tracer caught signal 11"), by chance, after every test has passed. Without the interceptor
// those blocks are still found through the heap, where glibc allocates them, so leaks are still
// reported.
extern "C" const char* __asan_default_options();
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }

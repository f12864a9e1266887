// The font library keeps its caches until the process ends; the leak check
// of sanitizer builds is not to count them.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

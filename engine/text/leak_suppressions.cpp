// fontconfig 2.14 loses a few hundred bytes while parsing its own configuration files; the leak
// checker of sanitizer builds reads this list, so that loss does not hide leaks of ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

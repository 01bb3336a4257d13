// The page has no voice library to load at run time: the loader finds none (Emscripten's own
// dlopen would stop the program instead), so the voice's clips are silent, as on a desktop without
// the library, and Speech says so once. The voice for the page is the next step of the web build.
#include <dlfcn.h>

extern "C" void* dlopen(const char*, int) { return nullptr; }

// A host program that knows nothing of the platform, and opens the library that it is given.
#include <dlfcn.h>

int main(int /*argc*/, char** argv) { return dlopen(argv[1], RTLD_NOW) ? 0 : 1; }

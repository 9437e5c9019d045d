// A program that links TwinA, and so TwinB, and says on its standard error which one it reached.
#include <cstdio>

#include "platform/kernel/process.h"

extern "C" char TwinLetter();

uint32_t ProgramMain(std::u16string_view) {
  std::fprintf(stderr, "TwinUser reached %c\n", TwinLetter());
  return 0;
}

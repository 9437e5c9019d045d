// Feeds a fuzz target the inputs that were kept for it, in builds without libFuzzer. It takes libFuzzer's arguments.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

int main(int argc, char** argv) {
  int replayed = 0;
  for (const char* argument : std::span(argv + 1, argv + argc)) {
    if (argument[0] == '-') continue;
    for (const auto& entry : std::filesystem::directory_iterator(argument)) {
      std::printf("%s\n", entry.path().c_str());
      std::fflush(stdout);
      std::ifstream file(entry.path(), std::ios::binary);
      std::vector<uint8_t> input(std::istreambuf_iterator<char>(file), {});
      input.shrink_to_fit();  // So that AddressSanitizer sees a read past the end.
      LLVMFuzzerTestOneInput(input.data(), input.size());
      ++replayed;
    }
  }
  return replayed > 0 ? 0 : 1;
}

// A system library with the entries of all nine models, which only notes its calls.
#pragma once

#include <map>
#include <string>
#include <vector>

struct Recording {
  // Such as "DSVSetIndicator(2, 12, 2, 2)". A pointer shows as "*".
  std::vector<std::string> calls;
  // What an entry returns, unless there is a result for its name or for the whole call.
  int32_t usual_result = 7;
  std::map<std::string, int32_t> results;
  // What is stored through each pointer to a word.
  int32_t answer = 0;
};

// The tests find it by name.
extern "C" Recording* TheRecording();

#pragma once

#include "filelink/nexorlib/compatible_link.h"

namespace nexor {

// The library's state, from its load to its unload.
struct Library {
  NxrSession session;
  NxrRequests requests{session.control()};
  CompatibleLink compatible{session, requests};
};

Library& TheLibrary();

}  // namespace nexor

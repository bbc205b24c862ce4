// Exports that open an environment. They are outside the dispatch record:
// there is no environment yet to dispatch through.
#include <stdlib.h>

#include "runtime/env.h"
#include "varno.h"

namespace {

// The caller's status is made non-negative, as every exported status is.
VRNENV open_with(vrnallocator* allocator, int* status_p) {
  int rc = 0;
  vrnenv* env = env_create(&rc, 1, 1, nullptr, allocator);
  if (status_p != nullptr) *status_p = abs(rc);
  return env;
}

}  // namespace

extern "C" {

VRNAPI VRNENV VRNopenVARNO(int* status_p) { return open_with(nullptr, status_p); }
VRNAPI VRNENV VRNSopenVARNO(int* status_p) { return open_with(nullptr, status_p); }
VRNAPI VRNENV VRNLopenVARNO(int* status_p) { return open_with(nullptr, status_p); }

// With a NULL record the environment takes the default allocator, as an
// environment opened by VRNopenVARNO does.

VRNAPI VRNENV VRNEopenVARNOallocator(vrnallocator* allocator, int* status_p) {
  return open_with(allocator, status_p);
}
VRNAPI VRNENV VRNSEopenVARNOallocator(vrnallocator* allocator, int* status_p) {
  return open_with(allocator, status_p);
}
VRNAPI VRNENV VRNLEopenVARNOallocator(vrnallocator* allocator, int* status_p) {
  return open_with(allocator, status_p);
}

}  // extern "C"

// The exported byte writer and reader: each forwards to the library's own.
// A NULL writer or reader reads as empty rather than being followed.
#include "api/serializer.h"

extern "C" {

VRNAPI int VRNserializercreate(VRNSERIALIZERptr* ser_p) {
  if (ser_p == nullptr) return 1004;
  return ser_create(ser_p);
}

VRNAPI void VRNserializerdestroy(VRNSERIALIZERptr ser) { ser_destroy(ser); }

VRNAPI long long VRNserializerlength(VRNSERIALIZERptr ser) {
  return ser != nullptr ? ser_length(ser) : 0;
}

VRNAPI const void* VRNserializerpayload(VRNSERIALIZERptr ser) {
  return ser != nullptr ? ser_payload(ser) : nullptr;
}

VRNAPI int VRNdeserializercreate(VRNDESERIALIZERptr* deser_p, long long size,
                                 const void* buffer) {
  if (deser_p == nullptr) return 1004;
  return deser_create(deser_p, size, buffer);
}

VRNAPI void VRNdeserializerdestroy(VRNDESERIALIZERptr deser) { deser_destroy(deser); }

VRNAPI long long VRNdeserializerleft(VRNDESERIALIZERptr deser) {
  return deser != nullptr ? deser_left(deser) : 0;
}

}  // extern "C"

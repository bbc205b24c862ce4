// The parameter-file reader over arbitrary bytes, read into a fresh
// environment: it must answer one of its documented statuses, leave the
// parameters as they were when it fails, and leave no block behind when the
// environment closes. A file that reads is written again and must read back.
#include <stddef.h>
#include <stdint.h>

#include <string>

#include "../runtime/test_allocator.h"
#include "io/textstream.h"
#include "params/paramfile.h"
#include "varno.h"

namespace {

bool documented(int rc) {
  switch (rc) {
    case 0:
    case 1001:  // out of memory
    case 1003:  // a NaN, or an encoding name that opens no converter
    case 1013:  // unknown or fixed number
    case 1014:  // below the minimum or the value type's range
    case 1015:  // above the maximum or the value type's range
    case 1026:  // text too long
    case 1028:  // unknown name
    case 1235:  // text that is not UTF-8
    case 1236:  // control character in the CPU mask
    case 1426:  // stream error
    case 1434:  // not a number
    case 1650:  // a non-finite double written while the data check is on
    case 1660:  // bad quoted text or escape
    case 1807:  // forbidden combination
    case 1811:  // recording or CPU mask, not available
      return true;
    default:
      return false;
  }
}

void gather(void* handle, const char* text) { *static_cast<std::string*>(handle) += text; }

// The environment's non-default parameters as a parameter file's text.
int write_text(vrnenv* env, std::string* out) {
  vrnparamset* set = nullptr;
  if (int rc = paramset_from_nondefault(env, 0, nullptr, &set)) return rc;
  vrntextstream* s = nullptr;
  int rc = textstream_open(nullptr, env, nullptr, nullptr, nullptr, gather, nullptr, "w", nullptr,
                           0, out, "no_encoding", VRN_TEXT_NO_COMPRESSION, &s);
  if (rc == 0) rc = param_file_write_set(env, nullptr, s, set, 1, kParamNamesHier);
  rc = textstream_close(env->allocator, rc, &s);
  paramset_destroy(&set);
  return rc;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 16)) return 0;
  TestAllocator ta;
  int status = 0;
  VRNENV env = VRNEopenVARNOallocator(ta.get(), &status);
  if (env == nullptr) __builtin_trap();
  int threads = -1;
  (void)VRNsetintparam(env, VRN_PARAM_THREADS, 7);
  int rc = param_file_readcopy_text(env, "fuzz.prm", reinterpret_cast<const char*>(data),
                                    static_cast<int64_t>(size));
  if (rc < 0) rc = -rc;
  if (!documented(rc)) __builtin_trap();
  (void)VRNgetintparam(env, VRN_PARAM_THREADS, &threads);
  if (rc != 0 && threads != 7) __builtin_trap();  // a failed read changes nothing
  if (rc == 0) {
    std::string text;
    const int wrc = write_text(env, &text);
    if (!documented(wrc)) __builtin_trap();
    if (wrc == 0 && param_file_readcopy_text(env, "again.prm", text.data(),
                                             static_cast<int64_t>(text.size())) != 0)
      __builtin_trap();
  }
  if (VRNcloseVARNO(&env) != 0 || ta.live != 0) __builtin_trap();
  return 0;
}

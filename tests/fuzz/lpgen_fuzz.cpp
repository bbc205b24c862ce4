// The generated LP reader over arbitrary bytes: it must answer a documented
// status, hand over a model exactly when it succeeds, keep every index
// inside its collection, and leave nothing allocated when the model is
// freed and the environment closes (scanner buffers and parser stacks of an
// abandoned parse included).
#include <stddef.h>
#include <stdint.h>

#include "../runtime/test_allocator.h"
#include "formats/lpgen.h"
#include "io/textstream.h"
#include "lp_model_check.h"
#include "runtime/env.h"
#include "varno.h"

namespace {

// 1209: an unnamed row or set whose default name cannot be made because a
// written name of the default form holds more digits than default names do.
bool documented(int rc) {
  return rc == 0 || rc == 1001 || rc == 1209 || rc == -1427 || rc == -1435 || rc == -1439 ||
         rc == -1605;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 16)) return 0;
  TestAllocator ta;
  int status = 0;
  VRNENV env = VRNEopenVARNOallocator(ta.get(), &status);
  if (env == nullptr) __builtin_trap();
  VRNCHNL results, warning, error, log;
  (void)VRNgetchannels(env, &results, &warning, &error, &log);
  (void)VRNdisconnectchannel(env, warning);
  (void)VRNdisconnectchannel(env, error);
  vrntextstream* s = nullptr;
  if (textstream_open(nullptr, env, nullptr, data, nullptr, nullptr, nullptr, "r", nullptr, size,
                      nullptr, "no_encoding", VRN_TEXT_NO_COMPRESSION, &s) != 0)
    __builtin_trap();
  lpread_model* m = nullptr;
  const int rc = lpgen_read_problem(env, 0, nullptr, s, &m);
  if (!documented(rc) || (rc == 0) != (m != nullptr)) __builtin_trap();
  if (m != nullptr) check_model(m);
  lpread_model_free(env, &m);
  textstream_close(env->allocator, 0, &s);
  if (VRNcloseVARNO(&env) != 0 || ta.live != 0) __builtin_trap();
  return 0;
}

// The environment a fuzz target keeps for all its inputs: over a counting
// allocator, so that a target can check that each input gave back every
// block it took, and with every channel's screen output removed so that runs
// stay quiet.
#pragma once

#include "../runtime/test_allocator.h"
#include "runtime/chan.h"
#include "runtime/env.h"
#include "varno.h"

struct QuietFuzzEnv {
  TestAllocator ta;
  VRNENV handle = nullptr;
  vrnenv* env = nullptr;
  QuietFuzzEnv() {
    int status = 0;
    handle = VRNEopenVARNOallocator(ta.get(), &status);
    if (handle == nullptr) __builtin_trap();
    env = handle->internal;
    chan_remove_default_dest(env->chan_error);
    chan_remove_default_dest(env->chan_warning);
    chan_remove_default_dest(env->chan_results);
    chan_remove_default_dest(env->chan_log);
  }
};

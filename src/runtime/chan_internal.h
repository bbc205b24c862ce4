// Shared by the channel sources only.
#pragma once

#include "runtime/chan.h"

// Take and release a destination's mutex (none for a screen destination of
// an environment without its own mutex).
void chan_dest_lock(vrnchnldest* dest);
void chan_dest_unlock(vrnchnldest* dest);

// Encoding for the stream of a new function destination: hidden string
// parameter 1134 when not empty, else the interface encoding. out holds
// kParamStrSize bytes; returns out.
const char* chan_func_dest_encoding(vrnenv* env, char* out);

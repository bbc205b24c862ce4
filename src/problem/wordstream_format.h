// Constants of the compressed word-stream layout shared by the coder and the
// decoder (see wordstream.h for the layout itself).
#pragma once

#include <stdint.h>

namespace varno::wordlz {

constexpr int64_t kWindow = 4096;   // distances 1..kWindow-1; kWindow marks a zero run
constexpr int64_t kMinMatch = 2;    // shorter repeats are literals
constexpr int64_t kShortMax = 15;   // longest match of the 2-byte form
constexpr int64_t kMaxMatch = 270;  // longest match: length - 15 fits one byte
constexpr int kGroupItems = 8;      // items behind one flag byte
constexpr int kLongMark = 0xF0;     // first byte of a long match
constexpr int64_t kMaxGroupBytes = 1 + kGroupItems * 4;  // flag byte and 8 literals

}  // namespace varno::wordlz

// Limit records: the time and deterministic-time limits of a run, kept as a
// stack on the environment. Only the base record exists until the limit stack
// and the termination check are built; it is inert.
#pragma once

#include <stdint.h>

struct vrnlimit {
  vrnlimit* prev;            // next record down the stack; NULL for the base
  double start_time;         // seconds on the environment's clock at push
  double deadline;           // absolute time limit; 1e75 for none
  uint64_t start_ticks;      // raw tick count at push
  uint64_t tick_limit;       // absolute raw tick limit; all ones for none
};

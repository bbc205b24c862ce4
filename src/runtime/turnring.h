// The turn ring: a fixed set of workers takes turns in position order
// 0, 1, ..., n - 1, 0, ... A worker waiting for its turn shows an all-ones
// counter to its team's deterministic lock, so it holds nobody back, and when
// the turn arrives it continues above both its own count and the count of the
// worker that passed the turn on; the order of turns and the counts after them
// therefore do not depend on the schedule.
#pragma once

#include <pthread.h>
#include <stdint.h>

#include "runtime/thread.h"

struct vrnenv;

struct vrnturnring {
  pthread_mutex_t mutex;     // guards every array below; never held while blocking
  void* block;               // one allocation holding the four arrays; NULL when not set up
  uint64_t* waiting_count;   // raw count of the worker waiting at a position, 0 when none
  uint64_t* last_count;      // raw count of a position's worker when it last passed on
  vrnmutexcond* signal;      // VRN_MC_SIGNAL: the turn has arrived at the position
  vrnenv** waiting_env;      // environment blocked at a position, NULL when none
  vrnenv* root;              // root of the creating environment; not owned
  int n;                     // number of positions; 0 when not set up
};

// Sets up a ring of n >= 1 positions through env's allocator with the turn at
// position 0, and charges n to env's counter. 0; 1001 when the arrays cannot
// be allocated, 1809 when a position's signal cannot be created, 1234 when
// the ring mutex cannot; after a failure nothing stays allocated and the ring
// is zeroed.
int turn_ring_init(vrnenv* env, vrnturnring* ring, int n);
// Releases what turn_ring_init set up and charges the number of positions to
// env's counter; the ring is zeroed. A ring that was never set up (zeroed) is
// left alone. 0.
int turn_ring_destroy(vrnenv* env, vrnturnring* ring);
// Blocks until the turn arrives at position i. Afterwards env's counter is one
// above the larger of its own count and the count at which position
// (i + n - 1) mod n passed the turn on; the wall-clock time spent is added to
// env's lock-wait seconds.
void turn_ring_wait(vrnturnring* ring, int i, vrnenv* env);
// Passes the turn from position i to (i + 1) mod n, recording env's count as
// position i's last count; a worker waiting there continues one above the
// larger of that count and its own.
void turn_ring_pass(vrnturnring* ring, int i, vrnenv* env);

// Spin lock on a caller's int word. The wait spins with the pause instruction
// so that a sibling hyper-thread keeps its issue slots.
#include <atomic>

#include "runtime/thread.h"

namespace {
inline void spin_pause() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#endif
}
}  // namespace

extern "C" int VRNEgeneric_lock(int* word) {
  std::atomic_ref<int> w(*word);
  for (;;) {
    while (w.load(std::memory_order_relaxed) != 0) spin_pause();
    int expected = 0;
    if (w.compare_exchange_weak(expected, 1, std::memory_order_acquire, std::memory_order_relaxed))
      return 0;
  }
}

extern "C" void VRNEgeneric_unlock(int* word) {
  std::atomic_ref<int>(*word).store(0, std::memory_order_release);
}

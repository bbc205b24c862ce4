// Binding handle of a body that runs on the calling thread alone.
#include "runtime/cpu.h"
#include "runtime/mem.h"
#include "runtime/thread.h"

int thr_cpumask_check(vrnallocator* alloc, const vrncpuconfig* cfg, const char* mask,
                      vrncpubinding** handle) {
  *handle = nullptr;
  if (thr_cpumask_is_auto(mask)) return 0;
  auto* h = static_cast<vrncpubinding*>(mem_malloc(alloc, sizeof(vrncpubinding)));
  if (h == nullptr) return VRNERR_NO_MEMORY;
  if (thr_cpumask_parse(mask, cfg->ncpus, 1, &h->processor) == 0) {
    mem_free_null(alloc, &h);
    return VRNERR_THREAD_BINDING;
  }
  *handle = h;
  return 0;
}

int thr_cpumask_release(vrnallocator* alloc, vrncpubinding** handle) {
  if (*handle != nullptr) mem_free_null(alloc, handle);
  return 0;
}

// One-time library initialisation and cleanup. The library runs no code when
// it is loaded: the first environment to be opened initialises it under a
// once-control, so that a host program that never opens one pays nothing.
#include <pthread.h>
#include <stdlib.h>

#include "runtime/blas_buffers.h"
#include "runtime/cpu.h"
#include "runtime/lib.h"
#include "runtime/mem.h"
#include "runtime/numconv.h"
#include "varno.h"

int globalInitResult = 0;
int sharedobject = 0;

namespace {

constexpr int kInitFailed = 1813;

pthread_once_t vrnonce_globalInit_control = PTHREAD_ONCE_INIT;

void lib_cleanup_at_exit() { (void)lib_finalize(); }

void lib_global_init_once() {
  int rc = 0;
  // A host that loads the library itself calls VRNinitialize first and keeps
  // control of when the cleanup runs.
  if (!sharedobject && atexit(lib_cleanup_at_exit) != 0) rc = kInitFailed;
  if (mem_tls_key_create() != 0) rc = kInitFailed;
  if (thr_probe_cpus() != 0) rc = kInitFailed;
  num_init();
  globalInitResult = rc;
}

}  // namespace

int lib_global_init(void) {
  pthread_once(&vrnonce_globalInit_control, lib_global_init_once);
  return globalInitResult;
}

int lib_finalize(void) {
  // Only the library's own buffers go: u_cleanup or a BLAS finalisation would
  // pull those libraries from under a host program that still uses them.
  blas_free_buffers();
  blas_finalize();
  num_fini();
  mem_tls_key_delete();
  return 0;
}

extern "C" VRNAPI void VRNinitialize(void) { sharedobject = 1; }

extern "C" VRNAPI int VRNfinalize(void) { return lib_finalize(); }

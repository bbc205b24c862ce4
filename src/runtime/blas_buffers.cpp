// OpenBLAS (serial build) keeps no per-thread buffers and offers no buffer
// statistics: there is nothing in use to report and nothing to release.
#include "runtime/blas_buffers.h"

int64_t blas_mem_stat(int* nbuffers) {
  if (nbuffers != nullptr) *nbuffers = 0;
  return 0;
}

void blas_thread_free_buffers(void) {}

void blas_free_buffers(void) {}

void blas_finalize(void) {}

void blas_thread_release_if_used(void) {
  int nbuffers = 0;
  if (blas_mem_stat(&nbuffers) > 0 || nbuffers > 0) blas_thread_free_buffers();
}

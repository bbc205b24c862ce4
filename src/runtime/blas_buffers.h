// The library's view of the buffers its BLAS keeps. Some BLAS libraries keep
// per-thread work buffers that must be released when a thread or environment
// ends; ours (OpenBLAS) keeps none that it reports, so these release nothing.
// Nothing here finalises the BLAS for the whole process: the host program may
// still be using it.
#pragma once

#include <stdint.h>

// Bytes the BLAS holds in buffers; *nbuffers receives their number.
int64_t blas_mem_stat(int* nbuffers);
// Releases the calling thread's buffers.
void blas_thread_free_buffers(void);
// Releases every buffer the BLAS holds on the library's behalf.
void blas_free_buffers(void);
// Releases what the library itself owns in the BLAS at library cleanup.
void blas_finalize(void);

// Releases the calling thread's buffers when the BLAS reports any in use: the
// step every package thread and every closing environment takes.
void blas_thread_release_if_used(void);

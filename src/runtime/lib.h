// Process-wide state of the library: the one-time initialisation that the
// first environment runs, and the cleanup run at process exit or on request.
#pragma once

// 0, or 1813 for ever once any step of the initialisation failed.
extern int globalInitResult;
// 1 once VRNinitialize said the library is a loaded shared object: the first
// environment then registers no process-exit cleanup.
extern int sharedobject;

// Runs the initialisation once per process (later calls wait for the first)
// and returns globalInitResult.
int lib_global_init(void);

// Releases what the library itself holds process-wide and deletes the key of
// the thread-current allocator. Encoding and BLAS libraries stay usable by the
// host program. 0.
int lib_finalize(void);

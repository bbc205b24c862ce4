/*
 * varno.h - the public interface of the VARNO optimisation library.
 *
 * Every exported function exists in three integer-width families with the same
 * suffix: VRN (int counts, begin arrays and sizes), VRNS (int counts and begin
 * arrays, 64-bit buffer sizes and work counters) and VRNL (64-bit nonzero
 * counts, begin arrays, sizes and counters). Every function returns an int
 * status, 0 for success, unless its prototype says otherwise.
 *
 * Sections between BEGIN/END GENERATED markers are written by the project's
 * generators from their tables; edit the tables, not the sections.
 */
#ifndef VARNO_H
#define VARNO_H

#include <stdarg.h>
#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(VARNO_BUILDING_LIBRARY)
#define VRNAPI __attribute__((visibility("default")))
#else
#define VRNAPI
#endif

#define VRN_VERSION "12.10.0.0"
#define VRN_VERSIONNUMBER 12100000

/* Handles. Opaque to clients. */
typedef struct vrnenv *VRNENV;
typedef const struct vrnenv *CVRNENVptr;
typedef struct vrnlp *VRNLP;
typedef const struct vrnlp *CVRNLPptr;
typedef struct vrnnet *VRNNET;
typedef const struct vrnnet *CVRNNETptr;
typedef struct vrnchannel *VRNCHNL;
typedef struct vrnparamset *VRNPARAMSET;
typedef struct vrncallbackcontext *VRNCALLBACKCONTEXTptr;
typedef struct vrnserializer *VRNSERIALIZERptr;
typedef struct vrndeserializer *VRNDESERIALIZERptr;

/* Integer types that are the same width in every family. */
typedef int VRNINT;
typedef long long VRNLONG;
typedef char VRNBYTE;

/* A client allocator for VRNEopenVARNOallocator. Every slot is called with the
 * record's own address first (self). The functions must be callable from
 * several threads at once, return NULL on failure and leave the old block valid
 * when realloc fails; memalign must honour the alignment asked for. The record
 * must stay valid and unchanged until the environment is closed. */
typedef struct vrnallocator vrnallocator;
struct vrnallocator {
  vrnallocator *self;
  void *(*malloc)(vrnallocator *self, size_t size);
  void *(*calloc)(vrnallocator *self, size_t n, size_t size);
  void *(*memalign)(vrnallocator *self, size_t align, size_t size);
  void *(*realloc)(vrnallocator *self, void *p, size_t size);
  void (*free)(vrnallocator *self, void *p);
};

/* Message function of a channel destination (VRNaddfuncdest). */
typedef void (*VRNMSGFUNC)(void *handle, const char *text);

/* BEGIN GENERATED ERROR CODES */
/* END GENERATED ERROR CODES */

/* BEGIN GENERATED PARAMETERS */
/* END GENERATED PARAMETERS */

/* BEGIN GENERATED EXPORTED DATA */
/* Processor features, set by the library initialisation: bit 0 MMX, 1 SSE,
 * 2 SSE2, 3 SSE3, 4 SSSE3, 5 SSE4.1, 6 SSE4.2, 7 AVX, 8 AVX2, 9 AVX-512F. */
VRNAPI extern int VRNcpufeatures;
/* Character-class tables of the C locale's ASCII rules, 128 entries each.
 * Index them only with codes below 128: bytes from 128 up are in no class and
 * keep their case. */
VRNAPI extern const int VRNisprintlookup[128];
VRNAPI extern const int VRNisspacelookup[128];
VRNAPI extern const int VRNisdigitlookup[128];
VRNAPI extern const int VRNislowerlookup[128];
VRNAPI extern const int VRNisupperlookup[128];
VRNAPI extern const int VRNtolowerlookup[128];
VRNAPI extern const int VRNtoupperlookup[128];
/* END GENERATED EXPORTED DATA */

/* Exports outside the dispatch record. */
VRNAPI VRNENV VRNopenVARNO(int *status_p);
VRNAPI VRNENV VRNSopenVARNO(int *status_p);
VRNAPI VRNENV VRNLopenVARNO(int *status_p);
VRNAPI void VRNinitialize(void);
VRNAPI int VRNfinalize(void);

/* BEGIN GENERATED PROTOTYPES */
/* END GENERATED PROTOTYPES */

#ifdef __cplusplus
}
#endif

#endif /* VARNO_H */

// Implementation wrappers of the XML solution and MIP-start files beyond the
// named-file solution functions of wrap_files.cpp: the device writers, the
// MIP-start reader and writer, and the direct exports that read from a
// memory block. Functions about MIP starts need a mixed-integer problem.
#include "api/api_frame.h"
#include "api/api_problem_step.h"
#include "api/gen/wrappers.h"
#include "formats/solfile.h"
#include "io/fileentry.h"
#include "problem/lp.h"
#include "runtime/check.h"
#include "solution/solution.h"

namespace {

using Problem = ApiProblem;

int solwrite_dev(CVRNENVptr handle, CVRNLPptr lp, int index, const char* name, VRNIODEV* dev) {
  return api_problem_call(handle, lp, Problem::kSource, [&](vrnenv* env, vrnlp* work) {
    if (dev == nullptr) return 1004;
    return solfile_write_dev(env, work, name, dev, nullptr, index);
  });
}

int solwrite_all_dev(CVRNENVptr handle, CVRNLPptr lp, const char* name, VRNIODEV* dev) {
  return api_problem_call(handle, lp, Problem::kSource, [&](vrnenv* env, vrnlp* work) {
    if (dev == nullptr) return 1004;
    return solfile_write_pool_all_dev(env, work, name, dev);
  });
}

int write_starts(CVRNENVptr handle, CVRNLPptr lp, const char* name, VRNIODEV* dev, bool to_dev,
                 int begin, int end) {
  return api_problem_call(handle, lp, Problem::kSource, [&](vrnenv* env, vrnlp* work) {
    if (int rc = lp_check_mip(work)) return rc;
    if (!to_dev) return mipstart_file_write(env, work, name, begin, end);
    if (dev == nullptr) return 1004;
    return mipstart_file_write_dev(env, work, name, dev, begin, end);
  });
}

// The MIP-start readers check for a mixed-integer problem before the name;
// an invalid problem is no MIP either.
int read_starts(CVRNENVptr handle, VRNLP lp, const char* name) {
  return api_call(handle, [&](vrnenv* env) {
    if (int rc = api_check_env(env, lp)) return rc;
    if (int rc = lp_check_mip(lp)) return rc;
    if (name == nullptr) return 1004;
    return file_read_mipstarts(env, lp, name);
  });
}

enum class BlockKind { kSolution, kStarts, kOrder };

int read_block(CVRNENVptr handle, VRNLP lp, const char* name, const void* data, long long len,
               BlockKind kind) {
  return api_call(handle, [&](vrnenv* env) {
    vrnlp* work = lp;
    if (int rc = api_check_env(env, lp)) return rc;
    if (kind == BlockKind::kSolution) {
      if (!lp_resolve_orig(lp, &work)) return 1009;
    } else {
      if (kind == BlockKind::kStarts && !lp_is_valid(lp)) return 1009;
      if (int rc = lp_check_mip(lp)) return rc;
    }
    if (name == nullptr) return 1004;
    switch (kind) {
      case BlockKind::kSolution: return file_read_solution_block(env, work, data, len);
      case BlockKind::kStarts: return file_read_mipstarts_block(env, work, data, len);
      default: return core_not_built();  // no priority-order reader yet
    }
  });
}

}  // namespace

VRN_WRAPPERS_ALL_FAMILIES(int, readcopymipstarts,
                          (CVRNENVptr env, VRNLP lp, const char* filename), read_starts,
                          (env, lp, filename))
VRN_WRAPPERS_ALL_FAMILIES(int, writemipstarts,
                          (CVRNENVptr env, CVRNLPptr lp, const char* filename, int begin,
                           int end),
                          write_starts, (env, lp, filename, nullptr, false, begin, end))

#define VRN_SOLFILE_DEV_WRAPPERS(family)                                                      \
  extern "C" int vrnw_##family##solwritedev(CVRNENVptr env, CVRNLPptr lp,                     \
                                            const char* filename, VRNIODEV* dev) {            \
    return solwrite_dev(env, lp, -1, filename, dev);                                          \
  }                                                                                           \
  extern "C" int vrnw_##family##solwritesolnpooldev(CVRNENVptr env, CVRNLPptr lp, int soln,   \
                                                    const char* filename, VRNIODEV* dev) {    \
    return solwrite_dev(env, lp, soln, filename, dev);                                        \
  }                                                                                           \
  extern "C" int vrnw_##family##solwritesolnpoolalldev(CVRNENVptr env, CVRNLPptr lp,          \
                                                       const char* filename, VRNIODEV* dev) { \
    return solwrite_all_dev(env, lp, filename, dev);                                          \
  }                                                                                           \
  extern "C" int vrnw_##family##writemipstartsdev(CVRNENVptr env, CVRNLPptr lp,               \
                                                  const char* filename, VRNIODEV* dev,        \
                                                  int begin, int end) {                       \
    return write_starts(env, lp, filename, dev, true, begin, end);                            \
  }
VRN_SOLFILE_DEV_WRAPPERS(VRNE)
VRN_SOLFILE_DEV_WRAPPERS(VRNSE)
VRN_SOLFILE_DEV_WRAPPERS(VRNLE)

#define VRN_SOLFILE_BLOCK_EXPORTS(family)                                                     \
  extern "C" VRNAPI int family##readcopysol(CVRNENVptr env, VRNLP lp, const char* filename,   \
                                            const VRNBYTE* data, VRNLONG len) {               \
    return read_block(env, lp, filename, data, len, BlockKind::kSolution);                    \
  }                                                                                           \
  extern "C" VRNAPI int family##readcopymipstarts(CVRNENVptr env, VRNLP lp,                   \
                                                  const char* filename, const VRNBYTE* data,  \
                                                  VRNLONG len) {                              \
    return read_block(env, lp, filename, data, len, BlockKind::kStarts);                      \
  }                                                                                           \
  extern "C" VRNAPI int family##readcopyorder(CVRNENVptr env, VRNLP lp, const char* filename, \
                                              const VRNBYTE* data, VRNLONG len) {             \
    return read_block(env, lp, filename, data, len, BlockKind::kOrder);                       \
  }
VRN_SOLFILE_BLOCK_EXPORTS(VRNE)
VRN_SOLFILE_BLOCK_EXPORTS(VRNSE)
VRN_SOLFILE_BLOCK_EXPORTS(VRNLE)

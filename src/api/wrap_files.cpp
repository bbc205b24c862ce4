// Implementation wrappers of the functions that read a problem, a basis, a
// solution or annotations from a named file and write a problem and its
// variants to one. File names and types go to the cores exactly as given;
// where a row needs a name the wrapper refuses NULL (1004), elsewhere the
// core answers 1421.
#include "api/api_frame.h"
#include "api/api_problem_step.h"
#include "api/gen/wrappers.h"
#include "formats/basread.h"
#include "formats/baswrite.h"
#include "formats/lpwrite.h"
#include "formats/mpswrite.h"
#include "formats/solfile.h"
#include "io/fileentry.h"
#include "io/iodev.h"
#include "opt/opt.h"
#include "problem/lp.h"
#include "runtime/check.h"

namespace {

using Problem = ApiProblem;

using NameCore = int (*)(vrnenv*, vrnlp*, const char*);

// A file function with a name only; need_name refuses a NULL name.
int named(CVRNENVptr handle, CVRNLPptr lp, Problem which, bool need_name, const char* name,
          NameCore core) {
  return api_problem_call(handle, lp, which, [&](vrnenv* env, vrnlp* work) {
    if (need_name && name == nullptr) return 1004;
    return core(env, work, name);
  });
}

int readcopyprob(CVRNENVptr handle, VRNLP lp, const char* name, const char* type) {
  return api_problem_call(handle, lp, Problem::kSingle, [&](vrnenv* env, vrnlp* work) {
    if (name == nullptr) return 1004;
    return file_read_problem(env, work, name, type);
  });
}

int readcopyprob_block(CVRNENVptr handle, VRNLP lp, const char* name, const VRNBYTE* data,
                       VRNLONG len, const char* type) {
  return api_problem_call(handle, lp, Problem::kSingle, [&](vrnenv* env, vrnlp* work) {
    return file_read_problem_block(env, work, name, data, len, type);
  });
}

int writeprob(CVRNENVptr handle, CVRNLPptr lp, const char* name, const char* type) {
  return api_problem_call(handle, lp, Problem::kSource, [&](vrnenv* env, vrnlp* work) {
    return file_write_problem(env, work, name, type);
  });
}

// The device writers: the problem checks of VRNEwriteprobdev (a fixed copy
// refused with 1023) and of VRNEclpwritedev (the conflict's source).
int writeprobdev(CVRNENVptr handle, CVRNLPptr lp, const char* name, VRNIODEV* dev,
                 const char* type) {
  return api_problem_call(handle, lp, Problem::kSingle, [&](vrnenv* env, vrnlp* work) {
    if (dev == nullptr) return 1004;
    return file_write_problem_dev(env, work, name, dev, type);
  });
}

int clpwritedev(CVRNENVptr handle, CVRNLPptr lp, const char* name, VRNIODEV* dev) {
  return api_problem_call(handle, lp, Problem::kSource, [&](vrnenv* env, vrnlp* work) {
    return conflict_write_lp_dev(env, work, name, dev);
  });
}

int dualwrite(CVRNENVptr handle, CVRNLPptr lp, const char* name, double* objshift) {
  return api_problem_call(handle, lp, Problem::kSource, [&](vrnenv* env, vrnlp* work) {
    return dualwrite_file(env, work, name, objshift);
  });
}

int dualwritedev(CVRNENVptr handle, CVRNLPptr lp, const char* name, VRNIODEV* dev,
                 double* objshift) {
  return api_problem_call(handle, lp, Problem::kSingle, [&](vrnenv* env, vrnlp* work) {
    if (dev == nullptr) return 1004;
    return dualwrite_dev(env, work, name, dev, objshift);
  });
}

using PerturbCore = int (*)(vrnenv*, vrnlp*, const char*, double);

int perturbed(CVRNENVptr handle, VRNLP lp, const char* name, double size, PerturbCore core) {
  return api_problem_call(handle, lp, Problem::kSource,
                   [&](vrnenv* env, vrnlp* work) { return core(env, work, name, size); });
}

int solwrite_one(CVRNENVptr handle, CVRNLPptr lp, int index, const char* name) {
  return api_problem_call(handle, lp, Problem::kSource, [&](vrnenv* env, vrnlp* work) {
    return solfile_write(env, work, name, nullptr, index);
  });
}

int basewritedev(CVRNENVptr handle, CVRNLPptr lp, const char* name, VRNIODEV* dev) {
  return api_problem_call(handle, lp, Problem::kSingle, [&](vrnenv* env, vrnlp* work) {
    if (dev == nullptr) return 1004;
    return baswrite_dev(env, work, name, dev);
  });
}

// The block variant checks the name the file variant needs, though it reads
// only the block.
int readcopybase_block(CVRNENVptr handle, VRNLP lp, const char* name, const VRNBYTE* data,
                       VRNLONG len) {
  return api_problem_call(handle, lp, Problem::kValid, [&](vrnenv* env, vrnlp* work) {
    if (name == nullptr) return 1004;
    return basread_load_block(env, work, data, len);
  });
}

int solwrite(vrnenv* env, vrnlp* lp, const char* name) {
  return solfile_write(env, lp, name, nullptr, -1);
}

}  // namespace

VRN_WRAPPERS_ALL_FAMILIES(int, readcopyprob,
                          (CVRNENVptr env, VRNLP lp, const char* filename_str,
                           const char* filetype_str),
                          readcopyprob, (env, lp, filename_str, filetype_str))
extern "C" int vrnw_VRNEreadcopyprob(CVRNENVptr env, VRNLP lp, const char* filename,
                                     const VRNBYTE* data, VRNLONG len, const char* filetype) {
  return readcopyprob_block(env, lp, filename, data, len, filetype);
}
extern "C" int vrnw_VRNSEreadcopyprob(CVRNENVptr env, VRNLP lp, const char* filename,
                                      const VRNBYTE* data, VRNLONG len, const char* filetype) {
  return readcopyprob_block(env, lp, filename, data, len, filetype);
}
extern "C" int vrnw_VRNLEreadcopyprob(CVRNENVptr env, VRNLP lp, const char* filename,
                                      const VRNBYTE* data, VRNLONG len, const char* filetype) {
  return readcopyprob_block(env, lp, filename, data, len, filetype);
}
VRN_WRAPPERS_ALL_FAMILIES(int, readcopybase, (CVRNENVptr env, VRNLP lp, const char* filename_str),
                          named, (env, lp, Problem::kSource, true, filename_str, file_read_basis))
VRN_WRAPPERS_ALL_FAMILIES(int, readcopysol, (CVRNENVptr env, VRNLP lp, const char* filename_str),
                          named,
                          (env, lp, Problem::kSource, true, filename_str, file_read_solution))
VRN_WRAPPERS_ALL_FAMILIES(int, readcopyannotations,
                          (CVRNENVptr env, VRNLP lp, const char* filename_str), named,
                          (env, lp, Problem::kValid, true, filename_str, annot_read_file))
VRN_WRAPPERS_ALL_FAMILIES(int, writeprob,
                          (CVRNENVptr env, CVRNLPptr lp, const char* filename_str,
                           const char* filetype_str),
                          writeprob, (env, lp, filename_str, filetype_str))
VRN_WRAPPERS_ALL_FAMILIES(int, lpwrite, (CVRNENVptr env, CVRNLPptr lp, const char* filename_str),
                          named, (env, lp, Problem::kSource, false, filename_str, lpwrite_file))
VRN_WRAPPERS_ALL_FAMILIES(int, lprewrite,
                          (CVRNENVptr env, CVRNLPptr lp, const char* filename_str), named,
                          (env, lp, Problem::kValid, false, filename_str, lprewrite_file))
VRN_WRAPPERS_ALL_FAMILIES(int, mpswrite, (CVRNENVptr env, CVRNLPptr lp, const char* filename_str),
                          named, (env, lp, Problem::kSource, false, filename_str, mpswrite_file))
VRN_WRAPPERS_ALL_FAMILIES(int, mpsrewrite,
                          (CVRNENVptr env, CVRNLPptr lp, const char* filename_str), named,
                          (env, lp, Problem::kValid, false, filename_str, mpsrewrite_file))
VRN_WRAPPERS_ALL_FAMILIES(int, savwrite, (CVRNENVptr env, CVRNLPptr lp, const char* filename_str),
                          named, (env, lp, Problem::kSource, false, filename_str, sav_write_file))
VRN_WRAPPERS_ALL_FAMILIES(int, mbasewrite,
                          (CVRNENVptr env, CVRNLPptr lp, const char* filename_str), named,
                          (env, lp, Problem::kSource, false, filename_str, baswrite_file))
VRN_WRAPPERS_ALL_FAMILIES(int, dualwrite,
                          (CVRNENVptr env, CVRNLPptr lp, const char* filename_str,
                           double* objshift_p),
                          dualwrite, (env, lp, filename_str, objshift_p))
extern "C" int vrnw_VRNEdualwritedev(CVRNENVptr env, CVRNLPptr lp, const char* filename_str,
                                     VRNIODEV* dev, double* objshift_p) {
  return dualwritedev(env, lp, filename_str, dev, objshift_p);
}
extern "C" int vrnw_VRNSEdualwritedev(CVRNENVptr env, CVRNLPptr lp, const char* filename_str,
                                      VRNIODEV* dev, double* objshift_p) {
  return dualwritedev(env, lp, filename_str, dev, objshift_p);
}
extern "C" int vrnw_VRNLEdualwritedev(CVRNENVptr env, CVRNLPptr lp, const char* filename_str,
                                      VRNIODEV* dev, double* objshift_p) {
  return dualwritedev(env, lp, filename_str, dev, objshift_p);
}
VRN_WRAPPERS_ALL_FAMILIES(int, pperwrite,
                          (CVRNENVptr env, VRNLP lp, const char* filename_str, double epsilon),
                          perturbed, (env, lp, filename_str, epsilon, sav_write_pperturbed))
VRN_WRAPPERS_ALL_FAMILIES(int, dperwrite,
                          (CVRNENVptr env, VRNLP lp, const char* filename_str, double epsilon),
                          perturbed, (env, lp, filename_str, epsilon, sav_write_dperturbed))
VRN_WRAPPERS_ALL_FAMILIES(int, clpwrite, (CVRNENVptr env, CVRNLPptr lp, const char* filename_str),
                          named, (env, lp, Problem::kSource, false, filename_str, conflict_write_lp))
VRN_WRAPPERS_ALL_FAMILIES(int, solwrite, (CVRNENVptr env, CVRNLPptr lp, const char* filename_str),
                          named, (env, lp, Problem::kSource, false, filename_str, solwrite))
VRN_WRAPPERS_ALL_FAMILIES(int, solwritesolnpool,
                          (CVRNENVptr env, CVRNLPptr lp, int soln, const char* filename_str),
                          solwrite_one, (env, lp, soln, filename_str))
VRN_WRAPPERS_ALL_FAMILIES(int, solwritesolnpoolall,
                          (CVRNENVptr env, CVRNLPptr lp, const char* filename_str), named,
                          (env, lp, Problem::kSource, false, filename_str, solfile_write_pool_all))
VRN_WRAPPERS_ALL_FAMILIES(int, writeannotations,
                          (CVRNENVptr env, CVRNLPptr lp, const char* filename_str), named,
                          (env, lp, Problem::kValid, true, filename_str, annot_write_file))
VRN_WRAPPERS_ALL_FAMILIES(int, writebendersannotation,
                          (CVRNENVptr env, CVRNLPptr lp, const char* filename_str), named,
                          (env, lp, Problem::kValid, true, filename_str, annot_write_benders_file))

extern "C" int vrnw_VRNEwriteprobdev(CVRNENVptr env, CVRNLPptr lp, const char* filename,
                                     VRNIODEV* dev, const char* filetype) {
  return writeprobdev(env, lp, filename, dev, filetype);
}
extern "C" int vrnw_VRNSEwriteprobdev(CVRNENVptr env, CVRNLPptr lp, const char* filename,
                                      VRNIODEV* dev, const char* filetype) {
  return writeprobdev(env, lp, filename, dev, filetype);
}
extern "C" int vrnw_VRNLEwriteprobdev(CVRNENVptr env, CVRNLPptr lp, const char* filename,
                                      VRNIODEV* dev, const char* filetype) {
  return writeprobdev(env, lp, filename, dev, filetype);
}
extern "C" int vrnw_VRNEclpwritedev(CVRNENVptr env, CVRNLPptr lp, const char* filename,
                                    VRNIODEV* dev) {
  return clpwritedev(env, lp, filename, dev);
}
extern "C" int vrnw_VRNSEclpwritedev(CVRNENVptr env, CVRNLPptr lp, const char* filename,
                                     VRNIODEV* dev) {
  return clpwritedev(env, lp, filename, dev);
}
extern "C" int vrnw_VRNLEclpwritedev(CVRNENVptr env, CVRNLPptr lp, const char* filename,
                                     VRNIODEV* dev) {
  return clpwritedev(env, lp, filename, dev);
}
extern "C" int vrnw_VRNEmbasewritedev(CVRNENVptr env, CVRNLPptr lp, const char* filename,
                                      VRNIODEV* dev) {
  return basewritedev(env, lp, filename, dev);
}
extern "C" int vrnw_VRNSEmbasewritedev(CVRNENVptr env, CVRNLPptr lp, const char* filename,
                                       VRNIODEV* dev) {
  return basewritedev(env, lp, filename, dev);
}
extern "C" int vrnw_VRNLEmbasewritedev(CVRNENVptr env, CVRNLPptr lp, const char* filename,
                                       VRNIODEV* dev) {
  return basewritedev(env, lp, filename, dev);
}
extern "C" VRNAPI int VRNEreadcopybase(CVRNENVptr env, VRNLP lp, const char* filename,
                                       const VRNBYTE* data, VRNLONG len) {
  return readcopybase_block(env, lp, filename, data, len);
}
extern "C" VRNAPI int VRNSEreadcopybase(CVRNENVptr env, VRNLP lp, const char* filename,
                                        const VRNBYTE* data, VRNLONG len) {
  return readcopybase_block(env, lp, filename, data, len);
}
extern "C" VRNAPI int VRNLEreadcopybase(CVRNENVptr env, VRNLP lp, const char* filename,
                                        const VRNBYTE* data, VRNLONG len) {
  return readcopybase_block(env, lp, filename, data, len);
}

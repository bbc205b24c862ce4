// Routines whose solver is not in the library yet. Each first gives the
// answer that does not need the solver (no presolved problem, no conflict, no
// solution), so that a query on an unsolved problem is answered truly, and
// otherwise gives the library's one not-built answer, which the interface
// reports once.
#include "io/fileentry.h"
#include "opt/opt.h"
#include "problem/lp.h"
#include "problem/lp_parts.h"
#include "runtime/err.h"
#include "solution/solution.h"

namespace {

int not_built() { return core_not_built(); }

bool has_presolve_info(const vrnlp* lp) { return lp->presolve != nullptr; }

// A count query prints its own failure and hands back 0.
int32_t conflict_count(vrnenv* env, vrnlp* lp, int* status) {
  int rc = lp->conflict == nullptr ? 1719 : not_built();
  err_report_status(env, &rc);
  if (status != nullptr) *status = rc;
  return 0;
}

}  // namespace

int presolve_get_stat(vrnenv*, vrnlp* lp, int* prestat, int32_t* pcstat, int32_t* prstat,
                      int32_t* ocstat, int32_t* orstat) {
  if (prestat == nullptr && pcstat == nullptr && prstat == nullptr && ocstat == nullptr &&
      orstat == nullptr) {
    return 1004;
  }
  if (!has_presolve_info(lp)) {
    if (prestat != nullptr) *prestat = 0;
    return 0;
  }
  return not_built();
}

int presolve_crushx(vrnenv*, vrnlp* lp, const double*, double*) {
  return presolve_has_reduced(lp) ? not_built() : 1103;
}
int presolve_crushpi(vrnenv*, vrnlp* lp, const double*, double*) {
  return presolve_has_reduced(lp) ? not_built() : 1103;
}
int presolve_crushform(vrnenv*, vrnlp* lp, int32_t, const int32_t*, const double*, int32_t*,
                       double*, int32_t*, double*, int) {
  return has_presolve_info(lp) ? not_built() : 1103;
}
int postsolve_uncrushx(vrnenv*, vrnlp* lp, double*, const double*, int32_t) {
  return has_presolve_info(lp) ? not_built() : 1103;
}
int postsolve_uncrushpi(vrnenv*, vrnlp* lp, double*, const double*, const double*) {
  return has_presolve_info(lp) ? not_built() : 1103;
}
int postsolve_uncrushform(vrnenv*, vrnlp* lp, int32_t, const int32_t*, const double*, int32_t*,
                          double*, int32_t*, double*) {
  return presolve_has_reduced(lp) ? not_built() : 1103;
}
int prop_basicpresolve(vrnenv*, vrnlp*, const double*, const double*, double*, double*, int*) {
  return not_built();
}

int32_t conflict_num_rows(vrnenv* env, vrnlp* lp, int* status) {
  return conflict_count(env, lp, status);
}
int32_t conflict_num_cols(vrnenv* env, vrnlp* lp, int* status) {
  return conflict_count(env, lp, status);
}
int conflict_get(vrnenv*, vrnlp* lp, int*, int32_t*, int*, int32_t*, int32_t*, int*, int32_t*) {
  return lp->conflict == nullptr ? 1719 : not_built();
}
int conflict_get_ext(vrnenv*, vrnlp* lp, int*, int64_t, int64_t) {
  return lp->conflict == nullptr ? 1719 : not_built();
}
int conflict_write_lp(vrnenv*, vrnlp* lp, const char*) {
  return lp->conflict == nullptr ? 1719 : not_built();
}
int conflict_write_lp_dev(vrnenv*, vrnlp* lp, const char*, vrniodev* dev) {
  if (dev == nullptr) return 1004;
  return lp->conflict == nullptr ? 1719 : not_built();
}

// ---- Files: the readers and writers of the formats ----

namespace {

// Writers refuse a missing or empty name before they open anything.
int writer(const char* filename) {
  return filename == nullptr || filename[0] == '\0' ? 1421 : not_built();
}

}  // namespace

int sav_write_file(vrnenv*, vrnlp*, const char* filename) { return writer(filename); }
int sav_write_dev(vrnenv*, vrnlp*, const char* filename, vrniodev*) { return writer(filename); }
int sav_write_pperturbed(vrnenv*, vrnlp*, const char* filename, double) { return writer(filename); }
int sav_write_dperturbed(vrnenv*, vrnlp*, const char* filename, double) { return writer(filename); }

int annot_read_file(vrnenv*, vrnlp*, const char*) { return not_built(); }
int annot_write_file(vrnenv*, vrnlp*, const char*) { return not_built(); }
int annot_write_benders_file(vrnenv*, vrnlp*, const char*) { return not_built(); }

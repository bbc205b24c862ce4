// Choosing the basis writer: the basic solution when the problem has one,
// else the basis of its start record.
#include "formats/baswrite.h"
#include "problem/lp.h"
#include "runtime/chan.h"
#include "runtime/env.h"

namespace {

int write_chosen(vrnenv* env, vrnlp* lp, const char* filename, vrniodev* dev) {
  if (int rc = lp_flush_pending(env, lp)) return rc;
  const bool solution = lp_has_basic_sol(lp);
  if (!solution && !lp_has_basis(lp)) return 1262;
  if (lp->data->colnames == nullptr) {
    chan_printf(env, env->chan_warning, "Default variable names x1, x2 ... to be created.\n");
  }
  if (lp->data->rownames == nullptr) {
    chan_printf(env, env->chan_warning, "Default row names c1, c2 ... to be created.\n");
  }
  return solution ? baswrite_basic_solution(env, lp, filename, dev)
                  : baswrite_start(env, lp, filename, dev);
}

}  // namespace

int baswrite_file(vrnenv* env, vrnlp* lp, const char* filename) {
  return write_chosen(env, lp, filename, nullptr);
}

int baswrite_dev(vrnenv* env, vrnlp* lp, const char* filename, vrniodev* dev) {
  if (dev == nullptr) return 1004;
  return write_chosen(env, lp, filename, dev);
}

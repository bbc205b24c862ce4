// Basis backups of a long simplex run: every k iterations (internal
// parameter 1004) the current basis is written next to the problem's name as
// "<stem>.xxx", and a run that ran out of memory leaves its start basis
// there as a recovery file. A later run may start from that file (internal
// parameter 1041). Writing never changes the solver's status: a backup that
// cannot be written is skipped without a word.
#include <string.h>

#include "formats/baswrite.h"
#include "io/fileentry.h"
#include "io/textstream.h"
#include "params/params.h"
#include "problem/lp.h"
#include "problem/lp_solget.h"
#include "runtime/chan.h"
#include "simplex/simplex.h"

namespace {

constexpr int kParamBackupInterval = 1004;
constexpr int kParamRestartFromBackup = 1041;
constexpr size_t kBackupNameCapacity = 1024;
constexpr char kBackupSuffix[] = ".xxx";

bool is_separator(char c) { return c == '.' || c == '/' || c == '\\'; }

// The backup file's name for the problem into name (capacity bytes); false
// when the problem has no name or the result does not fit.
bool backup_file_name(const vrnlp* lp, char* name, size_t capacity) {
  const char* base = lp->data->name;
  if (base == nullptr) return false;
  if (!backup_name_stem(name, capacity - (sizeof(kBackupSuffix) - 1), base)) return false;
  strcat(name, kBackupSuffix);
  return true;
}

}  // namespace

bool backup_name_stem(char* dest, size_t capacity, const char* name) {
  size_t total = 0;
  size_t suffix = 0;
  file_compression_from_name(name, &total, &suffix);
  const size_t p = total - suffix;
  size_t at = p;
  while (at > 0 && !is_separator(name[at])) --at;
  const size_t length = name[at] == '.' ? at : p;
  if (length + 1 > capacity) return false;
  memcpy(dest, name, length);
  dest[length] = '\0';
  return true;
}

void spx_write_backup_basis(vrnenv* env, vrnlp* lp, char kind) {
  char name[kBackupNameCapacity];
  if (!backup_file_name(lp, name, sizeof(name))) return;
  if (kind == 'X') {
    if (baswrite_start(env, lp, name, nullptr) == 0) {
      chan_printf(env, env->chan_results, "Basis recovery file written to '%s'.\n", name);
    }
    return;
  }
  if (baswrite_current_basis(env, lp, name) != 0) return;
  chan_printf(
      env, env->chan_results,
      lp_sol_has_psb(lp) ? "Superbasis written to file '%s'.\n" : "Basis written to file '%s'.\n",
      name);
}

void spx_backup_after_iteration(vrnenv* env, vrnlp* lp) {
  int64_t interval = 0;
  param_get_long(env, kParamBackupInterval, &interval);
  if (interval <= 0 || lp->sol == nullptr) return;
  const int64_t iterations = lp->sol->counters[VRN_SOLCNT_SIMPLEX];
  if (iterations > 0 && iterations % interval == 0) spx_write_backup_basis(env, lp, 'x');
}

void spx_backup_after_out_of_memory(vrnenv* env, vrnlp* lp) {
  int64_t interval = 0;
  param_get_long(env, kParamBackupInterval, &interval);
  if (interval != 0) spx_write_backup_basis(env, lp, 'X');
}

int bas_load_restart(vrnenv* env, vrnlp* lp) {
  char name[kBackupNameCapacity];
  int rc = backup_file_name(lp, name, sizeof(name)) ? file_read_basis(env, lp, name) : 1421;
  chan_printf(
      env, env->chan_results,
      rc == 0 ? "Load of restart from file succeeded.\n" : "Load of restart from file failed.\n");
  return rc;
}

int spx_restart_from_backup(vrnenv* env, vrnlp* lp) {
  int32_t restart = 0;
  param_get_int(env, kParamRestartFromBackup, &restart);
  if (restart == 0) return 0;
  int32_t advind = 0;
  param_get_int(env, VRN_PARAM_ADVIND, &advind);
  if (advind != 0 && (lp_has_basis(lp) || lp_has_primal_start(lp))) return 0;
  return bas_load_restart(env, lp);
}

// Lookahead rules of the strong-branching trial loop: set-up, choice of the
// next trial, update after an optimal child, stop rule and completion.
#include "simplex/sbranch_lookahead.h"

#include <math.h>
#include <string.h>

#include "mip/branch_score.h"
#include "mip/sos.h"
#include "runtime/env.h"
#include "runtime/mem.h"
#include "runtime/ticks.h"

namespace {

double score_of(const SbLookahead* la, double d, double u) {
  return branch_score_product((d - la->root) * la->sense, (u - la->root) * la->sense);
}

bool unknown(const SbLookahead* la, double value) { return value * la->sense >= kSbranchUnknown; }

char preferred_of(const SbLookahead* la, int32_t i) {
  return la->preferred != nullptr ? la->preferred[i] : '\0';
}

// The direction to solve of a candidate with an open direction.
int direction_of(const SbLookahead* la, int32_t i) {
  const bool down_open = la->down_count[i] == -1, up_open = la->up_count[i] == -1;
  if (down_open && !up_open) return kSbranchDown;
  if (up_open && !down_open) return kSbranchUp;
  const char pref = preferred_of(la, i);
  if (pref == 'D') return kSbranchDown;
  if (pref == 'U') return kSbranchUp;
  return la->up[i] * la->sense > la->down[i] * la->sense ? kSbranchUp : kSbranchDown;
}

bool worth_a_trial(const SbLookahead* la, int32_t i) {
  if (preferred_of(la, i) == 'B' && (la->down_count[i] != -1 || la->up_count[i] != -1)) return true;
  if (unknown(la, la->down[i]) || unknown(la, la->up[i])) return true;
  return score_of(la, la->down[i], la->up[i]) >= branch_score_threshold(la->scan_best);
}

// Closes an open direction the child's solution already lies in.
void close_direction(double* value, int32_t* count, bool as_good_as_root, double root, double v,
                     int32_t n, int sense) {
  if (as_good_as_root) {
    *value = root;
    *count = n;
  } else if (v * sense < *value * sense) {
    *value = v;
  }
}

}  // namespace

int sbla_setup(vrnenv* env, SbLookahead* la, int32_t cols, const double* x, const vrnsos* sos,
               const unsigned char* indicator_control, double eprhs, detclock* ticks) {
  la->block = nullptr;
  la->position = 0;
  la->scan_best = la->stop_best_score = kSbranchNoScore;
  la->stop_best_index = -1;
  if (la->count <= 0) return 0;
  uint64_t size = 0;
  if (!mem_size_add(&size, 2, sizeof(double), 2 * int64_t{la->count}, sizeof(unsigned char),
                    cols)) {
    return 1001;
  }
  char* block = static_cast<char*>(mem_malloc(env->allocator, size > 0 ? size : 1));
  if (block == nullptr) return 1001;
  la->block = block;
  la->down_threshold = reinterpret_cast<double*>(block);
  la->up_threshold = la->down_threshold + la->count;
  la->mark = reinterpret_cast<unsigned char*>(la->up_threshold + la->count);
  memset(la->mark, 0, static_cast<size_t>(cols));
  uint64_t work = static_cast<uint64_t>(cols);
  if (sos != nullptr && sos->count > 0) {
    const int64_t members = sos->begins[sos->count];
    for (int64_t k = 0; k < members; ++k) la->mark[sos->members[k]] = 1;
    work += 2 * static_cast<uint64_t>(members);
  }
  for (int32_t i = 0; i < la->count; ++i) {
    const int32_t j = la->ind[i];
    la->down[i] = la->up[i] = la->sense * kSbranchUnknown;
    if (la->mark[j] != 0 || (indicator_control != nullptr && indicator_control[j] != 0)) {
      la->down_threshold[i] = -kSbranchOutOfReach;
      la->up_threshold[i] = kSbranchOutOfReach;
    } else {
      const double base = floor(x[j]);
      la->down_threshold[i] = base + eprhs;
      la->up_threshold[i] = base + 1.0 - eprhs;
    }
  }
  ticks_charge(ticks, work + 7 * static_cast<uint64_t>(la->count));
  return 0;
}

void sbla_free(vrnenv* env, SbLookahead* la) {
  mem_free_null(env->allocator, &la->block);
  la->down_threshold = la->up_threshold = nullptr;
  la->mark = nullptr;
}

bool sbla_next(SbLookahead* la, int32_t* candidate, int* direction, detclock* ticks) {
  int32_t i = la->position;
  uint64_t scanned = 0;
  for (; i < la->count; ++i) {
    ++scanned;
    if (la->down_count[i] != -1 && la->up_count[i] != -1) continue;
    if (worth_a_trial(la, i)) break;
  }
  ticks_charge(ticks, 4 * scanned);
  la->position = i;
  if (i >= la->count) return false;
  *candidate = i;
  *direction = direction_of(la, i);
  return true;
}

void sbla_update(SbLookahead* la, int32_t c, int direction, double v, int32_t n, const double* x,
                 double epopt, detclock* ticks) {
  const int sense = la->sense;
  const double root = la->root;
  if (direction == kSbranchDown) {
    la->down[c] = v;
    la->down_count[c] = n;
  } else {
    la->up[c] = v;
    la->up_count[c] = n;
  }
  const bool q = (v - root) * sense <= epopt;
  for (int32_t k = c; k < la->count; ++k) {
    const double xk = x[la->ind[k]];
    if (la->down_count[k] == -1 && xk <= la->down_threshold[k]) {
      close_direction(&la->down[k], &la->down_count[k], q, root, v, n, sense);
    } else if (la->up_count[k] == -1 && xk >= la->up_threshold[k]) {
      close_direction(&la->up[k], &la->up_count[k], q, root, v, n, sense);
    }
    if (la->down_count[k] != -1 && la->up_count[k] != -1 && !unknown(la, la->down[k]) &&
        !unknown(la, la->up[k])) {
      la->scan_best = fmax(la->scan_best, score_of(la, la->down[k], la->up[k]));
    }
  }
  ticks_charge(ticks, 6 * static_cast<uint64_t>(la->count - c));
}

bool sbla_stop(SbLookahead* la, int32_t i, double d, double u, double cutoff, int32_t total) {
  if (total <= la->lookahead) return false;
  const auto reaches = [&](double value) {
    return la->sense > 0 ? value >= cutoff : value <= cutoff;
  };
  if (reaches(d) || reaches(u)) {
    la->stop_best_index = i;
  } else {
    const double s = score_of(la, d, u);
    if (s > la->stop_best_score + 1e-10) {
      la->stop_best_score = s;
      la->stop_best_index = i;
    }
  }
  return i >= la->stop_best_index + la->lookahead;
}

void sbla_complete(SbLookahead* la) {
  for (int32_t i = 0; i < la->count; ++i) {
    if (la->down_count[i] < 0) la->down[i] = la->root;
    if (la->up_count[i] < 0) la->up[i] = la->root;
  }
}

// Infeasibility lists of the quality report: one line on the log channel per
// column or row whose violation exceeds 1e-10, under a header printed just
// before the first line of its list. A line is the name padded to 22
// characters, "=" and the value (with scaling also the scaled value in
// parentheses); row lines carry a 6-character label first.
#include <math.h>
#include <stdio.h>
#include <string.h>

#include "problem/lp.h"
#include "problem/names.h"
#include "runtime/chan.h"
#include "runtime/ticks.h"
#include "solution/solution.h"
#include "solution/solution_internal.h"

namespace {

constexpr double kListed = 1e-10;
constexpr size_t kLineBuffer = 1024;
constexpr size_t kLabelWidth = 6;

void quality_label_artif(char* line) { memcpy(line, "artif ", kLabelWidth); }
void quality_label_range(char* line) { memcpy(line, "range ", kLabelWidth); }
void quality_label_slack(char* line) { memcpy(line, "slack ", kLabelWidth); }

// A list under its header: the header goes out with the first line.
class List {
 public:
  List(vrnenv* env, const vrnlp* lp, const char* plain, const char* scaled)
      : env_(env), lp_(lp), scaled_(lp_is_scaled(lp)), header_(scaled_ ? scaled : plain) {}

  void column(int32_t j, double value, double factor) {
    char name[kNamesDefaultBuffer];
    quality_list_line(line_, kLineBuffer, scaled_, sol_col_name(lp_, j, name), factor, value);
    emit();
  }
  void row(int32_t i, void (*label)(char*), double value, double factor) {
    char name[kNamesDefaultBuffer];
    label(line_);
    quality_list_line(line_ + kLabelWidth, kLineBuffer - kLabelWidth, scaled_,
                      sol_row_name(lp_, i, name), factor, value);
    emit();
  }

 private:
  void emit() {
    if (header_ != nullptr) chan_puts(env_, env_->chan_log, header_);
    header_ = nullptr;
    chan_puts(env_, env_->chan_log, line_);
  }
  vrnenv* env_;
  const vrnlp* lp_;
  int scaled_;
  const char* header_;
  char line_[kLineBuffer];
};

void (*row_label(char sense))(char*) {
  if (sense == 'E') return quality_label_artif;
  return sense == 'R' ? quality_label_range : quality_label_slack;
}

// Bound violation of column j at x: the larger side. No infinity test: an
// infinite bound gives a large negative difference.
double column_bound_violation(const vrnlpdata* d, int32_t j, double x) {
  const double c = 1.0 / sol_col_factor(d, j);
  return fmax(x - d->ub[j] * c, d->lb[j] * c - x);
}

struct Vectors {
  SolArray<double> x, pi, slack, dj;
  Vectors(vrnenv* env, const vrnlpdata* d, bool duals)
      : x(env, d->cols),
        pi(env, duals ? d->rows : 0),
        slack(env, d->rows),
        dj(env, duals ? d->cols : 0) {}
  int read(vrnenv* env, vrnlp* lp, bool duals) {
    if (!x.ok() || !pi.ok() || !slack.ok() || !dj.ok()) return 1001;
    const vrnlpdata* d = lp->data;
    return sol_get_core(env, lp, nullptr, nullptr, x.data(), duals ? pi.data() : nullptr,
                        slack.data(), duals ? dj.data() : nullptr, 0, d->rows - 1, 0, d->cols - 1);
  }
};

// Bound list over the columns that pass `listed_col` and every row.
template <class ColFilter>
void bound_list(vrnenv* env, vrnlp* lp, const Vectors& v, ColFilter listed_col) {
  const vrnlpdata* d = lp->data;
  List list(env, lp, "Bound infeasibilities:\n", "Bound infeasibilities--unscaled (scaled):\n");
  for (int32_t j = 0; j < d->cols; ++j) {
    if (!listed_col(j)) continue;
    const double viol = column_bound_violation(d, j, v.x[j]);
    if (viol > kListed) list.column(j, viol, sol_col_factor(d, j));
  }
  for (int32_t i = 0; i < d->rows; ++i) {
    const double viol = quality_row_violation(d->sense[i], v.slack[i], sol_range_value(d, i));
    if (viol > kListed) list.row(i, row_label(d->sense[i]), viol, 1.0 / sol_row_factor(d, i));
  }
}

}  // namespace

void quality_list_line(char* buffer, size_t size, int scaled, const char* name, double factor,
                       double value) {
  char tail[64];
  const int tail_len =
      scaled ? snprintf(tail, sizeof tail, "=%12.5e  (%12.5e)\n", value, value * factor)
             : snprintf(tail, sizeof tail, "=%12.5e\n", value);
  const size_t room = size - 1;  // the terminator
  const size_t tail_size = tail_len > 0 ? static_cast<size_t>(tail_len) : 0;
  // The name gives way first, so that "=" and the value always fit.
  const size_t name_room = room > tail_size + 1 ? room - tail_size - 1 : 0;
  size_t n = name != nullptr ? strnlen(name, name_room) : 0;
  if (n > 0) memcpy(buffer, name, n);
  size_t padded = n > 21 ? n + 1 : 22;
  if (padded + tail_size > room) padded = room > tail_size ? room - tail_size : 0;
  while (n < padded) buffer[n++] = ' ';
  const size_t t = tail_size < room - n ? tail_size : room - n;
  memcpy(buffer + n, tail, t);
  buffer[n + t] = '\0';
}

const char* sol_row_name(const vrnlp* lp, int32_t i, char* buffer) {
  const vrnnames* store = lp->data->rownames;
  if (store != nullptr) return names_get_or_default(store, i, buffer);
  snprintf(buffer, kNamesDefaultBuffer, "c%d", i + 1);
  return buffer;
}

const char* sol_col_name(const vrnlp* lp, int32_t j, char* buffer) {
  const vrnnames* store = lp->data->colnames;
  if (store != nullptr) return names_get_or_default(store, j, buffer);
  snprintf(buffer, kNamesDefaultBuffer, "x%d", j + 1);
  return buffer;
}

int quality_list_bound_infeas(vrnenv* env, vrnlp* lp) {
  const vrnlpdata* d = lp->data;
  Vectors v(env, d, false);
  if (int rc = v.read(env, lp, false)) return rc;
  bound_list(env, lp, v, [](int32_t) { return true; });
  ticks_charge(lp_ticks(env), 4 * static_cast<uint64_t>(d->cols + d->rows));
  return 0;
}

int quality_list_basic_infeas(vrnenv* env, vrnlp* lp) {
  const vrnlpdata* d = lp->data;
  const vrnspxsoln* s = lp->sol;
  Vectors v(env, d, true);
  if (int rc = v.read(env, lp, true)) return rc;
  // A dual simplex solution that is not dual feasible has no meaningful
  // primal side to list.
  if (!sol_is_dual_simplex(lp) || s->dual_feasible == 1) {
    bound_list(env, lp, v, [&](int32_t j) { return s->stat[j] == 1; });
  }
  SolArray<char> side(env, d->rows);
  if (!side.ok()) return 1001;
  for (int32_t i = 0; i < d->rows; ++i) side[i] = d->sense[i];
  for (int32_t j = d->cols; j < d->icols; ++j) {
    if (s->stat[j] == 2) side[d->matind[d->matbeg[j]]] = 'r';
  }
  const double sigma = quality_dual_sign(lp);
  List list(env, lp, "Reduced-cost infeasibilities:\n",
            "Reduced-cost infeasibilities--unscaled (scaled):\n");
  for (int32_t j = 0; j < d->cols; ++j) {
    const int32_t st = s->stat[j];
    if (st == 1 || d->ub[j] - d->lb[j] < kListed) continue;
    const double p = sigma * v.dj[j];
    const double viol = st == 0 ? -p : st == 2 ? p : fabs(p);
    if (viol > kListed) list.column(j, viol, 1.0 / sol_col_factor(d, j));
  }
  for (int32_t i = 0; i < d->rows; ++i) {
    if (d->sense[i] == 'E') continue;
    const double p = sigma * v.pi[i];
    const double viol = side[i] == 'L' || side[i] == 'r' ? p : -p;
    if (viol > kListed) {
      list.row(i, d->sense[i] == 'R' ? quality_label_range : quality_label_slack, viol,
               sol_row_factor(d, i));
    }
  }
  ticks_charge(lp_ticks(env), 3 * static_cast<uint64_t>(d->cols + d->rows) +
                                  5 * static_cast<uint64_t>(d->cols) + d->rows / 4 +
                                  2 * static_cast<uint64_t>(d->icols - d->cols) +
                                  3 * static_cast<uint64_t>(d->rows));
  return 0;
}

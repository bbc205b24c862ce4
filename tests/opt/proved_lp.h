// Random LPs whose answer is proved by construction, for the solver tests.
// The classic construction: choose a basis (m of the columns and row
// activities), a primal point x* with the basic ones inside their bounds
// (or on one, primal degeneracy) and the nonbasic ones on a bound, row
// duals y* and reduced costs d* that vanish on the basic variables (and on
// some nonbasic ones, dual degeneracy) and carry the sign of the bound a
// nonbasic variable sits on; then c = d* + A'y* and the row bounds follow
// from the activities A x*. x* and (y*, d*) are feasible and complementary,
// so x* is optimal. Infeasible models carry a Farkas multiplier y (its row
// sides and the column bounds it leans on are chosen so that the proof has a
// margin); unbounded ones a feasible point and a ray (rows the ray moves
// are one-sided the way it moves them, and c'r < 0). Numbers are dyadic
// (short binary fractions, 'wide' ones scaled by powers of two), so that
// the data and the recorded optimum are exact or nearly so in binary64.
#pragma once

#include <math.h>
#include <stdint.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace provedlp {

constexpr double kInf = 1e20;

enum class Coef { kInt, kDyadic, kMixed, kWide };
enum class Kind { kOptimal, kInfeasible, kUnbounded };

struct Recipe {
  int rows = 10, cols = 15;
  double density = 0.2;
  Coef coef = Coef::kInt;
  double pdegen = 0.0, ddegen = 0.0;  // fractions of degenerate basics / nonbasics
  double ranges = 0.0, frees = 0.0, eqs = 0.0;
  bool maximise = false;
  Kind kind = Kind::kOptimal;
};

struct Lp {
  int m = 0, n = 0, objsen = 1;
  std::vector<double> obj, rhs, rng, lb, ub;
  std::string sense;
  std::vector<int> beg, cnt, ind;  // column-wise
  std::vector<double> val;
  Kind kind = Kind::kOptimal;
  long double objective = 0;  // optimal kind: c'x* in the model's sense
  std::string describe;
};

class Generator {
 public:
  explicit Generator(uint32_t seed) : gen_(seed) {}

  // A recipe drawn across sizes, coefficient kinds, degeneracy, row kinds,
  // senses and answer kinds.
  Recipe draw(int max_rows) {
    Recipe s;
    s.rows = pick(3, max_rows);
    s.cols = std::max(2, static_cast<int>(s.rows * (0.5 + 1.5 * unit())));
    s.density = std::min(1.0, (2.0 + 4.0 * unit()) / std::max(3, s.rows));
    s.coef = static_cast<Coef>(pick(0, 3));
    s.pdegen = pick(0, 2) * 0.3;
    s.ddegen = pick(0, 2) * 0.3;
    s.ranges = pick(0, 1) * 0.3;
    s.frees = pick(0, 1) * 0.15;
    s.eqs = pick(0, 2) * 0.2;
    s.maximise = pick(0, 1) == 1;
    const int k = pick(0, 9);
    s.kind = k < 6 ? Kind::kOptimal : k < 8 ? Kind::kInfeasible : Kind::kUnbounded;
    return s;
  }

  Lp make(const Recipe& s) {
    recipe_ = s;
    Lp lp;
    lp.m = s.rows;
    lp.n = s.cols;
    lp.kind = s.kind;
    matrix(&lp);
    switch (s.kind) {
      case Kind::kOptimal: optimal(&lp); break;
      case Kind::kInfeasible: infeasible(&lp); break;
      case Kind::kUnbounded: unbounded(&lp); break;
    }
    if (s.maximise) {
      // max -c'x has the optimum -c'x*.
      lp.objsen = -1;
      for (double& c : lp.obj) c = -c;
      lp.objective = -lp.objective;
    }
    lp.describe = describe(s);
    return lp;
  }

 private:
  std::mt19937 gen_;
  Recipe recipe_;
  std::vector<std::vector<std::pair<int, double>>> cols_;  // per column: (row, value)

  int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen_); }
  double unit() { return std::uniform_real_distribution<double>(0.0, 1.0)(gen_); }
  bool chance(double p) { return unit() < p; }
  double sign() { return pick(0, 1) ? 1.0 : -1.0; }

  // A nonzero coefficient of the recipe's kind.
  double coef() {
    switch (recipe_.coef) {
      case Coef::kInt: return sign() * pick(1, 9);
      case Coef::kDyadic: return sign() * pick(1, 63) / 16.0;
      case Coef::kMixed: return chance(0.5) ? sign() * pick(1, 9) : sign() * pick(1, 255) / 64.0;
      case Coef::kWide: return sign() * pick(1, 31) * ldexp(1.0, pick(-8, 8));
    }
    return 1.0;
  }
  // A value (point, dual, reduced cost, bound offset): short dyadic.
  double value(int top = 16) { return pick(0, top) / 4.0; }
  double positive(int top = 16) { return pick(1, top) / 4.0; }
  double wide_scale() { return recipe_.coef == Coef::kWide ? ldexp(1.0, pick(-4, 6)) : 1.0; }

  void matrix(Lp* lp) {
    const int m = lp->m, n = lp->n;
    cols_.assign(n, {});
    std::vector<int> row_count(m, 0);
    for (int j = 0; j < n; ++j) {
      for (int i = 0; i < m; ++i) {
        if (chance(recipe_.density)) cols_[j].push_back({i, coef()});
      }
      if (cols_[j].empty()) cols_[j].push_back({pick(0, m - 1), coef()});
      for (auto& e : cols_[j]) ++row_count[e.first];
    }
    // Every row has an entry.
    for (int i = 0; i < m; ++i) {
      if (row_count[i] > 0) continue;
      const int j = pick(0, n - 1);
      cols_[j].push_back({i, coef()});
      std::sort(cols_[j].begin(), cols_[j].end());
    }
    for (int j = 0; j < n; ++j) {
      lp->beg.push_back(static_cast<int>(lp->ind.size()));
      for (auto& e : cols_[j]) {
        lp->ind.push_back(e.first);
        lp->val.push_back(e.second);
      }
      lp->cnt.push_back(static_cast<int>(cols_[j].size()));
    }
    lp->obj.assign(n, 0.0);
    lp->lb.assign(n, 0.0);
    lp->ub.assign(n, kInf);
    lp->rhs.assign(m, 0.0);
    lp->rng.assign(m, 0.0);
    lp->sense.assign(m, 'L');
  }

  std::vector<long double> times(const std::vector<double>& x) const {
    std::vector<long double> ax(recipe_.rows, 0.0L);
    for (size_t j = 0; j < cols_.size(); ++j) {
      for (auto& e : cols_[j]) ax[e.first] += (long double)e.second * x[j];
    }
    return ax;
  }

  // Row i takes the interval [lo, hi] (infinite ends as kInf).
  static void set_row(Lp* lp, int i, double lo, double hi) {
    if (lo <= -kInf && hi >= kInf) {
      // A free row: kept as a loose L row far above.
      lp->sense[i] = 'L';
      lp->rhs[i] = 1e9;
    } else if (lo <= -kInf) {
      lp->sense[i] = 'L';
      lp->rhs[i] = hi;
    } else if (hi >= kInf) {
      lp->sense[i] = 'G';
      lp->rhs[i] = lo;
    } else if (lo == hi) {
      lp->sense[i] = 'E';
      lp->rhs[i] = lo;
    } else {
      lp->sense[i] = 'R';
      lp->rhs[i] = lo;
      lp->rng[i] = hi - lo;
    }
  }

  // Column bounds around a value v the column sits at (at: -1 lower,
  // 1 upper, 0 inside); free columns have none.
  void column_bounds(Lp* lp, int j, double v, int at, bool free) {
    const double w = wide_scale();
    if (free) {
      lp->lb[j] = -kInf;
      lp->ub[j] = kInf;
      return;
    }
    const int shape = pick(0, 3);  // 0 boxed, 1 lower only, 2 upper only, 3 boxed
    double lo = v - (at == -1 ? 0.0 : positive() * w);
    double up = v + (at == 1 ? 0.0 : positive() * w);
    if (at == -1) up = shape == 1 ? kInf : up;
    else if (at == 1) lo = shape == 2 ? -kInf : lo;
    else if (shape == 1) up = kInf;
    else if (shape == 2) lo = -kInf;
    lp->lb[j] = lo;
    lp->ub[j] = up;
  }

  void optimal(Lp* lp) {
    const int m = lp->m, n = lp->n;
    // The basis: m of the n + m variables (columns, then row activities).
    std::vector<int> all(n + m);
    for (int k = 0; k < n + m; ++k) all[k] = k;
    std::shuffle(all.begin(), all.end(), gen_);
    std::vector<char> basic(n + m, 0);
    for (int k = 0; k < m; ++k) basic[all[k]] = 1;
    std::vector<double> x(n), d(n), y(m);
    std::vector<int> at(n + m, 0);
    std::vector<char> free(n, 0);
    for (int j = 0; j < n; ++j) {
      free[j] = basic[j] && chance(recipe_.frees);
      const double w = wide_scale();
      x[j] = sign() * value() * w;
      if (basic[j]) {
        d[j] = 0.0;
        at[j] = free[j] || !chance(recipe_.pdegen) ? 0 : (pick(0, 1) ? 1 : -1);
      } else {
        at[j] = pick(0, 1) ? 1 : -1;
        // min: d >= 0 at a lower bound, <= 0 at an upper one.
        d[j] = chance(recipe_.ddegen) ? 0.0 : -at[j] * positive() * wide_scale();
      }
      column_bounds(lp, j, x[j], at[j], free[j]);
    }
    for (int i = 0; i < m; ++i) {
      const int k = n + i;
      if (basic[k]) {
        y[i] = 0.0;
        at[k] = !chance(recipe_.pdegen) ? 0 : (pick(0, 1) ? 1 : -1);
      } else {
        at[k] = pick(0, 1) ? 1 : -1;
        // min: y > 0 holds the row at its lower side, y < 0 at its upper.
        y[i] = chance(recipe_.ddegen) ? 0.0 : -at[k] * positive() * wide_scale();
      }
    }
    const std::vector<long double> ax = times(x);
    for (int i = 0; i < m; ++i) {
      const double r = static_cast<double>(ax[i]);
      const int k = n + i;
      const double w = wide_scale();
      if (!basic[k] && chance(recipe_.eqs)) {
        set_row(lp, i, r, r);
        continue;
      }
      const bool ranged = chance(recipe_.ranges);
      double lo = at[k] == -1 ? r : r - positive() * w;
      double hi = at[k] == 1 ? r : r + positive() * w;
      if (!ranged) {
        // One side only: the active one, or either for an inside row.
        if (at[k] == -1) hi = kInf;
        else if (at[k] == 1) lo = -kInf;
        else if (pick(0, 1)) hi = kInf;
        else lo = -kInf;
      }
      set_row(lp, i, lo, hi);
    }
    // c = d + A'y.
    long double objective = 0;
    for (int j = 0; j < n; ++j) {
      long double c = d[j];
      for (auto& e : cols_[j]) c += (long double)e.second * y[e.first];
      lp->obj[j] = static_cast<double>(c);
      objective += (long double)lp->obj[j] * x[j];
    }
    lp->objective = objective;
  }

  void infeasible(Lp* lp) {
    const int m = lp->m, n = lp->n;
    // A feasible-looking start: a point and rows around its activities.
    std::vector<double> x(n);
    for (int j = 0; j < n; ++j) {
      x[j] = sign() * value() * wide_scale();
      column_bounds(lp, j, x[j], 0, chance(recipe_.frees));
    }
    std::vector<long double> ax = times(x);
    for (int i = 0; i < m; ++i) {
      const double r = static_cast<double>(ax[i]);
      const double lo = chance(0.5) ? r - positive() : -kInf;
      const double hi = lo <= -kInf || chance(recipe_.ranges) ? r + positive() : kInf;
      set_row(lp, i, chance(recipe_.eqs) ? r : lo, chance(recipe_.eqs) ? r : hi);
    }
    // The multiplier: a few rows; t = A'y; every column t moves leans on a
    // finite bound.
    std::vector<double> y(m, 0.0);
    const int support = std::min(m, pick(1, 4));
    for (int k = 0; k < support; ++k) y[pick(0, m - 1)] = sign() * positive(8);
    if (std::all_of(y.begin(), y.end(), [](double v) { return v == 0.0; })) y[0] = 1.0;
    long double box = 0;
    for (int j = 0; j < n; ++j) {
      long double t = 0;
      for (auto& e : cols_[j]) t += (long double)e.second * y[e.first];
      if (t == 0) continue;
      if (t > 0 && lp->ub[j] >= kInf) lp->ub[j] = std::max(lp->lb[j], x[j]) + positive();
      if (t < 0 && lp->lb[j] <= -kInf) lp->lb[j] = std::min(lp->ub[j], x[j]) - positive();
      box += t * (t > 0 ? lp->ub[j] : lp->lb[j]);
    }
    // Sides of the multiplier's rows: their weighted sum passes the box by
    // a margin. y_i > 0 takes a lower side, y_i < 0 an upper one.
    long double rows = 0;
    int last = -1;
    for (int i = 0; i < m; ++i) {
      if (y[i] == 0.0) continue;
      const double r = static_cast<double>(ax[i]);
      if (y[i] > 0) set_row(lp, i, r, kInf);
      else set_row(lp, i, -kInf, r);
      rows += (long double)y[i] * r;
      last = i;
    }
    // Move the last row's side so that y'side - box = margin > 0.
    const long double margin = positive(8) * wide_scale();
    const long double need = box + margin - rows;  // y_last * delta must reach it
    const double delta = static_cast<double>(need / y[last]);
    const double side = lp->rhs[last] + (need > 0 ? delta : 0.0);
    lp->rhs[last] = ldexp(ceil(ldexp(side, 8) * (y[last] > 0 ? 1 : -1)) * (y[last] > 0 ? 1 : -1), -8);
    for (int j = 0; j < n; ++j) lp->obj[j] = sign() * value(8) * wide_scale();
  }

  void unbounded(Lp* lp) {
    const int m = lp->m, n = lp->n;
    // A feasible point x0, a ray r on a few columns with room that way.
    std::vector<double> x(n), r(n, 0.0);
    for (int j = 0; j < n; ++j) {
      x[j] = sign() * value() * wide_scale();
      column_bounds(lp, j, x[j], 0, chance(recipe_.frees));
    }
    const int support = std::min(n, pick(1, 3));
    for (int k = 0; k < support; ++k) {
      const int j = pick(0, n - 1);
      r[j] = sign() * positive(8);
      if (r[j] > 0) lp->ub[j] = kInf;
      else lp->lb[j] = -kInf;
    }
    if (std::all_of(r.begin(), r.end(), [](double v) { return v == 0.0; })) {
      r[0] = 1.0;
      lp->ub[0] = kInf;
    }
    const std::vector<long double> ax = times(x), ar = times(r);
    for (int i = 0; i < m; ++i) {
      const double v = static_cast<double>(ax[i]);
      double lo = chance(0.5) ? v - positive() * wide_scale() : -kInf;
      double hi = lo <= -kInf || chance(recipe_.ranges) ? v + positive() * wide_scale() : kInf;
      if (ar[i] > 0) hi = kInf;
      if (ar[i] < 0) lo = -kInf;
      if (lo <= -kInf && hi >= kInf) (ar[i] > 0 ? lo : hi) = v;
      if (ar[i] == 0 && chance(recipe_.eqs)) lo = hi = v;
      set_row(lp, i, lo, hi);
    }
    // c'r < 0: random costs, then the ray's columns pay for the rest.
    long double cr = 0;
    for (int j = 0; j < n; ++j) {
      lp->obj[j] = sign() * value(8) * wide_scale();
      cr += (long double)lp->obj[j] * r[j];
    }
    for (int j = 0; j < n && cr >= 0; ++j) {
      if (r[j] == 0.0) continue;
      const double step = (r[j] > 0 ? -1.0 : 1.0) * (std::ceil(static_cast<double>(cr / fabsl(r[j]))) + 1.0);
      lp->obj[j] += step;
      cr += (long double)step * r[j];
    }
  }

  static std::string describe(const Recipe& s) {
    static const char* coefs[] = {"int", "dyadic", "mixed", "wide"};
    static const char* kinds[] = {"optimal", "infeasible", "unbounded"};
    char buf[200];
    snprintf(buf, sizeof buf,
             "%dx%d density %.3f %s pdegen %.1f ddegen %.1f ranges %.1f free %.2f eq %.1f %s %s",
             s.rows, s.cols, s.density, coefs[static_cast<int>(s.coef)], s.pdegen, s.ddegen,
             s.ranges, s.frees, s.eqs, s.maximise ? "max" : "min",
             kinds[static_cast<int>(s.kind)]);
    return buf;
  }
};

}  // namespace provedlp

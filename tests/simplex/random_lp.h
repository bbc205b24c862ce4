// Seeded random test problems for the simplex records: a model with L, G, E
// and R rows (range columns and slacks appear), boxed, one-sided and free
// columns, and random statuses or a random nonsingular basis header on it.
#pragma once

#include <algorithm>
#include <random>
#include <vector>

#include "dense_oracle.h"
#include "spx_test_env.h"

struct RandomLp {
  Model model;
  std::mt19937 gen;
  explicit RandomLp(uint32_t seed) : gen(seed) {}

  int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen); }
  double value() {
    // Short binary fractions, so that exact cancellations can be arranged.
    return pick(1, 16) * 0.25 * (pick(0, 1) ? 1.0 : -1.0);
  }

  // m rows and n columns, each entry present with probability density.
  Model& make(int m, int n, double density, const char* senses = "LGER") {
    Model& md = model;
    const int kinds = static_cast<int>(std::char_traits<char>::length(senses));
    md.rhs.assign(m, 0.0);
    md.sense.assign(m, 'L');
    md.rng.assign(m, 0.0);
    for (int i = 0; i < m; ++i) {
      md.sense[i] = senses[pick(0, kinds - 1)];
      md.rhs[i] = pick(-4, 8);
      if (md.sense[i] == 'R') md.rng[i] = pick(1, 4);
    }
    std::bernoulli_distribution hit(density);
    md.cols.assign(n, std::vector<double>(m, 0.0));
    md.obj.assign(n, 0.0);
    md.lb.assign(n, 0.0);
    md.ub.assign(n, 0.0);
    for (int j = 0; j < n; ++j) {
      for (int i = 0; i < m; ++i) {
        if (hit(gen)) md.cols[j][i] = value();
      }
      md.obj[j] = pick(-5, 5);
      switch (pick(0, 3)) {
        case 0: md.lb[j] = 0; md.ub[j] = pick(1, 5); break;
        case 1: md.lb[j] = -pick(0, 3); md.ub[j] = 1e20; break;
        case 2: md.lb[j] = -1e20; md.ub[j] = pick(0, 3); break;
        default: md.lb[j] = -1e20; md.ub[j] = 1e20; break;
      }
    }
    return md;
  }

  // Statuses of every working variable up to ns: basic with probability
  // 0.3, otherwise at a finite bound (free: 3).
  std::vector<int> statuses(const vrnlp* lp) {
    const vrnlpdata* d = lp->data;
    std::vector<int> st(d->slack_end, 0);
    for (int j = 0; j < d->slack_end; ++j) st[j] = status_at_bound(d, j);
    for (int j = 0; j < d->slack_end; ++j) {
      if (pick(0, 9) < 3) st[j] = 1;
    }
    return st;
  }

  static int status_at_bound(const vrnlpdata* d, int j) {
    if (j >= d->icols) return 0;
    const bool lo = d->lb[j] > -1e20, up = d->ub[j] < 1e20;
    if (lo) return 0;
    if (up) return 2;
    return 3;
  }

  // A nonsingular header of m working columns (oracle's test), drawn from
  // all structural, range and slack columns; empty after 200 failed draws.
  std::vector<int> basis(const vrnlp* lp) {
    const oracle::Working w = oracle::working_of(lp);
    std::vector<int> all(w.col.size());
    for (size_t j = 0; j < all.size(); ++j) all[j] = static_cast<int>(j);
    for (int tries = 0; tries < 200; ++tries) {
      std::shuffle(all.begin(), all.end(), gen);
      std::vector<int> head(all.begin(), all.begin() + w.m);
      if (!oracle::inverse(w, head).empty() || w.m == 0) return head;
    }
    return {};
  }

  // Statuses for a header: basic 1, others at a bound as above.
  static std::vector<int> statuses_of(const vrnlp* lp, const std::vector<int>& head) {
    const vrnlpdata* d = lp->data;
    std::vector<int> st(d->slack_end, 0);
    for (int j = 0; j < d->slack_end; ++j) st[j] = status_at_bound(d, j);
    for (int j : head) {
      // An artificial of a slack basis lies past the logicals.
      if (j >= static_cast<int>(st.size())) st.resize(static_cast<size_t>(j) + 1, 0);
      st[j] = 1;
    }
    return st;
  }
};

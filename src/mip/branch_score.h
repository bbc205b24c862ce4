// Branching scores: the product of the two children's objective gains, each
// floored at zero and lifted by 1e-6 so that a candidate with one zero gain
// still ranks by the other, and the threshold below which a candidate cannot
// compete with the best score found so far.
#pragma once

// Gains are (child - parent) × sense, so larger is better in both senses.
inline double branch_score_product(double down_gain, double up_gain) {
  const double d = down_gain > 0.0 ? down_gain : 0.0;
  const double u = up_gain > 0.0 ? up_gain : 0.0;
  return (d + 1e-6) * (u + 1e-6);
}

inline double branch_score_threshold(double best) { return 0.9 * best - 1.002001e-6; }

// Piecewise-linear constraints: building the stored point list from
// breakpoints, and the kind's operations. The stored list is normalised:
// sentinels at -1e20 and 1e20 carry the outer slopes, a point on the line
// through its neighbours is dropped, a repeated point only updates the slope,
// and at most two points share one x (a jump).
#include <string.h>

#include "model/gc_ops.h"
#include "model/gc_store.h"
#include "problem/lp.h"
#include "runtime/env.h"
#include "runtime/mem.h"

namespace {

constexpr double kPwlBuildInf = 1e20;
constexpr int kIllDefined = 1213;

vrnpwl* make_pwl_build(vrnenv* env, int32_t cap) {
  auto* o = static_cast<vrnpwl*>(mem_calloc(env->allocator, 1, sizeof(vrnpwl)));
  if (o == nullptr) return nullptr;
  const size_t bytes = static_cast<size_t>(cap > 0 ? cap : 1) * sizeof(double);
  o->x = static_cast<double*>(mem_malloc(env->allocator, bytes));
  o->y = static_cast<double*>(mem_malloc(env->allocator, bytes));
  o->slope = static_cast<double*>(mem_malloc(env->allocator, bytes));
  if (o->x == nullptr || o->y == nullptr || o->slope == nullptr) {
    void* p = o;
    kGcPwlOps.release(env, &p);
    return nullptr;
  }
  o->cap = cap;
  o->rescol = o->argcol = -1;
  o->ymin = kPwlBuildInf;
  o->ymax = -kPwlBuildInf;
  return o;
}

void release_pwl_build(vrnenv* env, void** object) {
  auto* o = static_cast<vrnpwl*>(*object);
  if (o == nullptr) return;
  mem_free_null(env->allocator, &o->x);
  mem_free_null(env->allocator, &o->y);
  mem_free_null(env->allocator, &o->slope);
  mem_free_null(env->allocator, object);
}

int copy_pwl_build(vrnenv* env, const void* source, void** out) {
  const auto* s = static_cast<const vrnpwl*>(source);
  vrnpwl* o = make_pwl_build(env, s->count);
  *out = o;
  if (o == nullptr) return 1001;
  o->rescol = s->rescol;
  o->argcol = s->argcol;
  o->slopeform = s->slopeform;
  o->count = s->count;
  const size_t bytes = static_cast<size_t>(s->count) * sizeof(double);
  if (bytes > 0) {
    memcpy(o->x, s->x, bytes);
    memcpy(o->y, s->y, bytes);
    memcpy(o->slope, s->slope, bytes);
  }
  o->ymin = s->ymin;
  o->ymax = s->ymax;
  return 0;
}

void renumber_pwl_build(void* object, const gc_colmap& map) {
  auto* o = static_cast<vrnpwl*>(object);
  if (o->rescol >= 0) o->rescol = map(o->rescol) >= 0 ? map(o->rescol) : -1;
  if (o->argcol >= 0) o->argcol = map(o->argcol) >= 0 ? map(o->argcol) : -1;
}

// The point list being filled.
struct Points {
  vrnpwl* o;
  int32_t& n;
  explicit Points(vrnpwl* p) : o(p), n(p->count) {}
  double last_x() const { return o->x[n - 1]; }
  void note_y(double y) {
    if (y < o->ymin) o->ymin = y;
    if (y > o->ymax) o->ymax = y;
  }
  int append(double x, double y, double t) {
    if (n >= o->cap) return kIllDefined;
    o->x[n] = x;
    o->y[n] = y;
    o->slope[n++] = t;
    note_y(y);
    return 0;
  }
  void replace_last(double x, double y, double t) {
    o->x[n - 1] = x;
    o->y[n - 1] = y;
    o->slope[n - 1] = t;
    note_y(y);
  }
  // The last stored point lies between its neighbours on one straight line.
  bool last_collinear(double next_x) const {
    return n >= 2 && o->x[n - 2] < o->x[n - 1] && o->x[n - 1] < next_x &&
           o->slope[n - 2] == o->slope[n - 1];
  }
};

double outer_y(double slope, double below, double above, double flat) {
  return slope > 0 ? above : (slope < 0 ? below : flat);
}

// Fills an empty object from n breakpoints; slopes (n + 1 entries, optional)
// give the slope right of each point instead of the one computed.
int append_breakpoints(vrnpwl* o, int32_t n, const double* bx, const double* by,
                       const double* slopes, double preslope, double postslope) {
  Points p(o);
  if (preslope != kPwlBuildInf && bx[0] > -kPwlBuildInf) {
    if (p.n > 0) return kIllDefined;
    if (int rc = p.append(-kPwlBuildInf, outer_y(preslope, kPwlBuildInf, -kPwlBuildInf, by[0]),
                          preslope))
      return rc;
  }
  for (int32_t k = 0; k < n; ++k) {
    const double x = bx[k];
    double y = by[k];
    double t = postslope;
    if (slopes != nullptr) {
      t = slopes[k + 1];
    } else if (k < n - 1) {
      t = bx[k + 1] != x ? (by[k + 1] - y) / (bx[k + 1] - x) : by[k + 1] - y;
    }
    if (p.n > 0 && x < p.last_x()) return kIllDefined;
    if (x == -kPwlBuildInf) {
      if (p.n > 0) return kIllDefined;
      if (int rc = p.append(x, outer_y(t, kPwlBuildInf, -kPwlBuildInf, y), t)) return rc;
      continue;
    }
    if (x == kPwlBuildInf) {
      y = outer_y(t, -kPwlBuildInf, kPwlBuildInf, y);
      if (p.n == 0) {
        if (int rc = p.append(x, y, t)) return rc;
        continue;
      }
    }
    if (p.n > 0) {
      if (x == kPwlBuildInf && p.last_x() == kPwlBuildInf) return kIllDefined;
      if (x == p.last_x() && y == o->y[p.n - 1]) {
        o->slope[p.n - 1] = t;
        continue;
      }
    }
    if (p.n >= 2 && x == p.last_x() && o->x[p.n - 2] == x) return kIllDefined;
    if (p.last_collinear(x) && !(x == kPwlBuildInf && p.n == 2)) {
      p.replace_last(x, y, t);
    } else if (int rc = p.append(x, y, t)) {
      return rc;
    }
  }
  if (postslope != kPwlBuildInf && bx[n - 1] < kPwlBuildInf) {
    if (p.n > 0 && p.last_x() >= kPwlBuildInf) return kIllDefined;
    const double v = outer_y(postslope, -kPwlBuildInf, kPwlBuildInf, by[n - 1]);
    if (p.n > 2 && p.last_collinear(kPwlBuildInf)) {
      p.replace_last(kPwlBuildInf, v, postslope);
    } else if (int rc = p.append(kPwlBuildInf, v, postslope)) {
      return rc;
    }
  }
  return 0;
}

}  // namespace

const vrngcops kGcPwlOps = {release_pwl_build, copy_pwl_build, renumber_pwl_build};

int gc_build_pwl(vrnenv* env, int32_t ncols, int32_t rescol, int32_t argcol, double preslope,
                 double postslope, int32_t nbreaks, const double* bx, const double* by,
                 vrnpwl** out) {
  *out = nullptr;
  if (nbreaks < 1) return kIllDefined;
  if (argcol < 0 || argcol >= ncols || rescol < 0 || rescol >= ncols) return 1200;
  if (preslope <= -kPwlBuildInf || preslope >= kPwlBuildInf || postslope <= -kPwlBuildInf ||
      postslope >= kPwlBuildInf) {
    return 1650;
  }
  if (bx == nullptr || by == nullptr) return 1004;
  if (nbreaks > 2147483645) return 1012;
  vrnpwl* o = make_pwl_build(env, nbreaks + 2);
  if (o == nullptr) return 1001;
  o->rescol = rescol;
  o->argcol = argcol;
  if (int rc = append_breakpoints(o, nbreaks, bx, by, nullptr, preslope, postslope)) {
    void* q = o;
    release_pwl_build(env, &q);
    return rc;
  }
  *out = o;
  return 0;
}

int gc_add_pwl(vrnenv* env, vrnlp* lp, int32_t rescol, int32_t argcol, double preslope,
               double postslope, int32_t nbreaks, const double* bx, const double* by,
               const char* name) {
  if (int rc = lp_flush_pending(env, lp)) return rc;
  if (nbreaks >= 1) lp_invalidate(env, lp, 12);
  vrnpwl* o = nullptr;
  if (int rc = gc_build_pwl(env, lp->data->cols, rescol, argcol, preslope, postslope, nbreaks,
                            bx, by, &o)) {
    return rc;
  }
  const int rc = gc_add(env, lp, o, kGcPwl, name);
  if (rc != 0) {
    void* q = o;
    release_pwl_build(env, &q);
  }
  return rc;
}

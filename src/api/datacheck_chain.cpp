// Chains of ordering inequalities between binaries, x_u - x_v >= 0, that a
// modeller adds to break symmetry: each such row is an arc u -> v, isolated
// arcs are pruned, and a breadth-first search from the columns without
// incoming arcs finds the deepest column. A chain longer than 3 is reported
// once, naming its first two columns and its last, 1039.
#include <math.h>
#include <string.h>

#include "api/datacheck_scans.h"
#include "problem/lp.h"
#include "runtime/env.h"
#include "runtime/mem.h"

namespace {

constexpr int kDatacheckChainStatusNoMemory = 1001;
constexpr double kEps = 1e-10;
constexpr int32_t kMinReported = 4;

struct chain_work {
  int32_t* tail;    // arcs, narcs entries each
  int32_t* head;
  int32_t* out;     // per column: outgoing arcs; then the adjacency starts (cols + 1)
  int32_t* in;      // per column: incoming arcs
  int32_t* adj;     // heads of each column's outgoing arcs
  int32_t* depth;   // per column, -1 until reached
  int32_t* parent;  // per column
  int32_t* queue;   // breadth-first queue, one slot per column
};

// Reads row i as an arc: true with tail and head set when it is an ordering
// row between two binaries with coefficients +1 and -1 and zero right-hand side.
bool arc_of_row(const vrnlpdata* d, const dc_rowwise& rw, int32_t i, int32_t* tail,
                int32_t* head) {
  const int64_t b = rw.start[i];
  if (rw.start[i + 1] - b != 2) return false;
  const char s = d->sense[i];
  if ((s != 'L' && s != 'G') || fabs(d->rhs[i]) > kEps) return false;
  const int32_t j0 = rw.index[b], j1 = rw.index[b + 1];
  if (d->ctype[j0] != 'B' || d->ctype[j1] != 'B') return false;
  double a0 = rw.value[b], a1 = rw.value[b + 1];
  if ((a0 > 0) == (a1 > 0) || fabs(fabs(a0) - 1) > kEps || fabs(fabs(a1) - 1) > kEps) {
    return false;
  }
  if (s == 'L') a0 = -a0, a1 = -a1;  // read as >=
  *tail = a0 > 0 ? j0 : j1;
  *head = a0 > 0 ? j1 : j0;
  return true;
}

int longest_chain(vrnenv* env, vrnlp* lp, const dc_rowwise& rw, chain_work& w) {
  const vrnlpdata* d = lp->data;
  const int32_t n = d->cols;
  int32_t narcs = 0;
  for (int32_t i = 0; i < rw.rows; ++i) {
    int32_t t = 0, h = 0;
    if (!arc_of_row(d, rw, i, &t, &h)) continue;
    w.tail[narcs] = t, w.head[narcs] = h, ++narcs;
    ++w.out[t], ++w.in[h];
  }
  // An arc standing alone is no chain; the last arc takes its place.
  for (int32_t a = 0; a < narcs;) {
    const int32_t t = w.tail[a], h = w.head[a];
    if (w.in[t] == 0 && w.out[h] == 0) {
      --w.out[t], --w.in[h], --narcs;
      w.tail[a] = w.tail[narcs], w.head[a] = w.head[narcs];
    } else {
      ++a;
    }
  }
  // Adjacency by tail, in arc order: out becomes the start array.
  int32_t* start = w.queue;  // borrowed until the search
  start[0] = 0;
  for (int32_t j = 0; j < n; ++j) start[j + 1] = start[j] + w.out[j];
  memcpy(w.out, start, (static_cast<size_t>(n) + 1) * sizeof(int32_t));
  for (int32_t a = 0; a < narcs; ++a) w.adj[w.out[w.tail[a]]++] = w.head[a];
  memcpy(w.out, start, (static_cast<size_t>(n) + 1) * sizeof(int32_t));
  for (int32_t j = 0; j < n; ++j) w.depth[j] = -1, w.parent[j] = -1;
  int32_t deepest = 0;
  for (int32_t root = 0; root < n; ++root) {
    if (w.in[root] != 0 || w.depth[root] >= 0) continue;
    int32_t qh = 0, qt = 0;
    w.depth[root] = 0;
    w.queue[qt++] = root;
    while (qh < qt) {
      const int32_t u = w.queue[qh++];
      for (int32_t k = w.out[u]; k < w.out[u + 1]; ++k) {
        const int32_t v = w.adj[k];
        if (w.depth[v] >= 0) continue;
        w.depth[v] = w.depth[u] + 1;
        w.parent[v] = u;
        if (w.depth[v] > deepest) deepest = w.depth[v];
        w.queue[qt++] = v;
      }
    }
  }
  if (deepest < kMinReported) return 0;
  int32_t last = 0;
  while (w.depth[last] != deepest) ++last;
  int32_t second = last;
  while (w.depth[second] > 1) second = w.parent[second];
  const wp_chain p{deepest, w.parent[second], second, last};
  return datacheck_warn(env, 1039, &p);
}

}  // namespace

int datacheck_symmetry_chain(vrnenv* env, vrnlp* lp) {
  const vrnlpdata* d = lp->data;
  if (d->ctype == nullptr || d->cols < 1) return 0;
  dc_rowwise rw{};
  if (const int rc = dc_rowwise_make(env, lp, false, &rw); rc != 0) return rc;
  const size_t n = static_cast<size_t>(d->cols) + 1, r = static_cast<size_t>(d->rows) + 1;
  // One block: three arrays by arcs (at most one per row), five by columns.
  int32_t* block =
      static_cast<int32_t*>(mem_calloc(env->allocator, 3 * r + 5 * n, sizeof(int32_t)));
  if (block == nullptr) {
    dc_rowwise_free(env, &rw);
    return kDatacheckChainStatusNoMemory;
  }
  chain_work w{};
  w.tail = block;
  w.head = w.tail + r;
  w.adj = w.head + r;
  w.out = w.adj + r;
  w.in = w.out + n;
  w.depth = w.in + n;
  w.parent = w.depth + n;
  w.queue = w.parent + n;
  const int rc = longest_chain(env, lp, rw, w);
  mem_free_null(env->allocator, &block);
  dc_rowwise_free(env, &rw);
  return rc;
}

// The word-stream coder. Repeats are found through hash chains over the
// words of the window: head[h] is the latest position whose word hashes to
// h, and link[p mod 4096] the position before p with the same hash, both
// stored as position + 1 so that 0 means none and the tables can come
// zeroed from the allocator (a large zeroed block costs only the pages a
// small input touches). Positions are absolute, so a link is followed only
// while it lies inside the window (distance below 4096); older links are
// never read, and the slot they occupy is reused 4096 words later.
#include <string.h>

#include "problem/wordstream.h"
#include "problem/wordstream_format.h"
#include "runtime/env.h"
#include "runtime/mem.h"

using namespace varno::wordlz;

namespace {

constexpr int kWordstreamCompressBadArgument = 1003;
constexpr int64_t kHashHeads = 65536;

uint32_t word_at(const unsigned char* in, int64_t f) {
  uint32_t v;
  memcpy(&v, in + 4 * f, 4);
  return v;
}

// The 16-bit fold of a word: small integers and the halves of doubles with
// equal high bits still land on different chains.
uint32_t fold(uint32_t v) { return (v & 0xFFFFu) ^ (v >> 16); }

struct Coder {
  const unsigned char* in;
  int64_t w;        // words in the input
  int64_t* head;    // kHashHeads latest positions + 1, 0 when none
  int64_t* link;    // kWindow previous positions + 1, indexed by position mod kWindow
  detclock* ticks;  // may be NULL

  void enter(int64_t p) {
    const uint32_t h = fold(word_at(in, p));
    link[p % kWindow] = head[h];
    head[h] = p + 1;
  }

  // Longest repeat of the words from f among the chain of f's word, within
  // m words; the search stops at the first repeat of 4 words or more.
  int64_t longest(int64_t f, int64_t m, int64_t* distance) {
    int64_t best = 0;
    uint64_t work = 0;
    for (int64_t p = head[fold(word_at(in, f))] - 1; p >= 0 && f - p < kWindow;
         p = link[p % kWindow] - 1) {
      ++work;
      // A match never overlaps the words it produces.
      const int64_t lim = f - p < m ? f - p : m;
      if (lim <= best || word_at(in, p + best) != word_at(in, f + best)) continue;
      int64_t len = 0;
      while (len < lim && word_at(in, p + len) == word_at(in, f + len)) ++len;
      work += static_cast<uint64_t>(len);
      if (len > best) {
        best = len;
        *distance = f - p;
        if (best >= 4) break;
      }
    }
    if (ticks != nullptr) ticks_charge(ticks, work);
    return best;
  }
};

// Appends one match item of length len and distance (kWindow for a zero run).
int put_match(unsigned char* g, int64_t len, int64_t distance) {
  const unsigned d = static_cast<unsigned>(distance - 1);
  if (len <= kShortMax) {
    g[0] = static_cast<unsigned char>(((len - 1) << 4) | (d >> 8));
    g[1] = static_cast<unsigned char>(d & 0xFF);
    return 2;
  }
  g[0] = static_cast<unsigned char>(kLongMark | (d >> 8));
  g[1] = static_cast<unsigned char>(d & 0xFF);
  g[2] = static_cast<unsigned char>(len - kShortMax);
  return 3;
}

// Codes the words; the length of the groups, or -1 when they would not stay
// shorter than the words themselves.
int64_t code_groups(Coder& c, unsigned char* out) {
  const int64_t limit = 4 * c.w;  // the groups must stay below this
  int64_t used = 0;
  int64_t f = 0;
  while (f < c.w) {
    // Each group is built aside and appended only when it keeps the output
    // below the limit, so out is never written past it.
    unsigned char g[kMaxGroupBytes];
    int glen = 1;
    unsigned flags = 0;
    for (int k = 0; k < kGroupItems && f < c.w; ++k) {
      const int64_t m = c.w - f < kMaxMatch ? c.w - f : kMaxMatch;
      if (m >= kMinMatch && word_at(c.in, f) == 0 && word_at(c.in, f + 1) == 0) {
        int64_t run = 2;
        while (run < m && word_at(c.in, f + run) == 0) ++run;
        glen += put_match(g + glen, run, kWindow);
        flags |= 1u << k;
        f += run;  // zero runs stay out of the chains: they never need a search
        continue;
      }
      int64_t distance = 0;
      const int64_t len = c.longest(f, m, &distance);
      if (len >= kMinMatch) {
        glen += put_match(g + glen, len, distance);
        flags |= 1u << k;
        for (int64_t p = f; p < f + len; ++p) c.enter(p);
        f += len;
      } else {
        memcpy(g + glen, c.in + 4 * f, 4);
        glen += 4;
        c.enter(f);
        f += 1;
      }
    }
    g[0] = static_cast<unsigned char>(flags);
    if (used + glen >= limit) return -1;
    memcpy(out + used, g, static_cast<size_t>(glen));
    used += glen;
  }
  return used;
}

}  // namespace

int wordlz_compress(vrnenv* env, int64_t n, const void* in, int64_t* out_len, void* out,
                    detclock* ticks) {
  if (out_len == nullptr || n < 0 || (n > 0 && (in == nullptr || out == nullptr))) {
    return kWordstreamCompressBadArgument;
  }
  *out_len = n + 1;
  const int64_t w = n / 4;
  if (w == 0) return 0;  // nothing to find repeats in

  uint64_t bytes = 0;
  if (!mem_size_add(&bytes, 2, sizeof(int64_t), kHashHeads, sizeof(int64_t), kWindow)) return 0;
  int64_t* head = static_cast<int64_t*>(mem_calloc(env->allocator, 1, static_cast<size_t>(bytes)));
  if (head == nullptr) return 0;  // the caller keeps the block as it is
  Coder c{static_cast<const unsigned char*>(in), w, head, head + kHashHeads, ticks};

  unsigned char* dst = static_cast<unsigned char*>(out);
  const int64_t used = code_groups(c, dst);
  mem_free_null(env->allocator, &head);
  if (used < 0) return 0;
  const int64_t tail = n % 4;
  memcpy(dst + used, c.in + 4 * w, static_cast<size_t>(tail));
  *out_len = used + tail;
  return 0;
}

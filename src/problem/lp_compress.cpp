// Constraint-matrix compression. The fallback problem is made before
// anything is packed, so that a failure while unpacking needs no memory to
// leave the caller with a valid (empty) problem.
#include "problem/lp_compress.h"

#include <string.h>

#include "params/params.h"
#include "problem/lp_copy.h"
#include "problem/wordstream.h"
#include "runtime/chan.h"
#include "runtime/err.h"
#include "runtime/mem.h"
#include "runtime/ticks.h"
#include "runtime/timer.h"

namespace {

constexpr double kMegabyte = 1048576.0;

// Zeroes the positions no column uses, so that they pack as runs of zeros.
uint64_t clear_free_room(vrnlpdata* d) {
  int64_t prev_end = 0;
  uint64_t cleared = 0;
  auto clear = [&](int64_t from, int64_t to) {
    if (to <= from) return;
    memset(d->matind + from, 0, sizeof(int32_t) * static_cast<size_t>(to - from));
    memset(d->matval + from, 0, sizeof(double) * static_cast<size_t>(to - from));
    cleared += static_cast<uint64_t>(to - from);
  };
  for (int32_t j = 0; j < d->icols; ++j) {
    clear(prev_end, d->matbeg[j]);
    prev_end = d->matbeg[j] + d->matcnt[j];
  }
  clear(prev_end, d->nz_cap);
  return cleared;
}

void free_blocks(vrnenv* env, vrncompress* rec) {
  for (int32_t s = 0; s < rec->count; ++s) mem_free_null(env->allocator, &rec->slots[s].block);
  rec->count = 0;
}

}  // namespace

void lp_matrix_compress_init(vrncompress* rec) {
  rec->count = 0;
  rec->bytes_before = rec->bytes_after = 0.0;
  // Unpacking reads the fallback to learn whether anything was packed.
  rec->fallback = nullptr;
}

void lp_compress_array(vrnenv* env, vrncompress* rec, void** member, int64_t used,
                       int64_t capacity) {
  if (*member == nullptr) return;
  rec->bytes_before += static_cast<double>(used);
  rec->bytes_after += static_cast<double>(used);
  if (rec->count >= kCompressSlots || used <= 0) return;
  vrnallocator* a = env->allocator;
  void* block = mem_malloc(a, static_cast<size_t>(used));
  if (block == nullptr) return;
  int64_t packed = used + 1;
  if (wordlz_compress(env, used, *member, &packed, block, lp_ticks(env)) != 0 || packed >= used ||
      packed <= 0) {
    mem_free_null(a, &block);
    return;
  }
  void* shrunk = mem_realloc(a, block, static_cast<size_t>(packed));
  if (shrunk == nullptr) {
    mem_free_null(a, &block);
    return;
  }
  rec->slots[rec->count++] = {member, used, capacity, shrunk, packed};
  mem_free_null(a, member);
  rec->bytes_after -= static_cast<double>(used - packed);
}

void lp_matrix_compress(vrnenv* env, vrnlp* lp, vrncompress* rec) {
  vrntimer timer;
  timer_init(&timer);
  timer_start(env, &timer);
  lp_matrix_compress_init(rec);
  rec->fallback = lp_create(env, nullptr, "error");
  vrnlpdata* d = lp->data;
  if (rec->fallback == nullptr) {
    ticks_charge(lp_ticks(env), static_cast<uint64_t>(d->icols));
    return;
  }
  int64_t used_len = 0;
  for (int32_t j = 0; j < d->icols; ++j) {
    used_len = used_len > d->matbeg[j] + d->matcnt[j] ? used_len : d->matbeg[j] + d->matcnt[j];
  }
  const uint64_t cleared = clear_free_room(d);
  const int64_t ic = d->icols, cc = d->col_cap;
  lp_compress_array(env, rec, reinterpret_cast<void**>(&d->lb), ic * 8, cc * 8);
  lp_compress_array(env, rec, reinterpret_cast<void**>(&d->ub), ic * 8, cc * 8);
  lp_compress_array(env, rec, reinterpret_cast<void**>(&d->obj), ic * 8, cc * 8);
  lp_compress_array(env, rec, reinterpret_cast<void**>(&d->rhs), int64_t{d->rows} * 8,
                    int64_t{d->row_cap} * 8);
  lp_compress_array(env, rec, reinterpret_cast<void**>(&d->matbeg), ic * 8, cc * 8);
  lp_compress_array(env, rec, reinterpret_cast<void**>(&d->matcnt), ic * 4, cc * 4);
  lp_compress_array(env, rec, reinterpret_cast<void**>(&d->matind), used_len * 4, d->nz_cap * 4);
  lp_compress_array(env, rec, reinterpret_cast<void**>(&d->matval), used_len * 8, d->nz_cap * 8);
  rec->bytes_before += static_cast<double>(cc * 8);
  mem_free_null(env->allocator, &d->matend);
  int32_t display = 0;
  param_get_int(env, VRN_PARAM_SIMDISPLAY, &display);
  if (display != 0) {
    timer_stop(env, &timer);
    timer_print(env, env->chan_results, "Compression time = ", &timer, -1, nullptr);
    chan_printf(env, env->chan_results, "Compression reduced %.2f MB A matrix to %.2f MB\n",
                rec->bytes_before / kMegabyte, rec->bytes_after / kMegabyte);
  }
  ticks_charge(lp_ticks(env), cleared + static_cast<uint64_t>(d->icols));
}

int lp_matrix_decompress(vrnenv* env, vrnlp* lp, vrncompress* rec) {
  if (rec->fallback == nullptr) return 0;
  vrnallocator* a = env->allocator;
  vrnlpdata* d = lp->data;
  int status = 0;
  for (int32_t s = 0; s < rec->count && status == 0; ++s) {
    vrncompressslot& slot = rec->slots[s];
    int64_t bytes = slot.used > slot.capacity ? slot.used : slot.capacity;
    bytes = (bytes + 15) / 16 * 16;
    void* array = mem_malloc(a, static_cast<size_t>(bytes > 0 ? bytes : 16));
    if (array == nullptr) {
      status = 1001;
      break;
    }
    if (wordlz_decompress(slot.packed, slot.block, slot.used, array, env) != 0) {
      // A block this process made cannot be damaged; refuse it all the same.
      mem_free_null(a, &array);
      status = 1001;
      break;
    }
    *slot.member = array;
    mem_free_null(a, &slot.block);
  }
  if (status == 0 && d->matend == nullptr) {
    d->matend = static_cast<int64_t*>(
        mem_malloc(a, sizeof(int64_t) * static_cast<size_t>(d->col_cap > 0 ? d->col_cap : 1)));
    if (d->matend == nullptr) {
      status = 1001;
    } else {
      for (int32_t j = 0; j < d->icols; ++j) d->matend[j] = d->matbeg[j] + d->matcnt[j];
    }
  }
  if (status == 0) {
    rec->count = 0;
    lp_free(env, &rec->fallback);
    return 0;
  }
  err_report_status(env, &status);
  free_blocks(env, rec);
  // The caller's problem becomes the empty one made up front; the partly
  // unpacked data leaves with the fallback.
  lp_exchange_contents(env, lp, rec->fallback);
  lp_free(env, &rec->fallback);
  return 1027;
}

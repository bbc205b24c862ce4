// Shared-object slots and the slot setters of the search context. A worker
// copy of a context borrows the main context's read-mostly objects instead
// of copying them; the owner counts its borrowers under the slot's mutex and
// keeps the object alive and unchanged while they exist.
#include <assert.h>
#include <string.h>

#include "mip/search/search.h"
#include "runtime/env.h"
#include "runtime/mem.h"

namespace {

int slot_default_mutex_init(pthread_mutex_t* mutex) { return pthread_mutex_init(mutex, nullptr); }

}  // namespace

int (*slot_mutex_init_fn)(pthread_mutex_t* mutex) = slot_default_mutex_init;
int (*slot_mutex_destroy_fn)(pthread_mutex_t* mutex) = pthread_mutex_destroy;

int slot_mutex_init(vrnsharedslot* slot) {
  if (slot_mutex_init_fn(&slot->mutex) != 0) {
    slot->lock = nullptr;
    return 1234;
  }
  slot->lock = &slot->mutex;
  return 0;
}

void slot_destroy(vrnsharedslot* slot) {
  // An owner freed before its borrowers leaves them pointing at freed data.
  assert(slot->borrowers == 0 && "slot freed while borrowed");
  if (slot->lock == &slot->mutex) slot_mutex_destroy_fn(&slot->mutex);
  slot->lock = nullptr;
}

void slot_plain_free(vrnenv* env, void* value) { mem_free(env->allocator, value); }

void* slot_plain_clone(vrnenv* env, const void* value, int64_t bytes, int* status) {
  *status = 0;
  if (value == nullptr) return nullptr;
  void* copy = mem_malloc(env->allocator, bytes > 0 ? static_cast<size_t>(bytes) : 1);
  if (copy == nullptr) {
    *status = 1001;
    return nullptr;
  }
  if (bytes > 0) memcpy(copy, value, static_cast<size_t>(bytes));
  return copy;
}

int slot_release(vrnenv* env, vrnsharedslot* slot) {
  int rc = 0;
  if (slot->source != nullptr) {
    vrnsharedslot* owner = slot->source;
    pthread_mutex_lock(owner->lock);
    --owner->borrowers;
    rc = pthread_mutex_unlock(owner->lock) != 0 ? 1234 : 0;
    slot->source = nullptr;
    slot->borrowers = 0;
  } else if (slot->value != nullptr) {
    if (slot->release != nullptr) {
      slot->release(env, slot->value);
    } else {
      slot_plain_free(env, slot->value);
    }
  }
  slot->value = nullptr;
  slot->release = nullptr;
  slot->clone = nullptr;
  slot->bytes = 0;
  return rc;
}

int slot_set(vrnenv* env, vrnsharedslot* slot, void* value, vrnslotrelease release,
             vrnslotclone clone, int64_t bytes) {
  const int rc = slot_release(env, slot);
  slot->value = value;
  slot->release = release;
  slot->clone = clone;
  slot->bytes = value != nullptr ? bytes : 0;
  return rc;
}

int slot_borrow(vrnenv* env, vrnsharedslot* borrower, vrnsharedslot* owner) {
  int rc = slot_release(env, borrower);
  if (owner->lock == nullptr) return 1234;
  pthread_mutex_lock(owner->lock);
  borrower->value = owner->value;
  borrower->release = owner->release;
  borrower->clone = owner->clone;
  borrower->bytes = owner->bytes;
  ++owner->borrowers;
  borrower->source = owner;
  borrower->borrowers = 0;
  if (pthread_mutex_unlock(owner->lock) != 0) rc = 1234;
  return rc;
}

int search_slot_replace(vrnenv* env, vrnsearchcontext* ctx, vrnslotid id, void* value,
                        vrnslotrelease release, vrnslotclone clone, int64_t bytes) {
  return slot_set(env, &ctx->slots[id], value, release, clone, bytes);
}

int search_slot_replace_array(vrnenv* env, vrnsearchcontext* ctx, vrnslotid id, void* value,
                              int64_t bytes) {
  return slot_set(env, &ctx->slots[id], value, slot_plain_free, slot_plain_clone, bytes);
}

int search_slot_replace_colmat(vrnenv* env, vrnsearchcontext* ctx, int64_t* beg, int64_t beg_bytes,
                               int32_t* ind, int64_t ind_bytes, double* val, int64_t val_bytes) {
  // All three go before any is stored: a reader never sees a mix of old and
  // new arrays.
  int rc = slot_release(env, &ctx->slots[root_colmat_beg_slot]);
  if (int r = slot_release(env, &ctx->slots[root_colmat_ind_slot])) rc = r;
  if (int r = slot_release(env, &ctx->slots[root_colmat_val_slot])) rc = r;
  search_slot_replace_array(env, ctx, root_colmat_beg_slot, beg, beg_bytes);
  search_slot_replace_array(env, ctx, root_colmat_ind_slot, ind, ind_bytes);
  search_slot_replace_array(env, ctx, root_colmat_val_slot, val, val_bytes);
  return rc;
}

int presolve_view_set(vrnenv* env, vrnsearchcontext* ctx, void* view, vrnslotrelease view_free,
                      void* first, int64_t first_bytes, void* second, int64_t second_bytes) {
  int rc = slot_set(env, &ctx->slots[presolve_view_slot], view, view_free, nullptr, 0);
  if (int r = search_slot_replace_array(env, ctx, presolve_view_a_slot, first, first_bytes)) rc = r;
  if (int r = search_slot_replace_array(env, ctx, presolve_view_b_slot, second, second_bytes)) {
    rc = r;
  }
  return rc;
}

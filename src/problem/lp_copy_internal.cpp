// Working copies, which optimisers, heuristics and the concurrent optimiser
// take of a problem (scaling and companion problems come along), and the
// exchange of contents between two problem objects.
#include "problem/lp_copy.h"
#include "problem/lp_scale.h"

namespace {

// The copy holds the source's scaled data, so it must hold the factors that
// explain them, in use.
int copy_active_scaling(vrnenv* env, vrnlp* copy, const vrnlp* source) {
  if (!lp_is_scaled(source)) return 0;
  if (int rc = lp_copy_scaling(env, copy, source)) return rc;
  copy->data->rowscale_act = copy->data->rowscale;
  copy->data->colscale_act = copy->data->colscale;
  return 0;
}

// A companion of the copy made from the source's companion: an empty problem
// of that name with the companion's model, scaling and type.
int copy_companion(vrnenv* env, const vrnlp* source, const char* name, int32_t type, vrnlp** slot) {
  if (source == nullptr) return 0;
  int rc = 0;
  *slot = lp_create(env, &rc, name);
  if (*slot == nullptr) return rc;
  if (rc == 0) rc = lp_copy_model(env, *slot, source);
  if (rc == 0) rc = copy_active_scaling(env, *slot, source);
  (*slot)->type = type;
  return rc;
}

}  // namespace

vrnlp* lp_copy_internal(vrnenv* env, const vrnlp* source, int keep_callback, int* status) {
  int dummy = 0;
  if (status == nullptr) status = &dummy;
  int rc = 0;
  vrnlp* copy = lp_clone(env, source, &rc);
  if (copy == nullptr) {
    *status = rc;
    return nullptr;
  }
  if (keep_callback == 0) {
    copy->generic_cb = vrngenericcb{};
    copy->cb_in_force = &copy->generic_cb;
  }
  // The product-term map and its working problem have no copy routine yet.
  if (source->prodmap != nullptr) rc = 1811;
  if (rc == 0)
    rc = copy_companion(env, source->nodeqcp, "nodeqcp", VRN_PROB_NODEQCP, &copy->nodeqcp);
  if (rc == 0)
    rc = copy_companion(env, source->indefqp, "indefqp", VRN_PROB_NODEQP, &copy->indefqp);
  if (rc == 0) rc = copy_active_scaling(env, copy, source);
  if (rc != 0) {
    lp_free(env, &copy);
    *status = rc;
    return nullptr;
  }
  copy->type = source->type;
  if (source->role == 2 || source->role == 4) copy->role = source->role;
  *status = 0;
  return copy;
}

void lp_exchange_contents(vrnenv* env, vrnlp* lp, vrnlp* other) {
  vrnlp* emptied = lp;
  lp_destroy(env, &emptied, 0);
  env_list_detach(lp->owner, &lp->link);
  env_list_detach(other->owner, &other->link);

  struct Identity {
    vrnlp* object;
    vrnenv* owner;
    int32_t busy_count;
  };
  const Identity ids[2] = {{lp, lp->owner, lp->busy_count}, {other, other->owner, other->busy_count}};
  const vrnlp held = *lp;
  *lp = *other;
  *other = held;
  for (const Identity& id : ids) {
    vrnlp* x = id.object;
    vrnlp* from = x == lp ? other : lp;
    x->self = x;
    x->self_links[0] = x->self_links[1] = x;
    x->owner = id.owner;
    x->link = vrnobjlink{x, VRN_OBJ_PROBLEM, nullptr, nullptr};
    x->busy_count = id.busy_count;
    // Pointers into the object the contents came from would dangle once
    // that object is freed.
    if (x->cb_in_force == &from->generic_cb) x->cb_in_force = &x->generic_cb;
    if (x->fixed != nullptr && x->fixed->source == from) x->fixed->source = x;
  }
  env_list_attach(lp->owner, &lp->link);
  env_list_attach(other->owner, &other->link);
}

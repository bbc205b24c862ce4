// Moving attached objects from one environment's list to another's, as when
// objects made in a worker environment are handed to its parent before the
// worker is freed.
#include "runtime/env.h"
#include "runtime/env_list_links.h"

namespace {

// Problems, network problems and parameter sets all begin with this head.
struct vrnownedhead {
  void* self;
  vrnenv* owner;
};

void repoint(vrnobjlink* node, vrnenv* to) {
  switch (node->kind) {
    case VRN_OBJ_PROBLEM:
    case VRN_OBJ_NETWORK:
    case VRN_OBJ_PARAMSET: {
      auto* head = static_cast<vrnownedhead*>(node->object);
      if (head != nullptr) head->owner = env_root(to, nullptr);
      break;
    }
    case VRN_OBJ_CHILD_ENV: {
      auto* child = static_cast<vrnenv*>(node->object);
      if (child != nullptr && child->magic == varno::kEnvMagic && child->magic2 == varno::kEnvMagic2) {
        child->parent = to;
      }
      break;
    }
    default:
      break;
  }
}

}  // namespace

// The enabled flags are not consulted: moves happen between environments
// that are being taken apart, whose lists may already be switched off.
void env_list_move(vrnenv* from, vrnobjlink* node, vrnenv* to) {
  env_list_unlink(from, node);
  env_list_link_tail(to, node);
  repoint(node, to);
}

void env_list_move_kinds(vrnenv* from, uint32_t kind_mask, vrnenv* to) {
  vrnobjlink* node = from->list_head;
  while (node != nullptr) {
    vrnobjlink* next = node->next;
    if (node->kind >= 0 && node->kind < 32 && (kind_mask & (1u << node->kind)) != 0) {
      env_list_move(from, node, to);
    }
    node = next;
  }
}

// The attached-object list of an environment: problems, network problems,
// parameter sets and child environments created in it, so that the destructor
// can free what the client did not. Only the owning thread changes the list.
#include "runtime/env.h"
#include "runtime/env_list_links.h"

void env_list_link_tail(vrnenv* env, vrnobjlink* node) {
  node->prev = env->list_tail;
  node->next = nullptr;
  if (env->list_tail != nullptr) {
    env->list_tail->next = node;
  } else {
    env->list_head = node;
  }
  env->list_tail = node;
  ++env->list_count;
}

void env_list_unlink(vrnenv* env, vrnobjlink* node) {
  if (node->prev != nullptr) {
    node->prev->next = node->next;
  } else {
    env->list_head = node->next;
  }
  if (node->next != nullptr) {
    node->next->prev = node->prev;
  } else {
    env->list_tail = node->prev;
  }
  node->prev = nullptr;
  node->next = nullptr;
  --env->list_count;
}

void env_list_attach(vrnenv* env, vrnobjlink* node) {
  if (env->list_enabled) env_list_link_tail(env, node);
}

void env_list_detach(vrnenv* env, vrnobjlink* node) {
  if (!env->list_enabled) return;
  // A node of another list must not be unlinked from this one: search first.
  vrnobjlink* p = env->list_head;
  while (p != nullptr && p != node) p = p->next;
  if (p != nullptr) env_list_unlink(env, node);
}

// Environment services: clearing legacy callbacks, moving attached objects
// between environments, the run-body adapters and the binding entry points.
#include <gtest/gtest.h>

#include "params/params.h"
#include "runtime/env.h"
#include "runtime/env_child.h"
#include "runtime/runframe.h"
#include "test_allocator.h"
#include "varno.h"

namespace {

int legacy_cb_env_services(vrnenv*, void*, int, void*) { return 0; }
int prof_cb(vrnenv*, int, void*) { return 0; }

struct Env {
  TestAllocator alloc;
  vrnenv* env = nullptr;
  Env() {
    int status = -1;
    env = env_create(&status, 1, 1, nullptr, alloc.get());
    EXPECT_EQ(status, 0);
  }
  ~Env() {
    env_destroy(&env);
    EXPECT_EQ(alloc.live, 0) << "blocks leaked";
  }
};

TEST(EnvServices, CallbacksClearReportsOnlyTheCountedSlots) {
  Env e;
  // Only the data-check warning handler a root environment is given, and the
  // profile callback: removed (its counters released), not counted.
  ASSERT_NE(e.env->params->warning_handler.func, nullptr);
  e.env->params->prof_callback = {prof_cb, &e};
  EXPECT_EQ(env_callbacks_clear(e.env), 0);
  EXPECT_EQ(e.env->params->warning_handler.func, nullptr);
  EXPECT_EQ(e.env->params->prof_callback.func, nullptr);

  vrncbslot* counted[] = {&e.env->params->lp_callback, &e.env->netparams->net_callback,
                          &e.env->mipparams->mip_callback, &e.env->mipparams->info_callback};
  for (vrncbslot* slot : counted) {
    *slot = {legacy_cb_env_services, &e};
    EXPECT_EQ(env_callbacks_clear(e.env), 1);
    EXPECT_EQ(slot->func, nullptr);
    EXPECT_EQ(env_callbacks_clear(e.env), 0);
  }
  e.env->mipparams->control.heuristic.func = reinterpret_cast<vrnanycb>(legacy_cb_env_services);
  EXPECT_EQ(env_callbacks_clear(e.env), 1);
  EXPECT_EQ(e.env->mipparams->control.heuristic.func, nullptr);
  // The tuning callback belongs to the tool that calls this: it stays.
  e.env->params->tuning_callback = {legacy_cb_env_services, &e};
  EXPECT_EQ(env_callbacks_clear(e.env), 0);
  EXPECT_EQ(e.env->params->tuning_callback.func, legacy_cb_env_services);
}

struct OwnedHead {
  void* self;
  vrnenv* owner;
};

TEST(EnvServices, ListMoveKeepsBothListsLinkedAndRepointsObjects) {
  vrnenv from{}, to{}, root{};
  to.parent = &root;  // owners are roots of the chain
  OwnedHead problem{nullptr, &from}, paramset{nullptr, &from};
  vrnenv child{};
  child.magic = varno::kEnvMagic;
  child.magic2 = varno::kEnvMagic2;
  child.parent = &from;
  vrnobjlink a{&problem, VRN_OBJ_PROBLEM, nullptr, nullptr};
  vrnobjlink b{&child, VRN_OBJ_CHILD_ENV, nullptr, nullptr};
  vrnobjlink c{&paramset, VRN_OBJ_PARAMSET, nullptr, nullptr};
  vrnobjlink existing{};
  from.list_enabled = 1;
  to.list_enabled = 1;
  env_list_attach(&from, &a);
  env_list_attach(&from, &b);
  env_list_attach(&from, &c);
  env_list_attach(&to, &existing);
  from.list_enabled = 0;  // moves ignore the flags

  env_list_move_kinds(&from, (1u << VRN_OBJ_PROBLEM) | (1u << VRN_OBJ_PARAMSET), &to);
  EXPECT_EQ(from.list_count, 1);
  EXPECT_EQ(from.list_head, &b);
  EXPECT_EQ(from.list_tail, &b);
  EXPECT_EQ(b.prev, nullptr);
  EXPECT_EQ(b.next, nullptr);
  EXPECT_EQ(to.list_count, 3);
  EXPECT_EQ(to.list_head, &existing);
  EXPECT_EQ(existing.next, &a);
  EXPECT_EQ(a.next, &c);
  EXPECT_EQ(to.list_tail, &c);
  EXPECT_EQ(problem.owner, &root);
  EXPECT_EQ(paramset.owner, &root);

  env_list_move(&from, &b, &to);
  EXPECT_EQ(from.list_count, 0);
  EXPECT_EQ(from.list_head, nullptr);
  EXPECT_EQ(to.list_tail, &b);
  EXPECT_EQ(child.parent, &to);
}

struct Seen {
  vrnenv* env = nullptr;
  int flag_during = -1;
  void* args[5] = {};
  int int_value = 0;
};

int plain_body(vrnenv* env, void* argument) {
  static_cast<Seen*>(argument)->env = env;
  return 7;
}
int flagged_body(vrnenv* env, void* argument, void* function, void* a, void* b, void* c) {
  auto* s = static_cast<Seen*>(argument);
  s->flag_during = env->body_flag;
  s->args[0] = function;
  s->args[1] = a;
  s->args[2] = b;
  s->args[3] = c;
  return 0;
}
int int_body(vrnenv*, void* argument, void* value, int int_value) {
  auto* s = static_cast<Seen*>(argument);
  s->args[4] = value;
  s->int_value = int_value;
  return 3;
}

TEST(EnvServices, RunBodiesPassTheirRecordsThroughTheRunFrame) {
  Env e;
  Seen seen;
  int marks[4];
  vrnbodyplain plain{{nullptr, 0}, &seen, plain_body};
  EXPECT_EQ(thr_parallel_run(e.env, &plain.desc, run_body_plain, 1, 0), 7);
  EXPECT_EQ(seen.env, e.env);

  vrnbodyflagged flagged{{nullptr, 0}, &seen, &marks[0], &marks[1], &marks[2], &marks[3], flagged_body};
  EXPECT_EQ(thr_parallel_run(e.env, &flagged.desc, run_body_flagged, 1, 0), 0);
  EXPECT_EQ(seen.flag_during, 1);
  EXPECT_EQ(e.env->body_flag, 0);
  EXPECT_EQ(seen.args[0], &marks[0]);
  EXPECT_EQ(seen.args[3], &marks[3]);

  vrnbodyint with_int{{nullptr, 0}, &seen, &marks[1], 42, int_body};
  EXPECT_EQ(thr_parallel_run(e.env, &with_int.desc, run_body_int, 1, 0), 3);
  EXPECT_EQ(seen.args[4], &marks[1]);
  EXPECT_EQ(seen.int_value, 42);
}

TEST(EnvServices, BindingEntryPoints) {
  EXPECT_EQ(VRNEgetbigreal(), 1e75);
  EXPECT_EQ(VRNEsetnamedef(), 0);
  int junk[16] = {};
  EXPECT_EQ(VRNEgetThreadNumber(nullptr), -1);
  EXPECT_EQ(VRNEgetThreadNumber(reinterpret_cast<CVRNENVptr>(junk)), -1);
  EXPECT_EQ(VRNEsetJNI(reinterpret_cast<VRNENV>(junk), junk), 0);  // ignored, no crash

  Env e;
  ASSERT_EQ(param_set_int(e.env, VRN_PARAM_THREADS, 4), 0);
  vrnchildren* kids = nullptr;
  ASSERT_EQ(env_create_children(e.env, 4, &kids), 0);
  EXPECT_EQ(VRNEgetThreadNumber(e.env), 0);
  EXPECT_EQ(VRNEgetThreadNumber(kids->items[3]), 3);
  env_free_children(e.env, &kids);

  EXPECT_EQ(VRNEsetJNI(e.env, junk), 0);
  EXPECT_EQ(e.env->binding_handle, junk);
  int has = -1;
  EXPECT_EQ(VRNEhasvmconfig(e.env, &has), 0);
  EXPECT_EQ(has, 0);
  EXPECT_EQ(VRNEhasvmconfig(e.env, nullptr), 1004);
}

}  // namespace

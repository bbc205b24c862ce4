// The entry layer's body adapters. The records begin with their run
// descriptor, which is what the run frame passes on.
#include "runtime/env.h"
#include "runtime/runframe.h"

int run_body_plain(vrnenv* env, vrnrundesc* record) {
  auto* r = reinterpret_cast<vrnbodyplain*>(record);
  return r->body(env, r->argument);
}

int run_body_flagged(vrnenv* env, vrnrundesc* record) {
  auto* r = reinterpret_cast<vrnbodyflagged*>(record);
  env->body_flag = 1;
  int status = r->body(env, r->argument, r->function, r->a, r->b, r->c);
  env->body_flag = 0;
  return status;
}

int run_body_int(vrnenv* env, vrnrundesc* record) {
  auto* r = reinterpret_cast<vrnbodyint*>(record);
  return r->body(env, r->argument, r->value, r->int_value);
}

// Child environments: the environments that worker threads of a parallel run
// and sub-problem solves work in. A child shares its parent's allocator,
// environment mutex and team, starts from its parent's parameter values and
// limits, and is listed in its parent's attached-object list, so that the
// parent's destructor frees what was not freed before. Children are created
// and destroyed by the thread that owns the parent.
#pragma once

#include <stdint.h>

struct vrnenv;

// The workers' environments of a parallel run, in one block with the items.
struct vrnchildren {
  vrnenv** items;  // child of worker i, NULL for a worker that was never made
  int32_t count;   // number of workers asked for
};

// A child listed in parent's list with parent set and context level 2; own
// gives it its own mutex and four channels. NULL with *status on failure
// (reported on the parent's error channel), nothing left behind.
vrnenv* env_create_child_plain(vrnenv* parent, int own, int* status);
// env_create_child_plain, then the parent's six parameter blocks are copied
// in. With keep_callbacks the context level becomes 0, otherwise every
// legacy callback of the child is removed (context level 2). The start of
// the parent's top limit record is copied, and with copy_callback_context
// the generic-callback context record as well. NULL with *status on failure.
vrnenv* env_create_child(vrnenv* parent, int keep_callbacks, int own, int copy_callback_context,
                         int* status);
// One child per worker 0 ... count - 1 in a new array stored in *array (an
// array already there is freed first): threads 1, worker index i, random
// seed parent's + i, a counter of its own starting at the parent's count,
// and for every worker but the first the internal MIP and informational
// callbacks removed (context level 2), so that only worker 0 calls them.
// Charges 4 units per child to the parent's counter. 0; 1001 or a child's
// creation status, with nothing of the array left.
int env_create_children(vrnenv* parent, int count, vrnchildren** array);
// Unlinks the child from the parent's list and destroys it; clears *child.
// NULL or a NULL *child does nothing.
void env_free_child(vrnenv* parent, vrnenv** child);
// Destroys every child of the array; the parent's counter continues from
// the largest count any of them reached and is charged one unit per child.
// Clears *array; NULL or a NULL *array does nothing.
void env_free_children(vrnenv* parent, vrnchildren** array);

// Copies src's six parameter blocks into dst, callback slots and terminate
// flag pointers included.
void env_copy_params(vrnenv* dst, vrnenv* src);
// Copies the tolerance and emphasis parameters of src into dst.
void env_copy_tolerances(vrnenv* dst, vrnenv* src);

// ---- Steps of the constructor for an environment with a parent ----

// The interface encoding a child opens: the parent's encoding parameter.
// Writes at most size bytes into name (size >= 513).
void env_child_api_encoding(vrnenv* parent, char* name, int size);
// Before the parameter defaults: environment mutex, team and worker, run
// depth, tick offset and binding handle from the parent.
void env_child_inherit_run(vrnenv* env, vrnenv* parent);
// After the defaults: the parameters a child always takes from its parent.
void env_child_inherit_params(vrnenv* env, vrnenv* parent);
// After the base limit record is pushed: random generator from the seed
// parameter, the CPU mask of a child, and the parent's deadline and tick
// limit.
void env_child_inherit_limits(vrnenv* env, vrnenv* parent);

// Annotations of a problem: named sets of long or double values, one value
// per objective, column, row, SOS set, indicator and quadratic constraint,
// with a default for every object not given a value. The problem holds one
// list per value type, created on the first addition of its type. The
// interface wrappers check handles and annotation indices; these cores check
// only object indices and name duplicates.
#pragma once

#include <stdint.h>

struct vrnenv;
struct vrnlp;

// One stored value; the list it belongs to tells which member is meant.
union vrnannotvalue {
  int64_t l;  // long annotations
  double d;   // double annotations
};

// Values of objects 0..count-1 of one object type; later objects have the
// annotation's default.
struct vrnannotslot {
  int32_t capacity;       // entries allocated in values
  int32_t count;          // entries in use, <= capacity
  vrnannotvalue* values;  // owned; NULL while capacity is 0
};

constexpr int kAnnotObjectTypes = 6;  // objective, columns, rows, SOS, indicators, quadratics
constexpr int kAnnotSets = 3;          // object types of the later model parts
constexpr int kAnnotIndicators = 4;
constexpr int kAnnotQconstrs = 5;
constexpr int kAnnotLong = 1;
constexpr int kAnnotDbl = 2;

// One annotation, allocated as one block with its name at the end.
struct vrnannotation {
  char* name;                                  // points into the same block
  int32_t value_type;                          // kAnnotLong or kAnnotDbl
  vrnannotvalue def;                           // value of objects without a stored one
  vrnannotslot slots[kAnnotObjectTypes];       // in object-type order
};

struct vrnannotlist {
  int32_t capacity;       // entries allocated in items
  int32_t count;          // annotations, in creation order
  vrnannotation** items;  // owned, as is every annotation
};

// Number of objects of an object type in lp: 1 objective, the columns and
// rows (pending additions included), SOS sets, indicator and quadratic
// constraints; 0 for a type outside 0..5.
int32_t annot_num_objects(const vrnlp* lp, int objtype);

// The list of a value type (kAnnotLong or kAnnotDbl) of lp, NULL when none.
vrnannotlist* annot_list(const vrnlp* lp, int value_type);

// Adds an annotation at the end of the list of its value type (created when
// absent). 0; 1222 when the data check is on and the name is taken; 1001.
// After a failure the list and its count are as before (an empty list made
// for the call may remain).
int annot_new(vrnenv* env, vrnlp* lp, int value_type, const char* name, vrnannotvalue def);
int annot_new_long(vrnenv* env, vrnlp* lp, const char* name, int64_t def);
int annot_new_dbl(vrnenv* env, vrnlp* lp, const char* name, double def);

// Deletes annotations first..last (checked by the caller; last < first
// deletes nothing); later ones move down.
int annot_delete_range_of(vrnenv* env, vrnlp* lp, int value_type, int first, int last);

// Index of the last annotation with this name: 0, or 1210 with -1.
int annot_find(const vrnlp* lp, int value_type, const char* name, int* index);

// Copies the name of annotation index into buf (size n, may be NULL),
// cutting and terminating it when short. 0 with surplus = n - used; 1207
// when short, with the negative surplus when surplus is given.
int annot_name(const vrnlp* lp, int value_type, int index, char* buf, int64_t n,
               int64_t* surplus);

int32_t annot_count(const vrnlp* lp, int value_type);

// Sets the values of objects indices[0..n-1] of objtype. Every index is
// checked first: 1200 changes nothing. 1001 changes nothing either.
int annot_set_values(vrnenv* env, vrnlp* lp, int value_type, int index, int objtype, int n,
                     const int* indices, const vrnannotvalue* values);

// values[k - begin] = value of object k, begin..end; the range is checked
// against the objects of objtype with the message naming api_name (1200).
int annot_get_values(vrnenv* env, const vrnlp* lp, int value_type, int index, int objtype,
                     vrnannotvalue* values, int begin, int end, const char* api_name);

// Drops the values of objects first..last of objtype from every annotation
// of the list; later values move down. For the deletion of model objects.
void annot_delete_range(vrnannotlist* list, int objtype, int first, int last);

// Keeps, in order, the values of objects k with map[k] >= 0 and drops the
// others, in every annotation of the list.
void annot_delete_marked(vrnannotlist* list, int objtype, const int* map);

// Frees every annotation, the array and the list, and clears *list.
void annot_list_free(vrnenv* env, vrnannotlist** list);

// The parameter table: the 429 descriptors built from the catalogue, sorted
// by id, and the two name indexes of the public parameters. All of it is
// constant data checked at compile time; lookups live in param_find.cpp.
#include <stddef.h>
#include <stdint.h>

#include "params/params.h"
#include "params/params_internal.h"

namespace {

constexpr int32_t kKindPUBLIC = 0;
constexpr int32_t kKindINTERNAL = kParamInternal;
constexpr int32_t kKindPUBLIC_SYMMAX = kParamSymMax;
constexpr int32_t kKindINTERNAL_SYMMAX = kParamInternal | kParamSymMax;

constexpr int32_t kTypeINT = kParamTypeInt;
constexpr int32_t kTypeLONG = kParamTypeLong;
constexpr int32_t kTypeDBL = kParamTypeDbl;
constexpr int32_t kTypeSTR = kParamTypeStr;

}  // namespace

#define VRN_OPS_INT &param_ops_int
#define VRN_OPS_LONG &param_ops_long
#define VRN_OPS_DBL &param_ops_dbl
#define VRN_OPS_STR &param_ops_str
#define VRN_VALUES_INT(mn, mx, df) .i = {mn, mx, df}
#define VRN_VALUES_LONG(mn, mx, df) .l = {mn, mx, df}
#define VRN_VALUES_DBL(mn, mx, df) .d = {mn, mx, df}
#define VRN_VALUES_STR(mn, mx, df) .s = df
#define VRN_DESC(blk, strct, id, type, field, oldn, hiern, mn, mx, df, kind) \
  {id,                                                                       \
   kType##type | kKind##kind,                                                \
   blk,                                                                      \
   static_cast<uint32_t>(offsetof(strct, field)),                            \
   oldn,                                                                     \
   hiern,                                                                    \
   VRN_OPS_##type,                                                           \
   {VRN_VALUES_##type(mn, mx, df)}},

constexpr vrnparamdesc param_table[kParamCount] = {
#define VRN_MAIN(...) VRN_DESC(VRN_PB_MAIN, vrnparams, __VA_ARGS__)
#define VRN_MIP(...) VRN_DESC(VRN_PB_MIP, vrnmipparams, __VA_ARGS__)
#define VRN_BAR(...) VRN_DESC(VRN_PB_BAR, vrnbarparams, __VA_ARGS__)
#define VRN_QP(...) VRN_DESC(VRN_PB_QP, vrnqpparams, __VA_ARGS__)
#define VRN_NET(...) VRN_DESC(VRN_PB_NET, vrnnetparams, __VA_ARGS__)
#define VRN_BENDERS(...) VRN_DESC(VRN_PB_BENDERS, vrnbendersparams, __VA_ARGS__)
#include "params/param_catalogue.def"
};

const size_t param_block_sizes[6] = {sizeof(vrnparams),    sizeof(vrnmipparams),
                                     sizeof(vrnbarparams), sizeof(vrnqpparams),
                                     sizeof(vrnnetparams), sizeof(vrnbendersparams)};

namespace {

constexpr int param_strcmp(const char* a, const char* b) {
  while (*a != '\0' && *a == *b) {
    ++a;
    ++b;
  }
  return static_cast<int>(static_cast<unsigned char>(*a)) -
         static_cast<int>(static_cast<unsigned char>(*b));
}

constexpr bool table_sorted_by_id() {
  for (int k = 1; k < kParamCount; ++k)
    if (param_table[k - 1].id >= param_table[k].id) return false;
  return true;
}
static_assert(table_sorted_by_id(), "catalogue rows must be in increasing order of number");

constexpr int count_public() {
  int n = 0;
  for (const vrnparamdesc& d : param_table)
    if ((d.type & kParamInternal) == 0) ++n;
  return n;
}
static_assert(count_public() == kParamPublicCount);

// Insertion sort of the public descriptors by one of their names, evaluated
// by the compiler, so the index is plain constant data.
template <bool kHier>
struct NameIndex {
  const vrnparamdesc* entries[kParamPublicCount];
  constexpr NameIndex() : entries{} {
    int n = 0;
    for (const vrnparamdesc& d : param_table) {
      if ((d.type & kParamInternal) != 0) continue;
      int k = n++;
      while (k > 0 && param_strcmp(name(entries[k - 1]), name(&d)) > 0) {
        entries[k] = entries[k - 1];
        --k;
      }
      entries[k] = &d;
    }
  }
  static constexpr const char* name(const vrnparamdesc* d) {
    return kHier ? d->hier_name : d->old_name;
  }
};

constexpr NameIndex<false> kOldNameIndex;
constexpr NameIndex<true> kHierNameIndex;

}  // namespace

const vrnparamdesc* const* const param_old_name_index = kOldNameIndex.entries;
const vrnparamdesc* const* const param_hier_name_index = kHierNameIndex.entries;

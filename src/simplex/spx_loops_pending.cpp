// Stand-ins for the iteration loops' entries while a loop is not in the
// library: each answers as an empty slot does (1811) and does nothing else.
// They are weak, so the loop's own definition replaces each one at link
// time; delete this file once both loops are in.
#include "simplex/simplex.h"
#include "solution/solution.h"

#define VRN_STANDIN __attribute__((weak))

VRN_STANDIN int spx_dual_iterate(vrnenv*, vrnlp*) { return core_not_built(); }
VRN_STANDIN int dual_price_setup(vrnenv*, vrnlp*) { return core_not_built(); }
VRN_STANDIN void dual_norms_init(vrnenv*, vrnlp*, int* status, int) { *status = core_not_built(); }
VRN_STANDIN void dual_switch_to_steepest(vrnenv*, vrnlp*) {}
VRN_STANDIN void dual_se_choose_update(vrnenv*, vrnlp*) {}
VRN_STANDIN void spx_dual_log_short(vrnenv*, vrnlp*) {}
VRN_STANDIN void spx_dual_log_detail(vrnenv*, vrnlp*) {}
VRN_STANDIN int spx_primal_iterate(vrnenv*, vrnlp*) { return core_not_built(); }
VRN_STANDIN int spx_primal_pricing_setup(vrnenv*, vrnlp*, int32_t) { return core_not_built(); }
VRN_STANDIN int spx_primal_pricing_check(vrnenv*, vrnlp*) { return core_not_built(); }
VRN_STANDIN void spx_primal_log_line(vrnenv*, vrnlp*) {}
VRN_STANDIN void spx_primal_log_detail(vrnenv*, vrnlp*) {}
VRN_STANDIN int spx_install_start_basis(vrnenv*, vrnlp*, int32_t*, int32_t*, int) {
  return core_not_built();
}

// Every template definition of the column-list LU and the second procedure,
// for the translation units that instantiate a copy
// (factor_cand_copy_a.cpp, factor_cand_copy_b.cpp, the tests).
#pragma once

#include "factor/factor_cand.h"
#include "factor/factor_cand_crash_impl.h"
#include "factor/factor_cand_eqrows_impl.h"
#include "factor/factor_cand_pool_impl.h"
#include "factor/factor_cand_select_impl.h"
#include "factor/factor_colist_impl.h"
#include "factor/factor_impl.h"
#include "factor/factor_lu2_active_impl.h"
#include "factor/factor_lu2_admit_impl.h"
#include "factor/factor_lu2_core_impl.h"
#include "factor/factor_lu2_elim_impl.h"
#include "factor/factor_lu2_lines_impl.h"
#include "factor/factor_lu2_loop_impl.h"
#include "factor/factor_lu2_pool_impl.h"
#include "factor/factor_lu2_driver_impl.h"
#include "factor/factor_lu2_run_impl.h"
#include "factor/factor_lu2_search_impl.h"
#include "factor/factor_lu2_units_impl.h"

namespace varno {

template <class C>
constexpr CandOps cand_ops_table() {
  using E = CandEngine<C>;
  return CandOps{C::kName, &E::lu_columns, &E::dependent_rows, &E::candidates,
                 &E::dependent_eqrows};
}

}  // namespace varno

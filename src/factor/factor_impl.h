// Every template definition of the engine, for the translation units that
// instantiate a copy (factor_copy_a.cpp, factor_copy_b.cpp, the tests).
#pragma once

#include "factor/factor_binv_impl.h"
#include "factor/factor_btran_impl.h"
#include "factor/factor_cond_impl.h"
#include "factor/factor_copy_impl.h"
#include "factor/factor_debug_impl.h"
#include "factor/factor_dense_impl.h"
#include "factor/factor_engine.h"
#include "factor/factor_eta_impl.h"
#include "factor/factor_files_impl.h"
#include "factor/factor_ftran_impl.h"
#include "factor/factor_lu_complete_impl.h"
#include "factor/factor_lu_driver_impl.h"
#include "factor/factor_lu_nucleus_impl.h"
#include "factor/factor_lu_setup_impl.h"
#include "factor/factor_lu_single_impl.h"
#include "factor/factor_pair_btran_impl.h"
#include "factor/factor_pair_ftran_impl.h"
#include "factor/factor_pivot_impl.h"
#include "factor/factor_record_impl.h"
#include "factor/factor_restore_impl.h"
#include "factor/factor_update_impl.h"

namespace varno {

// The table of operations of copy C.
template <class C>
constexpr FactorOps factor_ops_table() {
  using E = FactorEngine<C>;
  return FactorOps{C::kName,
                   &E::create,
                   &E::free_rec,
                   &E::invalidate,
                   &E::lu_core,
                   &E::debug_check,
                   &E::lu,
                   &E::op_ftran,
                   &E::op_ftran_sparse,
                   &E::op_ftran_spike,
                   &E::op_ftran_spike_counted,
                   &E::op_column_spike,
                   &E::op_row_spike,
                   &E::op_ftran_count_paths,
                   &E::op_btran,
                   &E::op_btran_sparse,
                   &E::op_btran_unit,
                   &E::op_basis_nnz,
                   &E::op_factor_nnz,
                   &E::op_pivot_diagonal,
                   &E::op_btran_pivot_row,
                   &E::op_add_inverse_row,
                   &E::op_ftran_pair,
                   &E::op_ftran_pair_dense,
                   &E::op_ftran_pair_packed,
                   &E::op_btran_pair,
                   &E::add_restored_rows,
                   &E::condition_estimate,
                   &E::op_copy,
                   &E::refactor_by_chance,
                   &E::op_set_unit_row_spike,
                   &E::update,
                   &E::check_pivot};
}

}  // namespace varno

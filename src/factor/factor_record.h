// The basis factor record, its update file and its int heap, written once as
// templates over the copy traits (factor_copies.h).
//
// One record, two descriptions. The factorisation side and the update/solve
// side of the engine describe this record with their own names and field
// orders. It is one struct here: a field takes the name of the part of the
// engine that specifies what it holds, and only the leading int fields sit
// at fixed offsets in every copy (extended, narrow, then the two validity
// flags and the dimension), so that any caller reads the copy flags before it
// knows the copy. Every other field may move between copies.
//
// Index spaces, named without ambiguity:
//   row      constraint row, 0 .. m-1;
//   column   basis column (basis position), an index into the basis header;
//   position the order in which the factorisation took its pivots: L, the
//            reciprocal pivots, the update file and the rows of U are kept by
//            position;
//   step     the order of U: equal to the position after a factorisation,
//            permuted by each update (the updated column moves to the last step).
// The update and solve side calls the position a "step" and the step a "U
// position"; the code uses position and step as above throughout.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "factor/factor_copies.h"
#include "problem/lp_parts.h"
#include "varno.h"

// Int heap of the hypersparse solves: a binary min- or max-heap over items[],
// whose item array beyond count also serves as a plain list of positions.
struct vrnintheap {
  int32_t capacity;
  int32_t count;
  int32_t* items;
};

namespace varno {

// Packed sparse vector over the record's own buffers (spikes): values in the
// copy's value type.
template <class V>
struct FactorSpike {
  int32_t length;
  int32_t* ind;
  V* val;
};

// The update file (vrnupdfile): one record per basis change since the last
// factorisation. Record k has position positions[k] and owns the entries
// starts[k] .. starts[k+1]-1; starts[count] is the file's entry total.
template <class C>
struct UpdFile {
  using S = typename C::Start;
  using V = typename C::Value;
  int32_t* positions;   // max_updates + 1 entries
  S* starts;            // max_updates + 1 entries, starts[0] = 0
  int32_t* ind;         // entry positions, capacity entries
  V* val;               // entry values, capacity entries
  int32_t last_length;  // entries of the update last offered to eta_append
  int32_t last_appended;  // 1: that update was committed; 0: identity, left out
  int32_t count;        // records in use
  int32_t max_updates;  // record slots; -1 while the record arrays are absent
  int32_t default_interval;  // 1: the refactorisation interval is the default
  int32_t dimension;    // length of first_update
  int32_t* first_update;  // by position: first record with an entry there
  int32_t refactor_requested;  // set when a pivot failed the stability test
  S capacity;           // entries the arrays hold
  S limit;              // entries the file may grow to
};

// Marker of a position that no update touches.
constexpr int32_t kEtaUntouched = 2100000000;

template <class C>
struct FactorRec {
  using S = typename C::Start;
  using V = typename C::Value;

  // --- copy and state (fixed prefix: vrnfactorhead, then the dimension) ---
  int32_t extended;
  int32_t narrow;
  int32_t valid;
  int32_t valid_b;
  int32_t dim;             // m
  vrnallocator* alloc;     // allocator of every array below (set at creation)
  void* block;             // one allocation holding every dimension-sized array

  // --- factorisation settings and results ---
  double dense_density;    // nucleus handed to the dense kernel above this density
  int32_t dense_forced;    // -1: the dense method follows the threshold
  int32_t careful;         // 1 while the second procedure runs
  int32_t dense_auto;      // method used automatically at threshold <= 0.1 (3, or 2)
  int32_t compressed;      // no-growth flag: the fill factors are not raised
  int32_t heavy_fill;      // no row-wise L; the solves take their dense paths
  int32_t tri_count;       // pivots of the two singleton phases
  int32_t first_lpos;      // g: positions below it have no L column
  int32_t row_single_end;  // pivot count after the row-singleton phase
  int32_t empty_u_steps;   // tU: leading steps whose U column is empty
  double work_est;         // work of the last factorisation

  // --- L, by position ---
  V* inv_pivot;            // 1 / pivot
  S* lbeg;                 // L column of position k: lbeg[k] .. lend[k]-1
  S* lend;
  int32_t* row_pos;        // row -> position (during the LU: L lengths)
  int32_t* lind;           // view: L entry rows (shared file, or separate L)
  V* lval;                 // view: L values, negated multipliers
  S* lrow_beg;             // row-wise L by position (absent when heavy_fill)
  S* lrow_end;
  int32_t* lrow_ind;       // position of the L column of each entry
  V* lrow_val;

  // --- U by basis column ---
  S* ucol_beg;
  S* ucol_end;
  int32_t* ucol_cnt;       // entries per column; the LU's column counts meanwhile
  int32_t* ucol_ind;       // position of each entry
  V* ucol_val;

  // --- row file: active rows during the LU, the U rows by position after ---
  S* row_beg;
  S* row_end;              // saved counts during the singleton phases
  int32_t* row_cnt;
  int32_t* rf_ind;         // shared row/L file: capacity + 1 indices
  V* rf_val;               // capacity values

  // --- permutations ---
  int32_t* pos_row;        // position -> row
  int32_t* step_col;       // step -> basis column
  int32_t* col_step;       // basis column -> step
  int32_t* step_pos;       // step -> position (identity after a factorisation)
  int32_t* pos_step;       // position -> step

  // --- work arrays and spikes ---
  V* work_dense;           // W: position-indexed, not kept zero
  V* work_col;             // WC: zero between calls
  V* work_pos;             // WP: zero between calls
  V* work_col2;            // second-vector WC: zero between calls
  V* work_pos2;            // second-vector WP: zero between calls
  int64_t* int_work;       // 8-byte work of the drivers (permutation of the reorder)
  FactorSpike<V> row_spike;   // row of U^-1 of the leaving column, kept for the update
  int32_t row_spike_col;      // basis column of the kept row spike, -1 for none
  FactorSpike<V> col_spike;   // entering column after L and the update file
  int32_t* marks;          // zero between calls
  vrnintheap heap;         // capacity m
  int32_t* row_marks;      // zero between calls

  // --- update and refactorisation ---
  int64_t reorder_iter;    // iteration count at the last basis reorder
  int32_t updates;         // updates since the last factorisation
  int32_t update_decisions;  // refactor-by-chance count, capped at 20
  UpdFile<C> eta;
  int32_t* lsep_ind;       // L after the update moved it out of the shared file
  V* lsep_val;
  double last_avg_work;    // 1e75 after each factorisation
  double factor_size;      // off-diagonal entries of L, U and the update file
  double acc_factor_size;  // factor size summed over the updates
  int32_t updates_prev;    // updates made with the previous factor
  int32_t single_order;    // 1: column singletons first
  S basis_nnz_fact;        // nonzeros of B at the last factorisation
  S factor_nnz_fact;       // nonzeros of the factor at the last factorisation
  S file_limit;            // the copy's file limit, set with the update limits
  S ucol_room;             // bound on the extra room of the U column file
  S ucol_len;              // allocated length of the U column file
  S ucol_limit;            // an update is refused when used + spike reaches it
  S ucol_used;
  S rf_top;                // last index usable by the row-wise U (L above)
  S rf_used;
  S rf_cap;                // capacity of the shared row/L file
  S lrow_cap;              // capacity of the row-wise L entry arrays
  S basis_nnz;             // nonzeros of B (the update keeps it current)
  S l_nnz;                 // entries of L
};

}  // namespace varno

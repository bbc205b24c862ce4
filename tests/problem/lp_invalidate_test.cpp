// Invalidation by change kind: a problem carrying a token of every derived
// part goes through each kind, and exactly the parts the kind's row names are
// gone afterwards. The rows below restate the change-kind table with its
// step groups; a kind without a row must change nothing.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "../presolve/record_builder.h"
#include "../runtime/test_allocator.h"
#include "factor/factor.h"
#include "mip/search/search.h"
#include "problem/lp.h"
#include "problem/lp_parts.h"
#include "runtime/mem.h"
#include "simplex/hidden_rows.h"
#include "simplex/spx_records.h"
#include "varno.h"

namespace {

// Step groups, as features of the token problem they discard.
const std::string kP = " presolve barrier search ";
const std::string kC = " conflictwork conflict" + kP + "symmetry ";
const std::string kBNoRowmat = " rowchg.array fixed related status ";
const std::string kB = kBNoRowmat + " rowmat.valid links ";
const std::string kS = " primal dual work factor sol mobj ";
const std::string kF = " dual.norm factor.valid sol.valid ";
const std::string kT = " structure maps ";
const std::string kD =
    " fixed related status primal dual work factor sol rowmat conflictwork conflict presolve"
    " barrier search symmetry qp.sub sift benders mobj ";
const std::string kDKeepFixed =
    " related status primal dual work factor sol rowmat conflictwork conflict presolve"
    " barrier search symmetry qp.sub sift benders mobj ";

struct KindRow {
  int kind;
  std::string dropped;  // features discarded (a feature takes its sub-features along)
  int note;             // change level noted for the solution pool (0: none)
};

std::vector<KindRow> kind_rows() {
  const std::string k3 = kB + " sol.flag2 dual.flag work.flags work.pending" + kC +
                         " qp.sub sift benders structure maps mobj";
  const std::string k4tail = " fixed related status sift sol.flag2 dual.flag work.pending" + kC +
                             " qp.flag benders maps mobj";
  const std::string k7tail = kC + " qp.sub sift benders structure maps mobj";
  const std::string k19 = " dual.extra rowchg.array" + kD + kT + " hidden.work";
  const std::string k31 = kB + kS + " conflictwork conflict" + kP +
                          " symmetry qp.sub sift benders structure maps";
  const std::string k39 = " status primal barrier sift benders mobj";
  const std::string k42 = " status" + kS + " rowmat barrier sift benders";
  const std::string k43 = " related status rowmat.valid sol.flag2 dual.flag" + kF +
                          " barrier presolve search qp.sub.status sift";
  const std::string k56 = " sol.flag2 dual.flag sift";
  const std::string k68 = " rowchg.array" + kD + " structure hidden.work";
  return {
      {1, " fixed" + kP + " symmetry structure", 1},
      {2, " fixed factor sol" + kP + " symmetry structure", 1},
      {3, k3, 1},
      {4, " rowmat.valid" + k4tail, 1},
      {5, k4tail, 1},
      {6, " related status sift rowmat.valid sol.flag2 dual.flag work.flags work.pending" + kC +
              " qp.sub maps mobj",
       1},
      {7, kB + k7tail, 1},
      {8, kD + kT, 1},
      {9, kBNoRowmat + k7tail + " hidden.work", 1},
      {10, kD + kT, 1},
      {11, " hidden.work", 0},
      {12, kD + kT, 1},
      {13, " fixed related status sol.flag2 dual.flag" + kP + " qp.sub qp.work benders sift mobj",
       1},
      {14, " fixed related sift status sol.flag2 dual.flag" + kP +
               " qp.sub qp.work benders maps mobj",
       1},
      {17, " fixed related status sift sol.flag2 dual.flag" + kP +
               " symmetry qp.sub benders maps mobj",
       2},
      {18, kD + " start protected scaling structure filters pool maps", 0},
      {19, k19, 1},
      {20, " hidden.work", 0},
      {23, k19, 1},
      {24, k19, 1},
      {25, " fixed related", 0},
      {26, kD + " qp.work" + kT, 1},
      {28, kD + " qp.work" + kT, 1},
      {29, kD + kT, 1},
      {30, " rowchg.array fixed related sol.valid mobj status rowmat.valid links primal dual work"
           " conflictwork conflict" + kP +
           " symmetry qp.sub sift benders structure maps hidden.work",
       3},
      {31, k31, 3},
      {33, k31, 1},
      {34, k31, 1},
      {35, k31, 1},
      {36, kB + kS + kC + " qp.sub structure benders maps", 1},
      {38, " status sol.flag2 dual barrier sift benders mobj", 0},
      {39, k39, 0},
      {40, k39, 0},
      {41, " status" + kS + " rowmat sift benders", 0},
      {42, k42, 0},
      {43, k43, 1},
      {44, k43, 1},
      {45, " status rowmat.valid sol.flag2 dual.flag" + kF + " barrier qp.sub.status sift", 0},
      {46, " dual.norm", 0},
      {47, " status dual.flag dual.norm primal factor sol mobj rowmat barrier benders", 0},
      {49, k42, 0},
      {50, k42, 0},
      {51, k42, 0},
      {52, k42, 0},
      {53, " rowmat.valid sol.flag2 dual.flag work.flags work.pending" + kF + " sift", 0},
      {54, " related status presolve search symmetry sift mobj", 0},
      {55, " sol.aux rowmat.valid sol.flag2 dual.flag dual.norm sift", 0},
      {56, k56, 0},
      {58, k56, 0},
      {59, " primal dual work factor rowmat", 0},
      {60, k3, 1},
      {62, kD + kT, 1},
      {63, " status sift benders mobj", 0},
      {64, kD + " start" + kT, 1},
      {66, " status primal dual barrier work factor sol mobj rowmat sift", 0},
      {67, " mipparts" + kDKeepFixed +
               " start qp.sub.status structure scaling qp.work filters.array pool",
       0},
      {68, k68, 1},
      {69, k68, 1},
  };
}

template <class T>
T* block(vrnenv* env) {
  return static_cast<T*>(mem_calloc(env->allocator, 1, sizeof(T)));
}
void* bytes(vrnenv* env) { return mem_calloc(env->allocator, 1, 16); }

// Gives lp one token of every derived part.
void attach_everything(vrnenv* env, vrnlp* lp) {
  vrnlpdata* d = lp->data;
  int rc = 0;
  // A hiding period leaves the work block for the next one.
  ASSERT_EQ(lp_hide_rows_begin(env, lp), 0);
  lp_hide_rows_end(env, lp);
  lp->fixed = lp_create(env, &rc, "fixed");
  lp->fixed->source = lp;
  lp->related = lp_create(env, &rc, "related");
  lp->status = 1;
  lp->sol = block<vrnspxsoln>(env);
  lp->sol->cb_loaded = lp->sol->valid = 1;
  lp->sol->posmap = static_cast<int32_t*>(bytes(env));
  lp->work = block<vrnspxwork>(env);
  lp->work->flags_in_use = lp->work->fixed_removed = 1;
  lp->primal = block<vrnprimalstate>(env);
  lp->dual = block<vrndualstate>(env);
  lp->dual->keep_costs = lp->dual->norm.flag = 1;
  lp->dual->extra = bytes(env);
  d->rowchg = block<vrnrowchg>(env);
  d->rowchg->array = bytes(env);
  lp->rowmat = block<vrnrowmat>(env);
  lp->rowmat->valid = 1;
  lp->linkrec = block<vrnlinkrec>(env);
  lp->linkrec->count = 1;
  lp->factor = block<vrnfactor>(env);
  lp->factor->valid = lp->factor->valid_b = 1;
  lp->conflict_work = block<vrnconflictwork>(env);
  lp->conflict_work->arrays[2] = bytes(env);
  lp->conflict = reinterpret_cast<vrnconflict*>(bytes(env));
  attach_presolve_record(env, lp, {});
  lp->barrier = reinterpret_cast<vrnbarwork*>(bytes(env));
  ASSERT_EQ(mip_workspace_create(env, &lp->mip, 1), 0);
  lp->mip->search_context = search_context_create(env, lp, &rc);
  workspace_symmetry_set(env, lp->mip, bytes(env), nullptr);
  ASSERT_EQ(mip_column_data_create(env, lp), 0);
  // The priority order outlives every change kind.
  ASSERT_EQ(order_create(env, &lp->mip->order), 0);
  lp->pool = block<vrnsolnpool>(env);
  lp->pool_filters = block<vrnpoolfilters>(env);
  lp->pool_filters->array = bytes(env);
  lp->quad = block<vrnqdata>(env);
  lp->quad->sub = lp_create(env, &rc, "sub");
  lp->quad->sub->status = 5;
  lp->quad->workspaces = bytes(env);
  lp->quad->sub_flag = 1;
  lp->sifting = reinterpret_cast<vrnsift*>(bytes(env));
  lp->benders = block<vrnbenders>(env);
  lp->multiobj_work = reinterpret_cast<vrnmultiobjwork*>(bytes(env));
  d->structure = 7;
  d->rowmap = static_cast<int32_t*>(bytes(env));
  ASSERT_EQ(lp_start_alloc(env, lp), 0);
  lp->start->cstat = static_cast<int32_t*>(bytes(env));
  lp->protected_cols = block<vrnprotected>(env);
  d->scale_mode = 1;
  d->rowscale = static_cast<double*>(bytes(env));
  ASSERT_EQ(rc, 0);
}

std::set<std::string> features(const vrnlp* lp) {
  std::set<std::string> f;
  auto put = [&](bool on, const char* name) {
    if (on) f.insert(name);
  };
  const vrnlpdata* d = lp->data;
  put(lp->fixed != nullptr, "fixed");
  put(lp->related != nullptr, "related");
  put(lp->status != 0, "status");
  if (lp->sol != nullptr) {
    f.insert("sol");
    put(lp->sol->cb_loaded != 0, "sol.flag2");
    put(lp->sol->valid != 0, "sol.valid");
    put(lp->sol->posmap != nullptr, "sol.aux");
  }
  if (lp->work != nullptr) {
    f.insert("work");
    put(lp->work->flags_in_use != 0, "work.flags");
    put(lp->work->fixed_removed != 0, "work.pending");
  }
  put(lp->primal != nullptr, "primal");
  if (lp->dual != nullptr) {
    f.insert("dual");
    put(lp->dual->keep_costs != 0, "dual.flag");
    put(lp->dual->norm.flag != 0, "dual.norm");
    put(lp->dual->extra != nullptr, "dual.extra");
  }
  put(d->rowchg->array != nullptr, "rowchg.array");
  if (lp->rowmat != nullptr) {
    f.insert("rowmat");
    put(lp->rowmat->valid != 0, "rowmat.valid");
  }
  put(lp->linkrec->count != 0, "links");
  if (lp->factor != nullptr) {
    f.insert("factor");
    put(lp->factor->valid != 0 && lp->factor->valid_b != 0, "factor.valid");
  }
  put(lp->conflict_work != nullptr, "conflictwork");
  put(lp->conflict != nullptr, "conflict");
  put(lp->presolve != nullptr, "presolve");
  put(lp->barrier != nullptr, "barrier");
  put(lp->mip->search_context != nullptr, "search");
  put(lp->mip->symmetry.value != nullptr, "symmetry");
  put(lp->mip->column_data != nullptr, "mipparts");
  put(lp->mip->order != nullptr, "order");
  put(lp->pool != nullptr, "pool");
  if (lp->pool_filters != nullptr) {
    f.insert("filters");
    put(lp->pool_filters->array != nullptr, "filters.array");
  }
  if (lp->quad->sub != nullptr) {
    f.insert("qp.sub");
    put(lp->quad->sub->status != 0, "qp.sub.status");
  }
  put(lp->quad->workspaces != nullptr, "qp.work");
  put(lp->quad->sub_flag != 0, "qp.flag");
  put(lp->sifting != nullptr, "sift");
  put(lp->benders != nullptr, "benders");
  put(lp->multiobj_work != nullptr, "mobj");
  put(d->structure != -1, "structure");
  put(d->rowmap != nullptr, "maps");
  put(lp->start != nullptr, "start");
  put(lp->protected_cols != nullptr, "protected");
  put(d->hidden != nullptr && d->hidden->work != nullptr, "hidden.work");
  put(d->scale_mode != -1 || d->rowscale != nullptr, "scaling");
  return f;
}

std::set<std::string> minus(std::set<std::string> all, const std::string& dropped) {
  std::istringstream in(dropped);
  for (std::string w; in >> w;) {
    for (auto it = all.begin(); it != all.end();) {
      const bool sub = it->size() > w.size() && it->compare(0, w.size(), w) == 0 &&
                       (*it)[w.size()] == '.';
      it = (*it == w || sub) ? all.erase(it) : std::next(it);
    }
  }
  return all;
}

std::string join(const std::set<std::string>& s) {
  std::string out;
  for (const std::string& w : s) out += w + " ";
  return out;
}

TEST(LpInvalidate, EveryKindDiscardsExactlyItsRow) {
  const std::vector<KindRow> rows = kind_rows();
  for (int kind = 0; kind <= 70; ++kind) {
    TestAllocator alloc;
    int status = -1;
    VRNENV handle = VRNEopenVARNOallocator(alloc.get(), &status);
    ASSERT_EQ(status, 0);
    vrnenv* env = handle->internal;
    vrnlp* lp = lp_create(env, &status, "p");
    ASSERT_NE(lp, nullptr);
    attach_everything(env, lp);
    const std::set<std::string> before = features(lp);

    lp_invalidate(env, lp, kind);

    const KindRow* row = nullptr;
    for (const KindRow& r : rows) {
      if (r.kind == kind) row = &r;
    }
    const std::set<std::string> want = row != nullptr ? minus(before, row->dropped) : before;
    EXPECT_EQ(join(features(lp)), join(want)) << "kind " << kind;
    if (lp->pool != nullptr) {
      EXPECT_EQ(lp->pool->change_level, row != nullptr ? row->note : 0) << "kind " << kind;
    }
    // The destructor frees whatever survived, derived parts included.
    lp_free(env, &lp);
    EXPECT_EQ(VRNcloseVARNO(&handle), 0);
    EXPECT_EQ(alloc.live, 0) << "kind " << kind;
  }
}

TEST(LpInvalidate, AdvancedStartResetFollowsTheFixedProblem) {
  TestAllocator alloc;
  int status = -1;
  VRNENV handle = VRNEopenVARNOallocator(alloc.get(), &status);
  vrnenv* env = handle->internal;
  vrnlp* lp = lp_create(env, &status, "p");
  lp->fixed = lp_create(env, &status, "fixed");
  ASSERT_EQ(lp_start_alloc(env, lp), 0);
  ASSERT_EQ(lp_start_alloc(env, lp->fixed), 0);
  lp_invalidate(env, lp, 67);
  ASSERT_NE(lp->fixed, nullptr);
  EXPECT_EQ(lp->start, nullptr);
  EXPECT_EQ(lp->fixed->start, nullptr);
  EXPECT_EQ(VRNcloseVARNO(&handle), 0);
  EXPECT_EQ(alloc.live, 0);
}

TEST(LpInvalidate, DroppingTheFixedProblemBringsItsStartBack) {
  TestAllocator alloc;
  int status = -1;
  VRNENV handle = VRNEopenVARNOallocator(alloc.get(), &status);
  vrnenv* env = handle->internal;
  vrnlp* lp = lp_create(env, &status, "p");
  lp->fixed = lp_create(env, &status, "fixed");
  ASSERT_EQ(lp_start_alloc(env, lp->fixed), 0);
  vrnstart* start = lp->fixed->start;
  lp->fixed->generic_cb.mask = 32;
  lp_drop_fixed(env, lp);
  EXPECT_EQ(lp->fixed, nullptr);
  EXPECT_EQ(lp->start, start);
  EXPECT_EQ(lp->generic_cb.mask, 32);
  EXPECT_EQ(VRNcloseVARNO(&handle), 0);
  EXPECT_EQ(alloc.live, 0);
}

}  // namespace

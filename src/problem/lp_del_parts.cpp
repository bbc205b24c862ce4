// Model parts kept beside the model data that number rows or columns and
// follow their deletion: the values of annotations per row and per column.
// Stores added later that refer to rows or columns (SOS members, the
// quadratic objective and constraints, general constraints, MIP starts,
// priority orders, the objective list) are renumbered here too, so that both deletion forms
// reach them through these two calls. User cuts and lazy constraints do
// not survive a column deletion.
#include "mip/cutsets.h"
#include "mip/mipstart.h"
#include "mip/sos.h"
#include "model/annot.h"
#include "model/gc_store.h"
#include "model/multiobj.h"
#include "problem/lp.h"
#include "problem/lp_delete.h"
#include "qp/qcset.h"
#include "qp/qobj.h"

namespace {

constexpr int kAnnotColumns = 1;  // object types of the annotation values
constexpr int kAnnotRows = 2;

}  // namespace

void lp_delete_parts_range(vrnenv* env, vrnlp* lp, int rows, int32_t first, int32_t last) {
  const int objtype = rows ? kAnnotRows : kAnnotColumns;
  annot_delete_range(lp->annot_long, objtype, first, last);
  annot_delete_range(lp->annot_dbl, objtype, first, last);
  if (rows) return;
  sos_columns_range_deleted(lp->data->sos, first, last);
  qp_del_col_range(lp, first, last);
  qcp_columns_range_deleted(lp, first, last);
  gc_cols_deleted_range(lp->data->gcs, first, last);
  rowsets_cols_deleted(env, lp);
  mipstart_delete_col_range(lp->data->mipstarts, first, last);
  multiobj_list_delete_col_range(env, lp->data->objlist, first, last);
}

void lp_delete_parts_marked(vrnenv* env, vrnlp* lp, int rows, const int32_t* map) {
  const int objtype = rows ? kAnnotRows : kAnnotColumns;
  annot_delete_marked(lp->annot_long, objtype, map);
  annot_delete_marked(lp->annot_dbl, objtype, map);
  if (rows) return;
  sos_columns_deleted(lp->data->sos, map);
  qp_del_cols_set(lp, map);
  qcp_columns_deleted(lp, map);
  gc_cols_deleted_marked(lp->data->gcs, map);
  rowsets_cols_deleted(env, lp);
  mipstart_delete_col_set(lp->data->mipstarts, map);
  multiobj_list_remap_cols(env, lp->data->objlist, map);
}

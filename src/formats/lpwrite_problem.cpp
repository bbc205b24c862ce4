// The LP writer's driver: checks, names, the output stream and its private
// channel, the header, the sections in their fixed order and "End". Every
// refusal that does not need the file comes before the file is opened, so a
// refused call leaves an existing file as it was.
#include <string.h>

#include <new>

#include "formats/lpwrite.h"
#include "formats/lpwrite_sections.h"
#include "formats/unwritable.h"
#include "io/textstream.h"
#include "mip/cutsets.h"
#include "mip/sos.h"
#include "model/gc_store.h"
#include "model/gc_write_lp.h"
#include "params/params.h"
#include "problem/lp.h"
#include "problem/lp_parts.h"
#include "qp/qcset.h"
#include "runtime/chan.h"
#include "runtime/check.h"
#include "runtime/env.h"
#include "runtime/err.h"
#include "runtime/mem.h"
#include "varno.h"

namespace {

// The indicator store apart from the general constraints has no LP text,
// and some constraints have no text a reader takes back: a file without
// them would read back as another model, so the call is refused instead.
int unwritable_parts(const vrnlp* lp) {
  return lp->data->indicators != nullptr || model_parts_unwritable(lp) ? 1811 : 0;
}

bool has_types(const vrnlpdata* d) {
  if (d->ctype == nullptr) return false;
  for (int32_t j = 0; j < d->cols; ++j) {
    if (d->ctype[j] != 'C') return true;
  }
  return false;
}

bool has_ranges(const vrnlpdata* d) {
  if (d->rngval == nullptr) return false;
  for (int32_t i = 0; i < d->rows; ++i) {
    if (d->sense[i] == 'R') return true;
  }
  return false;
}

// Bounds are written when any column has other than [0, +inf), when range
// variables or typed columns need theirs, or when a superbasic solution
// lists columns.
bool needs_bounds(const vrnlp* lp, int32_t tcols) {
  const vrnlpdata* d = lp->data;
  if (tcols <= 0) return false;
  if ((lp_sol_has_psb(lp)) || has_ranges(d) || has_types(d)) {
    return true;
  }
  for (int32_t j = 0; j < d->cols; ++j) {
    if (!(d->lb[j] == 0.0) || d->ub[j] < kLpInfBound) return true;
  }
  return false;
}

// The sections in order; the first failure (reported by its writer) stops
// them.
int write_sections(const lpwrite_ctx& ctx, int conflict) {
  vrnenv* env = ctx.env;
  const vrnlpdata* d = ctx.lp->data;
  const int32_t nqc = qcp_num_qconstrs(ctx.lp->qconstrs);
  const int32_t nind = gc_num_of_kind(ctx.lp, kGcIndicator);
  if (int rc = lpwrite_objectives(ctx)) return rc;
  if (d->rows > 0 || nqc > 0 || nind > 0) chan_printf(env, ctx.chan, "Subject To\n");
  if (d->rows > 0) {
    const int32_t plain_last = conflict ? d->rows - 2 : d->rows - 1;
    if (plain_last >= 0) {
      if (int rc = lpwrite_rows(ctx, 0, plain_last, 0)) return rc;
    }
    if (conflict) {
      chan_printf(env, ctx.chan, "\\Sum of equality rows in the conflict:\n");
      if (int rc = lpwrite_rows(ctx, d->rows - 1, d->rows - 1, 1)) return rc;
    }
  }
  if (int rc = lpwrite_qconstrs(ctx)) return rc;
  if (int rc = lpwrite_report(env, gc_write_indicators_lp(env, ctx.lp, ctx.chan, ctx.datacheck,
                                                          ctx.cols, ctx.colnames, ctx.indnames))) {
    return rc;
  }
  if (usercuts_num(ctx.lp) > 0) {
    chan_printf(env, ctx.chan, "User Cuts\n");
    if (int rc = lpwrite_cut_rows(ctx, d->usercuts, ctx.cutnames)) return rc;
  }
  if (lazycons_num(ctx.lp) > 0) {
    chan_printf(env, ctx.chan, "Lazy Constraints\n");
    if (int rc = lpwrite_cut_rows(ctx, d->lazycons, ctx.lazynames)) return rc;
  }
  if (needs_bounds(ctx.lp, ctx.tcols)) {
    chan_printf(env, ctx.chan, "Bounds\n");
    if (int rc = lpwrite_bounds(ctx)) return rc;
  }
  if (has_types(d)) {
    if (int rc = lpwrite_col_types(ctx, "B", "Binaries")) return rc;
    if (int rc = lpwrite_col_types(ctx, "IN", "Generals")) return rc;
    if (int rc = lpwrite_col_types(ctx, "SN", "Semi-Continuous")) return rc;
  }
  if (int rc = lpwrite_sos(ctx)) return rc;
  return lpwrite_report(env, gc_write_pwl_lp(env, ctx.lp, ctx.chan, "Pwl", ctx.datacheck,
                                             ctx.cols, ctx.colnames, ctx.pwlnames));
}

}  // namespace

int lpwrite_problem(vrnenv* env, vrnlp* lp, const char* filename, vrniodev* dev, int name_mode,
                    int conflict) {
  if (!env_is_valid(env)) return 1002;
  if (!lp_is_valid(lp)) return 1009;
  if (lp->source != nullptr) return 1023;
  if (filename == nullptr || filename[0] == '\0') return 1421;
  if (int rc = unwritable_parts(lp)) return rc;
  if (int rc = lp_flush_pending(env, lp)) return rc;

  MemResource res(env->allocator);
  int status = 0;
  try {
    lpwrite_names names(&res);
    if (int rc = lpwrite_prepare_names(env, lp, name_mode, &names)) return rc;

    char encoding[kParamStrSize] = {};
    param_get_str(env, VRN_PARAM_FILEENCODING, encoding);
    const int compression =
        dev != nullptr ? file_compression_from_name(filename, nullptr, nullptr)
                       : static_cast<int>(VRN_TEXT_AUTO_COMPRESSION);
    vrntextstream* stream = nullptr;
    status = textstream_open(nullptr, env, dev != nullptr ? nullptr : filename, nullptr, nullptr,
                             nullptr, dev, "w", nullptr, 0, nullptr, encoding, compression,
                             &stream);
    if (status == 1422) {
      chan_printf(env, env->chan_error, err_message_text(env, 1422), filename);
      return -1422;
    }
    if (status != 0) return status;

    vrnchannel chan;
    chan_init(env, &chan);
    status = chan_add_stream_dest(env, &chan, stream);
    if (status == 0) {
      const vrnlpdata* d = lp->data;
      int32_t datacheck = 0;
      param_get_int(env, VRN_PARAM_DATACHECK, &datacheck);
      const lpwrite_ctx ctx{env,
                            lp,
                            &chan,
                            datacheck,
                            d->cols,
                            d->icols > d->cols ? d->icols : d->cols,
                            names.cols.data(),
                            names.rows.data(),
                            names.objs.data(),
                            names.sos.data(),
                            names.qcs.data(),
                            names.inds.data(),
                            names.pwls.data(),
                            names.cuts.data(),
                            names.lazys.data()};
      // Without a converter the text goes out as it is; there is no
      // encoding name to state.
      if (const char* enc = textstream_encoding_name(stream)) {
        chan_printf(env, &chan, "\\ENCODING=%s\n", enc);
      }
      chan_printf(env, &chan, "\\Problem name: %.255s\n\n", d->name != nullptr ? d->name : "");
      try {
        status = write_sections(ctx, conflict);
      } catch (const std::bad_alloc&) {
        status = lpwrite_report(env, 1001);
      }
      chan_printf(env, &chan, "End\n");
      chan_del_stream_dest(env, &chan, stream);
    }
    chan_clear(env, &chan);
    status = textstream_close(env->allocator, status, &stream);
  } catch (const std::bad_alloc&) {
    return 1001;
  }
  return status;
}

int lpwrite_file(vrnenv* env, vrnlp* lp, const char* filename) {
  return lpwrite_problem(env, lp, filename, nullptr, VRN_LPNAMES_STORED, 0);
}

int lpwrite_dev(vrnenv* env, vrnlp* lp, const char* filename, vrniodev* dev) {
  if (dev == nullptr) return 1004;
  return lpwrite_problem(env, lp, filename, dev, VRN_LPNAMES_STORED, 0);
}

int lprewrite_file(vrnenv* env, vrnlp* lp, const char* filename) {
  return lpwrite_problem(env, lp, filename, nullptr, VRN_LPNAMES_GENERIC, 0);
}

int lprewrite_dev(vrnenv* env, vrnlp* lp, const char* filename, vrniodev* dev) {
  if (dev == nullptr) return 1004;
  return lpwrite_problem(env, lp, filename, dev, VRN_LPNAMES_GENERIC, 0);
}

int alpwrite_file(vrnenv* env, vrnlp* lp, const char* filename) {
  if (int rc = api_check_env(env, nullptr)) return rc;
  return lpwrite_problem(env, lp, filename, nullptr, VRN_LPNAMES_ANNOTATED, 0);
}

int alpwrite_dev(vrnenv* env, vrnlp* lp, const char* filename, vrniodev* dev) {
  if (int rc = api_check_env(env, nullptr)) return rc;
  if (dev == nullptr) return 1004;
  return lpwrite_problem(env, lp, filename, dev, VRN_LPNAMES_ANNOTATED, 0);
}

int lpwrite_conflict_file(vrnenv* env, vrnlp* lp, const char* filename, int conflict) {
  return lpwrite_problem(env, lp, filename, nullptr, VRN_LPNAMES_STORED, conflict);
}

int lpwrite_conflict_dev(vrnenv* env, vrnlp* lp, const char* filename, vrniodev* dev,
                         int conflict) {
  if (dev == nullptr) return 1004;
  return lpwrite_problem(env, lp, filename, dev, VRN_LPNAMES_STORED, conflict);
}

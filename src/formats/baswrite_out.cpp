// Output of the basis writers. Every record carrying a value starts the
// value wc + wr + 8 bytes into the line, so the files read well in columns;
// write failures stay in the stream and surface when it is closed.
#include "formats/baswrite_internal.h"
#include "formats/fieldparse.h"
#include "io/textstream.h"
#include "params/params.h"
#include "problem/lp.h"
#include "problem/names.h"
#include "runtime/env.h"
#include "runtime/mem.h"
#include "runtime/text.h"

namespace {

constexpr const char* kValueFormat = "23.15e";

const char* col_name(const BasOut* out, int32_t j, char* buffer) {
  const vrnlpdata* d = out->lp->data;
  if (d->colnames != nullptr) return names_get_or_default(d->colnames, j, buffer);
  return names_col_or_default(nullptr, d->cols, j, buffer);
}

const char* row_name(const BasOut* out, int32_t i, char* buffer) {
  const vrnlpdata* d = out->lp->data;
  if (d->rownames != nullptr) return names_get_or_default(d->rownames, i, buffer);
  return names_row_or_default(nullptr, d->rows, i, buffer);
}

int field_width(int32_t count, const vrnnames* store, detclock* clock) {
  if (store == nullptr) return name_field_width(count, nullptr, clock);
  const int32_t stored = names_count(store);
  return name_field_width(stored < count ? stored : count, names_array(store), clock);
}

void put_value(BasOut* out, double value) {
  textstream_write_double(out->env, out->stream, kValueFormat, value);
  textstream_puts(out->env->allocator, "\n", out->stream);
}

}  // namespace

int basout_open(vrnenv* env, vrnlp* lp, const char* filename, vrniodev* dev, BasOut* out) {
  out->env = env;
  out->lp = lp;
  if (filename == nullptr || filename[0] == '\0') return 1421;
  char encoding[kParamStrSize];
  if (int rc = param_get_str(env, VRN_PARAM_FILEENCODING, encoding)) return rc;
  const int compression =
      dev != nullptr ? file_compression_from_name(filename, nullptr, nullptr) : VRN_TEXT_AUTO_COMPRESSION;
  int rc = textstream_open(nullptr, env, dev != nullptr ? nullptr : filename, nullptr, nullptr,
                           nullptr, dev, "w", nullptr, 0, nullptr, encoding, compression,
                           &out->stream);
  if (rc == 1422) return reader_error(env, 1422, filename);
  if (rc != 0) return rc;
  const vrnlpdata* d = lp->data;
  detclock* clock = lp_ticks(env);
  out->wc = field_width(d->cols, d->colnames, clock);
  out->wr = field_width(d->rows, d->rownames, clock);
  const size_t bytes = static_cast<size_t>(out->wc) + static_cast<size_t>(out->wr) + 3;
  out->field1 = static_cast<char*>(mem_malloc(env->allocator, bytes));
  out->field2 = static_cast<char*>(mem_malloc(env->allocator, bytes));
  if (out->field1 == nullptr || out->field2 == nullptr) return 1001;
  if (lp_is_scaled(lp)) {
    out->colscale = d->colscale_act;
    out->rowscale = d->rowscale_act;
  }
  const char* name = textstream_encoding_name(out->stream);
  return textstream_printf(env->allocator, out->stream, "* ENCODING=%s\n",
                           name != nullptr ? name : encoding);
}

void basout_header(BasOut* out, bool with_counts, int64_t iterations) {
  const vrnlpdata* d = out->lp->data;
  const char* name = d->name != nullptr ? d->name : "";
  if (with_counts) {
    textstream_printf(out->env->allocator, out->stream,
                      "NAME          %.255s  Iterations %lld  Rows %lld  Cols %lld\n", name,
                      static_cast<long long>(iterations), static_cast<long long>(d->rows),
                      static_cast<long long>(d->cols));
  } else {
    textstream_printf(out->env->allocator, out->stream, "NAME          %.255s\n", name);
  }
}

void basout_pair(BasOut* out, char letter, int32_t col, int32_t row, bool has_value, double value) {
  char buffer[24];
  detclock* clock = lp_ticks(out->env);
  name_pad_field(col_name(out, col, buffer), out->wc, out->field1, clock);
  name_pad_field(row_name(out, row, buffer), out->wr, out->field2, clock);
  textstream_printf(out->env->allocator, out->stream, has_value ? " X%c %.255s  %.255s  " : " X%c %.255s  %.255s\n",
                    letter, out->field1, out->field2);
  if (has_value) put_value(out, value);
}

void basout_column(BasOut* out, const char* code, int32_t col) {
  char buffer[24];
  textstream_printf(out->env->allocator, out->stream, " %s %.255s\n", code,
                    col_name(out, col, buffer));
}

void basout_row_value(BasOut* out, const char* code, int32_t row, double value) {
  char buffer[24];
  name_pad_field(row_name(out, row, buffer), out->wc + out->wr + 2, out->field1,
                 lp_ticks(out->env));
  textstream_printf(out->env->allocator, out->stream, " %s %.255s  ", code, out->field1);
  put_value(out, value);
}

void basout_col_value(BasOut* out, int32_t col, double value) {
  char buffer[24];
  name_pad_field(col_name(out, col, buffer), out->wc + out->wr + 2, out->field1,
                 lp_ticks(out->env));
  textstream_printf(out->env->allocator, out->stream, " SC %.255s  ", out->field1);
  put_value(out, value);
}

double basout_col_unscaled(const BasOut* out, int32_t col, double value) {
  return out->colscale != nullptr ? value / out->colscale[col] : value;
}

double basout_row_unscaled(const BasOut* out, int32_t row, double value) {
  if (out->rowscale != nullptr) value *= out->rowscale[row];
  return out->lp->data->sense[row] == 'G' ? -value : value;
}

int basout_close(BasOut* out, int status) {
  if (status == 0 && out->stream != nullptr) {
    textstream_puts(out->env->allocator, "ENDATA\n", out->stream);
  }
  vrnallocator* a = out->env->allocator;
  mem_free_null(a, &out->field1);
  mem_free_null(a, &out->field2);
  return textstream_close(a, status, &out->stream);
}

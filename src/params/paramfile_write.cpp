// Writing parameter files: gathering the non-default values into a set,
// the line formats of the four value types, and the writers over a named
// file, a caller's device and a message channel.
#include <stdio.h>
#include <string.h>

#include "io/textstream.h"
#include "params/paramfile.h"
#include "params/params_internal.h"
#include "runtime/chan.h"
#include "runtime/mem.h"

namespace {

constexpr int kNameWidth = 48;
constexpr const char kHeaderFormat[] = "VARNO Parameter File Version %s\n";
constexpr const char kDoubleFormat[] = "-.17g";
// A child environment's CPU mask: not a setting the client made.
constexpr const char kChildCpuMask[] = "badmask";

bool skipped(int id, int count, const int* skip) {
  for (int k = 0; k < count; ++k)
    if (skip[k] == id) return true;
  return false;
}

// The value of parameter id added to set under its own type.
int add_current(vrnenv* env, vrnparamset* set, const vrnparamdesc* d) {
  switch (d->type & kParamTypeMask) {
    case kParamTypeInt: {
      int32_t v = 0;
      if (int rc = param_get_int(env, d->id, &v)) return rc;
      return paramset_add_int(env, set, d->id, v);
    }
    case kParamTypeLong: {
      int64_t v = 0;
      if (int rc = param_get_long(env, d->id, &v)) return rc;
      return paramset_add_long(env, set, d->id, v);
    }
    case kParamTypeDbl: {
      double v = 0.0;
      if (int rc = param_get_dbl(env, d->id, &v)) return rc;
      return paramset_add_dbl(env, set, d->id, v);
    }
    default: {
      char v[kParamStrSize];
      if (int rc = param_get_str(env, d->id, v)) return rc;
      if (d->id == VRN_PARAM_CPUMASK && strcmp(v, kChildCpuMask) == 0) return 0;
      return paramset_add_str(env, set, d->id, v);
    }
  }
}

// The name field: the chosen name, or the number of an internal parameter.
void name_field(const vrnparamdesc* d, int name_style, char* buf, size_t size) {
  const char* name = name_style == kParamNamesHier ? d->hier_name : d->old_name;
  if (name != nullptr)
    snprintf(buf, size, "%-*s ", kNameWidth, name);
  else
    snprintf(buf, size, "%-*d ", kNameWidth, d->id);
}

// A text between double quotes with every byte that could end or confuse
// the value (controls, the quote, the percent sign, bytes from 127 on)
// written as '%' and two lower-case hexadecimal digits.
void quote_text(const char* text, char* out) {
  static const char kHex[] = "0123456789abcdef";
  char* p = out;
  *p++ = '"';
  for (const unsigned char* s = reinterpret_cast<const unsigned char*>(text); *s != 0; ++s) {
    if (*s < 32 || *s == '"' || *s == '%' || *s >= 127) {
      *p++ = '%';
      *p++ = kHex[*s >> 4];
      *p++ = kHex[*s & 15];
    } else {
      *p++ = static_cast<char>(*s);
    }
  }
  *p++ = '"';
  *p++ = '\n';
  *p = '\0';
}

// Lines of one set on a stream.
struct LineWriter {
  vrnenv* env;
  vrntextstream* stream;
  int name_style;

  int start(int id, char* field, size_t size) const {
    const vrnparamdesc* d = param_find(id);
    if (d == nullptr) return VRNERR_BAD_PARAM_NUM;
    name_field(d, name_style, field, size);
    return 0;
  }
  int put(const char* text) const { return textstream_puts(env->allocator, text, stream); }

  int integer(int id, long long value) const {
    char line[kNameWidth + 64];
    if (int rc = start(id, line, sizeof line)) return rc;
    const size_t used = strlen(line);
    snprintf(line + used, sizeof line - used, "%lld\n", value);
    return put(line);
  }
  int dbl(int id, double value) const {
    char field[kNameWidth + 32];
    if (int rc = start(id, field, sizeof field)) return rc;
    if (int rc = put(field)) return rc;
    if (int rc = textstream_write_double(env, stream, kDoubleFormat, value)) return rc;
    return put("\n");
  }
  int text(int id, const char* value) const {
    // Every byte may become three, plus quotes, newline and terminator.
    char line[kNameWidth + 32 + 3 * kParamStrMax + 4];
    if (int rc = start(id, line, sizeof line)) return rc;
    const size_t len = strnlen(value, kParamStrMax);
    char bounded[kParamStrSize];
    memcpy(bounded, value, len);
    bounded[len] = '\0';
    quote_text(bounded, line + strlen(line));
    return put(line);
  }
};

// Sink of a channel stream: gathers pieces into whole lines, so that each
// line reaches the channel's destinations as one message.
struct ChannelLines {
  vrnenv* env;
  vrnchannel* channel;
  char line[2048];
  size_t used;  // bytes gathered in line, < sizeof line

  void flush() {
    if (used == 0) return;
    line[used] = '\0';
    (void)chan_puts(env, channel, line);
    used = 0;
  }
  static void take(void* handle, const char* text) {
    auto* self = static_cast<ChannelLines*>(handle);
    for (const char* p = text; *p != '\0'; ++p) {
      self->line[self->used++] = *p;
      if (*p == '\n' || self->used == sizeof self->line - 1) self->flush();
    }
  }
};

int write_entries(const LineWriter& w, const vrnparamset* set) {
  for (int32_t k = 0; k < set->ints.count; ++k)
    if (int rc = w.integer(set->ints.ids[k], set->ints.values[k])) return rc;
  for (int32_t k = 0; k < set->longs.count; ++k)
    if (int rc = w.integer(set->longs.ids[k], set->longs.values[k])) return rc;
  for (int32_t k = 0; k < set->dbls.count; ++k)
    if (int rc = w.dbl(set->dbls.ids[k], set->dbls.values[k])) return rc;
  for (int32_t k = 0; k < set->strs.count; ++k)
    if (int rc = w.text(set->strs.ids[k], paramset_str_at(set, k))) return rc;
  return 0;
}

// Opens the named file or the caller's device for writing, compressed as
// the name's suffix asks.
int open_for_writing(vrnenv* env, const char* name, vrniodev* dev, vrntextstream** stream) {
  const int compression =
      dev != nullptr ? file_compression_from_name(name, nullptr, nullptr) : VRN_TEXT_AUTO_COMPRESSION;
  return textstream_open(nullptr, env, dev != nullptr ? nullptr : name, nullptr, nullptr, nullptr,
                         dev, "w", nullptr, 0, nullptr, "UTF-8", compression, stream);
}

// Writes set (or, when NULL, the environment's non-default values) as a file.
int write_file(vrnenv* env, const char* name, vrniodev* dev, const vrnparamset* set) {
  if (name == nullptr || name[0] == '\0') return VRNERR_NO_FILENAME;
  vrntextstream* stream = nullptr;
  if (int rc = open_for_writing(env, name, dev, &stream)) return rc;
  vrnparamset* own = nullptr;
  int rc = 0;
  if (set == nullptr) {
    rc = paramset_from_nondefault(env, 0, nullptr, &own);
    set = own;
  }
  if (rc == 0) rc = param_file_write_set(env, nullptr, stream, set, 1, kParamNamesHier);
  paramset_destroy(&own);
  return textstream_close(env->allocator, rc, &stream);
}

}  // namespace

int paramset_from_nondefault(vrnenv* env, int count, const int* skip, vrnparamset** set) {
  if (int rc = paramset_create(env, set)) return rc;
  for (const vrnparamdesc& d : param_table) {
    // 1053 is never applied from a file, so it is never written either.
    if (d.id == 1053 || d.id == VRN_PARAM_SCRIND) continue;
    if (param_id_excluded(env, d.id) || skipped(d.id, count, skip)) continue;
    if (param_is_default(env, d.id)) continue;
    if (int rc = add_current(env, *set, &d)) {
      paramset_destroy(set);
      return rc;
    }
  }
  return 0;
}

int param_file_write_set(vrnenv* env, vrnchannel* channel, vrntextstream* stream,
                         const vrnparamset* set, int header, int name_style) {
  if (stream != nullptr) {
    if (header) {
      if (int rc = textstream_printf(env->allocator, stream, kHeaderFormat, env->version))
        return rc;
    }
    return write_entries(LineWriter{env, stream, name_style}, set);
  }
  ChannelLines lines{env, channel, {}, 0};
  vrntextstream* sink = nullptr;
  if (int rc = textstream_open(nullptr, env, nullptr, nullptr, nullptr, ChannelLines::take,
                               nullptr, "w", nullptr, 0, &lines, "no_encoding",
                               VRN_TEXT_NO_COMPRESSION, &sink))
    return rc;
  int rc = write_entries(LineWriter{env, sink, name_style}, set);
  rc = textstream_close(env->allocator, rc, &sink);
  lines.flush();
  return rc;
}

int param_file_write(vrnenv* env, const char* name) { return write_file(env, name, nullptr, nullptr); }

int param_file_write_dev(vrnenv* env, const char* name, vrniodev* dev) {
  if (dev == nullptr) return VRNERR_NULL_POINTER;
  return write_file(env, name, dev, nullptr);
}

int paramset_write(vrnenv* env, const vrnparamset* set, const char* name) {
  if (set == nullptr) return VRNERR_NULL_POINTER;
  return write_file(env, name, nullptr, set);
}

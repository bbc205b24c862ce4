// How modelling-assistance warnings name model objects: a word and the quoted
// name, a long name cut without leaving a partial UTF-8 character, or the
// word and the index after a one-time notice that the kind has no names.
#include <stdio.h>
#include <string.h>

#include "api/datacheck_scans.h"
#include "problem/lp.h"
#include "problem/names.h"
#include "runtime/chan.h"
#include "runtime/env.h"

namespace {

struct kind_words {
  const char* word;       // in the warning texts
  const char* long_word;  // in the missing-names notice
};
constexpr kind_words kKinds[kWarningKinds] = {
    {"variable", "variable"},
    {"constraint", "constraint"},
    {"constraint", "quadratic constraint"},
    {"constraint", "indicator constraint"},
    {"constraint", "lazy constraint"},
    {"constraint", "user cut constraint"},
    {"objective", "objective"},
};

// Names of 256 bytes and more are cut so that the text stays below 256.
constexpr size_t kLongName = 256;
constexpr size_t kCutLength = 252;

// The store holding the names of a kind. Quadratic constraints, indicator
// constraints, lazy constraints, user cuts and the objective list are stores
// this library does not hold yet: their objects are named by index.
const vrnnames* store_of(const vrnlp* lp, int kind) {
  if (!lp_is_valid(lp)) return nullptr;
  if (kind == 0) return lp->data->colnames;
  if (kind == 1) return lp->data->rownames;
  return nullptr;
}

const char* name_at(const vrnlp* lp, int kind, int64_t index) {
  const vrnnames* store = store_of(lp, kind);
  return store != nullptr ? names_get(store, index) : nullptr;
}

// Appends name's bytes to buf (holding len bytes) while the text is shorter
// than kCutLength; when the name did not fit, its last copied character is
// replaced by "..." from its first byte on.
void append_cut(char* buf, size_t len, const char* name) {
  size_t i = 0;
  while (len < kCutLength && name[i] != '\0') buf[len++] = name[i++];
  if (name[i] != '\0' && len > 0) {
    size_t start = len - 1;
    while (start > 0 && (static_cast<unsigned char>(buf[start]) & 0xC0) == 0x80) --start;
    len = start;
    memcpy(buf + len, "...", 3);
    len += 3;
  }
  buf[len] = '\0';
}

void notice_once(vrnenv* env, warning_counters* block, int kind) {
  if (block == nullptr || block->notices[kind] != 0) return;
  if (env->chan_warning != nullptr) {
    chan_printf(env, env->chan_warning, "Warning: No %s names specified; indices start at 0.\n",
                kKinds[kind].long_word);
  }
  block->notices[kind] = 1;
}

}  // namespace

char* warning_object_name(vrnenv* env, vrnlp* lp, warning_counters* block, int kind,
                          int64_t index, char* buf) {
  const char* word = kKinds[kind].word;
  const char* name = name_at(lp, kind, index);
  if (name == nullptr) {
    notice_once(env, block, kind);
    snprintf(buf, kWarningTextSize, "%s %lld", word, static_cast<long long>(index));
  } else if (strlen(name) < kLongName) {
    snprintf(buf, kWarningTextSize, "%s '%s'", word, name);
  } else {
    const int n = snprintf(buf, kWarningTextSize, "%s %lld ", word, static_cast<long long>(index));
    append_cut(buf, static_cast<size_t>(n), name);
  }
  return buf;
}

char* warning_column_name(vrnenv* env, vrnlp* lp, warning_counters* block, int64_t index,
                          char* buf) {
  const char* name = name_at(lp, 0, index);
  if (name == nullptr) {
    notice_once(env, block, 0);
    snprintf(buf, kWarningTextSize, "variable %lld", static_cast<long long>(index));
  } else if (strlen(name) < kLongName) {
    snprintf(buf, kWarningTextSize, "'%s'", name);
  } else {
    append_cut(buf, 0, name);
  }
  return buf;
}

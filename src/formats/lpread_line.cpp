// The LP reader's line buffer and line reader: physical lines in, one line of
// content and its keyword code out. Keyword spellings are compared without
// regard to ASCII case; which keywords count depends on the section the
// reader is in, so that a word of an earlier stage reads as content.
#include <string.h>

#include "formats/lpread.h"
#include "io/textstream.h"
#include "runtime/env.h"
#include "runtime/mem.h"

int lpread_linebuf_create(vrnenv* env, lpread_linebuf** out) {
  *out = nullptr;
  auto* buf = static_cast<lpread_linebuf*>(mem_calloc(env->allocator, 1, sizeof(lpread_linebuf)));
  if (buf == nullptr) return 1001;
  buf->text = static_cast<char*>(mem_malloc(env->allocator, kLpLineStart));
  if (buf->text == nullptr) {
    mem_free_null(env->allocator, &buf);
    return 1001;
  }
  buf->text[0] = '\0';
  buf->capacity = kLpLineStart;
  *out = buf;
  return 0;
}

void lpread_linebuf_free(vrnenv* env, lpread_linebuf** buf) {
  if (buf == nullptr || *buf == nullptr) return;
  mem_free_null(env->allocator, &(*buf)->text);
  mem_free_null(env->allocator, buf);
}

namespace {

// Stage of each keyword in the order sections must appear.
enum Stage {
  kStageMin,
  kStageMax,
  kStageRows,
  kStageBounds,
  kStageTypes,
  kStageSos,
  kStagePwl,
  kStageEnd,
  kStageNone
};

Stage first_allowed(int section) {
  switch (section) {
    case 0:
    case kLpMin:
      return kStageMin;
    case kLpMax:
      return kStageMax;
    case kLpConstraints:
    case kLpUserCuts:
    case kLpLazy:
      return kStageRows;
    case kLpBounds:
      return kStageBounds;
    case kLpInteger:
    case kLpBinary:
    case kLpGeneral:
    case kLpSemi:
      return kStageTypes;
    case kLpSos:
      return kStageSos;
    case kLpPwl:
      return kStagePwl;
    case kLpEnd:
      return kStageEnd;
    default:
      return kStageNone;
  }
}

char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool same_word(const char* word, int64_t len, const char* upper_text) {
  return lpread_word_is(word, len, upper_text) != 0;
}

// A prefix of full of at least min_len letters.
bool is_prefix(const char* word, int64_t len, const char* full, int64_t min_len) {
  if (len < min_len || len > static_cast<int64_t>(strlen(full))) return false;
  for (int64_t i = 0; i < len; ++i)
    if (upper(word[i]) != full[i]) return false;
  return true;
}

struct Keyword {
  const char* word;
  int code;
  Stage stage;
};

// Keywords that are one word alone.
constexpr Keyword kSingle[] = {
    {"ST", kLpConstraints, kStageRows},
    {"ST.", kLpConstraints, kStageRows},
    {"S.T", kLpConstraints, kStageRows},
    {"S.T.", kLpConstraints, kStageRows},
    {"INT", kLpInteger, kStageTypes},
    {"INTS", kLpInteger, kStageTypes},
    {"INTEGER", kLpInteger, kStageTypes},
    {"INTEGERS", kLpInteger, kStageTypes},
    {"GEN", kLpGeneral, kStageTypes},
    {"GENS", kLpGeneral, kStageTypes},
    {"GENERAL", kLpGeneral, kStageTypes},
    {"GENERALS", kLpGeneral, kStageTypes},
    {"BIN", kLpBinary, kStageTypes},
    {"BINS", kLpBinary, kStageTypes},
    {"BINARY", kLpBinary, kStageTypes},
    {"BINARIES", kLpBinary, kStageTypes},
    {"SEMI", kLpSemi, kStageTypes},
    {"SEMIS", kLpSemi, kStageTypes},
    {"SEMI-CONTINUOUS", kLpSemi, kStageTypes},
    {"SOS", kLpSos, kStageSos},
    {"PWL", kLpPwl, kStagePwl},
    {"END", kLpEnd, kStageEnd},
};

// Keywords of two words, compared joined.
constexpr struct {
  const char* first;
  const char* joined;
  int code;
} kPairs[] = {{"SUBJECT", "SUBJECTTO", kLpConstraints},
              {"SUCH", "SUCHTHAT", kLpConstraints},
              {"USER", "USERCUTS", kLpUserCuts},
              {"LAZY", "LAZYCONSTRAINTS", kLpLazy}};

// Reads one physical line, however long, into buf (newline removed).
// 1 a line was read, 0 end of text, else a failure status (1001 or the
// stream's, positive).
int read_physical(vrnenv* env, vrntextstream* stream, lpread_linebuf* buf, int64_t* length) {
  int64_t len = 0;
  for (;;) {
    // Room for at least one whole UTF-8 character besides the terminator.
    if (buf->capacity - len < 8) {
      const int64_t cap = buf->capacity * 2;
      char* grown = static_cast<char*>(mem_realloc(env->allocator, buf->text, cap));
      if (grown == nullptr) return 1001;
      buf->text = grown;
      buf->capacity = cap;
    }
    int64_t n = 0;
    const int rc = textstream_gets(buf->text + len, buf->capacity - len, &n, stream);
    if (rc != 0) return rc;
    if (n == 0) break;
    len += n;
    if (buf->text[len - 1] == '\n') break;
  }
  buf->text[len] = '\0';
  *length = len;
  if (len == 0) return 0;
  if (buf->text[len - 1] == '\n') buf->text[--len] = '\0';
  *length = len;
  return 1;
}

void warn_unexpected(vrnenv* env, int64_t line, unsigned char c) {
  lpread_warning(env, "Warning, line %lld: Unexpected character code %d skipped.\n",
                 static_cast<long long>(line), static_cast<int>(c));
}

// Copies src[from, to) onto dst (dst <= src position), dropping invalid
// bytes with a warning and removing (keep 0) or normalising (keep 1) blanks;
// stops at an end-of-line byte. Returns the new write position.
int64_t copy_content(vrnenv* env, char* text, int64_t out, int64_t from, int64_t line,
                     const uint32_t* classes, int keep) {
  for (int64_t i = from;; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    const uint32_t k = classes[c];
    if (k & kLpEndLine) break;
    if (!(k & kLpValid)) {
      warn_unexpected(env, line, c);
      continue;
    }
    if (k & kLpBlank) {
      if (keep) text[out++] = ' ';
      continue;
    }
    text[out++] = static_cast<char>(c);
  }
  text[out] = '\0';
  return out;
}

}  // namespace

int lpread_next_line(vrnenv* env, int section, vrntextstream* stream, lpread_linebuf* buf,
                     int64_t* line, const uint32_t* classes, int keep_blanks, int* status) {
  *status = 0;
  const Stage allowed = first_allowed(section);
  for (;;) {
    int64_t len = 0;
    const int rc = read_physical(env, stream, buf, &len);
    if (rc == 0) {
      buf->text[0] = '\0';
      return kLpEndOfText;
    }
    if (rc != 1) {
      buf->text[0] = '\0';
      *status = rc == 1001 ? 1001 : lpread_error(env, rc, static_cast<long long>(*line + 1));
      return kLpReadError;
    }
    ++*line;
    char* text = buf->text;
    // Leading blanks and unexpected bytes.
    int64_t p = 0;
    for (;; ++p) {
      const unsigned char c = static_cast<unsigned char>(text[p]);
      const uint32_t k = classes[c];
      if (k & kLpEndLine) break;
      if (!(k & kLpValid)) {
        warn_unexpected(env, *line, c);
        continue;
      }
      if (!(k & kLpBlank)) break;
    }
    if (classes[static_cast<unsigned char>(text[p])] & kLpEndLine) continue;

    // The first word: valid non-blank bytes, invalid ones skipped.
    const int64_t word_start = p;
    int64_t q = p;
    while (!(classes[static_cast<unsigned char>(text[q])] & (kLpEndLine | kLpBlank))) ++q;
    const int64_t word_end = q;
    const char* word = text + word_start;
    const int64_t wlen = word_end - word_start;

    int code = kLpContent;
    Stage stage = kStageNone;
    int64_t rest = word_end;  // where the content after a keyword starts
    if (is_prefix(word, wlen, "MINIMIZE", 3)) {
      code = kLpMin;
      stage = kStageMin;
    } else if (is_prefix(word, wlen, "MAXIMIZE", 3)) {
      code = kLpMax;
      stage = kStageMax;
    } else if (is_prefix(word, wlen, "BOUNDS", 4)) {
      code = kLpBounds;
      stage = kStageBounds;
    } else {
      for (const Keyword& k : kSingle)
        if (same_word(word, wlen, k.word)) {
          code = k.code;
          stage = k.stage;
          break;
        }
      if (code == kLpContent) {
        for (const auto& pair : kPairs) {
          if (!same_word(word, wlen, pair.first)) continue;
          int64_t s = word_end;
          while ((classes[static_cast<unsigned char>(text[s])] & (kLpBlank | kLpEndLine)) ==
                 kLpBlank)
            ++s;
          int64_t e = s;
          while (!(classes[static_cast<unsigned char>(text[e])] & (kLpEndLine | kLpBlank))) ++e;
          const int64_t second = static_cast<int64_t>(strlen(pair.joined)) - wlen;
          if (e - s == second && same_word(text + s, e - s, pair.joined + wlen)) {
            code = pair.code;
            stage = kStageRows;
            rest = e;
          }
          break;
        }
      }
    }
    if (code != kLpContent && (stage < allowed || allowed == kStageNone)) code = kLpContent;

    if (code == kLpMin || code == kLpMax) {
      // "multi-objectives" directly after the one blank that follows.
      if (text[rest] == ' ' || text[rest] == '\t') {
        int64_t e = rest + 1;
        while (e - rest - 1 < 16 &&
               !(classes[static_cast<unsigned char>(text[e])] & (kLpEndLine | kLpBlank)))
          ++e;
        if (e - rest - 1 == 16 &&
            (classes[static_cast<unsigned char>(text[e])] & (kLpEndLine | kLpBlank)) &&
            same_word(text + rest + 1, 16, "MULTI-OBJECTIVES")) {
          code = code == kLpMin ? kLpMinMulti : kLpMaxMulti;
          rest = e;
        }
      }
    }
    const bool carries_content = code == kLpMin || code == kLpMinMulti || code == kLpMax ||
                                 code == kLpMaxMulti || code == kLpConstraints ||
                                 code == kLpUserCuts || code == kLpLazy;
    if (code != kLpContent && !carries_content) {
      // Bounds, types, SOS, piecewise-linear and end stand alone on their line.
      int64_t s = rest;
      bool alone = true;
      for (;; ++s) {
        const uint32_t k = classes[static_cast<unsigned char>(text[s])];
        if (k & kLpEndLine) break;
        if ((k & kLpValid) && !(k & kLpBlank)) {
          alone = false;
          break;
        }
      }
      if (alone) {
        // Any unexpected bytes after the keyword are still reported.
        copy_content(env, text, 0, rest, *line, classes, 0);
        text[0] = '\0';
        return code;
      }
      code = kLpContent;
    }
    if (code == kLpContent) {
      copy_content(env, text, 0, word_start, *line, classes, keep_blanks);
      return code;
    }
    copy_content(env, text, 0, rest, *line, classes, keep_blanks);
    return code;
  }
}

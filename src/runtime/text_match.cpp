// Prefix and wildcard matching of texts.
#include "runtime/text.h"
#include "varno.h"

namespace {

// Folds an ASCII upper-case letter; bytes from 128 up stay as they are.
inline unsigned char fold(unsigned char c) {
  return c < 128 ? static_cast<unsigned char>(VRNtolowerlookup[c]) : c;
}

// The pattern is exhausted where the text ends: at its terminator or at a line
// feed, which ends a pattern read from a line of a file.
inline bool pattern_done(const char* p) { return *p == '\0' || *p == '\n'; }

bool match_from(const char* text, const char* pattern) {
  for (;;) {
    if (pattern_done(pattern)) return *text == '\0';
    if (*pattern == '*') {
      // Try every run length, the shortest first, so that the first success
      // is the least greedy one.
      for (const char* t = text;; ++t) {
        if (match_from(t, pattern + 1)) return true;
        if (*t == '\0') return false;
      }
    }
    if (*text == '\0') return false;
    if (*pattern != '?' && *pattern != *text) return false;
    ++pattern;
    ++text;
  }
}

}  // namespace

int str_prefix_nocase(const char* prefix, const char* text) {
  const auto* p = reinterpret_cast<const unsigned char*>(prefix);
  const auto* t = reinterpret_cast<const unsigned char*>(text);
  for (; *p != '\0'; ++p, ++t) {
    if (fold(*p) != fold(*t)) return 0;  // also stops at the end of text
  }
  return 1;
}

int str_wildcard_match(const char* text, const char* pattern) {
  if (pattern == nullptr) return 1;
  return match_from(text, pattern) ? 1 : 0;
}

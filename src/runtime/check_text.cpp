// Control characters in interface texts: names and strings must not carry
// bytes that would corrupt files and log lines written from them.
#include "runtime/check.h"

namespace {
constexpr int kControlCharacter = 1236;

inline bool is_control(unsigned char c) { return c < 32 || c == 127; }
}  // namespace

int str_check_ctrl(const char* text) {
  if (text == nullptr) return 0;
  for (const auto* p = reinterpret_cast<const unsigned char*>(text); *p != '\0'; ++p) {
    if (is_control(*p)) return kControlCharacter;
  }
  return 0;
}

int str_check_ctrl_array(const char* const* texts, int64_t n) {
  if (texts == nullptr) return 0;
  for (int64_t i = 0; i < n; ++i) {
    if (const int rc = str_check_ctrl(texts[i]); rc != 0) return rc;
  }
  return 0;
}

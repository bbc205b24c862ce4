// The exported character-class tables. Clients and the library index them with
// 7-bit codes only; bytes from 128 up belong to no class and keep their case.
// The entries are generated at compile time from the C locale's ASCII rules so
// that no locale setting of the host program can change them.
#include <array>

#include "varno.h"

namespace {

using Table = std::array<int, 128>;

template <class Rule>
constexpr Table make_table(Rule rule) {
  Table t{};
  for (int c = 0; c < 128; ++c) t[c] = rule(c);
  return t;
}

constexpr bool is_upper(int c) { return c >= 'A' && c <= 'Z'; }
constexpr bool is_lower(int c) { return c >= 'a' && c <= 'z'; }

constexpr Table kPrint = make_table([](int c) { return c >= 32 && c <= 126 ? 1 : 0; });
constexpr Table kSpace = make_table([](int c) { return (c >= 9 && c <= 13) || c == 32 ? 1 : 0; });
constexpr Table kDigit = make_table([](int c) { return c >= '0' && c <= '9' ? 1 : 0; });
constexpr Table kLower = make_table([](int c) { return is_lower(c) ? 1 : 0; });
constexpr Table kUpper = make_table([](int c) { return is_upper(c) ? 1 : 0; });
constexpr Table kToLower = make_table([](int c) { return is_upper(c) ? c + 32 : c; });
constexpr Table kToUpper = make_table([](int c) { return is_lower(c) ? c - 32 : c; });

}  // namespace

// A C array cannot be initialised from a std::array, so the 128 entries are
// spelled out through these row macros.
#define VRN_ROW8(t, b) t[b], t[b + 1], t[b + 2], t[b + 3], t[b + 4], t[b + 5], t[b + 6], t[b + 7]
#define VRN_ROW32(t, b) VRN_ROW8(t, b), VRN_ROW8(t, b + 8), VRN_ROW8(t, b + 16), VRN_ROW8(t, b + 24)
#define VRN_EXPORT_TABLE(name, t) \
  const int name[128] = {VRN_ROW32(t, 0), VRN_ROW32(t, 32), VRN_ROW32(t, 64), VRN_ROW32(t, 96)}

VRN_EXPORT_TABLE(VRNisprintlookup, kPrint);
VRN_EXPORT_TABLE(VRNisspacelookup, kSpace);
VRN_EXPORT_TABLE(VRNisdigitlookup, kDigit);
VRN_EXPORT_TABLE(VRNislowerlookup, kLower);
VRN_EXPORT_TABLE(VRNisupperlookup, kUpper);
VRN_EXPORT_TABLE(VRNtolowerlookup, kToLower);
VRN_EXPORT_TABLE(VRNtoupperlookup, kToUpper);

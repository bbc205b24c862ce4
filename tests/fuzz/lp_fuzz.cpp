// The LP reader's line, keyword, number and term layers over arbitrary
// bytes: every line is read with the keyword rules of the section it opens,
// and the content of objective and constraint lines is walked term by term.
// Statuses must be documented ones, names must stay within their scratch,
// and nothing may be left allocated when the environment closes.
#include <stddef.h>
#include <stdint.h>
#include <string.h>

#include "../runtime/test_allocator.h"
#include "formats/lpread.h"
#include "io/textstream.h"
#include "problem/names.h"
#include "runtime/env.h"
#include "varno.h"

namespace {

bool documented(int rc) {
  if (rc < 0) rc = -rc;
  switch (rc) {
    case 0:
    case 1001:
    case 1434:
    case 1435:
    case 1609:
    case 1616:
    case 1617:
    case 1618:
      return true;
    default:
      return false;
  }
}

// Walks one compacted line of terms, stepping over operators and senses.
void walk_terms(vrnenv* env, const char* text, int64_t line, const uint32_t* classes,
                vrnnames* cols) {
  char scratch[kLpNameScratch];
  const size_t n = strlen(text);
  size_t pos = 0;
  while (pos < n) {
    const uint32_t k = classes[static_cast<unsigned char>(text[pos])];
    if (!(k & (kLpNumber | kLpNameStart))) {
      ++pos;
      continue;
    }
    double value = 0, pending = 0;
    int column = -1, complete = 0;
    int64_t consumed = 0;
    const int rc = lpread_term(env, &value, &column, text + pos, line, classes, cols, scratch,
                               &consumed, &pending, &complete);
    if (!documented(rc)) __builtin_trap();
    if (strlen(scratch) > 254) __builtin_trap();
    if (rc != 0) {
      ++pos;
      continue;
    }
    if (consumed <= 0 || pos + static_cast<size_t>(consumed) > n) __builtin_trap();
    if (complete && (column < 0 || column >= names_count(cols))) __builtin_trap();
    pos += static_cast<size_t>(consumed);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 16)) return 0;
  TestAllocator ta;
  int status = 0;
  VRNENV env = VRNEopenVARNOallocator(ta.get(), &status);
  if (env == nullptr) __builtin_trap();
  VRNCHNL results, warning, error, log;
  (void)VRNgetchannels(env, &results, &warning, &error, &log);
  (void)VRNdisconnectchannel(env, warning);
  (void)VRNdisconnectchannel(env, error);
  uint32_t classes[256];
  lp_charclass_init(classes);
  vrntextstream* s = nullptr;
  lpread_linebuf* buf = nullptr;
  vrnnames* cols = names_create(env, 10, 100, 'x', 1, &status);
  if (textstream_open(nullptr, env, nullptr, data, nullptr, nullptr, nullptr, "r", nullptr, size,
                      nullptr, "no_encoding", VRN_TEXT_NO_COMPRESSION, &s) != 0 ||
      lpread_linebuf_create(env, &buf) != 0 || cols == nullptr)
    __builtin_trap();
  int section = 0;
  int64_t line = 0;
  for (int lines = 0; lines < 10000; ++lines) {
    const int keep = section >= kLpInteger || section == kLpSos || section == kLpPwl;
    const int code = lpread_next_line(env, section, s, buf, &line, classes, keep, &status);
    if (code == kLpEndOfText || code == kLpReadError || code == kLpEnd) break;
    if (code != kLpContent) section = code;
    if (strlen(buf->text) >= static_cast<size_t>(buf->capacity)) __builtin_trap();
    if (section <= kLpMaxMulti || (section >= kLpConstraints && section <= kLpLazy))
      walk_terms(env, buf->text, line, classes, cols);
  }
  names_free(env, &cols);
  lpread_linebuf_free(env, &buf);
  textstream_close(env->allocator, 0, &s);
  if (VRNcloseVARNO(&env) != 0 || ta.live != 0) __builtin_trap();
  return 0;
}

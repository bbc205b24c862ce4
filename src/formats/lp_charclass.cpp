// The byte classes of the LP language and the reader's message helpers.
// The table decides what may start a name, what ends one, what belongs to a
// number and which bytes are dropped as unexpected; the LP writer uses the
// same table for its names.
#include <stdarg.h>

#include <initializer_list>

#include "formats/lpread.h"
#include "runtime/chan.h"
#include "runtime/env.h"
#include "runtime/err.h"

void lp_charclass_init(uint32_t* table) {
  for (int c = 0; c < 128; ++c) table[c] = 0;
  for (int c = 128; c < 256; ++c) table[c] = kLpValid | kLpNameStart;
  // Control bytes are blanks but not valid: they are dropped with a warning.
  for (int c = 0; c < 32; ++c) table[c] |= kLpBlank;
  table[127] |= kLpBlank;
  table[' '] = kLpBlank | kLpDelimiter | kLpValid;
  table['\t'] = kLpBlank | kLpValid;
  for (int c : {'\0', '\n', '\f', '\r'}) table[c] = kLpBlank | kLpDelimiter | kLpEndLine;
  for (int c = 'a'; c <= 'z'; ++c) table[c] = kLpValid | kLpNameStart;
  for (int c = 'A'; c <= 'Z'; ++c) table[c] = kLpValid | kLpNameStart;
  table['e'] = table['E'] = kLpValid | kLpNameStart | kLpNumber | kLpExponent;
  for (int c = '0'; c <= '9'; ++c) table[c] = kLpDigit | kLpValid | kLpNumber;
  table['.'] = kLpValid | kLpNumber;
  table['+'] = kLpDelimiter | kLpSign | kLpValid | kLpNumber;
  table['-'] = kLpArrow | kLpDelimiter | kLpSign | kLpValid | kLpNumber;
  table['<'] = table['>'] = kLpArrow | kLpDelimiter | kLpValid | kLpSense;
  table['='] = kLpDelimiter | kLpValid | kLpSense;
  for (int c : {'[', ']', '^', '*', '/'}) table[c] = kLpQuadOp | kLpDelimiter | kLpValid;
  table[':'] = table['|'] = kLpDelimiter | kLpValid;
  table['\\'] = kLpDelimiter | kLpEndLine;
  for (int c :
       {'!', '"', '#', '$', '%', '&', '\'', '(', ')', ',', ';', '?', '_', '`', '{', '}', '~', '@'})
    table[c] = kLpValid | kLpNameStart;
}

int lpread_error(vrnenv* env, int code, ...) {
  if (env != nullptr && env->chan_error != nullptr) {
    va_list args;
    va_start(args, code);
    chan_vprintf(env, env->chan_error, err_message_text(env, code), args);
    va_end(args);
  }
  return -code;
}

void lpread_warning(vrnenv* env, const char* format, ...) {
  if (env == nullptr || env->chan_warning == nullptr) return;
  va_list args;
  va_start(args, format);
  chan_vprintf(env, env->chan_warning, format, args);
  va_end(args);
}

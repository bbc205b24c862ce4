// Shared by the text-stream sources: the converter rule, the transfer-buffer
// refill, the decoding step and console input.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "io/textstream.h"

// Opens the converter of `encoding` set to stop at malformed or unmappable
// text; *conv NULL for a name beginning "no_encoding". 1235 when none opens.
int textstream_open_converter(const char* encoding, UConverter** conv);

// Offers status to the stream's sticky status and returns it.
inline int textstream_offer(vrntextstream* s, int status) {
  textstream_set_error(s, status);
  return status;
}

// Keeps the unread bytes at the transfer buffer's start and fills the rest
// from the device. *got: bytes added (0 at the end of the data). 1426 when the
// device has no read or error operation or reports an error.
int textstream_refill(vrntextstream* s, size_t* got);

// Decodes up to max_raw more raw bytes into the decoded text (which must be
// empty). *end 1 when the data are exhausted and nothing was decoded.
// 1235 for malformed or undecodable bytes, 1426 for a device failure.
int textstream_decode_step(vrntextstream* s, size_t max_raw, int* end);

// 1 for an uncompressed stream on the process's standard input.
int textstream_is_console(const vrntextstream* s);

// Console input, one character at a time: *cp the code point (-1 at the end of
// the data), *len its UTF-8 length. The character held back by the last line
// comes first.
int textstream_getc(vrntextstream* s, int32_t* cp, int32_t* len);
// The line reader's console path.
int textstream_read_console(char* buf, int64_t size, int64_t* len, vrntextstream* s, int stop);

// Decimal text of value by a printf-like format without '%' (see
// textstream_number.cpp), working memory from base: 0, -1 for a bad
// format, 1001 out of memory, 1650 for an infinite or NaN value when
// datacheck is not 0 (the text is still made).
int textstream_number_text(vrnallocator* base, char* buf, size_t size, const char* format,
                           int datacheck, int64_t* len, double value);

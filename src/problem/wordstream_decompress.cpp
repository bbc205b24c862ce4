// The word-stream decoder. Every item is checked against what is left of
// the input and of the output before it is copied, so that a damaged block
// ends in a refusal rather than in a read or write outside the buffers.
#include <string.h>

#include "problem/wordstream.h"
#include "problem/wordstream_format.h"

using namespace varno::wordlz;

namespace {
constexpr int kWordstreamDecompressBadArgument = 1003;
constexpr int kDamaged = 1027;
}  // namespace

int wordlz_decompress(int64_t clen, const void* comp, int64_t n, void* out, vrnenv* env) {
  if (clen < 0 || n < 0 || (clen > 0 && comp == nullptr) || (n > 0 && out == nullptr)) {
    return kWordstreamDecompressBadArgument;
  }
  const unsigned char* src = static_cast<const unsigned char*>(comp);
  unsigned char* dst = static_cast<unsigned char*>(out);
  const int64_t total = 4 * (n / 4);  // bytes of whole words
  const int64_t tail = n % 4;
  const int64_t body = clen - tail;  // the groups end where the raw tail begins
  if (body < 0) return kDamaged;

  int64_t pos = 0;
  int64_t done = 0;  // bytes of words written
  while (pos < body) {
    const unsigned flags = src[pos++];
    for (int k = 0; k < kGroupItems; ++k) {
      if ((flags >> k) == 0) {
        // Only literals are left in this group: copy them in one piece.
        int64_t take = total - done;
        if (take > 4 * (kGroupItems - k)) take = 4 * (kGroupItems - k);
        if (take > body - pos) return kDamaged;
        memcpy(dst + done, src + pos, static_cast<size_t>(take));
        pos += take;
        done += take;
        break;
      }
      if ((flags >> k & 1u) == 0) {
        if (body - pos < 4 || total - done < 4) return kDamaged;
        memcpy(dst + done, src + pos, 4);
        pos += 4;
        done += 4;
        continue;
      }
      if (body - pos < 2) return kDamaged;
      const unsigned b0 = src[pos];
      const int64_t distance = ((static_cast<int64_t>(b0 & 0x0Fu) << 8) | src[pos + 1]) + 1;
      int64_t len;
      if (b0 >= static_cast<unsigned>(kLongMark)) {
        if (body - pos < 3) return kDamaged;
        len = src[pos + 2] + kShortMax;
        if (len <= kShortMax) return kDamaged;  // the short form holds these
        pos += 3;
      } else {
        len = (b0 >> 4) + 1;
        pos += 2;
      }
      if (len < kMinMatch || len > (total - done) / 4) return kDamaged;
      const int64_t bytes = 4 * len;
      if (distance == kWindow) {
        memset(dst + done, 0, static_cast<size_t>(bytes));
      } else {
        if (4 * distance > done) return kDamaged;  // reaches before the start
        // Word by word from the front: a source that overlaps the words
        // being written repeats them, as the coder meant.
        for (int64_t i = 0; i < bytes; i += 4)
          memcpy(dst + done + i, dst + done + i - 4 * distance, 4);
      }
      done += bytes;
    }
  }
  if (done != total) return kDamaged;
  memcpy(dst + total, src + body, static_cast<size_t>(tail));
  return 0;
}

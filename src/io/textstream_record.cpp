// The sticky status and the small queries the message channels use to find
// a destination again.
#include "io/textstream.h"

void textstream_set_error(vrntextstream* s, int status) {
  if (s == nullptr) return;
  const int held = s->status < 0 ? -s->status : s->status;
  const int offered = status < 0 ? -status : status;
  if (s->status == 0 || (held < 1000 && offered >= 1000)) s->status = status;
}

int textstream_is_file(const vrntextstream* s, const FILE* file) {
  return s != nullptr && s->compression == VRN_TEXT_NO_COMPRESSION &&
         (s->carrier == VRN_TEXT_FILE_BY_NAME || s->carrier == VRN_TEXT_CALLER_FILE) &&
         s->file == file;
}

int textstream_is_sink(const vrntextstream* s, void* handle, VRNMSGFUNC fn) {
  return s != nullptr && s->carrier == VRN_TEXT_SINK && s->sink == fn && s->sink_handle == handle;
}
